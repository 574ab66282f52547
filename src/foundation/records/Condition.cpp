// Reading, writing and testing an encounter condition.
#include "foundation/records/Condition.h"

#include "foundation/records/ProgressAnswers.h"
#include "foundation/records/RecordText.h"

namespace glyphrun::Data {

// Decides whether a condition holds by asking ProgressAnswers about the flags and then the items,
// with unset fields passed as empty text; a refusal by the flags skips the item question. The rest
// moves the four fields from and to record text under the same keys. AddProperties writes into a
// record that has already been begun: ToString begins one itself, and an encounter calls it inside
// its own.
bool Condition::Evaluate() const {
  if (!ProgressAnswers::FlagsAllow(requiresFlag.value_or(u""), blockedByFlag.value_or(u""))) return false;
  return ProgressAnswers::ItemsAllow(requiresItem.value_or(u""), blockedByItem.value_or(u""));
}

Condition Condition::FromString(std::u16string_view sjson) {
  Condition c;
  c.requiresFlag = SlimJson::Parse(sjson, u"requiresFlag");
  c.blockedByFlag = SlimJson::Parse(sjson, u"blockedByFlag");
  c.requiresItem = SlimJson::Parse(sjson, u"requiresItem");
  c.blockedByItem = SlimJson::Parse(sjson, u"blockedByItem");
  return c;
}

void Condition::AddProperties() const {
  detail::AddIfSet(u"requiresFlag", requiresFlag);
  detail::AddIfSet(u"blockedByFlag", blockedByFlag);
  detail::AddIfSet(u"requiresItem", requiresItem);
  detail::AddIfSet(u"blockedByItem", blockedByItem);
}

std::u16string Condition::ToString() const {
  SlimJson::BeginSerialization();
  AddProperties();
  return SlimJson::EndSerialization();
}

}  // namespace glyphrun::Data
