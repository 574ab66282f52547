// The loadouts: keys read per frame, storing and recalling with their messages, following
// crafted items, the first loadouts of the strip, and the "utility_belt" section.
#include "ui/screens/UtilityBeltKeyShortcuts.h"

#include <algorithm>
#include <array>

#include "actors/Hero.h"
#include "actors/ItemAbilityPatch.h"
#include "actors/Weapon.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/KeyCode.h"
#include "foundation/SlimJson.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/Features.h"
#include "game/GameStates.h"
#include "game/quests/ProgressFlags.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "render/input/AsciiLiveEdit.h"
#include "services/platform/AchievementController.h"
#include "ui/screens/AbilityActivationHUD.h"
#include "ui/screens/GameplayActionMessages.h"
#include "ui/screens/UtilityBeltUI.h"
#include "ui/screens/items/ItemScreen.h"

namespace glyphrun {

namespace {

using S = GameStates::State;

// Null when there is no GameStates or no hero in it.
Hero* TheHero() {
  GameStates* gs = GameStates::Singleton();
  return gs ? gs->hero.get() : nullptr;
}

// Gives 0 without a GameStates; TheHero is null then too, so Update stops whatever the number
// means.
int32_t StateNumber() {
  const GameStates* gs = GameStates::Singleton();
  return gs ? static_cast<int32_t>(gs->CurrentState()) : 0;
}

// Redraws the contents only while one of the two item screen states is current.
void RefreshItemScreen() {
  GameStates* gs = GameStates::Singleton();
  if (!gs) return;
  const int32_t n = StateNumber();
  if ((n == static_cast<int32_t>(S::ItemScreen) || n == static_cast<int32_t>(S::PlayItemScreen)) && gs->itemScreen) {
    gs->itemScreen->UpdateContents();
  }
}

// The search goes on after the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
void ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to) {
  for (size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// A missing key reads as empty text, which matches Serialize leaving empty values out.
std::u16string Text(const std::u16string& elem, std::u16string_view key) {
  return SlimJson::Parse(elem, key).value_or(u"");
}

// The number row's key n and the keypad's.
std::array<engine::KeyCode, 2> KeysOf(int32_t n) {
  // Relies on the digit codes following one another: n = 3 gives Alpha3 and Keypad3. n has to lie
  // between 0 and 9.
  return {static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha0) + n),
          static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Keypad0) + n)};
}

}  // namespace

std::u16string UtilityBeltKeyShortcuts::ItemName(const Item& item) {
  std::u16string name = item.GetName();
  // The stars become part of the stored name, so a message can still show the level after the item
  // is gone.
  if (item.level > 0 && item.showLevelInTitle) name += u" " + ItemFactory::GetStarRatingStringForItem(item);
  return name;
}

// Reads the number keys once per frame, after ruling out the moments when digits must not change
// equipment: no focus, belt not yet unlocked, input off, a hero who may not change equipment, or
// text being typed.
void UtilityBeltKeyShortcuts::Update() {
  if (!engine::Application::isFocused() || !ProgressFlags::GetFlag(u"utility_belt") || !inputEnabled) return;
  const int32_t n = StateNumber();
  const Hero* hero = TheHero();
  // The states are compared by number, so those declared before QuestScreen are shut out;
  // reordering the enum would change where the keys work.
  if (n < static_cast<int32_t>(S::QuestScreen) || !hero || !hero->canChangeEquipment) return;
  if (n == static_cast<int32_t>(S::MoonstoneRestartTransition) || n == static_cast<int32_t>(S::PlayAbilityActivated) ||
      n == static_cast<int32_t>(S::PlaySettingsScreen)) {
    return;
  }
  // gs needs no null check here, since a hero was found through it above.
  const GameStates* gs = GameStates::Singleton();
  if (n == static_cast<int32_t>(S::ItemScreen) && gs->itemScreen &&
      gs->itemScreen->currentState == ItemScreen::State::NameTagInput) {
    return;
  }
  // Calling an empty std::function throws, so it is first tested for being set.
  if (programEditorHasKeys && programEditorHasKeys()) return;
  // Keys pressed in the same frame are handled in this order, so with 2 and 0 pressed together
  // loadout 0 is recalled last and stays selected.
  for (int32_t binding : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}) EvaluateBinding(binding);
}

