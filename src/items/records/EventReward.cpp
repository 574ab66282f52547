// Reading and writing an event reward (short keys, defaults left out).
#include "items/records/EventReward.h"

#include "foundation/Utils.h"
#include "foundation/records/RecordText.h"
#include "items/ItemFactory.h"

namespace glyphrun::Data {

// Reads and writes one reward of an event track under short keys and fills the year into its
// signature. FromString supplies a default for an absent number and ToString leaves out a number
// equal to that default, so the two must change together. SignatureForYear works on a copy,
// leaving the stored signature with its mark so that it can be filled again for another start
// date; an unset signature stays unset.
std::optional<std::u16string> SignatureForYear(const std::optional<std::u16string>& signature,
                                               const engine::DateTime& eventStartDate) {
  if (!signature) return std::nullopt;
  std::u16string text = *signature;
  const std::u16string year = Utils::GetYearAbbreviated(eventStartDate);
  constexpr std::u16string_view kMark = u"<YY>";
  // The search resumes behind the inserted year, so inserted text is not scanned again. If the
  // year text is "24", "A<YY>B<YY>" becomes "A24B<YY>" and the search goes on from index 3.
  for (size_t at = text.find(kMark); at != std::u16string::npos; at = text.find(kMark, at + year.size())) {
    text.replace(at, kMark.size(), year);
  }
  return text;
}

std::optional<std::u16string> EventReward::GetSignature(const engine::DateTime& eventStartDate) const {
  return SignatureForYear(signature, eventStartDate);
}

bool EventReward::IsTreasure() const {
  // The id is tested first because dereferencing an empty optional is undefined; a reward without
  // an item id is no treasure.
  return itemId && ItemFactory::IsTreasure(*itemId);
}

EventReward EventReward::FromString(std::u16string_view sjson) {
  EventReward r;
  r.itemId = SlimJson::Parse(sjson, u"id");
  r.iconPath = SlimJson::Parse(sjson, u"iP");
  r.cosmeticId = SlimJson::Parse(sjson, u"cosm");
  r.signature = SlimJson::Parse(sjson, u"sig");
  r.rarityBonus = SlimJson::ParseInt(sjson, u"r", 0);
  // An absent count or level reads as 1, whereas a default-constructed reward holds 0 in both.
  r.count = SlimJson::ParseInt(sjson, u"c", 1);
  r.level = SlimJson::ParseInt(sjson, u"l", 1);
  r.element = SlimJson::ParseEnum<ItemData::Element>(sjson, u"e");
  r.countX = SlimJson::ParseInt(sjson, u"cx", 0);
  r.countY = SlimJson::ParseInt(sjson, u"cy", 0);
  r.rarityX = SlimJson::ParseInt(sjson, u"rx", 0);
  r.rarityY = SlimJson::ParseInt(sjson, u"ry", 0);
  r.levelY = SlimJson::ParseInt(sjson, u"ly", 0);
  // This key differs from the levelY key only in the case of its first letter, so the two must not
  // be normalised.
  r.lockY = SlimJson::ParseInt(sjson, u"Ly", 0);
  r.iconX = SlimJson::ParseInt(sjson, u"ix", 0);
  r.iconY = SlimJson::ParseInt(sjson, u"iy", 0);
  r.treasureItems = detail::ParseRecords<ItemInTreasure>(sjson, u"items");
  return r;
}

std::u16string EventReward::ToString() const {
  SlimJson::BeginSerialization();
  detail::AddIfSet(u"id", itemId);
  detail::AddIfSet(u"iP", iconPath);
  detail::AddIfSet(u"cosm", cosmeticId);
  detail::AddIfSet(u"sig", signature);
  // Each test compares with the reader's default, not the struct's. A count of 0 is therefore
  // written out and does not come back as 1.
  if (rarityBonus != 0) SlimJson::AddProperty(u"r", rarityBonus);
  if (count != 1) SlimJson::AddProperty(u"c", count);
  if (level != 1) SlimJson::AddProperty(u"l", level);
  if (element != ItemData::Element::Stone)
    SlimJson::AddProperty(u"e", std::u16string_view(EnumToName(element)));
  // Placement figures share the default 0, so one loop can write them. Their keys must match the
  // ones in FromString, and the table fixes the order of output.
  const std::pair<std::u16string_view, int32_t> places[] = {
      {u"cx", countX}, {u"cy", countY}, {u"rx", rarityX}, {u"ry", rarityY},
      {u"ly", levelY}, {u"Ly", lockY},  {u"ix", iconX},   {u"iy", iconY}};
  for (const auto& [key, value] : places) {
    if (value != 0) SlimJson::AddProperty(key, value);
  }
  detail::AddIfSet(u"items", treasureItems);
  return SlimJson::EndSerialization();
}

}  // namespace glyphrun::Data
