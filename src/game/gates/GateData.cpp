// Reading and writing gate definitions; every writer writes all of its keys in their order,
// except an absent nested record, which is left out.
#include "game/gates/GateData.h"

#include "foundation/SlimJson.h"
#include "foundation/core/EnumNames.h"

namespace glyphrun {

namespace {

// Converts gate definitions and their nested records to and from text through SlimJson. Each
// reader looks its keys up by name and falls back to an empty or zero value, so key order does not
// matter on reading. Each writer adds its properties between a begin and an end call, and a nested
// record's text is produced in full before its parent adds it. The small helpers here hold the
// fallbacks, and GetQuestById links the ids in areas and the final boss to the quests read.
std::u16string Text(std::u16string_view sjson, std::u16string_view key) {
  return SlimJson::Parse(sjson, key).value_or(u"");
}

std::vector<std::u16string> Texts(std::u16string_view sjson, std::u16string_view key) {
  return SlimJson::ParseArray(sjson, key).value_or(std::vector<std::u16string>{});
}

// T needs a static FromString that takes one element's text. A missing array gives an empty
// vector, so it reads the same as an empty one.
template <class T>
std::vector<T> Records(std::u16string_view sjson, std::u16string_view key) {
  return SlimJson::ParseArray(sjson, key, [](const std::u16string& t) { return T::FromString(t); })
      .value_or(std::vector<T>{});
}

void AddText(std::u16string_view key, const std::u16string& value) {
  SlimJson::AddProperty(key, std::u16string_view(value));
}

}  // namespace

GateData::Shop GateData::Shop::FromString(std::u16string_view sjson) {
  Shop s;
  s.name = Text(sjson, u"name");
  s.id = Text(sjson, u"id");
  s.iconId = Text(sjson, u"iconId");
  return s;
}

std::u16string GateData::Shop::ToString() const {
  SlimJson::BeginSerialization();
  AddText(u"name", name);
  AddText(u"id", id);
  AddText(u"iconId", iconId);
  return SlimJson::EndSerialization();
}

GateData::Area GateData::Area::FromString(std::u16string_view sjson) {
  Area a;
  a.name = Text(sjson, u"name");
  a.id = Text(sjson, u"id");
  a.questIds = Texts(sjson, u"questIds");
  // Parsed directly, not through Text, because the area must tell a missing shop from one whose
  // fields are empty.
  if (auto shopText = SlimJson::Parse(sjson, u"shop")) a.shop = Shop::FromString(*shopText);
  return a;
}

std::u16string GateData::Area::ToString() const {
  SlimJson::BeginSerialization();
  AddText(u"name", name);
  AddText(u"id", id);
  SlimJson::AddProperty(u"questIds", questIds);
  // ToString runs its own begin and end while the area's is still open. Its temporary string lives
  // until the full statement ends, so the view stays valid during the call.
  if (shop) SlimJson::AddProperty(u"shop", std::u16string_view(shop->ToString()));
  return SlimJson::EndSerialization();
}

GateData::Item GateData::Item::FromString(std::u16string_view sjson) {
  Item i;
  // Missing numbers read as 0, the same value the members start with.
  i.count = SlimJson::ParseInt(sjson, u"count", 0);
  i.cost = SlimJson::ParseInt(sjson, u"cost", 0);
  i.dropIncidence = SlimJson::ParseInt(sjson, u"dropIncidence", 0);
  i.shopIncidence = SlimJson::ParseInt(sjson, u"shopIncidence", 0);
  i.itemId = Text(sjson, u"itemId");
  i.resource = SlimJson::ParseEnum<Data::Resource>(sjson, u"resource");
  i.iconId = Text(sjson, u"iconId");
  i.pickupId = Text(sjson, u"pickupId");
  return i;
}

std::u16string GateData::Item::ToString() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"count", count);
  SlimJson::AddProperty(u"cost", cost);
  SlimJson::AddProperty(u"dropIncidence", dropIncidence);
  SlimJson::AddProperty(u"shopIncidence", shopIncidence);
  AddText(u"itemId", itemId);
  // Written as a name, so renumbering the enum leaves saved text readable but renaming an entry
  // does not.
  AddText(u"resource", EnumToName(resource));
  AddText(u"iconId", iconId);
  AddText(u"pickupId", pickupId);
  return SlimJson::EndSerialization();
}

