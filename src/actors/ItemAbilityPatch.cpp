// The repairs in their order: ability renames of elemental items, level caps, elements, name
// tag quotes, lost and signed levels, the bow socket flags and oversized gems. Every repair
// leaves the level in range whatever the saved value was.
#include "actors/ItemAbilityPatch.h"

#include <string>
#include <vector>

#include "actors/Weapon.h"
#include "foundation/SaveLoading.h"
#include "foundation/Utils.h"
#include "foundation/Features.h"
#include "game/quests/ProgressFlags.h"
#include "items/Item.h"
#include "items/ItemFactory.h"

namespace glyphrun {

namespace {

using Element = ItemData::Element;

// Replaces each exact match in place, so the list keeps its length and order; an item without a
// list is left alone.
void Rename(Item& item, std::u16string_view from, std::u16string_view to) {
  if (!item.extraAbilityIds) return;
  for (std::u16string& id : *item.extraAbilityIds)
    if (id == from) id = to;
}

// The version gates compare the version that wrote the save being loaded. Items read outside a
// load (shops, codes, scripts) come from this version: before any load the previous version
// reads 0.0.0, which would strip the element of every such item.
bool OlderThan(int32_t major, int32_t minor, int32_t revision) {
  // The comparison is strict: a save written by 3.15.0 is not older than 3.15.0.
  return SaveLoading::isLoading && Features::PREV_VERSION < Version(major, minor, revision);
}

bool EndsWith(std::u16string_view text, std::u16string_view tail) {
  // The size test comes first because the unsigned subtraction would wrap for a text shorter than
  // the tail.
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The ability a hammer of 3.16 gained with its element.
std::u16string_view HammerAbilityFor(Element element) {
  // An empty answer means there is no ability to add, which the caller tests before appending.
  switch (element) {
    case Element::Ice: return u"chill_onhit";
    case Element::Fire: return u"dot_onhit";
    case Element::Poison: return u"damage_debuff_onhit";
    case Element::Vigor: return u"chance_to_lifesteal_2";
    case Element::AEther: return u"insta_kill_melee_onhit";
    default: return u"";
  }
}

// Works from the item's element as saved, so it has to run before ApplyPatches changes elements;
// Stone items have nothing renamed here.
void RenameElementalAbilities(Item& item) {
  if (item.element == Element::Stone) return;
  if (ItemAbilityPatch::NeedsPatch(ItemAbilityPatch::PATCH_ELEMENT_DAMAGE)) {
    if (item.id == u"socketed_crossbow") {
      Rename(item, u"element_damage_wand", u"element_damage_crossbow");
      Rename(item, u"element_damage_wand_2", u"element_damage_crossbow_2");
    } else if (item.id == u"runestone") {
      Rename(item, u"element_damage_wand_2", u"element_damage_runestone");
    } else if (item.id == u"socketed_staff") {
      Rename(item, u"element_damage_sword", u"element_damage_staff");
      Rename(item, u"element_damage_sword_2", u"element_damage_staff_2");
    }
  }
  if (ItemAbilityPatch::NeedsPatch(ItemAbilityPatch::PATCH_HAMMERS) && item.id == u"socketed_hammer") {
    Rename(item, u"element_damage_sword", u"element_damage_hammer");
    Rename(item, u"element_damage_sword_2", u"element_damage_hammer_2");
  }
  if (ItemAbilityPatch::NeedsPatch(ItemAbilityPatch::PATCH_LONG_SWORDS) && item.id == u"socketed_long_sword") {
    Rename(item, u"element_damage_sword", u"element_damage_long_sword");
    Rename(item, u"element_damage_sword_2", u"element_damage_long_sword_2");
  }
  // Must stay ahead of the hammer step, which reads its result: on a Poison hammer from 3.14,
  // damage_debuff_whenhit becomes damage_buff_whenhit here and damage_debuff_onhit below.
  if (item.element == Element::Poison && OlderThan(3, 15, 0))
    Rename(item, u"damage_debuff_whenhit", u"damage_buff_whenhit");
  if (EndsWith(item.id, u"hammer") && OlderThan(3, 16, 0) && item.extraAbilityIds) {
    std::vector<std::u16string>& ids = *item.extraAbilityIds;
    for (size_t i = 0; i < ids.size(); ++i) {
      std::u16string& id = ids[i];
      if (id == u"element_armor_onenemy_2") {
        id = u"element_armor_onenemy";
        // Appending may move the vector's storage and leave the reference id dangling, so id is
        // rewritten first and the loop ends straight after.
        if (std::u16string_view extra = HammerAbilityFor(item.element); !extra.empty()) ids.emplace_back(extra);
        break;
      }
      if (id == u"damage_buff_whenhit") {
        id = u"damage_debuff_onhit";
      } else if (id == u"insta_kill_whenhit") {
        id = u"insta_kill_melee_onhit";
      } else if (id == u"dot_whenhit") {
        id = u"dot_onhit";
      } else if (id == u"chill_onenemy") {
        id = u"chill_onhit";
      }
    }
  }
}

int32_t DisplayLevel(const Item& item) { return ItemFactory::GetLevelDisplayIntegerForItem(item); }

// Signed items carry a level that is a power of two. A level of 4 is kept, 0 or a negative one is
// set from display level 1, and 6, which is no power of two, is set from the maximum display
// level.
void RepairSignedLevel(Item& item) {
  const bool low = item.level < 1;
  if (!low && ItemAbilityPatch::IsPowerOfTwo(item.level)) return;
  // Read before the level changes, since listeners need the old group id to find what refers to
  // the weapon.
  const std::u16string groupBefore = item.GetGroupId();
  ItemFactory::SetItemLevelByDisplayLevel(item, low ? 1 : ItemFactory::MAX_DISPLAY_LEVEL);
  if (auto* weapon = dynamic_cast<Weapon*>(&item)) ItemAbilityPatch::OnWeaponRegrouped.Raise(weapon, groupBefore);
}

}  // namespace

bool ItemAbilityPatch::NeedsPatch(std::u16string_view patchId) {
  return !ProgressFlags::GetFlag(patchId);
}

void ItemAbilityPatch::AfterProgressLoaded() {
  // Switches off every flag-guarded repair from here on, so calling this between two items of one
  // load would leave the later ones unrepaired.
  for (std::u16string_view flag : ALL_PATCHES) ProgressFlags::SetFlag(flag, true);
}

// Changes the item in place, and the order matters: renames need the saved element, the lost-level
// repair precedes the signed one, and the gem cap comes last so that it has the final word on a
// gem's level.
void ItemAbilityPatch::ApplyPatches(Item& item) {
  RenameElementalAbilities(item);

  if (item.id == u"ki_crystal" && item.level > 1) item.level = 1;
  if (item.id == u"star_stone" && item.level > 4) item.level = 4;

  if (item.id == u"runestone" && item.element == Element::Stone) {
    // Happens after the renames, so a runestone that arrives as Stone gets its element without
    // having its ability ids touched.
    item.element = Element::Vigor;
  } else if (item.element != Element::Stone && !item.isLost &&
             (!item.extraAbilityIds || item.extraAbilityIds->empty()) && item.id != u"runestone" &&
             OlderThan(3, 37, 4)) {
    // An element with no extra ability to go with it is dropped on items from before 3.37.4; lost
    // items and runestones keep theirs.
    item.element = Element::Stone;
  }

  if (item.isNamed() && OlderThan(3, 46, 3)) {
    // Straight and curly double quotes all become a single quote, one character for one, so the
    // tag's length stays the same.
    for (char16_t& c : item.nameTag)
      if (c == u'"' || c == u'\u201C' || c == u'\u201D') c = u'\'';
  }

  if (item.isLost && item.level < 6) {
    // The raw level is set first, then doubled while the item still displays below 6. The last
    // doubling allowed goes from 2^29 to 2^30, which still fits in 32 bits.
    ItemFactory::SetItemLevelByDisplayLevel(item, 6);
    // Bounded: the level stays a positive 32-bit value whatever the complexity.
    while (DisplayLevel(item) < 6 && item.level > 0 && item.level <= (1 << 29)) item.level *= 2;
  }

  if (item.isSigned()) {
    RepairSignedLevel(item);
    // Cleared only after the level repair, which depends on the item still being signed.
    if (item.id == u"enchantment") item.signature.clear();
  }

  if (NeedsPatch(PATCH_BOW_SOCKET_FLAGS) && (item.id == u"shortbow" || item.id == u"longbow") &&
      (item.isSocketed || item.procGenAbilities || item.element != Element::Stone || item.extraAbilityIds)) {
    // Dropping the list as well as the flags and element means the bow no longer meets the
    // condition above, so a second pass would not halve its level again.
    item.extraAbilityIds.reset();
    item.isSocketed = false;
    item.procGenAbilities = false;
    item.element = Element::Stone;
    // One halving undoes one doubling, and a power of two stays one: 8 becomes 4, while 1 is kept.
    if (item.level > 1) item.level /= 2;
    Utils::LogWarning(u"Removed sockets, proc gen abilities, element and extra abilities from " + item.id +
                      u" to fix bow socket flags issue.");
  }

  if (NeedsPatch(PATCH_CLAY_GEMS) && (item.isBigGem || item.isSmallGem) &&
      DisplayLevel(item) > ItemFactory::MAX_GEM_DISPLAY_LEVEL)
    ItemFactory::SetItemLevelByDisplayLevel(item, ItemFactory::MAX_GEM_DISPLAY_LEVEL);
}

}  // namespace glyphrun
