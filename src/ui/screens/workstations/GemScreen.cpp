// The gem screen's states, sockets, drags and bonus lines, and the gem marks.
#include "ui/screens/workstations/GemScreen.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "actors/ActorRun.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/TemplateFields.h"
#include "engine/World.h"
#include "foundation/ColorConstants.h"
#include "foundation/core/Format.h"
#include "game/GameStates.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/input/AsciiMouse.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/UiFields.h"
#include "ui/screens/items/ItemDetailsDialog.h"
#include "ui/screens/items/ItemScreen.h"
#include "ui/screens/items/ItemSelectionPopup.h"
#include "ui/screens/items/ItemSlot.h"

namespace glyphrun {

namespace {

using GS = GemScreen::GemState;
using E = ItemData::Gemstone::EffectType;

// The order here is the socket index used throughout: 0 and 1 are the big sockets, 2 to 5 the
// small ones. IsBigGemSlot, the item's gem record and the drawing code rely on it, so reordering
// the names would put gems in sockets of the wrong size.
constexpr std::array<const char*, 6> SLOT_FIELDS = {"gemSlotBigA",   "gemSlotBigB",   "gemSlotSmallA",
                                                    "gemSlotSmallB", "gemSlotSmallC", "gemSlotSmallD"};

// Folds a value into an existing row only when both the new value and that row allow combining and
// their templates match exactly; otherwise it adds a row. Two additive values 10 and 5 become one
// row of 15, while two multipliers 1.5 and 2 become one row of 3.
void AddGemBonusValue(GemScreen::GemBonusAggregate& aggregate, std::u16string_view templateText, float value,
                      bool combineAsMultiplier, bool combineDuplicates) {
  if (combineDuplicates) {
    for (GemScreen::GemBonusRow& row : aggregate.rows) {
      if (row.combineDuplicates && row.templateText == templateText) {
        row.totalValue = row.combineAsMultiplier ? row.totalValue * value : row.totalValue + value;
        return;
      }
    }
  }
  aggregate.rows.push_back({std::u16string(templateText), value, combineAsMultiplier, combineDuplicates});
}

// Maps a gem id to its bonus rows. An id not listed here adds no row, so its aggregate stays empty
// and shows no line. Topaz and diamond give two rows each.
void AddGemBonusValues(GemScreen::GemBonusAggregate& a, const ItemData::Gemstone& gem, bool shield) {
  // On a shield, the templates passed through t with true get this prefix. It becomes part of the
  // template text, which is also the key for combining rows.
  const std::u16string_view attacks = shield ? u"Attacks: " : u"";
  auto t = [&](std::u16string_view text, bool onAttacks) {
    return (onAttacks ? std::u16string(attacks) : std::u16string()) + std::u16string(text);
  };
  const std::u16string_view id = gem.id;
  if (id == u"sapphire_gem") {
    // Unmake chances are not summed: two sapphires give two separate lines.
    AddGemBonusValue(a, u"<stat>% Unmake", gem.CalculateStat(E::UnmakeChance), false, false);
  } else if (id == u"amethyst_gem") {
    // Lifesteal adds up on other items but stays one line per gem on a shield. Two gems of 3 and 4
    // read as 7% on a weapon and as two lines on a shield.
    AddGemBonusValue(a, u"<stat>% Lifesteal", gem.CalculateStat(E::LifestealChance), false, !shield);
  } else if (id == u"quartz_gem") {
    AddGemBonusValue(a, u"+<stat> Health", gem.CalculateStat(E::Health), false, true);
  } else if (id == u"opal_gem") {
    AddGemBonusValue(a, u"-<stat>% Cooldown", gem.CalculateStat(E::CooldownReduction), false, true);
  } else if (id == u"ruby_gem") {
    AddGemBonusValue(a, t(u"+<stat> Damage", true), gem.CalculateStat(E::Damage), false, true);
  } else if (id == u"topaz_gem") {
    AddGemBonusValue(a, u"+<stat> Armor", gem.CalculateStat(E::MaxArmor), false, true);
    AddGemBonusValue(a, u"+<stat> Armor/sec", gem.CalculateStat(E::ArmorPerSecond), false, true);
  } else if (id == u"diamond_gem") {
    AddGemBonusValue(a, t(u"+<stat>% Crit Chance", true), gem.CalculateStat(E::CritChance), false, true);
    AddGemBonusValue(a, t(u"<stat>x Crit Mult", true), gem.CalculateStat(E::CritMult), false, true);
  } else if (id == u"emerald_gem") {
    // The one bonus that combines by multiplying: two gems of 1.5 list as 2.25x, not 3x.
    AddGemBonusValue(a, t(u"<stat>x Armor Damage", true), gem.CalculateStat(E::ArmorDamageMultiplier), true, true);
  }
}

bool IsShield(const Item* item) {
  return item && std::ranges::find(item->tags, u"shield") != item->tags.end();
}

}  // namespace

// Only stores the child paths and the line prototype; Awake turns the paths into handles.
void GemScreen::ReadFields(const engine::TemplateFields& f) {
  PopUpModalScreen::ReadFields(f);
  framePath_ = ReadPathField(f, "equipFrame");
  for (size_t i = 0; i < 6; ++i) slotPaths_[i] = ReadPathField(f, SLOT_FIELDS[i]);
  ReadStringField(f, "bonusLine", bonusPrototype_);
}

void GemScreen::Awake() {
  PopUpModalScreen::Awake();
  equipFrame = ResolveChild<ItemSlot>(*this, "equipFrame", framePath_);
  for (size_t i = 0; i < 6; ++i) gemSlots[i] = ResolveChild<ItemSlot>(*this, SLOT_FIELDS[i], slotPaths_[i]);
}

void GemScreen::Start() {
  PopUpModalScreen::Start();
  if (ItemSlot* frame = equipFrame.get()) {
    subscriptions_.push_back(frame->OnPressed.Subscribe(this, [this](DialogButton*) {
      // The Idle check keeps a press from opening a second overlay while the pop-up or the details
      // dialog is up.
      if (gemState == GS::Idle) SetGemState(GS::SelectingWeapon);
    }));
    subscriptions_.push_back(frame->OnSecondaryPressed.Subscribe(this, [this](DialogButton*) {
      if (gemState == GS::Idle) ShowItemDetails(selectedWeapon.get());
    }));
  }
  // Any socket may be missing, so the later code tests each handle as well. The handlers capture i
  // by value because they run long after the loop has ended.
  for (int i = 0; i < 6; ++i) {
    ItemSlot* slot = gemSlots[i].get();
    if (!slot) continue;
    subscriptions_.push_back(slot->OnPressed.Subscribe(this, [this, i](DialogButton*) { HandleGemSlotPressed(i); }));
    subscriptions_.push_back(slot->OnSecondaryPressed.Subscribe(this, [this, i](DialogButton*) {
      if (gemState == GS::Idle) ShowItemDetails(tempGemItems[i].get());
    }));
    subscriptions_.push_back(slot->OnDown.Subscribe(this, [this, i](DialogButton*) {
      // Only a filled socket starts a drag. HandleGemSlotPressed depends on this: a press with no
      // drag source means the socket was empty, and so it opens the gem pop-up.
      if (gemState == GS::Idle && tempGemItems[i]) {
        dragSourceIndex = i;
        hasDragged = false;
      }
    }));
  }
}

void GemScreen::OnDestroy() {
  subscriptions_.clear();
  // The gem items in the sockets exist only for display and belong to this screen, so they are
  // destroyed with it.
  for (int i = 0; i < 6; ++i) DestroyTemp(i);
  PopUpModalScreen::OnDestroy();
}

ItemDetailsDialog* GemScreen::itemDetailsDialog() {
  GameStates* gs = GameStates::Singleton();
  ItemScreen* items = gs ? gs->itemScreen.get() : nullptr;
  return items ? items->itemDetailsDialog.get() : nullptr;
}

void GemScreen::ShowItemDetails(Item* item) {
  ItemDetailsDialog* d = itemDetailsDialog();
  if (!item || !d) return;
  d->SetItem(item);
  d->Show();
  // The state change hands the tics to the dialog; UpdateTic returns to Idle once the dialog is
  // disabled.
  SetGemState(GS::ItemDetails);
}

// Gives -1 for a null slot as well as for one that is not a socket of this screen.
int GemScreen::GetGemSlotIndex(const ItemSlot* slot) const {
  for (int i = 0; i < 6; ++i)
    if (slot && gemSlots[i].get() == slot) return i;
  return -1;
}

void GemScreen::Show() {
  PopUpModalScreen::Show();
  // An item still in the frame goes back to the inventory first, so each opening starts empty.
  ClearEquipFrame();
  SetGemState(GS::Idle);
}

void GemScreen::Hide() {
  PopUpModalScreen::Hide();
  ClearEquipFrame();
  // The pop-up is shared and outlives this screen's use of it, so the handler must go, or a later
  // choice made elsewhere would still reach HandleItemSelected.
  if (ItemSelectionPopup* popup = ItemSelectionPopup::singleton()) popup->OnItemSelected.Unsubscribe(popupSubscription_);
  popupSubscription_ = {};
}

// Destroys the display item only. The gem itself is kept as a record in the adorned item's gems,
// which this leaves untouched.
void GemScreen::DestroyTemp(int index) {
  if (Item* temp = tempGemItems[index].get()) engine::World::Get().Destroy(&temp->gameObject());
  tempGemItems[index] = {};
}

void GemScreen::ClearGemSlots() {
  for (int i = 0; i < 6; ++i) {
    DestroyTemp(i);
    if (ItemSlot* slot = gemSlots[i].get()) slot->SetContent(nullptr, 0);
  }
}

void GemScreen::ClearEquipFrame() {
  // The adorned item goes back with whatever gems it now holds.
  if (Item* item = selectedWeapon.get())
    if (Inventory* inventory = Inventory::instance()) inventory->AddItem(item, 1, false);
  // Dropped right after the hand-back, so that a second call, such as Show after Hide, cannot add
  // the same item twice. RefreshGemBonusStrings below also needs it empty in order to clear the
  // lines.
  selectedWeapon = {};
  ClearGemSlots();
  if (ItemSlot* frame = equipFrame.get()) frame->SetContent(nullptr, 0);
  dragSourceIndex = -1;
  hasDragged = false;
  RefreshGemBonusStrings();
}

// Builds an item from a gem record, either to display in a socket or to hand back to the
// inventory. A missing signature becomes an empty one, which SetGemOnEquippedItem turns back into
// a missing one. The result is null when the factory makes nothing, and the caller takes charge of
// it otherwise.
Item* GemScreen::CreateTempGemItem(const ItemData::Gemstone& gem) {
  Item* item = ItemFactory::MakeItem(gem.id);
  if (!item) return nullptr;
  item->signature = gem.sig.value_or(u"");
  item->level = gem.level;
  return item;
}

// Brings a socket's picture in line with tempGemItems. It is also how a socket blanked during a
// drag gets its gem back.
void GemScreen::ShowSlot(int index) {
  if (ItemSlot* slot = gemSlots[index].get()) {
    Item* temp = tempGemItems[index].get();
    slot->SetContent(temp, temp ? 1 : 0);
  }
}

// Rebuilds the display items from the adorned item's record. The old ones are destroyed first,
// even when the new item has no gems.
void GemScreen::PopulateGemSlots() {
  ClearGemSlots();
  const Item* item = selectedWeapon.get();
  if (!item || !item->gems) return;
  for (int i = 0; i < 6; ++i) {
    if (const auto& gem = item->gems->slots[i]) tempGemItems[i] = engine::Handle<Item>(CreateTempGemItem(*gem));
    ShowSlot(i);
  }
}

// Entering a selecting state also sets up and shows the pop-up. Without a pop-up the state is
// still entered, and the next UpdateTic falls back to Idle.
void GemScreen::SetGemState(GemState newState) {
  ItemSelectionPopup* popup = ItemSelectionPopup::singleton();
  if (popup && (newState == GS::SelectingWeapon || newState == GS::SelectingBigGem || newState == GS::SelectingSmallGem)) {
    if (newState == GS::SelectingWeapon) {
      popup->mode = ItemSelectionPopup::Mode::CustomItemList;
      std::vector<Item*> list;
      if (const Inventory* inventory = Inventory::instance())
        for (const auto& h : inventory->GetAdornableItems())
          if (Item* i = h.get()) list.push_back(i);
      popup->SetCustomItemList(list);
    } else {
      popup->mode = newState == GS::SelectingBigGem ? ItemSelectionPopup::Mode::BigGemstone
                                                    : ItemSelectionPopup::Mode::SmallGemstone;
    }
    popup->Show();
    // The old subscription is dropped before the new one is made, so one choice never runs the
    // handler twice.
    popup->OnItemSelected.Unsubscribe(popupSubscription_);
    popupSubscription_ = popup->OnItemSelected.Subscribe(this, [this](Item* item) { HandleItemSelected(item); });
  }
  gemState = newState;
  elapsedGemStateTics = 0;
}

// Tells a weapon choice from a gem choice by gemState, which it leaves alone: UpdateTic sets Idle
// when the pop-up is disabled. Unsubscribing first means that each opening yields one choice at
// most.
void GemScreen::HandleItemSelected(Item* item) {
  if (ItemSelectionPopup* popup = ItemSelectionPopup::singleton()) popup->OnItemSelected.Unsubscribe(popupSubscription_);
  popupSubscription_ = {};
  Inventory* inventory = Inventory::instance();
  if (!item || !inventory) return;
  if (gemState == GS::SelectingWeapon) {
    // The previous item returns to the inventory before the new one is taken out.
    ClearEquipFrame();
    Item* chosen = item;
    if (item->count > 1) {
      // A stack lends one copy; it returns, with its gems, when the screen lets it go.
      inventory->RemoveItem(item, 1);
      chosen = ItemFactory::CloneItem(*item, std::nullopt);
      if (!chosen) return;
      chosen->count = 1;
      chosen->LoadAbilities();
    } else {
      inventory->RemoveItem(item);
    }
    selectedWeapon = engine::Handle<Item>(chosen);
    if (ItemSlot* frame = equipFrame.get()) frame->SetContent(chosen, 1);
    PopulateGemSlots();
    RefreshGemBonusStrings();
    return;
  }
  // HandleGemSlotPressed sets the index before it opens the pop-up; without a target socket the
  // gem stays in the inventory.
  if (activeGemSlotIndex < 0) return;
  const int index = activeGemSlotIndex;
  // The gem's id, signature and level are copied into the record before one piece leaves the
  // inventory, so the item is not read after its removal.
  SetGemOnEquippedItem(index, item);
  inventory->RemoveItem(item, 1);
  ActorRun::PlaySfx(u"equip");
  DestroyTemp(index);
  // The display item is rebuilt from the stored record, not from the chosen item, so the socket
  // shows what the adorned item really holds.
  if (selectedWeapon && selectedWeapon->gems)
    if (const auto& gem = selectedWeapon->gems->slots[index]) tempGemItems[index] = engine::Handle<Item>(CreateTempGemItem(*gem));
  ShowSlot(index);
  RefreshGemBonusStrings();
  activeGemSlotIndex = -1;
}

void GemScreen::ReturnGemToInventory(const ItemData::Gemstone& gem) {
  Item* item = CreateTempGemItem(gem);
  if (!item) return;
  if (Inventory* inventory = Inventory::instance()) inventory->GainItem(item, 1, true);
}

// Writes the gem into the item's record only. Taking the piece out of the inventory and refreshing
// the socket and the lines are left to the caller.
void GemScreen::SetGemOnEquippedItem(int index, Item* gem) {
  Item* item = selectedWeapon.get();
  if (!item || !gem || index < 0 || index > 5) return;
  // A gem already in the socket is returned before SetGemstone overwrites its record; otherwise it
  // would be lost.
  if (item->gems)
    if (const auto old = item->gems->slots[index]) ReturnGemToInventory(*old);
  ItemData::Gemstone stone;
  stone.id = gem->id;
  if (!gem->signature.empty()) stone.sig = gem->signature;
  stone.level = gem->level;
  item->SetGemstone(stone, index);
  if (ItemSlot* frame = equipFrame.get()) frame->SetContent(item, 1);
}

// Does nothing for an empty socket, a bad index or a missing item, so no gem can be returned
// twice.
void GemScreen::RemoveGemFromSlot(int index) {
  Item* item = selectedWeapon.get();
  if (!item || !item->gems || index < 0 || index > 5) return;
  // A copy, since SetGemstone clears the socket's record below.
  const std::optional<ItemData::Gemstone> gem = item->gems->slots[index];
  if (!gem) return;
  ReturnGemToInventory(*gem);
  // By socket, not by value: the first equal gem may sit in another one.
  item->SetGemstone(std::nullopt, index);
  // An item that has lost its last gem goes back to having no gem set at all, rather than an empty
  // one.
  if (item->gems && item->gems->IsEmpty()) item->gems.reset();
  if (ItemSlot* frame = equipFrame.get()) frame->SetContent(item, 1);
  DestroyTemp(index);
  ShowSlot(index);
  RefreshGemBonusStrings();
}

// Swaps two sockets of the same size; an empty target makes it a plain move. From 0 to 1 is
// accepted, from 1 to 2 is refused because one is big and the other small. A refusal changes
// nothing, so the caller has to redraw the source socket.
bool GemScreen::TryMoveGem(int source, int target) {
  Item* item = selectedWeapon.get();
  if (source < 0 || source > 5 || target < 0 || target > 5) return false;
  if (IsBigGemSlot(source) != IsBigGemSlot(target) || !item || !item->gems) return false;
  // A swap inside the record: the item's set of gems, and so its abilities, stays the same.
  std::swap(item->gems->slots[source], item->gems->slots[target]);
  // The display items must be swapped along with the records, or the sockets would show gems that
  // sit elsewhere.
  std::swap(tempGemItems[source], tempGemItems[target]);
  ShowSlot(source);
  ShowSlot(target);
  RefreshGemBonusStrings();
  return true;
}

// Three cases: no drag source means an empty socket, which opens the pop-up for its size; a gem
// dragged out and brought back is shown again; a press without a drag removes the gem.
void GemScreen::HandleGemSlotPressed(int index) {
  if (gemState != GS::Idle || !selectedWeapon) return;
  if (dragSourceIndex < 0) {
    activeGemSlotIndex = index;
    SetGemState(IsBigGemSlot(index) ? GS::SelectingBigGem : GS::SelectingSmallGem);
  } else if (hasDragged) {
    ShowSlot(dragSourceIndex);
    // hasDragged may stay true here. That has no effect, as its readers check dragSourceIndex
    // first and the next OnDown resets it.
    dragSourceIndex = -1;
  } else {
    // A plain click on a filled socket takes its gem off.
    RemoveGemFromSlot(dragSourceIndex);
    ActorRun::PlaySfx(u"unequip");
    dragSourceIndex = -1;
  }
}

// Groups by gem id in socket order, so a gem kind appears where it first occurs, and levels do not
// separate gems. Rubies worth 10 and 5 in sockets 0 and 3 give one aggregate with one row of 15.
std::vector<GemScreen::GemBonusAggregate> GemScreen::BuildGemBonusAggregates(const ItemData::Gems& gems,
                                                                             bool onShield) {
  std::vector<GemBonusAggregate> out;
  for (const auto& gem : gems.slots) {
    if (!gem) continue;
    auto it = std::ranges::find_if(out, [&](const GemBonusAggregate& a) { return a.gemId == gem->id; });
    if (it == out.end()) {
      out.push_back({gem->id, ItemData::Gemstone::GetGemColor(gem->id), {}});
      // The push may have moved the storage, so the iterator is taken anew.
      it = out.end() - 1;
    }
    AddGemBonusValues(*it, *gem, onShield);
  }
  return out;
}

// Prints a value that is whole but for float noise as an integer: 12.000001 reads 12, while 2.5 is
// half a unit from its rounded value and keeps its decimals. The tiny lower bound of the tolerance
// lets exactly 0 pass the strict comparison.
std::u16string GemScreen::FormatGemBonusValue(float value) {
  const float r = std::nearbyint(value);
  const float tolerance =
      std::max(0.000001f * std::max(std::fabs(value), std::fabs(r)), 8 * std::numeric_limits<float>::min());
  if (std::fabs(r - value) < tolerance) return Format(u"{0}", static_cast<int64_t>(r));
  return Format(u"{0:0.##}", value);
}

// The same texts as RefreshGemBonusStrings, without colour or layout. Both replace the first token
// of the template, so a change to the wording rules has to be made in both.
std::vector<std::u16string> GemScreen::GemBonusLines() const {
  std::vector<std::u16string> lines;
  const Item* item = selectedWeapon.get();
  if (!item || !item->gems || item->gems->IsEmpty()) return lines;
  for (const GemBonusAggregate& a : BuildGemBonusAggregates(*item->gems, IsShield(item)))
    for (const GemBonusRow& row : a.rows) {
      std::u16string text = row.templateText;
      if (const size_t at = text.find(StatToken); at != std::u16string::npos)
        text.replace(at, StatToken.size(), FormatGemBonusValue(row.totalValue));
      lines.push_back(std::move(text));
    }
  return lines;
}

// Must run after each change to the adorned item or its gems, because Draw uses these stored lines
// and their count without recomputing them.
void GemScreen::RefreshGemBonusStrings() {
  activeGemBonusStringCount = 0;
  gemBonusStrings.clear();
  const Item* item = selectedWeapon.get();
  if (!item || !item->gems || item->gems->IsEmpty()) return;
  for (const GemBonusAggregate& a : BuildGemBonusAggregates(*item->gems, IsShield(item)))
    for (const GemBonusRow& row : a.rows) {
      std::u16string text = row.templateText;
      if (const size_t at = text.find(StatToken); at != std::u16string::npos)
        text.replace(at, StatToken.size(), FormatGemBonusValue(row.totalValue));
      // Each line starts as a copy of the prototype from the template, then takes its own
      // alignment, gem colour and text.
      AsciiString line = bonusPrototype_;
      line.alignment = AsciiString::Alignment::Center;
      line.color = a.color;
      line.SetValue(text);
      gemBonusStrings.push_back(std::move(line));
    }
  activeGemBonusStringCount = static_cast<int>(gemBonusStrings.size());
}

void GemScreen::LateUpdate() {
  if (gemState == GS::Idle) PopUpModalScreen::LateUpdate();
}

// While an overlay is open it gets the tic in place of the screen, and its being disabled or
// missing is what brings the state back to Idle. Otherwise the screen, its slots and then the drag
// are advanced.
void GemScreen::UpdateTic() {
  ++elapsedGemStateTics;
  if (IsSelecting()) {
    ItemSelectionPopup* popup = ItemSelectionPopup::singleton();
    if (popup) popup->UpdateTic();
    if (!popup || popup->IsDisabled()) SetGemState(GS::Idle);
    return;
  }
  if (gemState == GS::ItemDetails) {
    ItemDetailsDialog* d = itemDetailsDialog();
    if (d) d->UpdateTic();
    if (!d || d->IsDisabled()) SetGemState(GS::Idle);
    return;
  }
  PopUpModalScreen::UpdateTic();
  if (ItemSlot* frame = equipFrame.get()) frame->UpdateTic();
  if (!selectedWeapon) return;
  for (auto& slot : gemSlots)
    if (ItemSlot* s = slot.get()) s->UpdateTic();
  if (dragSourceIndex < 0) return;
  ItemSlot* source = gemSlots[dragSourceIndex].get();
  // A held press becomes a drag only once the pointer leaves the source socket; until then it
  // still counts as a click. The socket is blanked, but the display item stays in tempGemItems for
  // DrawDrag.
  if (engine::Input::GetMouseButton(0) && !hasDragged && source && !source->IsMouseInside()) {
    hasDragged = true;
    source->SetContent(nullptr, 0);
  }
  if (hasDragged && !engine::Input::GetMouseButton(0)) {
    int target = -1;
    for (int i = 0; i < 6 && target < 0; ++i)
      if (gemSlots[i] && gemSlots[i]->IsMouseInside()) target = i;
    // The drag is ended before the drop is handled, with the source kept in a local. The drop then
    // removes the gem outside all sockets, restores it on its own socket, or tries a move that
    // restores it when refused.
    const int from = dragSourceIndex;
    dragSourceIndex = -1;
    hasDragged = false;
    if (target < 0) {
      RemoveGemFromSlot(from);
      ActorRun::PlaySfx(u"unequip");
    } else if (target == from) {
      ShowSlot(from);
    } else if (TryMoveGem(from, target)) {
      ActorRun::PlaySfx(u"equip");
    } else {
      ActorRun::PlaySfx(u"error");
      ShowSlot(from);
    }
  }
}

void GemScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  PopUpModalScreen::Draw(r, offsetX, offsetY);
  if (currentState == State::Disabled) return;
  const int x = offsetX + PositionX + Width / 2;
  const int y = offsetY + PositionY + DrawOffsetY();
  ItemSlot* frame = equipFrame.get();
  int frameRow = frame ? frame->PositionY : 0;
  const int n = activeGemBonusStringCount;
  if (frame && gemSlots[0] && gemSlots[5]) {
    // The frame and its lines sit centred between the first big socket's top and the last small one's bottom.
    const int top = gemSlots[0]->PositionY;
    const int bottom = gemSlots[5]->PositionY + gemSlots[5]->Height;
    // The n + 1 reserves the bonus lines and one blank row above them. With top 2, bottom 17, a
    // frame 5 high and 3 lines: 2 + (17 - 2 - 1 - 5 - 4) / 2 + 1 = 5, so the lines start at row
    // 11. Without lines the frame drops to row 7.
    frameRow = top + (bottom - top - 1 - frame->Height - (n > 0 ? n + 1 : 0)) / 2 + 1;
    frame->PositionY = frameRow;
  }
  if (frame) frame->Draw(r, x, y);
  // Sockets, lines and drag appear only with an item in the frame. DrawDrag comes after the
  // sockets because it reads their last drawn positions and paints over their borders.
  if (selectedWeapon) {
    for (auto& slot : gemSlots)
      if (ItemSlot* s = slot.get()) s->Draw(r, x, y);
    for (int i = 0; i < n; ++i)
      gemBonusStrings[i].Draw(r, x, y + frameRow + (frame ? frame->Height : 0) + i + 1);
    DrawDrag(r);
  }
  if (IsSelecting()) {
    if (ItemSelectionPopup* popup = ItemSelectionPopup::singleton()) popup->Draw(r, x, y);
  } else if (gemState == GS::ItemDetails) {
    if (ItemDetailsDialog* d = itemDetailsDialog()) d->Draw(r, r.width / 2, r.height / 2);
  }
}

