// The moondial's mutations, prices, states and save section.
#include "ui/screens/workstations/MoondialScreen.h"

#include <algorithm>
#include <cmath>

#include "actors/ActorRun.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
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
#include "render/grid/AsciiRenderProcedural.h"
#include "ui/DialogButton.h"
#include "ui/MoneyUI.h"
#include "ui/PlusMinusButtons.h"
#include "ui/RollingMessage.h"
#include "ui/UiFields.h"
#include "ui/screens/workstations/AnvilScreen.h"
#include "ui/screens/items/ItemDetailsDialog.h"
#include "ui/screens/items/ItemScreen.h"
#include "ui/screens/items/ItemSelectionPopup.h"
#include "ui/screens/items/ItemSlot.h"

namespace glyphrun {

namespace {

using MS = MoondialScreen::MoondialState;
using El = ItemData::Element;

bool FreeMutations() {
  const EventController* events = EventController::instance();
  return events && (events->IsEventActive(u"staff_abilities") || events->IsEventActive(u"wand_abilities"));
}

bool Mutable(const Item* item) {
  return item && item->canMutateOnMoondial && !(item->complexity > 0 && item->element == El::Stone);
}

}  // namespace

engine::IRandom& MoondialScreen::Rng() {
  if (!rng_) ClearProgress();
  return *rng_;
}

std::u16string MoondialScreen::Serialize() {
  // Every save draws the next value: the seed written is where a reload picks up.
  rngSeed = Rng().Next();
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"seed", rngSeed);
  return SlimJson::EndSerialization();
}

void MoondialScreen::Parse(const std::optional<std::u16string>& sjson) {
  ClearProgress();
  if (!sjson || !SlimJson::HasKey(*sjson, u"seed")) return;
  try {
    rngSeed = SlimJson::ParseInt(*sjson, u"seed", 0);
  } catch (const std::exception&) {
    Utils::LogError(u"The mutator's seed does not read: " + *sjson);
    return;
  }
  rng_ = std::make_unique<engine::SubtractiveRandom>(rngSeed);
}

void MoondialScreen::ClearProgress() {
  const int64_t ticks = engine::Clock::Get().UtcNow().Ticks();
  rng_ = std::make_unique<engine::SubtractiveRandom>(static_cast<int>(static_cast<uint64_t>(ticks) & 0x7FFFFFFF));
}

void MoondialScreen::ReadFields(const engine::TemplateFields& f) {
  PopUpModalScreen::ReadFields(f);
  framePath_ = ReadPathField(f, "equipFrame");
  mutatePath_ = ReadPathField(f, "mutateButton");
  plusMinusPath_ = ReadPathField(f, "plusMinusButtons");
  ReadStringField(f, "mutateCostLabel", mutateCostLabel);
}

void MoondialScreen::Awake() {
  PopUpModalScreen::Awake();
  equipFrame = ResolveChild<ItemSlot>(*this, "equipFrame", framePath_);
  mutateButton = ResolveChild<DialogButton>(*this, "mutateButton", mutatePath_);
  plusMinusButtons = ResolveChild<PlusMinusButtons>(*this, "plusMinusButtons", plusMinusPath_);
  rollingMessage = engine::Handle<RollingMessage>(gameObject().GetComponentInChildren<RollingMessage>(true));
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
      if (moondialState == MS::Idle) SetMoondialState(MS::SelectingItem);
    }));
    subscriptions_.push_back(frame->OnSecondaryPressed.Subscribe(this, [this](DialogButton*) {
      if (moondialState == MS::Idle) ShowItemDetails(FramedItem());
    }));
  }
  if (DialogButton* b = mutateButton.get())
    subscriptions_.push_back(b->OnPressed.Subscribe(this, [this](DialogButton*) { HandleMutatePressed(); }));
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

int MoondialScreen::GetItemCountLimit() const {
  const Item* item = FramedItem();
  return item ? item->count : 0;
}

void MoondialScreen::Show() {
  PopUpModalScreen::Show();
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
    if (frame->item()) frame->SetCount(1);
  }
}

