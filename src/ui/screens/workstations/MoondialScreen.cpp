// The moondial's mutations, prices, states and save section.
#include "ui/screens/workstations/MoondialScreen.h"
#include "events/objectives/ObjectiveNews.h"

#include <algorithm>
#include <cmath>

#include "actors/ActorRun.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/TemplateFields.h"
#include "engine/World.h"
#include "events/EventController.h"
#include "foundation/ColorConstants.h"
#include "foundation/SlimJson.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "game/GameStates.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/GlyphMap.h"
#include "render/input/AsciiMouse.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/DialogButton.h"
#include "ui/ModalFade.h"
#include "ui/MoneyUI.h"
#include "ui/PlusMinusButtons.h"
#include "ui/RollingMessage.h"
#include "ui/UiFields.h"
#include "ui/screens/UtilityBeltKeyShortcuts.h"
#include "ui/screens/workstations/AnvilScreen.h"
#include "ui/screens/workstations/EnchantmentReroll.h"
#include "ui/screens/items/ItemDetailsDialog.h"
#include "ui/screens/items/ItemScreen.h"
#include "ui/screens/items/ItemSelectionPopup.h"
#include "ui/screens/items/ItemSlot.h"

namespace glyphrun {

namespace {

using MS = MoondialScreen::MoondialState;
using El = ItemData::Element;

// Drives the screen on which a framed item is turned into another one for a price. moondialState
// is the hub: SetMoondialState does the work of entering a state and restarts the tic counter, and
// UpdateTic decides when to leave it. A mutate press checks the funds, lets listeners interrupt,
// creates the result and pays; the inventory swap follows when the Mutating tics have run out. A
// reroll instead passes through three ImprovedItemDialog states that show the old and the new item
// together. The frame's item and count feed the price, so changes to them are followed by
// UpdateMutateCost.
bool FreeMutations() {
  const EventController* events = EventController::instance();
  return events && (events->IsEventActive(u"staff_abilities") || events->IsEventActive(u"wand_abilities"));
}

// The item's own flag is not enough: a Stone item with complexity above 0 is refused as well.
bool Mutable(const Item* item) {
  return item && item->canMutateOnMoondial && !(item->complexity > 0 && item->element == El::Stone);
}

}  // namespace

engine::IRandom& MoondialScreen::Rng() {
  // Created on first use, seeded from the clock if no save has been parsed yet.
  if (!rng_) ClearProgress();
  return *rng_;
}

// Saving advances the same generator that MutateItem draws from, so it also changes which basic
// item comes next.
std::u16string MoondialScreen::Serialize() {
  // Every save draws the next value: the seed written is where a reload picks up.
  rngSeed = Rng().Next();
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"seed", rngSeed);
  return SlimJson::EndSerialization();
}

void MoondialScreen::Parse(const std::optional<std::u16string>& sjson) {
  // Runs first so that a save with no seed, or with one that does not parse, still leaves a
  // working generator seeded from the clock.
  ClearProgress();
  if (!sjson || !SlimJson::HasKey(*sjson, u"seed")) return;
  try {
    rngSeed = SlimJson::ParseInt(*sjson, u"seed", 0);
  } catch (const std::exception&) {
    Utils::LogError(u"The mutator's seed does not read: " + *sjson);
    return;
  }
  rng_ = std::make_unique<engine::SubtractiveRandom>(rngSeed);
  // Gives the dialog setup another try if the screen already exists; InitItemDetails skips
  // whatever is done.
  if (MoondialScreen* m = singleton()) m->InitItemDetails();
}

void MoondialScreen::ClearProgress() {
  const int64_t ticks = engine::Clock::Get().UtcNow().Ticks();
  // Keeping the low 31 bits makes the seed non-negative and lets it fit an int.
  rng_ = std::make_unique<engine::SubtractiveRandom>(static_cast<int>(static_cast<uint64_t>(ticks) & 0x7FFFFFFF));
}