GateData::Result GateData::Result::FromString(std::u16string_view sjson) {
  Result r;
  r.enemiesKilled = SlimJson::ParseInt(sjson, u"enemiesKilled", 0);
  r.moneyLeft = SlimJson::ParseInt(sjson, u"moneyLeft", 0);
  r.consumablePoints = SlimJson::ParseInt(sjson, u"consumablePoints", 0);
  // Read as stored, not added up again from the other fields.
  r.totalScore = SlimJson::ParseInt(sjson, u"totalScore", 0);
  return r;
}

std::u16string GateData::Result::ToString() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"enemiesKilled", enemiesKilled);
  SlimJson::AddProperty(u"moneyLeft", moneyLeft);
  SlimJson::AddProperty(u"consumablePoints", consumablePoints);
  SlimJson::AddProperty(u"totalScore", totalScore);
  return SlimJson::EndSerialization();
}

std::shared_ptr<Data::Quest> GateData::GetQuestById(std::u16string_view questId) const {
  for (const auto& q : quests) {
    // The pointer and the id are tested before the comparison, so a null entry or a quest without
    // an id is passed over. With duplicate ids the earlier one wins.
    if (q && q->id && *q->id == questId) return q;
  }
  return nullptr;
}

GateData GateData::FromString(std::u16string_view sjson) {
  GateData g;
  g.name = Text(sjson, u"name");
  g.id = Text(sjson, u"id");
  g.background = Text(sjson, u"background");
  g.lockX = SlimJson::ParseInt(sjson, u"lockX", 0);
  g.lockY = SlimJson::ParseInt(sjson, u"lockY", 0);
  g.lockedSfx = Text(sjson, u"lockedSfx");
  if (auto dialog = SlimJson::Parse(sjson, u"lockedDialog"))
    g.lockedDialog = Data::StoryBit::FromString(*dialog);
  g.unlockRequires = Texts(sjson, u"unlockRequires");
  // An id looked up among quests; when it is empty, the run ends after the last area.
  g.finalBoss = Text(sjson, u"finalBoss");
  g.areas = Records<Area>(sjson, u"areas");
  g.items = Records<Item>(sjson, u"items");
  // Quests are held by shared pointer, which Records cannot build, so each text is parsed here. A
  // controller's current quest therefore shares the object and keeps it alive on its own.
  for (const std::u16string& questText : Texts(sjson, u"quests")) {
    g.quests.push_back(std::make_shared<Data::Quest>(Data::Quest::FromString(questText)));
  }
  return g;
}

std::u16string GateData::ToString() const {
  SlimJson::BeginSerialization();
  AddText(u"name", name);
  AddText(u"id", id);
  AddText(u"background", background);
  SlimJson::AddProperty(u"lockX", lockX);
  SlimJson::AddProperty(u"lockY", lockY);
  AddText(u"lockedSfx", lockedSfx);
  // An absent dialog writes no key, and FromString then leaves the optional empty again.
  if (lockedDialog) SlimJson::AddProperty(u"lockedDialog", std::u16string_view(lockedDialog->ToString()));
  SlimJson::AddProperty(u"unlockRequires", unlockRequires);
  AddText(u"finalBoss", finalBoss);
  SlimJson::AddProperty(u"areas", areas);
  SlimJson::AddProperty(u"items", items);
  // The quests are copied out of their pointers into plain records for writing. Null entries are
  // dropped and the rest keep their order, so a list of quest, null, quest is written as two.
  std::vector<Data::Quest> questRecords;
  for (const auto& q : quests) {
    if (q) questRecords.push_back(*q);
  }
  SlimJson::AddProperty(u"quests", questRecords);
  return SlimJson::EndSerialization();
}

}  // namespace glyphrun
