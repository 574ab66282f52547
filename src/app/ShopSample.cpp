// The shop sample: the stock of the day laid out in slot rows, the buy dialog, and its tics.
#include "app/ShopSample.h"

#include "app/NewestSlot.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "foundation/ColorConstants.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "game/GameStates.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/Item.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/AsciiString.h"
#include "shop/ShopController.h"
#include "shop/screens/GateShopBuyConfirmationDialog.h"
#include "shop/screens/GateShopSlot.h"
#include "ui/GridText.h"
#include "ui/MultiSlotRow.h"

namespace glyphrun {

namespace {

// Seconds per tic. AfterFrame drives everything here: it waits for the start-up, loads the slot
// and opens the shop once, holds the state machine in its shop state, then draws and runs fixed
// tics. The first Fill builds rows and slots from the stock, and later ones only refresh their
// contents. A pressed slot hands its entry to the buy dialog; once that closes, Tic calls Fill
// again so that the slots show the stock after the purchase.
constexpr float TIC = 1.0f / 30;

// Returns null, after logging the path, both when the template is missing and when its object
// lacks a T, so callers have to check the result.
template <class T>
T* Make(const char* path) {
  engine::GameObject* object = engine::Templates::Instantiate(path);
  T* component = object ? object->GetComponent<T>() : nullptr;
  if (!component) Utils::LogError(std::string("--shop-sample: no template ") + path);
  return component;
}

}  // namespace

void ShopSample::AfterFrame(AsciiRenderProcedural* renderer, float dt) {
  GameStates* states = GameStates::Singleton();
  if (!states) return;
  if (!started_) {
    if (!NewestSlot::Ready(*states)) return;
    // Set before the load and Open, so both are tried once only, even if they fail.
    started_ = true;
    (void)NewestSlot::Load(*states, u"--shop-sample");
    Open();
  }
  // The machine's shop state takes no input of its own without a shop screen; a transition the
  // load started is let finish first.
  if (!states->isTransitioning && states->CurrentState() != GameStates::State::GateShopScreen)
    states->SetState(GameStates::State::GateShopScreen);
  // Drawn first: the buttons' tics ask the cells they claimed in this frame's grid, which the
  // machine's own drawing has just cleared.
  if (renderer) Draw(*renderer);
  // Time left over carries to the next frame: from zero, a dt of 0.05 runs one tic and keeps about
  // 0.017.
  for (ticTime_ += dt; ticTime_ >= TIC; ticTime_ -= TIC) Tic();
}

void ShopSample::Open() {
  // An unknown shop leaves the sample without dialog or slots. AfterFrame carries on regardless,
  // and Draw then shows the bare ID as its heading.
  if (!ShopController::GetShopById(engine::Utf8ToUtf16(shopId_))) {
    Utils::LogError("--shop-sample: there is no shop " + shopId_);
    return;
  }
  dialog_ = engine::Handle<GateShopBuyConfirmationDialog>(Make<GateShopBuyConfirmationDialog>("UI/Shops/GateShopBuyDialog"));
  if (GateShopBuyConfirmationDialog* d = dialog_.get()) {
    d->AllowSupplementaryCrystalCost = true;
    // Bought treasures are only queued here; Draw shows the length of that queue as the chests to
    // open.
    d->OnTreasuresPurchased.Subscribe(d, [](const std::u16string& id) { ShopController::treasuresToOpen.push_back(id); });
    d->OnItemPurchased.Subscribe(d, [](Item* item) { ShopController::FireItemPurchased(item); });
  }
  Fill();
}

// Runs from Open and again after each closing of the dialog. The state is fetched anew each time,
// while existing widgets and their press handlers are kept, so a handler is not subscribed twice.
void ShopSample::Fill() {
  const ShopController::StatePtr state = ShopController::GetShopState(engine::Utf8ToUtf16(shopId_));
  if (!state) return;
  if (slots_.empty() && rows_.empty()) {
    // One row per run of entries of one size, as the layout placed them.
    MultiSlotRow* row = nullptr;
    bool rowSmall = false;
    for (const auto& entry : state->fullEntries) {
      // Two big slots or four small ones to a row.
      const size_t perRow = entry->isSmallSlot ? 4 : 2;
      // A row ends when the slot size changes or the row is full: five small entries followed by a
      // big one give rows of four, one and one.
      if (!row || rowSmall != entry->isSmallSlot || row->slots.size() >= perRow) {
        row = Make<MultiSlotRow>("UI/Widgets/SlotRow");
        if (!row) return;
        // As wide as three small slots or two big ones, as tall as a slot.
        row->Width = 64;
        row->Height = 8;
        rowSmall = entry->isSmallSlot;
        rows_.emplace_back(row);
      }
      GateShopSlot* slot = Make<GateShopSlot>(entry->isSmallSlot ? "UI/Shops/GateShopSlotSmall" : "UI/Shops/GateShopSlot");
      if (!slot) continue;
      row->AddSlot(slot);
      slots_.emplace_back(slot);
    }
    if (state->specialOffer) offerSlot_ = engine::Handle<GateShopSlot>(Make<GateShopSlot>("UI/Shops/GateShopSlot"));
    std::vector<GateShopSlot*> all;
    for (auto& s : slots_) all.push_back(s.get());
    // The offer's slot joins the list only for the subscription, so that its press opens the
    // dialog just like a stock slot's.
    if (offerSlot_) all.push_back(offerSlot_.get());
    for (GateShopSlot* slot : all) {
      if (!slot) continue;
      slot->OnPressed.Subscribe(slot, [this](DialogButton* pressed) {
        auto* s = static_cast<GateShopSlot*>(pressed);
        GateShopBuyConfirmationDialog* d = dialog_.get();
        // Sold slots, watch-to-earn slots and slots without an entry don't open the dialog. The
        // next check ignores a press while the dialog is in any state but Disabled, so its current
        // entry isn't replaced midway.
        if (!d || s->mode == GateShopSlot::Mode::Sold || s->isWatchToEarn || !s->entry) return;
        if (d->CurrentState() != DialogNineSlice::State::Disabled) return;
        d->SetItem(nullptr);
        d->Setup(s->entry, nullptr);
        d->Show();
      });
    }
  }
  // The slots date from the first fill and the entries from this one, so the loop stops at the
  // shorter of the two lists.
  for (size_t i = 0; i < slots_.size() && i < state->fullEntries.size(); ++i) {
    GateShopSlot* slot = slots_[i].get();
    if (!slot) continue;
    // A copy of the pointer, so that switching to the replacement below changes what the slot
    // shows and not the shop's own list.
    std::shared_ptr<ShopData::Entry> entry = state->fullEntries[i];
    // A sold-out entry shows its replacement when it has one.
    if (!GateShopSlot::IsAvailable(*entry) && entry->replacementEntry) entry = entry->replacementEntry;
    slot->SetContent(entry);
  }
  if (GateShopSlot* offer = offerSlot_.get()) offer->SetContent(state->specialOffer);
}

void ShopSample::Tic() {
  GateShopBuyConfirmationDialog* d = dialog_.get();
  const bool open = d && d->CurrentState() != DialogNineSlice::State::Disabled;
  // The dialog is modal: while it is open, neither the slots nor Escape are handled here, which
  // leaves the key to the dialog.
  if (open) {
    d->UpdateTic();
    dialogWasOpen_ = true;
    return;
  }
  // The first tic that finds the dialog closed refills the slots before they take input again.
  if (dialogWasOpen_) {
    dialogWasOpen_ = false;
    Fill();
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::Application::Quit();
  for (auto& row : rows_) {
    if (row) row->UpdateTic();
  }
  if (GateShopSlot* offer = offerSlot_.get()) offer->UpdateTic();
}

void ShopSample::Draw(AsciiRenderProcedural& r) {
  r.Clear();
  const std::u16string id = engine::Utf8ToUtf16(shopId_);
  const std::shared_ptr<ShopData> shop = ShopController::GetShopById(id);
  std::u16string head = shop ? Te::xt(shop->name) : id;
  head += u"   " + ShopController::FormatCost(static_cast<int32_t>(ShopController::GetAvailableMoney(std::nullopt)), std::nullopt).first;
  const Inventory* inventory = Inventory::singleton();
  for (const char16_t* currency : {u"ki_crystal", u"candy", u"mug", u"balloon", u"warm_stone"}) {
    // Shows the count of the first matching item only, and leaves out a currency that isn't held.
    const Item* held = inventory ? inventory->GetFirstItemWithId(currency) : nullptr;
    if (held && held->count > 0) head += u"   " + ShopController::FormatCost(held->count, std::u16string(currency)).first;
  }
  if (!ShopController::treasuresToOpen.empty())
    head += u"   chests to open: " + Utils::FormatNumber(static_cast<int64_t>(ShopController::treasuresToOpen.size()));
  GridText::Write(r, 1, 0, head, ColorConstants::white);
  int y = 1;
  if (GateShopSlot* offer = offerSlot_.get()) {
    offer->Draw(r, (r.width - offer->Width) / 2, y);
    y += offer->Height;
  }
  for (auto& row : rows_) {
    if (!row) continue;
    row->Draw(r, (r.width - row->Width) / 2, y);
    y += row->Height;
  }
  GridText::Write(r, 1, r.height - 1, u"Esc quits", ColorConstants::grey);
  // Drawn after the rows so that it covers them; Push comes last and sends out the finished grid.
  if (GateShopBuyConfirmationDialog* d = dialog_.get(); d && d->CurrentState() != DialogNineSlice::State::Disabled)
    d->Draw(r, r.width / 2, r.height / 2);
  r.Push();
}

}  // namespace glyphrun