void MoondialScreen::ReadFields(const engine::TemplateFields& f) {
  PopUpModalScreen::ReadFields(f);
  framePath_ = ReadPathField(f, "equipFrame");
  mutatePath_ = ReadPathField(f, "mutateButton");
  plusMinusPath_ = ReadPathField(f, "plusMinusButtons");
  ReadStringField(f, "mutateCostLabel", mutateCostLabel);
  moonPath_ = ReadPathField(f, "highlightMoon");
  area1Path_ = ReadPathField(f, "highlightArea1");
  area2Path_ = ReadPathField(f, "highlightArea2");
  area3Path_ = ReadPathField(f, "highlightArea3");
  // Held at 1 or more because the reveal divides by it.
  improvedItemTransitionDuration = std::max(1, f.Int("improvedItemTransitionDuration", improvedItemTransitionDuration));
}

void MoondialScreen::Awake() {
  PopUpModalScreen::Awake();
  equipFrame = ResolveChild<ItemSlot>(*this, "equipFrame", framePath_);
  mutateButton = ResolveChild<DialogButton>(*this, "mutateButton", mutatePath_);
  plusMinusButtons = ResolveChild<PlusMinusButtons>(*this, "plusMinusButtons", plusMinusPath_);
  rollingMessage = engine::Handle<RollingMessage>(gameObject().GetComponentInChildren<RollingMessage>(true));
  highlightMoon = ResolveChild<AsciiSprite>(*this, "highlightMoon", moonPath_);
  highlightArea1 = ResolveChild<AsciiSprite>(*this, "highlightArea1", area1Path_);
  highlightArea2 = ResolveChild<AsciiSprite>(*this, "highlightArea2", area2Path_);
  highlightArea3 = ResolveChild<AsciiSprite>(*this, "highlightArea3", area3Path_);
  if (PlusMinusButtons* pm = plusMinusButtons.get()) {
    subscriptions_.push_back(pm->OnPlus.Subscribe(this, [this](PlusMinusButtons*, bool r) { HandlePlusPressed(r); }));
    subscriptions_.push_back(pm->OnMinus.Subscribe(this, [this](PlusMinusButtons*, bool r) { HandleMinusPressed(r); }));
  }
  mutateCostLabel.Init();
}

void MoondialScreen::Start() {
  PopUpModalScreen::Start();
  if (ItemSlot* frame = equipFrame.get()) {
    subscriptions_.push_back(frame->OnPressed.Subscribe(this, [this](DialogButton*) {
      // Frame presses count in Idle alone, so a running mutation or an open dialog cannot be
      // interrupted by a new selection.
      if (moondialState == MS::Idle) SetMoondialState(MS::SelectingItem);
    }));
    subscriptions_.push_back(frame->OnSecondaryPressed.Subscribe(this, [this](DialogButton*) {
      if (moondialState == MS::Idle) ShowItemDetails(FramedItem());
    }));
  }
  if (DialogButton* b = mutateButton.get())
    subscriptions_.push_back(b->OnPressed.Subscribe(this, [this](DialogButton*) { HandleMutatePressed(); }));
  InitItemDetails();
}

// Can be called repeatedly: the second dialog is made if its handle is empty, and the main
// dialog's reroll button is hooked once, guarded by rerollHooked_. Without an item screen or a
// prefab name it returns early, leaving both for a later call.
void MoondialScreen::InitItemDetails() {
  if (!improvedItemDetailsDialog) {
    GameStates* gs = GameStates::Singleton();
    ItemScreen* items = gs ? gs->itemScreen.get() : nullptr;
    if (!items || items->itemDetailsDialogPrefab.empty()) return;
    engine::GameObject* o = engine::Templates::Instantiate(items->itemDetailsDialogPrefab, &transform());
    improvedItemDetailsDialog = engine::Handle<ItemDetailsDialog>(o ? o->GetComponent<ItemDetailsDialog>() : nullptr);
    ItemDetailsDialog* d = improvedItemDetailsDialog.get();
    if (!d) {
      Utils::LogError(u"The moondial's second details dialog could not be made.");
      return;
    }
    // The main dialog already darkens the screen.
    if (ModalFade* fade = d->modalFade.get()) engine::World::Get().Destroy(fade);
    // The fade was just destroyed, so the dialog's handle to it is emptied.
    d->modalFade = {};
    d->SetCurrentState(DialogNineSlice::State::Disabled);
    // The dialogs are shown as a pair, so a click outside this one or its close button closes
    // both.
    d->OnClickedOutside.Subscribe(this, [this] { HideBothDialogs(); });
    if (d->closeButton) d->closeButton->OnPressed.Subscribe(this, [this](DialogButton*) { HideBothDialogs(); });
    if (d->rerollEnchantmentButton)
      d->rerollEnchantmentButton->OnPressed.Subscribe(this, [this, d](DialogButton*) { HandleRerollPressed(d); });
  }
  if (!rerollHooked_) {
    if (ItemDetailsDialog* main = itemDetailsDialog(); main && main->rerollEnchantmentButton) {
      main->rerollEnchantmentButton->OnPressed.Subscribe(this, [this, main](DialogButton*) { HandleRerollPressed(main); });
      rerollHooked_ = true;
    }
  }
}