void UtilityBeltKeyShortcuts::EvaluateBinding(int32_t n) {
  if (AsciiLiveEdit::IsActive()) return;
  const auto keys = KeysOf(n);
  if (!engine::Input::GetKeyDown(keys[0]) && !engine::Input::GetKeyDown(keys[1])) return;
  // A plain terminal reports Control with a digit as the digit alone: there it recalls.
  if (engine::Input::GetKey(engine::KeyCode::LeftControl) || engine::Input::GetKey(engine::KeyCode::RightControl)) {
    (void)SaveLoadout(n, true);
  } else {
    RecallLoadout(n);
    // Reported for the key press only; RecallLoadout does not report it to other callers.
    AchievementController::singleton().ReportEquipmentChanged();
  }
}

// The pointer leads into the loadouts_ vector and is valid only until a loadout is added or the
// list is cleared.
UtilityBeltKeyShortcuts::Loadout* UtilityBeltKeyShortcuts::Find(int32_t bindingIndex) {
  auto it = loadoutsDict_.find(bindingIndex);
  return it == loadoutsDict_.end() ? nullptr : &loadouts_[it->second];
}

const UtilityBeltKeyShortcuts::Loadout* UtilityBeltKeyShortcuts::GetLoadout(int32_t bindingIndex) const {
  auto it = loadoutsDict_.find(bindingIndex);
  return it == loadoutsDict_.end() ? nullptr : &loadouts_[it->second];
}

// A slot is invalid when it names a group the inventory does not hold. An empty slot is never
// invalid, and without an inventory every filled slot is. The flags are a snapshot, so they have
// to be worked out again after the slots or the inventory change.
void UtilityBeltKeyShortcuts::Check(Loadout& l) const {
  const Inventory* inventory = Inventory::singleton();
  auto missing = [&](const std::u16string& groupId) {
    return !groupId.empty() && !(inventory && inventory->HasItemByGroupId(groupId));
  };
  l.leftItemInvalid = missing(l.leftHand);
  l.rightItemInvalid = missing(l.rightHand);
  l.faerieItemInvalid = missing(l.faerie);
  l.hasAnyInvalid = l.leftItemInvalid || l.rightItemInvalid || l.faerieItemInvalid;
}

void UtilityBeltKeyShortcuts::CheckForInvalidItems() {
  for (Loadout& l : loadouts_) Check(l);
}

// Stores what the hero holds under the index, creating the loadout if needed. Both hands are
// overwritten, an empty hand or a missing hero giving empty slots, while the faerie slot and
// selectedIndex are left alone. The returned reference lasts only until another loadout is added.
UtilityBeltKeyShortcuts::Loadout& UtilityBeltKeyShortcuts::SaveLoadout(int32_t bindingIndex, bool showMessage) {
  Loadout* l = Find(bindingIndex);
  if (!l) {
    loadouts_.push_back(Loadout{});
    loadouts_.back().index = bindingIndex;
    // The map keeps a position rather than a pointer, because growing the vector can move its
    // elements.
    loadoutsDict_[bindingIndex] = loadouts_.size() - 1;
    l = &loadouts_.back();
  }
  const Hero* hero = TheHero();
  auto store = [](const Weapon* w, std::u16string& slot, std::u16string& name) {
    slot = w ? w->GetGroupId() : u"";
    name = w ? ItemName(*w) : u"";
  };
  store(hero ? hero->LeftHand() : nullptr, l->leftHand, l->leftItemName);
  store(hero ? hero->RightHand() : nullptr, l->rightHand, l->rightItemName);
  Check(*l);
  if (showMessage) GameplayActionMessages::SetMessage(Format(Te::xt(LOADOUT_SAVED_MESSAGE), bindingIndex), -1);
  return *l;
}

void UtilityBeltKeyShortcuts::PrintRecall(std::u16string_view format, const std::vector<std::u16string>& names) const {
  if (!printEnabled) return;
  // Missing names are filled with empty text, so one call serves the messages with one, two or
  // three places.
  auto at = [&](size_t i) { return i < names.size() ? names[i] : std::u16string(); };
  GameplayActionMessages::SetMessage(Format(Te::xt(format), at(0), at(1), at(2)), -1);
}

