// The item's data record ("da"): short keys written only when they differ from the defaults,
// and the older long-key form that saves of earlier versions hold.
#include <string>

#include "engine/Text.h"
#include "foundation/SlimJson.h"
#include "items/Item.h"

namespace glyphrun {

// Writes an item as short-key text and reads it back over an item already set up from its
// prototype. SerializeData brackets its writes between BeginSerialization and EndSerialization,
// and SerializeMore runs inside that bracket, so a subclass's keys join the same record. ParseData
// picks the form by the key "has_interacted", reads the base fields and ends with ParseMore on
// either path. The lost counters depend on isLost, which the record does not hold: it has to be
// set before parsing. A new field needs its key in both methods.
std::u16string Item::SerializeData(bool includeNameTag) const {
  SlimJson::BeginSerialization();
  if (hasInteracted()) SlimJson::AddProperty(u"hI", true);
  if (level != 1) SlimJson::AddProperty(u"lv", level);
  if (element != ItemData::Element::Stone)
    SlimJson::AddProperty(u"el", std::u16string_view(EnumToName(element)));
  if (extraAbilityIds) SlimJson::AddProperty(u"abs", *extraAbilityIds);
  if (rarity_) SlimJson::AddProperty(u"ra", std::u16string_view(rarity_->ToString()));
  if (secondRarity_) SlimJson::AddProperty(u"sra", std::u16string_view(secondRarity_->ToString()));
  // Written whatever its value, unlike its neighbours.
  SlimJson::AddProperty(u"rng", rngSeed);
  // An empty gem set is left out like a missing one, so both read back as no gems.
  if (gems && !gems->IsEmpty()) SlimJson::AddProperty(u"gems", std::u16string_view(gems->ToString()));
  if (isShiny) SlimJson::AddProperty(u"sh", true);
  // The counters are written even at their defaults, but only for a lost item.
  if (isLost) {
    SlimJson::AddProperty(u"lC", lostCount);
    SlimJson::AddProperty(u"lBU", lostBoostsUsed);
  }
  // A caller that passes false gets a record without the tag; parsing it leaves the reader's own
  // tag in place.
  if (!nameTag.empty() && includeNameTag) SlimJson::AddProperty(u"tag", std::u16string_view(nameTag));
  if (!signature.empty()) SlimJson::AddProperty(u"sig", std::u16string_view(signature));
  if (cosmeticId) SlimJson::AddProperty(u"c", std::u16string_view(*cosmeticId));
  if (hasEverShownHiddenMaxLevelAbility) SlimJson::AddProperty(u"hidAb", true);
  SerializeMore();
  return SlimJson::EndSerialization();
}

void Item::ParseData(std::u16string_view sjson) {
  if (SlimJson::HasKey(sjson, u"has_interacted")) {
    // The older form holds no second enchantment, gems, skin or hidden-ability flag: those
    // keep what the prototype has.
    SetHasInteracted(SlimJson::ParseBool(sjson, u"has_interacted", false));
    // The fallback 1 mirrors the writer, which leaves out level 1.
    level = SlimJson::ParseInt(sjson, u"level", 1);
    element = SlimJson::ParseEnum<ItemData::Element>(sjson, u"element");
    // Without the key the ids already on the item stay, so a prototype's abilities survive.
    if (auto ids = SlimJson::ParseArray(sjson, u"abilityIds")) extraAbilityIds = std::move(*ids);
    const auto rarityText = SlimJson::Parse(sjson, u"rarity");
    // Goes through the setter even when the key is missing: the item then loses the enchantment
    // its prototype had.
    SetRarity(rarityText ? std::optional(ItemData::Rarity::FromString(*rarityText)) : std::nullopt);
    rngSeed = SlimJson::ParseInt(sjson, u"rngSeed", 0);
    isShiny = SlimJson::HasKey(sjson, u"isShiny");
    if (isLost) {
      lostCount = SlimJson::ParseInt(sjson, u"lostCount", 1);
      lostBoostsUsed = SlimJson::ParseInt(sjson, u"lostBoostsUsed", 0);
    }
    if (auto tag = SlimJson::Parse(sjson, u"nameTag")) nameTag = std::move(*tag);
    if (auto sig = SlimJson::Parse(sjson, u"signature")) signature = std::move(*sig);
    ParseMore(sjson);
    // The short keys below must not be read from an older record: their fallbacks would overwrite
    // what was just parsed, for example set the level back to 1.
    return;
  }
  SetHasInteracted(SlimJson::ParseBool(sjson, u"hI", false));
  level = SlimJson::ParseInt(sjson, u"lv", 1);
  element = SlimJson::ParseEnum<ItemData::Element>(sjson, u"el");
  if (auto ids = SlimJson::ParseArray(sjson, u"abs")) extraAbilityIds = std::move(*ids);
  const auto rarityText = SlimJson::Parse(sjson, u"ra");
  SetRarity(rarityText ? std::optional(ItemData::Rarity::FromString(*rarityText)) : std::nullopt);
  const auto secondText = SlimJson::Parse(sjson, u"sra");
  SetSecondRarity(secondText ? std::optional(ItemData::Rarity::FromString(*secondText)) : std::nullopt);
  rngSeed = SlimJson::ParseInt(sjson, u"rng", 0);
  const auto gemsText = SlimJson::Parse(sjson, u"gems");
  // Assigned either way, so a missing key clears the gems instead of keeping the prototype's.
  gems = gemsText ? std::optional(ItemData::Gems::FromString(*gemsText)) : std::nullopt;
  // Presence alone makes an item shiny, even "sh:false".
  isShiny = SlimJson::HasKey(sjson, u"sh");
  if (isLost) {
    lostCount = SlimJson::ParseInt(sjson, u"lC", 1);
    lostBoostsUsed = SlimJson::ParseInt(sjson, u"lBU", 0);
  }
  // Tag and signature are replaced only when present, while the skin below is cleared when its key
  // is missing.
  if (auto tag = SlimJson::Parse(sjson, u"tag")) nameTag = std::move(*tag);
  if (auto sig = SlimJson::Parse(sjson, u"sig")) signature = std::move(*sig);
  cosmeticId = SlimJson::Parse(sjson, u"c");
  hasEverShownHiddenMaxLevelAbility = SlimJson::ParseBool(sjson, u"hidAb", false);
  ParseMore(sjson);
}

}  // namespace glyphrun