void MoondialScreen::HideBothDialogs() {
  // Dialogs that are already disabled are passed over, so they are not sent through Hide again.
  if (ItemDetailsDialog* d = itemDetailsDialog(); d && !d->IsDisabled()) d->Hide();
  if (ItemDetailsDialog* d = improvedItemDetailsDialog.get(); d && !d->IsDisabled()) d->Hide();
}

void MoondialScreen::UnequipAndReequip(Item* oldItem, Item* newItem) {
  // Same rule as the anvil's: the new weapon takes the old one's hand.
  AnvilScreen::UnequipAndReequip(oldItem, newItem);
}

void MoondialScreen::HandleRerollPressed(ItemDetailsDialog* dialog) {
  // The main dialog belongs to the item screen and its button can be pressed from there, so
  // presses are ignored unless this screen is in a state that shows details.
  const bool shown = moondialState == MS::ItemDetails || moondialState == MS::ImprovedItemDialog1 ||
                     moondialState == MS::ImprovedItemDialog2 || moondialState == MS::ImprovedItemDialog3;
  Item* old = dialog ? dialog->item() : nullptr;
  if (!shown || !old || !dialog->HasReroll()) return;
  Item* added = EnchantmentReroll::RerollOne(*old);
  // No new item means nothing was rerolled: frame, dialogs and state stay as they are.
  if (!added) return;
  if (ItemSlot* frame = equipFrame.get()) frame->SetContent(added, 1);
  UpdateMutateCost();
  ItemDetailsDialog* main = itemDetailsDialog();
  if (main) {
    // The old item stays in the main dialog for comparison, with its reroll turned off, while the
    // new one goes to the second dialog.
    main->SetItem(old);
    main->hasReroll = false;
  }
  if (ItemDetailsDialog* d = improvedItemDetailsDialog.get()) {
    d->SetItem(added);
    d->Show();
  }
  SetMoondialState(MS::ImprovedItemDialog1);
}

void MoondialScreen::OnDestroy() {
  subscriptions_.clear();
  PopUpModalScreen::OnDestroy();
}

ItemDetailsDialog* MoondialScreen::itemDetailsDialog() {
  GameStates* gs = GameStates::Singleton();
  ItemScreen* items = gs ? gs->itemScreen.get() : nullptr;
  return items ? items->itemDetailsDialog.get() : nullptr;
}

Item* MoondialScreen::FramedItem() const {
  return equipFrame ? equipFrame->item() : nullptr;
}

int MoondialScreen::FrameCount() const {
  return equipFrame ? equipFrame->count() : 0;
}

// The upper limit for the plus button is the size of the framed item's stack.
int MoondialScreen::GetItemCountLimit() const {
  const Item* item = FramedItem();
  return item ? item->count : 0;
}

void MoondialScreen::Show() {
  PopUpModalScreen::Show();
  // Emptied before entering Idle, because that entry calls UpdatePlusMinus, which reads the frame
  // and hides the buttons when it is empty.
  if (ItemSlot* frame = equipFrame.get()) frame->SetContent(nullptr, 0);
  SetMoondialState(MS::Idle);
}

void MoondialScreen::Hide() {
  PopUpModalScreen::Hide();
  if (ItemSelectionPopup* popup = ItemSelectionPopup::singleton()) popup->OnItemSelected.Unsubscribe(popupSubscription_);
  popupSubscription_ = {};
}

void MoondialScreen::ShowItemDetails(Item* item) {
  ItemDetailsDialog* d = itemDetailsDialog();
  if (!item || !d) return;
  d->SetItem(item);
  d->Show();
  SetMoondialState(MS::ItemDetails);
}