// The clip test comes first, so a border partly outside the clip area recolours just its visible
// cells.
void GemScreen::SetCellForeground(AsciiRenderProcedural& r, int x, int y, const engine::Color& color) {
  if (r.IsClipped(x, y)) return;
  if (AsciiCellProcedural* cell = r.GetCell(x, y)) cell->SetForeground(color);
}

// While a dragged gem is held: a socket of its size under the pointer gets a white border, and
// the gem's icon follows the pointer.
void GemScreen::DrawDrag(AsciiRenderProcedural& r) {
  if (dragSourceIndex < 0 || !hasDragged || !engine::Input::GetMouseButton(0)) return;
  int target = -1;
  for (int i = 0; i < 6 && target < 0; ++i)
    if (gemSlots[i] && gemSlots[i]->IsMouseInside()) target = i;
  // The same size rule as in TryMoveGem, so a socket lights up only where a drop would be
  // accepted. A filled socket lights up too, since the drop swaps the gems.
  if (target >= 0 && target != dragSourceIndex && IsBigGemSlot(target) == IsBigGemSlot(dragSourceIndex)) {
    const ItemSlot* s = gemSlots[target].get();
    const int left = s->lastDrawX(), top = s->lastDrawY(), right = left + s->Width - 1, bottom = top + s->Height - 1;
    for (int cx = left; cx <= right; ++cx) {
      SetCellForeground(r, cx, top, ColorConstants::white);
      SetCellForeground(r, cx, bottom, ColorConstants::white);
    }
    // Starts and ends one row inside, as the loop above already coloured the corners.
    for (int cy = top + 1; cy < bottom; ++cy) {
      SetCellForeground(r, left, cy, ColorConstants::white);
      SetCellForeground(r, right, cy, ColorConstants::white);
    }
  }
  const AsciiMouse* mouse = AsciiMouse::singleton;
  Item* gem = tempGemItems[dragSourceIndex].get();
  if (AsciiSprite* icon = gem ? gem->GetIcon() : nullptr; icon && mouse) icon->Draw(r, mouse->GetMouseX(), mouse->GetMouseY());
}

