// The merchants' shared shop: its states, the slides, the stock's rows, the covers, the
// rolling balance, the midnight restock, purchases and opened treasures, and its drawing.
#include "shop/screens/MerchantShopScreen.h"

#include <algorithm>
#include <cmath>

#include "actors/ActorRun.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "events/EventController.h"
#include "foundation/Utils.h"
#include "foundation/records/Quest.h"
#include "game/level/GameCamera.h"
#include "game/level/Level.h"
#include "game/quests/QuestController.h"
#include "items/TreasureFactory.h"
#include "items/TreasureItem.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiSprite.h"
#include "shop/ShopController.h"
#include "shop/screens/GateShopBuyConfirmationDialog.h"
#include "shop/screens/GateShopSlot.h"
#include "shop/screens/OfferShopSlot.h"
#include "shop/screens/ShopHiddenSlot.h"
#include "shop/screens/ShopSlotPools.h"
#include "ui/DialogButton.h"
#include "ui/MultiSlotRow.h"
#include "ui/ScrollContainer.h"
#include "ui/UiFields.h"
#include "ui/screens/items/OpenTreasureDialog.h"

namespace glyphrun {

namespace {

using S = MerchantShopScreen::State;

// Runs a merchant's shop as a state machine. Show loads the shop state, fills the rows and starts
// SlideIn; UpdateTic counts tics to move on to Normal, ticks the dialogs and swaps the stock at a
// restock, while Draw eases the slide offsets by frame time. A press opens the buy dialog, whose
// purchase events roll the balance and queue treasures in ShopController's shared list, and Normal
// opens those one by one. UpdateContents rebuilds the rows from pooled slots whenever a dialog
// closes or the stock changes. Subclasses supply the shop id, the balance and the way back.
std::string ReadTemplatePath(const engine::TemplateFields& f, const char* key, const std::string& fallback) {
  return engine::Utf16ToUtf8(f.String(key, engine::Utf8ToUtf16(fallback)));
}

std::u16string IdOf(const Data::Quest& q) {
  return q.id.value_or(u"");
}

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundToInt(float v) {
  return static_cast<int>(std::nearbyint(v));
}

}  // namespace

void MerchantShopScreen::ReadFields(const engine::TemplateFields& f) {
  ScrollContainerScreen::ReadFields(f);
  ReadStringField(f, BalanceLabelKey(), balanceLabel);
  ReadStringField(f, "restockHeader", restockHeader);
  ReadStringField(f, "restockTime", restockTime);
  rowPrefab = ReadTemplatePath(f, "rowPrefab", rowPrefab);
  bigSlotPrefab = ReadTemplatePath(f, "bigSlotPrefab", bigSlotPrefab);
  smallSlotPrefab = ReadTemplatePath(f, "smallSlotPrefab", smallSlotPrefab);
  openTreasureDialogPrefab = ReadTemplatePath(f, "openTreasureDialogPrefab", openTreasureDialogPrefab);
  offerPath_ = ReadPathField(f, "specialOfferSlot");
  upsellPath_ = ReadPathField(f, "doubleKiUpsell");
  buyDialogPath_ = ReadPathField(f, "buyConfirmationDialog");
  backButtonPath_ = ReadPathField(f, "backButton");
  for (size_t i = 0; i < coverPaths_.size(); ++i) {
    coverPaths_[i] = ReadPathField(f, "hiddenSlotCover" + std::to_string(i));
  }
  UI_POS_OUTSIDE = f.Float("UI_POS_OUTSIDE", UI_POS_OUTSIDE);
}

void MerchantShopScreen::Awake() {
  ScrollContainerScreen::Awake();
  specialOfferSlot = ResolveChild<SpecialOfferShopSlot>(*this, "specialOfferSlot", offerPath_);
  doubleKiUpsell = ResolveChild<AsciiSprite>(*this, "doubleKiUpsell", upsellPath_);
  buyConfirmationDialog =
      ResolveChild<GateShopBuyConfirmationDialog>(*this, "buyConfirmationDialog", buyDialogPath_);
  // A back button already resolved by the base class is kept.
  if (!backButton) backButton = ResolveChild<DialogButton>(*this, "backButton", backButtonPath_);
  for (size_t i = 0; i < coverPaths_.size(); ++i) {
    hiddenSlotCovers[i] =
        ResolveChild<ShopHiddenSlot>(*this, ("hiddenSlotCover" + std::to_string(i)).c_str(), coverPaths_[i]);
  }
  if (SpecialOfferShopSlot* offer = specialOfferSlot.get()) {
    offer->OnPressed.Subscribe(this, [this](DialogButton* b) { HandleSpecialOfferPressed(b); });
  }
  if (GateShopBuyConfirmationDialog* d = buyConfirmationDialog.get()) {
    d->OnTreasuresPurchased.Subscribe(this,
                                      [this](const std::u16string& id) { HandleTreasurePurchased(id); });
    d->OnItemPurchased.Subscribe(this, [this](Item* item) { HandleItemPurchased(item); });
  }
  if (DialogButton* back = backButton.get()) {
    back->OnPressed.Subscribe(this, [this](DialogButton*) { HandleBackPressed(); });
  }
  // This width is handed to ReturnRowSlots along with both pools, so it has to be measured before
  // UpdateContents first returns slots.
  smallSlotWidth_ = ShopSlotPools::ProbeSmallWidth(smallSlotPrefab, &transform(), smallSlotPool);
}

void MerchantShopScreen::Start() {
  ScrollContainerScreen::Start();
  // An empty path or a prefab without the component leaves the handle empty. That is logged here,
  // and OpenTreasure checks the handle again before using it.
  engine::GameObject* made = openTreasureDialogPrefab.empty()
                                 ? nullptr
                                 : engine::Templates::Instantiate(openTreasureDialogPrefab, &transform());
  openTreasureDialog =
      engine::Handle<OpenTreasureDialog>(made ? made->GetComponent<OpenTreasureDialog>() : nullptr);
  if (!openTreasureDialog)
    Utils::LogError("MerchantShopScreen: no treasure dialog at " + openTreasureDialogPrefab);
  WriteBalanceLabel();
}

// ---- States.

void MerchantShopScreen::SetState(State newState) {
  // The old state is needed below: Normal is also entered when a dialog closes, and the covers
  // must start only after a slide-in.
  const State previous = currentState;
  switch (newState) {
    case S::SlideIn:
      // The back button starts off to the left and the stock off to the right; Draw eases both
      // towards 0.
      backButtonSlideX = -UI_POS_OUTSIDE;
      containerSlideX = UI_POS_OUTSIDE;
      break;
    case S::Normal:
      // The easing only approaches 0, so the last fraction is removed here once the slide's tics
      // are up.
      backButtonSlideX = containerSlideX = 0;
      if (previous == S::SlideIn && showHiddenSlotCovers) StartCovers();
      break;
    case S::SlideOut:
      PanCameraForZOrid();
      break;
    default:
      break;
  }
  currentState = newState;
  // The slide lengths are measured from this reset, so a state change that skipped it would end
  // the next slide early.
  stateElapsedTics = 0;
}

void MerchantShopScreen::Setup(std::u16string_view shopId) {
  shopState = ShopController::GetShopState(shopId);
  // The covers are shown only on the day's first visit to a shop with no earlier open days. Every
  // Setup works this out again, including the one after a restock.
  showHiddenSlotCovers = firstTimeToday && shopState && shopState->totalDaysOpen == 0;
  const Level* level = ActorRun::TheLevel();
  if (level && level->questData) {
    if (QuestController* quests = QuestController::singleton()) quests->MarkAsPlayed(IdOf(*level->questData));
  }
}

void MerchantShopScreen::Show() {
  // A call while the shop is already up is ignored, so the stock is not rebuilt under an open
  // dialog.
  if (currentState != S::Hidden && currentState != S::Leaving) return;
  // Setup comes first because UpdateContents fills the rows from the shopState it fetches.
  Setup(ShopId());
  UpdateContents();
  SetState(S::SlideIn);
  PanCameraForShop();
}

void MerchantShopScreen::Hide() {
  currentState = S::Hidden;
  stateElapsedTics = 0;
}

void MerchantShopScreen::PanCameraForShop() {
  Level* level = ActorRun::TheLevel();
  if (!level) return;
  GameCamera& camera = level->gameCamera();
  // The x is saved before the pan starts, so PanCameraForZOrid can return to it. Only Show calls
  // this; a restock's slide-in does not, and so cannot overwrite the saved x with the shop's own
  // camera position.
  cameraStartX = camera.PositionX;
  camera.SetupLerpToPos(static_cast<float>(CAMERA_X), 0, static_cast<float>(CAMERA_Z), camera.playLerpSpeed);
}

void MerchantShopScreen::PanCameraForZOrid() {
  Level* level = ActorRun::TheLevel();
  if (!level) return;
  GameCamera& camera = level->gameCamera();
  camera.SetupLerpToPos(static_cast<float>(cameraStartX), 0, static_cast<float>(CAMERA_Z),
                        camera.playLerpSpeed);
}

void MerchantShopScreen::StartCovers() {
  for (size_t i = 0; i < hiddenSlotCovers.size(); ++i) {
    if (ShopHiddenSlot* cover = hiddenSlotCovers[i].get()) cover->Show(COVER_DELAYS[i]);
  }
}

std::u16string MerchantShopScreen::CurrentLocationId() {
  const Level* level = ActorRun::TheLevel();
  return level && level->questData ? IdOf(*level->questData) : std::u16string();
}

// ---- The tic.

bool MerchantShopScreen::DialogHidden() const {
  // A state without a dialog, or a dialog that was never resolved, counts as hidden, so TicDialog
  // returns to Normal instead of waiting forever.
  const DialogNineSlice* d = nullptr;
  if (currentState == S::BuyConfirmation) d = buyConfirmationDialog.get();
  if (currentState == S::OpeningTreasures) d = openTreasureDialog.get();
  return !d || d->CurrentState() == DialogNineSlice::State::Disabled;
}

void MerchantShopScreen::TicDialog() {
  if (currentState == S::BuyConfirmation) {
    if (GateShopBuyConfirmationDialog* d = buyConfirmationDialog.get()) d->UpdateTic();
  } else if (OpenTreasureDialog* d = openTreasureDialog.get()) {
    d->UpdateTic();
  }
  if (!DialogHidden()) return;
  // The rows are rebuilt before Normal resumes, so the slots already reflect what was bought when
  // they take input again.
  UpdateContents();
  SetState(S::Normal);
}

void MerchantShopScreen::UpdateTic() {
  if (currentState == S::Hidden || currentState == S::Done) return;
  ++stateElapsedTics;
  switch (currentState) {
    case S::SlideIn:
      if (stateElapsedTics >= SLIDE_IN_TICS) SetState(S::Normal);
      break;
    case S::Normal: {
      ScrollContainerScreen::UpdateTic();
      if (showHiddenSlotCovers) {
        for (const auto& c : hiddenSlotCovers) {
          if (ShopHiddenSlot* cover = c.get()) cover->UpdateTic();
        }
      }
      if (shopState && shopState->specialOffer) {
        if (SpecialOfferShopSlot* offer = specialOfferSlot.get()) offer->UpdateTic();
      }
      // A press above may have opened a dialog or left.
      if (currentState != S::Normal) break;
      std::vector<std::u16string>& queue = ShopController::treasuresToOpen;
      if (!queue.empty()) {
        // The id is copied because erasing the front would leave a reference dangling. It leaves
        // the queue before the opening is tried, so a treasure that fails to open is not retried
        // each tic. A successful opening changes the state, and the remaining ids wait until that
        // dialog closes.
        const std::u16string id = queue.front();
        queue.erase(queue.begin());
        OpenTreasure(id);
      }
      break;
    }
    case S::BuyConfirmation:
    case S::OpeningTreasures:
      TicDialog();
      break;
    case S::SlideOutRestock:
      if (stateElapsedTics >= SLIDE_OUT_RESTOCK_TICS) {
        // The id is copied out because Setup takes a view and replaces shopState, which could free
        // the string behind it. The stock is swapped only after the slide-out's tics have passed.
        Setup(shopState ? std::u16string(shopState->shopId) : std::u16string(ShopId()));
        UpdateContents();
        SetState(S::SlideIn);
      }
      break;
    default:
      break;
  }
  // A handler run in the switch may have hidden the screen, so the state is tested again before
  // the shared updates.
  if (currentState == S::Hidden || currentState == S::Done) return;
  balance.Tic();
  WriteBalanceLabel();
  if (DialogButton* back = backButton.get()) back->UpdateTic();
  UpdateRestockCountdown();
}

void MerchantShopScreen::LateUpdate() {
  // Keys are read once a frame, as the buttons read theirs: a tic need not fall on the frame
  // of the press.
  if (currentState == S::Normal && engine::Input::GetKeyDown(engine::KeyCode::Escape)) HandleBackPressed();
}

void MerchantShopScreen::UpdateRestockCountdown() {
  int32_t s = 0;
  if (shopState && !shopState->HasExpired()) {
    // Clamping before the cast keeps the value within 32 bits, since 2.0e9 is below 2,147,483,647.
    // The cast truncates, so 0.9 seconds already counts as 0.
    s = static_cast<int32_t>(std::clamp(shopState->RestockSecondsRemaining(), 0.0, 2.0e9));
  }
  restockTime.SetValue(Utils::FormatTimeCasual(s, false));
  // The restock starts only from Normal, so a countdown that ends during a dialog waits for it to
  // close. The exempt location stays at zero without restocking.
  if (s <= 0 && currentState == S::Normal && CurrentLocationId() != NO_RESTOCK_LOCATION)
    SetState(S::SlideOutRestock);
}

// ---- Contents.

GateShopSlot* MerchantShopScreen::TakeSlot(bool small) {
  return ShopSlotPools::Take(small ? smallSlotPool : bigSlotPool, small ? smallSlotPrefab : bigSlotPrefab,
                             &transform(), "MerchantShopScreen");
}

MultiSlotRow* MerchantShopScreen::LastRow() const {
  return rows.empty() ? nullptr : dynamic_cast<MultiSlotRow*>(rows.back().get());
}

void MerchantShopScreen::UpdateBalance(bool animate) {
  balance.Set(Balance(), animate);
  WriteBalanceLabel();
}

void MerchantShopScreen::UpdateContents() {
  UpdateBalance(false);
  // The slots go back to their pools before their rows are recycled, which lets TakeSlot hand the
  // same ones out again below.
  ShopSlotPools::ReturnRowSlots(rows, smallSlotWidth_, bigSlotPool, smallSlotPool);
  RecycleAllRows();
  int h = 1;
  MultiSlotRow* row = nullptr;
  if (shopState) {
    for (const auto& entry : shopState->fullEntries) {
      if (!entry) continue;
      GateShopSlot* slot = TakeSlot(entry->isSmallSlot);
      if (!slot) continue;
      slot->SetContent(entry);
      // The current row and the height so far are passed along from slot to slot; the final height
      // sizes the scroll container.
      if (!ShopSlotPools::PlaceSlot(
              *this, *slot, [this](DialogButton* b) { HandleOnSlotPressed(b); }, rowPrefab, row, h))
        continue;
    }
  }
  if (SpecialOfferShopSlot* offer = specialOfferSlot.get(); offer && shopState && shopState->specialOffer) {
    offer->SetContent(shopState->specialOffer);
    // The offer shares one border row with the stock, so an offer 6 rows high adds 5.
    h += offer->Height - 1;
  }
  const EventController* events = EventController::instance();
  doubleKiUpsellEnabled = events && events->IsEventActive(u"2xKi");
  if (ScrollContainer* c = scrollContainer.get()) c->Height = h;
}

// ---- Presses, purchases and treasures.

void MerchantShopScreen::HandleOnSlotPressed(DialogButton* button) {
  auto* slot = dynamic_cast<GateShopSlot*>(button);
  if (!slot || !slot->entry) return;
  // A subclass may deal with the entry itself, and then no dialog opens.
  if (HandleOwnEntry(*slot)) return;
  GateShopBuyConfirmationDialog* d = buyConfirmationDialog.get();
  if (!d) return;
  // The dialog is checked before this, so the state never changes for a missing one. The state
  // also selects which dialog is ticked and drawn.
  SetState(S::BuyConfirmation);
  d->ShowForEntry(slot->entry);
}

void MerchantShopScreen::HandleSpecialOfferPressed(DialogButton* /*button*/) {
  GateShopBuyConfirmationDialog* d = buyConfirmationDialog.get();
  if (!d || !shopState || !shopState->specialOffer) return;
  SetState(S::BuyConfirmation);
  d->ShowForEntry(shopState->specialOffer);
}

void MerchantShopScreen::HandleTreasurePurchased(const std::u16string& treasureId) {
  // The buy dialog is still the current one, so the treasure is only queued; UpdateTic opens it
  // once the state is Normal again.
  ShopController::treasuresToOpen.push_back(treasureId);
  UpdateBalance(true);
}

void MerchantShopScreen::HandleItemPurchased(Item* item) {
  UpdateBalance(true);
  ShopController::FireItemPurchased(item);
}

void MerchantShopScreen::FitLostChestCrystals(TreasureItem& treasure, const ShopData& shop) {
  const auto lost = shop.entriesDict.find(u"lost_treasure");
  if (lost == shop.entriesDict.end() || !lost->second || !treasure.itemsInTreasure ||
      treasure.itemsInTreasure->empty())
    return;
  Data::ItemInTreasure& crystals = treasure.itemsInTreasure->front();
  // Only a chest whose first item is the crystals is adjusted; any other content keeps its own
  // counts.
  if (crystals.id != u"ki_crystal") return;
  // The crystals follow the chest's price; a cheap chest still holds one at least.
  const int32_t b = lost->second->baseCost;
  // A base cost of 20 gives 15 to 25 crystals, and a cost of 3 gives 1 to 8. The maximum is held
  // at or above the minimum, so the range is never reversed.
  crystals.countMin = std::max(1, b - 5);
  crystals.countMax = std::max(crystals.countMin, b + 5);
}

void MerchantShopScreen::OpenTreasure(const std::u16string& treasureId) {
  const std::u16string shopId(ShopId());
  TreasureFactory* factory = TreasureFactory::singleton();
  TreasureItem* treasure =
      factory
          ? factory->MakeTreasureItem(shopId, treasureId, factory->MakeListOfPossibleElements(), std::nullopt)
          : nullptr;
  OpenTreasureDialog* d = openTreasureDialog.get();
  // On failure the state stays as it was, so the shop remains usable.
  if (!treasure || !d) {
    Utils::LogError(u"MerchantShopScreen: the treasure " + treasureId + u" could not be opened");
    return;
  }
  if (const std::shared_ptr<ShopData> shop = ShopController::GetShopById(shopId))
    FitLostChestCrystals(*treasure, *shop);
  // The crystal counts are fitted before this call, so the dialog receives the adjusted treasure.
  d->Setup(treasure, false);
  d->Show();
  ShopController::FireItemPurchased(treasure);
  SetState(S::OpeningTreasures);
}

void MerchantShopScreen::HandleBackPressed() {
  if (currentState == S::Hidden || currentState == S::Done) return;
  OnShopDone.Raise();
  // With this cleared, later Setup calls on this screen do not bring the covers back.
  firstTimeToday = false;
  showHiddenSlotCovers = false;
  // This runs last because the override may hide the screen or change its state.
  LeaveByBack();
}

// ---- Drawing.

float MerchantShopScreen::Slide(float value, float target, float seconds) {
  // Each frame covers a share of the remaining distance: at a share of 0.25, 40 goes to 30 and
  // then 22.5. The upper limit of 1 makes a long frame land on the target instead of passing it.
  const float t = std::clamp(SLIDE_SPEED * seconds, 0.0f, 1.0f);
  return value + (target - value) * t;
}

void MerchantShopScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (currentState == S::Hidden || currentState == S::Done) return;
  const float dt = Utils::deltaTime();
  if (currentState == S::SlideOutRestock || currentState == S::SlideOut) {
    backButtonSlideX = Slide(backButtonSlideX, -UI_POS_OUTSIDE, dt);
    containerSlideX = Slide(containerSlideX, UI_POS_OUTSIDE, dt);
  } else if (currentState == S::SlideIn) {
    backButtonSlideX = Slide(backButtonSlideX, 0, dt);
    containerSlideX = Slide(containerSlideX, 0, dt);
  }
  // On a narrow grid the stock moves one column left, the back button one right and the restock
  // texts two right.
  const int narrow = r.width < NARROW_COLUMNS ? 1 : 0;
  SpecialOfferShopSlot* offer = specialOfferSlot.get();
  const bool hasOffer = offer && shopState && shopState->specialOffer;
  ScrollContainer* container = scrollContainer.get();
  int y = 1;
  if (container) {
    // The stock is centred: 20 rows on a grid of 30 start at row 5. Stock taller than the grid
    // would give a negative row, so it starts at 1.
    y = std::max(1, (r.height - container->Height) / 2);
    if (hasOffer) y += offer->Height - 1;
    // The position is set before the base class draws, and the offer below reads the place where
    // the container was last drawn, so this order keeps both in the same frame.
    container->PositionY = y;
  }
  const int x = offsetX + RoundToInt(containerSlideX) - narrow;
  ScrollContainerScreen::Draw(r, x, offsetY);
  if (showHiddenSlotCovers) {
    for (const auto& c : hiddenSlotCovers) {
      if (ShopHiddenSlot* cover = c.get()) cover->Draw(r, x, offsetY + y);
    }
  }
  if (hasOffer && container) {
    // With the container at row 10, no scroll and an offer 6 rows high, the offer starts at row 5
    // and its last row falls on the container's first. Subtracting the scroll moves it along with
    // the stock.
    offer->Draw(r, container->lastContainerDrawX(),
                container->lastContainerDrawY() - offer->Height - container->DisplayScrollY() + 1);
  }
  const int backX = offsetX + narrow + RoundToInt(backButtonSlideX);
  if (DialogButton* back = backButton.get()) back->Draw(r, backX, offsetY);
  const int textX = offsetX + 2 * narrow + RoundToInt(backButtonSlideX);
  restockHeader.Draw(r, textX, r.height - 3);
  restockTime.Draw(r, textX, r.height - 2);
  const ShopHiddenSlot* lastCover = hiddenSlotCovers[4].get();
  const bool coverDone = !lastCover ||
                         lastCover->currentHiddenSlotState == ShopHiddenSlot::HiddenSlotState::Normal ||
                         lastCover->currentHiddenSlotState == ShopHiddenSlot::HiddenSlotState::Disabled;
  // The comparison relies on the order of the State values, so reordering them changes when the
  // badge appears. It also waits for the cover at index 4 to finish, so it is not drawn over a
  // slot still covered.
  if (doubleKiUpsellEnabled && static_cast<int32_t>(currentState) > static_cast<int32_t>(S::SlideIn) &&
      coverDone) {
    // The badge sits on the first slot of the last row, using the position from the drawing above;
    // with no rows it is not drawn.
    const MultiSlotRow* last = LastRow();
    const auto* first =
        last && !last->slots.empty() ? dynamic_cast<const DialogButton*>(last->slots.front().get()) : nullptr;
    if (AsciiSprite* badge = doubleKiUpsell.get(); badge && first)
      badge->Draw(r, first->lastDrawX(), first->lastDrawY());
  }
  if (currentState == S::OpeningTreasures) {
    if (OpenTreasureDialog* d = openTreasureDialog.get()) d->Draw(r, r.width / 2, r.height / 2);
  } else if (currentState == S::BuyConfirmation) {
    if (GateShopBuyConfirmationDialog* d = buyConfirmationDialog.get()) d->Draw(r, r.width / 2, r.height / 2);
  }
  // The balance is drawn after the dialogs, so it stays visible on the top row while a purchase
  // rolls it.
  balanceLabel.Draw(r, r.width / 2, 0);
}

}  // namespace glyphrun
