// The cheat menu's tests, layout primitives and actions.
#include "services/screens/QuickCheats.h"

#include <cstdlib>

#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "engine/Input.h"
#include "engine/KeyCode.h"
#include "engine/Text.h"
#include "engine/frontend/Gui.h"
#include "events/EventTreasureItem.h"
#include "foundation/core/Format.h"
#include "game/level/Level.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "items/TreasureFactory.h"
#include "persistence/screens/SaveSlots.h"
#include "services/tools/DevTools.h"

namespace glyphrun {

// Supplies a developer menu with key shortcuts, simple layout helpers and actions on the
// inventory, hero and saves. The Add helpers share the cursor _x and _y, each drawing at it and
// then moving it down, so call order is screen order. The toggle buttons run down a separate
// column with its own autoY_. The actions do their work only when GLYPHRUN_DEV_TOOLS is set, and
// their bool tells the caller whether they succeeded.
bool QuickCheats::ToggleCheatScreen() {
  lastTouchCount = engine::Input::touchCount();
  return false;
}

void QuickCheats::UpdateCheats() {
  using engine::Input;
  using engine::KeyCode;
  if (!Input::GetKey(KeyCode::LeftShift)) return;
  if (Input::GetKeyDown(KeyCode::X) && ActorRun::HasGame() && ActorRun::Running().level) {
    if (Level* level = ActorRun::Running().level()) {
      // The sum is made in unsigned arithmetic because signed overflow is undefined. Near the top
      // it wraps: 2147483647 becomes -2147482649.
      level->XpEarned = static_cast<int32_t>(static_cast<uint32_t>(level->XpEarned) + 1000u);
    }
  }
  // Left Shift + R is read and changes nothing.
  (void)Input::GetKeyDown(KeyCode::R);
}

// Starts a new column 170 to the right, back at the top. The toggle column is unaffected, since it
// uses autoY_.
void QuickCheats::NextColumn() {
  _x += 170;
  _y = 10;
}

// The bonus makes this button taller and moves the next control by the same amount: with _h at 20
// and a bonus of 10, the button is 30 high and the next starts 35 lower.
bool QuickCheats::AddButton(const std::u16string& label, float heightBonus) {
  const bool pressed = engine::Gui::Button(engine::Rect(_x, _y, _w, _h + heightBonus), label);
  _y += _h + heightBonus + 5;
  return pressed;
}

void QuickCheats::AddLabel(const std::u16string& label) {
  engine::Gui::Label(engine::Rect(_x, _y, _w, _h), label);
  _y += _h + 5;
}

void QuickCheats::AddSpace(float amount) {
  _y += amount;
}

// The edited text is only returned, not kept. The caller must store it and pass it in at the next
// draw, or the typing is lost.
std::u16string QuickCheats::AddTextField(const std::u16string& value) {
  std::u16string edited = engine::Gui::TextField(engine::Rect(_x, _y, _w, _h), value);
  _y += _h + 5;
  return edited;
}

// Stays at x = 10 whatever column the cursor is in, so a panel's NextColumn does not move the
// toggles.
bool QuickCheats::AutoButton(const std::u16string& label) {
  const bool pressed = engine::Gui::Button(engine::Rect(10, autoY_, _w, _h), label);
  autoY_ += _h + 5;
  return pressed;
}

// Draws one entry of a menu in which a single state is current, so opening one panel replaces
// another. The panel is drawn only if its entry is already open and was not pressed in this call;
// a newly opened one first appears on the next call.
void QuickCheats::ToggleButton(State state, const std::u16string& label, const std::function<void()>& panel) {
  if (currentState == state) {
    if (AutoButton(label + u" [-]")) {
      SetState(State::Default);
    } else if (panel) {
      panel();
    }
  } else if (AutoButton(label + u" [+]")) {
    SetState(state);
  }
}

// The sign is split off first so that the divisions work on a positive count. Minutes are dropped,
// not rounded: 25 hours 59 minutes gives "+1d 1h", minus 26 hours gives "-1d 2h", and 30 minutes
// gives "+0h".
std::u16string QuickCheats::FormatDeltaTime(const engine::TimeSpan& span) {
  const int64_t ticks = span.Ticks();
  const int64_t absolute = ticks < 0 ? -ticks : ticks;
  const int64_t days = absolute / engine::TimeSpan::TicksPerDay;
  const int64_t hours = (absolute % engine::TimeSpan::TicksPerDay) / engine::TimeSpan::TicksPerHour;
  std::u16string out = ticks < 0 ? u"-" : u"+";
  if (days > 0) out += ToText(days) + u"d ";
  out += ToText(hours) + u"h";
  return out;
}

#if GLYPHRUN_DEV_TOOLS
bool QuickCheats::AddTreasure(const std::u16string& treasureId) {
  TreasureFactory* factory = TreasureFactory::singleton();
  Inventory* inventory = Inventory::singleton();
  if (!factory || !inventory) return false;
  Item* treasure = factory->MakeTreasureItem(u"mushroom_shop", treasureId, factory->MakeListOfPossibleElements(),
                                             std::nullopt);
  if (!treasure) return false;
  inventory->AddItem(treasure, 1, true);
  return true;
}

bool QuickCheats::AddEventTreasure(const std::u16string& signature) {
  TreasureFactory* factory = TreasureFactory::singleton();
  Inventory* inventory = Inventory::singleton();
  if (!factory || !inventory) return false;
  TreasureItem* treasure = factory->MakeShinyTreasure(13, 11, u"treasure_event");
  if (!treasure) return false;
  // A treasure of another type skips these fields but is still added, and the answer is still
  // true.
  if (auto* eventTreasure = dynamic_cast<EventTreasureItem*>(treasure)) {
    eventTreasure->signature = signature;
    eventTreasure->_maxEnchantmentBonus = 13;
    eventTreasure->_maxTreasureLevel = 11;
  }
  inventory->AddItem(treasure, 1, false);
  return true;
}

bool QuickCheats::AddKillerLoadout() {
  Inventory* inventory = Inventory::singleton();
  // The hero may be null when no game is running; the weapons then go to the inventory without
  // being equipped.
  Hero* hero = ActorRun::HasGame() && ActorRun::Running().hero ? ActorRun::Running().hero() : nullptr;
  if (!inventory) return false;
  const int32_t level = ItemFactory::CalculateItemLevelFromDisplayLevel(11);
  auto make = [&](const char16_t* id, ItemData::Element element, int32_t seed) -> Weapon* {
    ItemData::Rarity rarity(ItemData::Rarity::Type::Transcendent);
    rarity.SetBonus(21, seed);
    Item* item = ItemFactory::MakeItemWithLevelAndAbilities(id, level, element, seed, rarity, std::nullopt,
                                                           std::nullopt, true);
    if (!item) return nullptr;
    item->SetHasInteracted(true);
    // What AddItem returns is used from here on, rather than the item just made, so the hero
    // equips the object the inventory reports. The result is null if that is not a Weapon.
    return dynamic_cast<Weapon*>(inventory->AddItem(item, 1, false));
  };
  Weapon* sword = make(u"socketed_long_sword", ItemData::Element::Vigor, 0);
  Weapon* shield = make(u"socketed_shield", ItemData::Element::Fire, 10);
  if (hero && sword) hero->EquipLeft(sword);
  if (hero && shield) hero->EquipRight(shield);
  // False can still leave a change behind: if only one weapon was made, it stays in the inventory
  // and may be equipped.
  return sword && shield;
}

bool QuickCheats::LoadSaveFile(const std::shared_ptr<SaveFileMeta>& record) {
  SaveSlots* slots = SaveSlots::Get();
  if (!slots || !record) return false;
  slots->LoadSaveFile(record);
  // Both records are pointed at the loaded file, so the slot selected and the slot in use agree.
  SaveSlots::selectedSaveFile = record;
  SaveSlots::activeSaveFile = record;
  // The callback is optional and exists only with a running game, so both are tested before the
  // call.
  if (ActorRun::HasGame() && ActorRun::Running().updateNavBarForProgressFlags) {
    ActorRun::Running().updateNavBarForProgressFlags();
  }
  return true;
}
#else
// The release game has no cheats: the actions answer no and change nothing.
bool QuickCheats::AddTreasure(const std::u16string& /*treasureId*/) {
  return false;
}
bool QuickCheats::AddEventTreasure(const std::u16string& /*signature*/) {
  return false;
}
bool QuickCheats::AddKillerLoadout() {
  return false;
}
bool QuickCheats::LoadSaveFile(const std::shared_ptr<SaveFileMeta>& /*record*/) {
  return false;
}
#endif

void QuickCheats::OnEnable() {
  closeCheatScreen = false;
  // The point totals are a snapshot taken on enabling and do not follow later inventory changes.
  // Without an inventory the earlier texts remain.
  if (const Inventory* inventory = Inventory::singleton()) {
    const auto [total, minimum] = inventory->GetTotalEnchantmentQualityPoints();
    totalEnchantmentQualityPoints = ToText(total);
    minEnchantmentQualityPoints = ToText(minimum);
  }
}

void QuickCheats::Update() {
  // Closing is left to the onClose callback, and without one the keys do nothing. The test also
  // matters because calling an empty std::function throws.
  if ((engine::Input::GetKeyDown(engine::KeyCode::Escape) || engine::Input::GetKeyDown(engine::KeyCode::Return)) &&
      onClose) {
    onClose();
  }
}

}  // namespace glyphrun