void MoondialScreen::UpdatePlusMinus() {
  PlusMinusButtons* pm = plusMinusButtons.get();
  ItemSlot* frame = equipFrame.get();
  if (!pm || !frame) return;
  if (frame->item() && frame->item()->count > 1) {
    pm->Show();
    if (pm->plusButton) pm->plusButton->SetEnabled(true);
  } else {
    pm->Hide();
    // A single item leaves no amount to choose, so the frame returns to one copy.
    if (frame->item()) frame->SetCount(1);
  }
}

// The entry work runs while moondialState still holds the old state; state and counter change at
// the end. Code that waits on elapsedMoondialStateTics therefore counts from the moment of entry,
// even when the same state is entered again.
void MoondialScreen::SetMoondialState(MoondialState newState) {
  GameStates* gs = GameStates::Singleton();
  switch (newState) {
    case MS::Mutating: {
      Item* source = FramedItem();
      Item* made = MutateItem(source);
      // The new item waits in result while the animation runs and the inventory still holds the
      // source. A failed mutation leaves result empty, which HandleMutatePressed checks.
      result = engine::Handle<Item>(made);
      if (made && source) {
        // Shine, name tag and signature belong to the individual item and are carried over by
        // hand.
        if (source->isShiny) made->isShiny = true;
        made->nameTag = source->nameTag;
        made->signature = source->signature;
      }
      if (gs) gs->HideMouse();
      ActorRun::PlaySfx(u"smithy_hammer");
      break;
    }
    case MS::SelectingItem:
      if (ItemSelectionPopup* popup = ItemSelectionPopup::singleton()) {
        popup->mode = ItemSelectionPopup::Mode::Moondial;
        popup->Show();
        // The previous subscription goes first, so opening the popup twice does not deliver a pick
        // twice.
        popup->OnItemSelected.Unsubscribe(popupSubscription_);
        popupSubscription_ = popup->OnItemSelected.Subscribe(this, [this](Item* item) { HandleItemSelected(item); });
      }
      break;
    case MS::Idle:
      UpdatePlusMinus();
      if (gs) gs->ShowMouse();
      break;
    default:
      break;
  }
  moondialState = newState;
  elapsedMoondialStateTics = 0;
}

Item* MoondialScreen::MutateItem(Item* source) {
  if (!source) return nullptr;
  // The stored level is divided by the complexity multiplier before it goes to the factory: level
  // 12 with multiplier 4 passes 3. A multiplier below 1 is raised to 1, which excludes division by
  // zero.
  const int32_t multiplier = std::max(1, ItemFactory::ComputeComplexityMultiplier(source->complexity, source->element));
  const int32_t level = source->level / multiplier;
  const std::optional<ItemData::Rarity> rarity = source->rarity();
  const std::optional<ItemData::Rarity> secondRarity = source->secondRarity();
  const El element = source->element;
  const int32_t seed = source->rngSeed;
  Item* made = nullptr;
  if (element != El::Stone && source->id == u"runestone") {
    mutationType = 2;
    const auto* at = std::ranges::find(ELEMENTS, element);
    const size_t i = at == std::end(ELEMENTS) ? 0 : static_cast<size_t>(at - std::begin(ELEMENTS));
    // A runestone keeps its level and seed and moves to the next element in ELEMENTS, the fifth
    // wrapping round to the first.
    made = ItemFactory::MakeItemWithLevelAndAbilities(u"runestone", level, ELEMENTS[(i + 1) % 5], seed, rarity,
                                                      secondRarity, std::nullopt, true);
  } else if (element != El::Stone) {
    mutationType = 1;
    // The history is newest first: after A became B it holds B, A, so entry 1 is the group before
    // the current one. Up to four seeds are tried to avoid going straight back to it, and each
    // rejected item is destroyed. If all four land in that group, the one from seed + 7 is kept;
    // with fewer than two entries the first try stands.
    for (const int step : {1, 3, 5, 7}) {
      if (made) engine::World::Get().Destroy(&made->gameObject());
      // Added as unsigned so that a seed near the int limit wraps round instead of overflowing.
      made = ItemFactory::MakeItemWithLevelAndAbilities(source->id, level, element, static_cast<int32_t>(static_cast<uint32_t>(seed) + static_cast<uint32_t>(step)),
                                                        rarity, secondRarity, std::nullopt, true);
      if (!made || mutationHistory.size() < 2 || made->GetGroupId() != mutationHistory[1]) break;
    }
    if (made) {
      // Put in front, so the current group moves to entry 1 and becomes the one the next mutation
      // avoids.
      mutationHistory.insert(mutationHistory.begin(), made->GetGroupId());
      if (source->cosmeticId) {
        made->cosmeticId = source->cosmeticId;
        made->cosmetic = source->cosmetic;
        ItemFactory::UpdateCosmeticReference(*made);
      }
    }
  } else {
    mutationType = 0;
    int a = Rng().Next(5);
    // Drawing the item's own id moves one place on, so a basic item does not become itself:
    // drawing index 4 for the item at index 4 gives index 0.
    if (BASIC_ITEMS[a] == source->id) a = (a + 1) % 5;
    ItemFactory::ClearCosmetic(*source);
    made = ItemFactory::MakeItemWithLevel(BASIC_ITEMS[a], level, rarity, secondRarity);
    if (made) made->LoadAbilities();
  }
  if (!made) Utils::LogError(u"The moondial found no prototype for the mutation of " + source->id);
  return made;
}

