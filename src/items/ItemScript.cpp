// What scripts read of an item: identity, level and stars, element, enchantments, owner, and
// its record text.
#include "actors/Character.h"
#include "foundation/core/EnumNames.h"
#include "items/Item.h"
#include "items/ItemFactory.h"

namespace glyphrun {

using Runeweave::Value;

// Gives scripts read access to an item through small getters that wrap a field or a computed value
// in a script Value. CollectRuneweaveMembers ties each getter to the name scripts use, so a getter
// that is not listed there cannot be reached by name. Optional data has two forms of absence: an
// enchantment's kind and the owner come back as an empty Value, while an enchantment's level and
// quality come back as 0.
Value Item::GetIdValue() {
  return Value(id);
}
Value Item::GetNameValue() {
  return Value(GetName());
}
Value Item::GetGroupIdValue() {
  return Value(GetGroupId());
}
Value Item::GetCountValue() {
  return Value(count);
}
Value Item::GetLevelValue() {
  return Value(level);
}
Value Item::GetDisplayLevelValue() {
  // One below the factory's display integer: 5 there reads as 4 in a script.
  return Value(ItemFactory::GetLevelDisplayIntegerForItem(*this) - 1);
}
Value Item::GetComplexityValue() {
  return Value(complexity);
}
Value Item::GetIsSocketedValue() {
  return Value(isSocketed);
}
Value Item::GetElementValue() {
  return Value(EnumToName(element));
}
Value Item::GetRarityValue() {
  return rarity_ ? Value(EnumToName(rarity_->type)) : Value();
}
Value Item::GetRarityLevelValue() {
  return Value(rarity_ ? rarity_->levelBonus() : 0);
}
Value Item::GetRarityQualityValue() {
  return Value(rarity_ ? rarity_->quality : 0);
}
Value Item::GetSecondRarityValue() {
  return secondRarity_ ? Value(EnumToName(secondRarity_->type)) : Value();
}
Value Item::GetSecondRarityLevelValue() {
  return Value(secondRarity_ ? secondRarity_->levelBonus() : 0);
}
Value Item::GetSecondRarityQualityValue() {
  return Value(secondRarity_ ? secondRarity_->quality : 0);
}
Value Item::GetOwnerValue() {
  // The handle may hold no character, so the pointer is checked before its script object is asked
  // for.
  Character* owner = Owner.get();
  return owner ? owner->rwObject() : Value();
}
Value Item::GetSjsonValue() {
  // Passes true, so a script sees the name tag in the record as well.
  return Value(SerializeData(true));
}

// The names are what scripts are written against; renaming one breaks the scripts that read it.
void Item::CollectRuneweaveMembers(RuneweaveMembers& m) {
  m.AddGetter(u"id", this, &Item::GetIdValue);
  m.AddGetter(u"name", this, &Item::GetNameValue);
  m.AddGetter(u"groupId", this, &Item::GetGroupIdValue);
  m.AddGetter(u"count", this, &Item::GetCountValue);
  m.AddGetter(u"level", this, &Item::GetLevelValue);
  m.AddGetter(u"displayLevel", this, &Item::GetDisplayLevelValue);
  m.AddGetter(u"complexity", this, &Item::GetComplexityValue);
  m.AddGetter(u"isSocketed", this, &Item::GetIsSocketedValue);
  m.AddGetter(u"element", this, &Item::GetElementValue);
  m.AddGetter(u"rarity", this, &Item::GetRarityValue);
  m.AddGetter(u"rarityLevel", this, &Item::GetRarityLevelValue);
  m.AddGetter(u"rarityQuality", this, &Item::GetRarityQualityValue);
  m.AddGetter(u"secondRarity", this, &Item::GetSecondRarityValue);
  m.AddGetter(u"secondRarityLevel", this, &Item::GetSecondRarityLevelValue);
  m.AddGetter(u"secondRarityQuality", this, &Item::GetSecondRarityQualityValue);
  m.AddGetter(u"owner", this, &Item::GetOwnerValue);
  // A second name for displayLevel: both run the same getter and give the same number.
  m.AddGetter(u"stars", this, &Item::GetDisplayLevelValue);
  m.AddGetter(u"sjson", this, &Item::GetSjsonValue);
}

}  // namespace glyphrun