// Sockets 0, 2 and 3 go down the left column, 1, 4 and 5 down the right. With midY 10 the big gems
// are on row 9 and the small ones on rows 10 and 11.
void GemScreen::DrawWeaponIconGemSymbols(AsciiRenderProcedural& r, const std::optional<ItemData::Gems>& gems,
                                         int leftX, int rightX, int midY) {
  if (!gems || gems->IsEmpty()) return;
  const auto& s = gems->slots;
  DrawGemSymbol(r, leftX, midY - 1, s[0], BIG_GEM_GLYPH);
  DrawGemSymbol(r, leftX, midY, s[2], SMALL_GEM_GLYPH);
  DrawGemSymbol(r, leftX, midY + 1, s[3], SMALL_GEM_GLYPH);
  DrawGemSymbol(r, rightX, midY - 1, s[1], BIG_GEM_GLYPH);
  DrawGemSymbol(r, rightX, midY, s[4], SMALL_GEM_GLYPH);
  DrawGemSymbol(r, rightX, midY + 1, s[5], SMALL_GEM_GLYPH);
}

void GemScreen::DrawGemSymbol(AsciiRenderProcedural& r, int x, int y, const std::optional<ItemData::Gemstone>& gem,
                              int glyph) {
  // An empty socket leaves the cell as it was, so the icon or background beneath stays visible.
  if (!gem) return;
  r.SetCell(x, y, glyph, ItemData::Gemstone::GetGemColor(gem->id));
}

}  // namespace glyphrun