// Stone items and runestones pay per copy and level: 3 copies at level 5 cost 10 * 3 * 5 = 150 for
// Stone and 600 for a runestone. The others pay a flat 275 whatever the count, and 0 stands for an
// item that cannot be mutated.
int32_t MoondialScreen::ComputeMutateCost(const Item* item, int32_t count) {
  if (!Mutable(item)) return 0;
  const auto c = static_cast<uint32_t>(count);
  const auto v = static_cast<uint32_t>(item->level);
  if (item->element == El::Stone) return static_cast<int32_t>(10u * c * v);
  if (item->id == u"runestone") return static_cast<int32_t>(40u * c * v);
  return 275;
}

void MoondialScreen::UpdateMutateCost() {
  mutateCost = ComputeMutateCost(FramedItem(), FrameCount());
  DialogButton* b = mutateButton.get();
  // Tested before the free events, so the 0 of an immutable item reads "Re-roll" while the 0 an
  // event sets still reads "Mutate" and "FREE".
  if (mutateCost < 1) {
    if (b) b->label.SetValue(Te::xt(u"Re-roll"));
    mutateCostLabel.SetValue(u"");
    return;
  }
  if (b) b->label.SetValue(Te::xt(u"Mutate"));
  if (FreeMutations()) {
    mutateCost = 0;
    mutateCostLabel.SetValue(Te::xt(u"FREE"));
  } else {
    mutateCostLabel.SetValue(MoneyUI::BuildResourceString(mutateCost, GameStates::GetResourceByGameScene()) + u" ");
  }
}

bool MoondialScreen::MutateButtonEnabled() const {
  const Item* item = FramedItem();
  return item && item->id != u"enchantment" && Mutable(item);
}

void MoondialScreen::HandleItemSelected(Item* item) {
  if (ItemSelectionPopup* popup = ItemSelectionPopup::singleton()) popup->OnItemSelected.Unsubscribe(popupSubscription_);
  popupSubscription_ = {};
  // A null pick keeps the frame's content. The state is not changed here; UpdateTic leaves
  // SelectingItem when the popup is disabled.
  if (!item || !equipFrame) return;
  equipFrame->SetContent(item, 1);
  UpdateMutateCost();
}

void MoondialScreen::HandleMutatePressed() {
  Item* item = FramedItem();
  if (!item) return;
  if (!Mutable(item)) {
    ShowItemDetails(item);
    return;
  }
  InventoryResources& store = InventoryResources::singleton();
  const Data::Resource resource = GameStates::GetResourceByGameScene();
  if (store.GetResourceOfType(resource) < mutateCost) {
    // Starts the red blinking of the price that Draw times from this counter; nothing else
    // happens.
    blinkCostTime = 15;
    return;
  }
  // Cleared just before the events, so a listener that sets it stops this press alone. The check
  // comes ahead of both the mutation and the payment.
  craftInterrupted = false;
  if (OnPreMutate.Count() > 0) OnPreMutate.Raise(item, FrameCount());
  ObjectiveNews::OnPreMutate.Raise(item, FrameCount());
  if (craftInterrupted) {
    if (RollingMessage* m = rollingMessage.get()) m->Show(Te::xt(u"tid_craft_interrupted"), ColorConstants::red, 0);
    return;
  }
  SetMoondialState(MS::Mutating);
  if (!result) {
    // Nothing could be made: nothing is paid and the frame stays.
    SetMoondialState(MS::Idle);
    return;
  }
  // Paid once the result exists. The price is the one UpdateMutateCost last stored, so it matches
  // the label, and a free event removes 0.
  store.RemoveResourceOfType(resource, mutateCost);
  if (PlusMinusButtons* pm = plusMinusButtons.get()) pm->Hide();
}

