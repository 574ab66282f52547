// Reading, writing and testing an encounter.
#include "foundation/records/Encounter.h"

#include "foundation/records/RecordText.h"

namespace glyphrun::Data {

// Tests, reads and writes an encounter whose conditions may come in two forms: a list of records,
// or a single condition spread over the encounter's own keys. FromString accepts both and ends up
// with a list either way, so EvaluateConditions only has to walk a list and stop at the first
// condition that fails. ToString picks the form by the number of conditions and leaves out several
// values that the reader would supply itself.
bool Encounter::EvaluateConditions() const {
  if (!conditions) return true;
  for (const Condition& condition : *conditions) {
    if (!condition.Evaluate()) return false;
  }
  return true;
}

Encounter Encounter::FromString(std::u16string_view sjson) {
  Encounter e;
  e.id = SlimJson::Parse(sjson, u"id");
  e.instanceId = SlimJson::Parse(sjson, u"instanceId");
  e.prefab = SlimJson::Parse(sjson, u"prefab");
  e.incidence = SlimJson::ParseInt(sjson, u"incidence", 0);
  e.random = SlimJson::ParseFloat(sjson, u"random", 1);
  e.x = SlimJson::ParseInt(sjson, u"x", UNSET);
  e.y = SlimJson::ParseInt(sjson, u"y", UNSET);
  e.level = SlimJson::ParseInt(sjson, u"level", 1);
  e.points = SlimJson::ParseInt(sjson, u"points", 0);
  e.conditions = detail::ParseRecords<Condition>(sjson, u"conditions");
  if (!e.conditions) {
    Condition own;
    own.requiresFlag = SlimJson::Parse(sjson, u"requiresFlag");
    own.blockedByFlag = SlimJson::Parse(sjson, u"blockedByFlag");
    own.requiresItem = SlimJson::Parse(sjson, u"requiresItem");
    own.blockedByItem = SlimJson::Parse(sjson, u"blockedByItem");
    // With none of the four keys present, this is one empty condition, which holds and adds no
    // keys when written.
    e.conditions = std::vector<Condition>{std::move(own)};
  }
  e.args = SlimJson::Parse(sjson, u"args");
  return e;
}

std::u16string Encounter::ToString() const {
  SlimJson::BeginSerialization();
  detail::AddIfSet(u"id", id);
  detail::AddIfSet(u"instanceId", instanceId);
  detail::AddIfSet(u"prefab", prefab);
  SlimJson::AddProperty(u"incidence", incidence);
  SlimJson::AddProperty(u"random", random);
  // A coordinate of 0 is a real position and is written; only the UNSET marker is left out, and
  // the reader puts it back.
  if (x != UNSET) SlimJson::AddProperty(u"x", x);
  if (y != UNSET) SlimJson::AddProperty(u"y", y);
  // Left out at 1, the reader's fallback, so a level of 0 is written out and survives a round
  // trip.
  if (level != 1) SlimJson::AddProperty(u"level", level);
  if (points > 0) SlimJson::AddProperty(u"points", points);
  if (conditions && conditions->size() == 1) {
    // The record is already open here, so the condition adds its keys to it instead of starting
    // one with its own ToString.
    conditions->front().AddProperties();
  } else if (conditions && conditions->size() > 1) {
    SlimJson::AddProperty(u"conditions", *conditions);
  }
  detail::AddIfSet(u"args", args);
  return SlimJson::EndSerialization();
}

}  // namespace glyphrun::Data