// Equips the stored weapons and empties the hands for which there is none. Items that are gone are
// named in one message; the equipped ones are named only when nothing is missing.
void UtilityBeltKeyShortcuts::RecallLoadout(int32_t bindingIndex) {
  // Selected even when nothing is stored there, so a later
  // UpdatedSelectedLoadoutFromCurrentEquipment creates the loadout under this index.
  selectedIndex = bindingIndex;
  Hero* hero = TheHero();
  Loadout* l = Find(bindingIndex);
  if (!l) {
    // A number without a loadout works as an empty one and clears both hands.
    if (hero) {
      hero->SetLeftHand(nullptr);
      hero->SetRightHand(nullptr);
    }
    RefreshItemScreen();
  } else {
    // The inventory may have changed since the loadout was saved, so the flags are renewed before
    // they are used.
    Check(*l);
    std::vector<std::u16string> names;
    const Inventory* inventory = Inventory::singleton();
    auto weaponOf = [&](bool invalid, const std::u16string& slot, const std::u16string& name) -> Weapon* {
      // The stored name is used because the item can no longer be asked for its own.
      if (invalid) {
        names.push_back(name);
        return nullptr;
      }
      if (slot.empty() || !inventory) return nullptr;
      // A group held but not as a weapon counts as empty.
      return inventory->GetWeapon(slot);
    };
    Weapon* left = weaponOf(l->leftItemInvalid, l->leftHand, l->leftItemName);
    Weapon* right = weaponOf(l->rightItemInvalid, l->rightHand, l->rightItemName);
    if (l->faerieItemInvalid) names.push_back(l->faerieItemName);
    static constexpr std::array<std::u16string_view, 3> INVALID = {LOADOUT_INVALID_1, LOADOUT_INVALID_2,
                                                                    LOADOUT_INVALID_3};
    // The count picks the wording: two missing items give INVALID[1], the text with two places. No
    // missing items give no message.
    if (!names.empty() && names.size() <= 3) PrintRecall(INVALID[names.size() - 1], names);
    // The list has held the missing items so far; from here on it collects the equipped ones.
    names.clear();
    if (hero) {
      // Hands that are to end up empty are cleared before anything is equipped. The steps below
      // ask the hero anew what each hand holds, as equipping one hand may affect the other.
      if (!left && hero->LeftHand()) hero->Unequip(hero->LeftHand());
      if (!right && hero->RightHand()) hero->Unequip(hero->RightHand());
      if (left) {
        // A weapon already in place is not taken off and put on again, but it is still named in
        // the message.
        if (hero->LeftHand() != left) {
          if (hero->LeftHand()) hero->Unequip(hero->LeftHand());
          hero->EquipLeft(left);
        }
        // With an item missing the list stays empty, so no second message takes the place of the
        // one about the loss.
        if (!l->hasAnyInvalid) names.push_back(l->leftItemName);
      }
      if (right) {
        if (hero->RightHand() != right) {
          if (hero->RightHand()) hero->Unequip(hero->RightHand());
          hero->EquipRight(right);
        }
        if (!l->hasAnyInvalid) names.push_back(l->rightItemName);
      }
    }
    RefreshItemScreen();
    if (names.size() == 1) PrintRecall(LOADOUT_RECALLED_MESSAGE_1, names);
    if (names.size() == 2) PrintRecall(LOADOUT_RECALLED_MESSAGE_2, names);
  }
  GameStates* gs = GameStates::Singleton();
  if (gs && gs->abilityActivationHUD) gs->abilityActivationHUD->UpdateContents();
}

void UtilityBeltKeyShortcuts::SetLoadout(int32_t bindingIndex, std::u16string_view left, std::u16string_view right,
                                         std::u16string_view faerie) {
  // Serves to find or create the entry; the hands it has just stored are overwritten by the three
  // fills below.
  Loadout& l = SaveLoadout(bindingIndex, false);
  const Inventory* inventory = Inventory::singleton();
  auto fill = [&](std::u16string_view criteria, std::u16string& slot, std::u16string& name) {
    // Clearing first means that criteria matching no weapon leave an empty slot rather than the
    // weapon the hero is holding.
    slot.clear();
    name.clear();
    if (criteria.empty() || !inventory) return;
    if (const Weapon* w = inventory->FindBestWeapon(criteria, Inventory::TargetHand::LeftOrRight)) {
      slot = w->GetGroupId();
      name = ItemName(*w);
    }
  };
  fill(left, l.leftHand, l.leftItemName);
  fill(right, l.rightHand, l.rightItemName);
  fill(faerie, l.faerie, l.faerieItemName);
}