void MoondialScreen::HandlePlusPressed(bool isRepeating) {
  ItemSlot* frame = equipFrame.get();
  if (moondialState != MS::Idle || !frame || !frame->item()) return;
  const int limit = GetItemCountLimit();
  // A held button adds 11 once the count passes 49, capped at the stack: 50 goes to 61, or to 55
  // if the stack holds 55.
  if (frame->count() < limit) frame->SetCount(std::min(limit, frame->count() + (isRepeating && frame->count() > 49 ? 11 : 1)));
  if (PlusMinusButtons* pm = plusMinusButtons.get()) {
    if (pm->plusButton) pm->plusButton->SetEnabled(frame->count() < limit);
    pm->SetRepeatFrameSkip(frame->count() < 10 ? 2 : 0);
  }
  UpdateMutateCost();
}

void MoondialScreen::HandleMinusPressed(bool isRepeating) {
  ItemSlot* frame = equipFrame.get();
  if (moondialState != MS::Idle || !frame || !frame->item()) return;
  PlusMinusButtons* pm = plusMinusButtons.get();
  if (pm && pm->plusButton) pm->plusButton->SetEnabled(true);
  // A held button takes 11 while above 100, so 101 goes to 90; otherwise it takes 1.
  const int next = frame->count() - (isRepeating && frame->count() > 100 ? 11 : 1);
  // Going below one copy takes the item out of the frame, after which UpdateMutateCost finds
  // nothing to price.
  if (next < 1) {
    frame->SetContent(nullptr, 0);
    if (pm) pm->Hide();
  } else {
    frame->SetCount(next);
    if (pm) pm->SetRepeatFrameSkip(next < 10 ? 2 : 0);
  }
  UpdateMutateCost();
}

void MoondialScreen::LateUpdate() {
  // The base's late update is held back while the popup, the details dialog or a running mutation
  // occupies the screen; the three improved states still reach it.
  if (moondialState == MS::SelectingItem || moondialState == MS::ItemDetails || moondialState == MS::Mutating) return;
  PopUpModalScreen::LateUpdate();
}

void MoondialScreen::UpdateTic() {
  if (moondialState == MS::Idle) PopUpModalScreen::UpdateTic();
  // Counted before the states are handled, so the first tic after entering a state sees 1.
  ++elapsedMoondialStateTics;
  if (moondialState == MS::Idle) {
    if (ItemSlot* frame = equipFrame.get()) frame->UpdateTic();
    if (DialogButton* b = mutateButton.get(); b && FramedItem() && MutateButtonEnabled()) b->UpdateTic();
    if (PlusMinusButtons* pm = plusMinusButtons.get()) pm->UpdateTic();
    if (blinkCostTime > 0) --blinkCostTime;
    return;
  }
  switch (moondialState) {
    case MS::SelectingItem: {
      ItemSelectionPopup* popup = ItemSelectionPopup::singleton();
      if (popup) popup->UpdateTic();
      // The popup has closed, with or without a pick. The mutation history starts over from the
      // framed item, and an item above Common is shown in the details dialog before the screen
      // goes idle.
      if (!popup || popup->IsDisabled()) {
        UpdateMutateCost();
        mutationHistory.clear();
        Item* item = FramedItem();
        if (item) mutationHistory.push_back(item->GetGroupId());
        if (item && item->GetRarityType() != ItemData::Rarity::Type::Common)
          ShowItemDetails(item);
        else
          SetMoondialState(MS::Idle);
      }
      break;
    }
    case MS::ItemDetails: {
      ItemDetailsDialog* d = itemDetailsDialog();
      if (d) d->UpdateTic();
      if (!d || d->IsDisabled()) SetMoondialState(MS::Idle);
      break;
    }
    case MS::ImprovedItemDialog1:
    case MS::ImprovedItemDialog2:
    case MS::ImprovedItemDialog3:
      UpdateImprovedStates();
      break;
    case MS::Mutating:
      if (elapsedMoondialStateTics >= MUTATE_DURATION) {
        Item* old = FramedItem();
        // Read before the swap, so the same number of copies is removed and added.
        const int c = FrameCount();
        Inventory* inventory = Inventory::instance();
        Item* made = result.get();
        if (inventory && old && made) {
          inventory->RemoveItem(old, c);
          Item* added = inventory->AddItem(made, c, true);
          added->SetHasInteracted(true);
          // AddItem's return value replaces the item that was made: hand, belt and frame are all
          // pointed at what the inventory holds now.
          result = engine::Handle<Item>(added);
          AnvilScreen::UnequipAndReequip(old, added);
          if (UtilityBeltKeyShortcuts* belt = UtilityBeltKeyShortcuts::singleton()) belt->ReportCraft(old, added);
          if (ItemSlot* frame = equipFrame.get()) frame->SetContent(added, c);
        }
        SetMoondialState(MS::Idle);
      }
      break;
    default:
      break;
  }
  if (blinkCostTime > 0) --blinkCostTime;
}