void MoondialScreen::SetMoondialState(MoondialState newState) {
  GameStates* gs = GameStates::Singleton();
  switch (newState) {
    case MS::Mutating: {
      Item* source = FramedItem();
      Item* made = MutateItem(source);
      result = engine::Handle<Item>(made);
      if (made && source) {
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
    made = ItemFactory::MakeItemWithLevelAndAbilities(u"runestone", level, ELEMENTS[(i + 1) % 5], seed, rarity,
                                                      secondRarity, std::nullopt, true);
  } else if (element != El::Stone) {
    mutationType = 1;
    for (const int step : {1, 3, 5, 7}) {
      if (made) engine::World::Get().Destroy(&made->gameObject());
      made = ItemFactory::MakeItemWithLevelAndAbilities(source->id, level, element, static_cast<int32_t>(static_cast<uint32_t>(seed) + static_cast<uint32_t>(step)),
                                                        rarity, secondRarity, std::nullopt, true);
      if (!made || mutationHistory.size() < 2 || made->GetGroupId() != mutationHistory[1]) break;
    }
    if (made) {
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
    if (BASIC_ITEMS[a] == source->id) a = (a + 1) % 5;
    ItemFactory::ClearCosmetic(*source);
    made = ItemFactory::MakeItemWithLevel(BASIC_ITEMS[a], level, rarity, secondRarity);
    if (made) made->LoadAbilities();
  }
  if (!made) Utils::LogError(u"The moondial found no prototype for the mutation of " + source->id);
  return made;
}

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
    blinkCostTime = 15;
    return;
  }
  craftInterrupted = false;
  if (OnPreMutate.Count() > 0) OnPreMutate.Raise(item, FrameCount());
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
  store.RemoveResourceOfType(resource, mutateCost);
  if (PlusMinusButtons* pm = plusMinusButtons.get()) pm->Hide();
}

void MoondialScreen::HandlePlusPressed(bool isRepeating) {
  ItemSlot* frame = equipFrame.get();
  if (moondialState != MS::Idle || !frame || !frame->item()) return;
  const int limit = GetItemCountLimit();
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
  const int next = frame->count() - (isRepeating && frame->count() > 100 ? 11 : 1);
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
  if (moondialState == MS::SelectingItem || moondialState == MS::ItemDetails || moondialState == MS::Mutating) return;
  PopUpModalScreen::LateUpdate();
}

void MoondialScreen::UpdateTic() {
  if (moondialState == MS::Idle) PopUpModalScreen::UpdateTic();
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
    case MS::Mutating:
      if (elapsedMoondialStateTics >= MUTATE_DURATION) {
        Item* old = FramedItem();
        const int c = FrameCount();
        Inventory* inventory = Inventory::instance();
        Item* made = result.get();
        if (inventory && old && made) {
          inventory->RemoveItem(old, c);
          Item* added = inventory->AddItem(made, c, true);
          added->SetHasInteracted(true);
          result = engine::Handle<Item>(added);
          AnvilScreen::UnequipAndReequip(old, added);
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

void MoondialScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  PopUpModalScreen::Draw(r, offsetX, offsetY);
  if (currentState == State::Disabled) return;
  const int x = offsetX + PositionX + Width / 2;
  const int y = offsetY + PositionY;
  const int s = DrawOffsetY();
  ItemSlot* frame = equipFrame.get();
  if (frame) frame->Draw(r, x, y + s);
  if (frame && frame->item())
    if (PlusMinusButtons* pm = plusMinusButtons.get()) pm->Draw(r, x + frame->PositionX + 8, y + s + frame->PositionY);
  if (DialogButton* b = mutateButton.get(); b && FramedItem() && MutateButtonEnabled() && moondialState != MS::Mutating) {
    const bool red = blinkCostTime >= 1 && (blinkCostTime - 1) % 6 <= 2;
    if (red)
      mutateCostLabel.Draw(r, x + b->PositionX, y + s + b->PositionY, ColorConstants::red);
    else
      mutateCostLabel.Draw(r, x + b->PositionX, y + s + b->PositionY);
    b->Draw(r, x, y + s);
  }
  if (RollingMessage* m = rollingMessage.get()) m->Draw(r, x, y + s);
  if (moondialState == MS::SelectingItem) {
    if (ItemSelectionPopup* popup = ItemSelectionPopup::singleton()) popup->Draw(r, x, y + s);
  } else if (moondialState == MS::ItemDetails) {
    if (ItemDetailsDialog* d = itemDetailsDialog()) d->Draw(r, r.width / 2, r.height / 2);
  }
}

}  // namespace glyphrun