void UtilityBeltKeyShortcuts::UpdatedSelectedLoadoutFromCurrentEquipment() {
  // A negative index means that no loadout is selected, and nothing is stored then.
  if (selectedIndex >= 0) (void)SaveLoadout(selectedIndex, false);
}

void UtilityBeltKeyShortcuts::Awake() {
  selectedIndex = -1;
  ItemAbilityPatch::OnWeaponRegrouped.Subscribe(this, [this](const Weapon* weapon, std::u16string_view groupBefore) {
    // Only the current singleton reacts, so another instance with the same subscription leaves its
    // loadouts alone. The weapon is both ingredient and result here, so the ids match and the
    // slots follow it.
    if (singleton() == this) ReportCraft(weapon->id, groupBefore, static_cast<int32_t>(weapon->handType), weapon);
  });
}

// Fills the first loadouts: the present equipment under 1, which becomes the selected one, and
// tools under 4, 5 and 6. Afterwards there are at least four, so another call changes nothing
// until they are cleared.
void UtilityBeltKeyShortcuts::CheckUserInterfaceFTUE() {
  if (loadouts_.size() >= 2) return;
  selectedIndex = 1;
  (void)SaveLoadout(1, false);
  SetLoadout(4, u"star_stone", u"hatchet", u"");
  SetLoadout(5, u"", u"shovel", u"");
  SetLoadout(6, u"", u"sight_stone", u"");
}

// Moves slots from the ingredient's group to the result's. That happens when both have the same
// item id, or when the ingredient's group is used up and the result goes in the same kind of hand.
void UtilityBeltKeyShortcuts::ReportCraft(std::u16string_view ingredientItemId, std::u16string_view ingredientGroupId,
                                          int32_t ingredientHandType, const Weapon* result) {
  if (!result) return;
  const Inventory* inventory = Inventory::singleton();
  // Looks at the inventory as it is now, so the craft has to be reported after the ingredient was
  // taken out. If a second item of the group remains and the ids differ, the loadouts keep
  // pointing at that one.
  const bool groupGone = !(inventory && inventory->HasItemByGroupId(ingredientGroupId));
  const bool sameId = ingredientItemId == result->id;
  const bool sameHand = ingredientHandType == static_cast<int32_t>(result->handType);
  if (!sameId && !(groupGone && sameHand)) return;
  const std::u16string groupId = result->GetGroupId();
  const std::u16string name = ItemName(*result);
  for (Loadout& l : loadouts_) {
    // The pairs hold pointers, so writing through them changes the loadout itself.
    for (auto [slot, slotName] : {std::pair{&l.leftHand, &l.leftItemName}, std::pair{&l.rightHand, &l.rightItemName},
                                  std::pair{&l.faerie, &l.faerieItemName}}) {
      if (*slot == ingredientGroupId) {
        *slot = groupId;
        *slotName = name;
        // One crafted item fills one slot per loadout: with the same group in both hands, the left
        // follows and the right keeps the old group.
        break;
      }
    }
  }
}

void UtilityBeltKeyShortcuts::ReportCraft(const Item* ingredientItem, const Item* resultingItem) {
  const auto* ingredient = dynamic_cast<const Weapon*>(ingredientItem);
  const auto* result = dynamic_cast<const Weapon*>(resultingItem);
  if (!ingredient || !result) return;
  ReportCraft(ingredient->id, ingredient->GetGroupId(), static_cast<int32_t>(ingredient->handType), result);
}

void UtilityBeltKeyShortcuts::ClearProgress() {
  // The list and the map are emptied together, since the map's positions mean nothing without the
  // list.
  loadouts_.clear();
  loadoutsDict_.clear();
  selectedIndex = -1;
  if (UtilityBeltUI* strip = UtilityBeltUI::singleton()) strip->SetState(false);
}