// The first stage shows the old item alone for 25 tics, the second uncovers the new one, and the
// third keeps both until one closes. A mouse press skips ahead from the first two stages, and a
// closing main dialog ends the sequence.
void MoondialScreen::UpdateImprovedStates() {
  ItemDetailsDialog* main = itemDetailsDialog();
  ItemDetailsDialog* improved = improvedItemDetailsDialog.get();
  if (main) main->UpdateTic();
  if (improved) improved->UpdateTic();
  const bool mainOut = !main || main->CurrentState() == DialogNineSlice::State::Out || main->IsDisabled();
  const bool improvedOut = !improved || improved->CurrentState() == DialogNineSlice::State::Out;
  const bool pressed = AsciiMouse::singleton && AsciiMouse::singleton->down0;
  const int t = elapsedMoondialStateTics;
  switch (moondialState) {
    case MS::ImprovedItemDialog1:
      if (t >= 25 || pressed)
        SetMoondialState(MS::ImprovedItemDialog2);
      else if (mainOut)
        SetMoondialState(MS::Idle);
      break;
    case MS::ImprovedItemDialog2:
      if (t >= improvedItemTransitionDuration || pressed || improvedOut)
        SetMoondialState(MS::ImprovedItemDialog3);
      else if (mainOut)
        SetMoondialState(MS::Idle);
      break;
    case MS::ImprovedItemDialog3:
      // The main dialog counts as gone as soon as it starts closing, the second one when it is
      // fully disabled.
      if (!improved || improved->IsDisabled() || mainOut) {
        // Whichever closed first, neither stays behind the idle screen.
        HideBothDialogs();
        SetMoondialState(MS::Idle);
      }
      break;
    default:
      break;
  }
}

void MoondialScreen::DrawReveal(AsciiRenderProcedural& r) {
  ItemDetailsDialog* main = itemDetailsDialog();
  ItemDetailsDialog* d = improvedItemDetailsDialog.get();
  if (main) main->Draw(r, r.width / 2, r.height / 2);
  if (!d) return;
  // The second dialog is stretched to the main one's height and row, so the wipe covers the whole
  // of the old item's box.
  if (main && d->Height < main->Height) {
    d->Height = main->Height;
    d->AsciiObject::PositionY = main->AsciiObject::PositionY;
  }
  // The row where the wipe stands. Multiplying before dividing keeps the integer result: height 20
  // at tic 10 of 40 gives 200 / 40 = 5 rows, whereas 10 / 40 first would give 0. On a 50-row
  // screen with PositionY -10 that is row 20.
  const int row = d->Height * elapsedMoondialStateTics / std::max(1, improvedItemTransitionDuration) + r.height / 2 +
                  d->AsciiObject::PositionY;
  if (d->CurrentState() == DialogNineSlice::State::Idle) {
    const int from = main ? main->lastDrawX() : r.width / 2 - d->Width / 2;
    for (int i = 0; i < d->Width; ++i) {
      // Columns that fall off the grid return no cell and are skipped.
      if (AsciiCellProcedural* cell = r.GetCell(from + i, row)) {
        cell->SetValue(SpecialSymbols::Map(u'\u2588'));
        cell->SetUnicodeValue(0);
        cell->SetForeground(ColorConstants::white);
      }
    }
  }
  AsciiRenderProcedural::Clip clip;
  // Clips the new dialog at the wipe: with row 20 of 50, the bottom 30 rows are cut off and shrink
  // as the row moves down.
  clip.bottom = std::max(0, r.height - row);
  r.PushClip(clip, true);
  d->Draw(r, r.width / 2, r.height / 2);
  r.PopClip();
}

void MoondialScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  PopUpModalScreen::Draw(r, offsetX, offsetY);
  if (currentState == State::Disabled) return;
  const int x = offsetX + PositionX + Width / 2;
  const int y = offsetY + PositionY;
  const int s = DrawOffsetY();
  if (moondialState == MS::Mutating) {
    // The glow rises and falls once over the mutation.
    const float u = static_cast<float>(elapsedMoondialStateTics) / MUTATE_DURATION * 2 - 1;
    // u runs from -1 to 1, so brightness is 0 at the start, 0.75 after a quarter, 1 halfway and 0
    // again at the end. The clamp covers tics beyond the duration.
    const float b = std::clamp(1 - u * u, 0.0f, 1.0f);
    const engine::Color& lo = ColorConstants::darkGrey;
    const engine::Color& hi = ColorConstants::white;
    const engine::Color glow{lo.r + (hi.r - lo.r) * b, lo.g + (hi.g - lo.g) * b, lo.b + (hi.b - lo.b) * b, 1};
    // mutationType was set by MutateItem on entering the state: 0 for Stone, 1 for other elements,
    // 2 for runestones.
    AsciiSprite* area = mutationType == 0 ? highlightArea1.get() : mutationType == 1 ? highlightArea2.get() : highlightArea3.get();
    if (AsciiSprite* moon = highlightMoon.get()) moon->Draw(r, x, y + s, glow);
    if (area) area->Draw(r, x, y + s, glow);
  }
  ItemSlot* frame = equipFrame.get();
  if (frame) frame->Draw(r, x, y + s);
  if (frame && frame->item())
    if (PlusMinusButtons* pm = plusMinusButtons.get()) pm->Draw(r, x + frame->PositionX + 8, y + s + frame->PositionY);
  if (DialogButton* b = mutateButton.get(); b && FramedItem() && MutateButtonEnabled() && moondialState != MS::Mutating) {
    // From 15 downwards the price is red for 15 to 13, 9 to 7 and 3 to 1, which makes three
    // flashes of three tics with pauses of three between them.
    const bool red = blinkCostTime >= 1 && (blinkCostTime - 1) % 6 <= 2;
    if (red)
      mutateCostLabel.Draw(r, x + b->PositionX, y + s + b->PositionY, ColorConstants::red);
    else
      mutateCostLabel.Draw(r, x + b->PositionX, y + s + b->PositionY);
    b->Draw(r, x, y + s);
  }
  if (RollingMessage* m = rollingMessage.get()) m->Draw(r, x, y + s);
  // The overlay comes last so that it covers the screen. The popup follows the screen's offset,
  // while the details dialogs are centred on the renderer.
  if (moondialState == MS::SelectingItem) {
    if (ItemSelectionPopup* popup = ItemSelectionPopup::singleton()) popup->Draw(r, x, y + s);
  } else if (moondialState == MS::ItemDetails || moondialState == MS::ImprovedItemDialog1) {
    if (ItemDetailsDialog* d = itemDetailsDialog()) d->Draw(r, r.width / 2, r.height / 2);
  } else if (moondialState == MS::ImprovedItemDialog2) {
    DrawReveal(r);
  } else if (moondialState == MS::ImprovedItemDialog3) {
    if (ItemDetailsDialog* d = itemDetailsDialog()) d->Draw(r, r.width / 2, r.height / 2);
    if (ItemDetailsDialog* d = improvedItemDetailsDialog.get()) d->Draw(r, r.width / 2, r.height / 2);
  }
}

}  // namespace glyphrun