// Writes the loadouts in the order they were created. The invalid flags are left out, because they
// depend on the inventory and Parse works them out again.
std::u16string UtilityBeltKeyShortcuts::Serialize() const {
  std::vector<std::u16string> elements;
  for (const Loadout& l : loadouts_) {
    SlimJson::BeginSerialization();
    SlimJson::AddProperty(u"index", l.index);
    for (auto [key, value] : {std::pair{u"leftHand", &l.leftHand}, std::pair{u"rightHand", &l.rightHand},
                              std::pair{u"faerie", &l.faerie}, std::pair{u"leftItemName", &l.leftItemName},
                              std::pair{u"rightItemName", &l.rightItemName},
                              std::pair{u"faerieItemName", &l.faerieItemName}}) {
      if (!value->empty()) SlimJson::AddProperty(key, std::u16string_view(SlimJson::SanitizeOutsideText(*value)));
    }
    // Each loadout is closed into its own text before the outer object is begun, so the two are
    // not open at once.
    elements.push_back(SlimJson::EndSerialization());
  }
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"loadouts", elements);
  // Left out when nothing is selected; Parse then falls back to -1.
  if (selectedIndex >= 0) SlimJson::AddProperty(u"sel", selectedIndex);
  return SlimJson::EndSerialization();
}

// Replaces all loadouts with the saved ones; a missing section leaves none. The inventory has to
// be filled beforehand, as the older sections and the invalid flags are checked against it.
void UtilityBeltKeyShortcuts::Parse(const std::optional<std::u16string>& sjson) {
  ClearProgress();
  if (!sjson) return;
  const Inventory* inventory = Inventory::singleton();
  const bool before180 = Features::PREV_VERSION < Version(1, 8, 0);
  const bool elementPatch = ItemAbilityPatch::NeedsPatch(u"PATCH_ELEMENT_DAMAGE_v2100");
  const bool hammerPatch = ItemAbilityPatch::NeedsPatch(u"PATCH_HAMMERS_v2110");
  for (const std::u16string& elem : SlimJson::ParseArray(*sjson, u"loadouts").value_or(std::vector<std::u16string>{})) {
    Loadout l;
    l.index = SlimJson::ParseInt(elem, u"index", 0);
    l.leftHand = Text(elem, u"leftHand");
    l.rightHand = Text(elem, u"rightHand");
    l.faerie = Text(elem, u"faerie");
    l.leftItemName = Text(elem, u"leftItemName");
    l.rightItemName = Text(elem, u"rightItemName");
    l.faerieItemName = Text(elem, u"faerieItemName");
    if (before180 && inventory) {
      for (std::u16string* hand : {&l.leftHand, &l.rightHand}) {
        if (hand->empty()) continue;
        // For sections from before 1.8.0 the stored id is looked up and replaced by the weapon's
        // present group id. A hand that finds no weapon keeps its text.
        if (const Weapon* w = inventory->GetWeapon(*hand)) *hand = w->GetGroupId();
      }
    }
    std::u16string& right = l.rightHand;
    if (!right.empty() && elementPatch) {
      // An id that starts with socketed_staff and contains element_damage_sword gets
      // element_damage_staff in its place; the rest of the id is kept. Only the right hand is
      // patched.
      if (right.starts_with(u"socketed_staff")) ReplaceAll(right, u"element_damage_sword", u"element_damage_staff");
      if (right.starts_with(u"socketed_crossbow")) ReplaceAll(right, u"element_damage_wand", u"element_damage_crossbow");
    }
    if (!right.empty() && hammerPatch && right.starts_with(u"socketed_hammer")) {
      ReplaceAll(right, u"element_damage_sword", u"element_damage_hammer");
    }
    // The writer never repeats an index: a repeated one keeps the first.
    if (loadoutsDict_.contains(l.index)) {
      Utils::LogError(Format(u"The utility_belt section holds loadout {0} twice; the first is kept", l.index));
      continue;
    }
    loadouts_.push_back(std::move(l));
    loadoutsDict_[loadouts_.back().index] = loadouts_.size() - 1;
  }
  // Runs after the ids were patched, so an item is not taken for missing because of its old id.
  CheckForInvalidItems();
  selectedIndex = SlimJson::ParseInt(*sjson, u"sel", -1);
}

}  // namespace glyphrun
