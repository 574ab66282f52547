// The seasonal shops' counters: read from the inventory, counted towards, drawn on the top row.
#include "shop/screens/SeasonalShopScreen.h"

#include "foundation/ColorConstants.h"
#include "foundation/Utils.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "shop/screens/GateShopBuyConfirmationDialog.h"
#include "shop/screens/RollingCount.h"
#include "ui/DialogButton.h"
#include "ui/ScrollContainer.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

// Counts what the player holds of the event's currency and of crystals, taking a missing inventory
// or item as 0. Activate snaps both shown numbers to the holdings, while a purchase moves only the
// targets and leaves UpdateTic to bring the shown numbers after them. These paths end in Rebuild,
// which writes the labels from the shown numbers, never from the targets.
int32_t Holding(std::u16string_view id) {
  const Inventory* inventory = Inventory::singleton();
  const Item* held = inventory ? inventory->GetFirstItemWithId(id) : nullptr;
  return held ? static_cast<int32_t>(held->count) : 0;
}

void SetCounter(AsciiString& label, const std::u16string& sign, int glyphs, const engine::Color& colour, int32_t value) {
  RollingCount::WriteLabel(label, sign, glyphs, colour, value);
}

}  // namespace

engine::Color HalloweenShopScreen::SignColor() const { return ColorConstants::orange; }
engine::Color SpringShopScreen::SignColor() const { return ColorConstants::partyPink; }
engine::Color SummerShopScreen::SignColor() const { return ColorConstants::rarityRare; }
engine::Color WinterShopScreen::SignColor() const { return ColorConstants::grey; }

void SeasonalShopScreen::ReadFields(const engine::TemplateFields& f) {
  GateShopScreen::ReadFields(f);
  ReadStringField(f, "currencyCountLabel", currencyCountLabel);
  ReadStringField(f, "crystalCountLabel", crystalCountLabel);
  soldOutPath_ = ReadPathField(f, "soldOutBundleSlot");
}

void SeasonalShopScreen::Awake() {
  GateShopScreen::Awake();
  soldOutBundleSlot = ResolveChild<DialogButton>(*this, "soldOutBundleSlot", soldOutPath_);
  // After the base screen's own handlers: a purchase recounts both holdings.
  if (GateShopBuyConfirmationDialog* d = buyConfirmationDialog.get()) {
    // The bought treasure's id is ignored: either holding may have paid, so both are read again,
    // and true lets the shown numbers roll to the result.
    d->OnTreasuresPurchased.Subscribe(this, [this](const std::u16string&) {
      UpdateCurrencyCount(true);
      UpdateCrystalCount(true);
    });
    d->OnItemPurchased.Subscribe(this, [this](Item*) {
      UpdateCurrencyCount(true);
      UpdateCrystalCount(true);
    });
  }
}

void SeasonalShopScreen::Activate() {
  GateShopScreen::Activate();
  // False skips the roll, so the counters start out at the current holdings instead of rolling
  // from numbers left over from before.
  UpdateCurrencyCount(false);
  UpdateCrystalCount(false);
}

// A rise from 0 to 1250 takes 3 steps of 100, 85 of 10 and 100 of 1, so 188 tics; spending 300
// takes 300 tics, as the way down is by ones.
int32_t SeasonalShopScreen::Step(int32_t shown, int32_t target) {
  return RollingCount::Step(shown, target);
}

void SeasonalShopScreen::Rebuild() {
  SetCounter(currencyCountLabel, CurrencySign(), SignGlyphs(), SignColor(), currencyCount);
  // One coloured glyph covers just the diamond, not the space after it.
  SetCounter(crystalCountLabel, u"\u2666 ", 1, engine::Color{1, 0, 1, 1}, crystalCount);
}

void SeasonalShopScreen::UpdateCurrencyCount(bool animate) {
  targetCurrencyCount = Holding(CurrencyId());
  // When animating, the shown number stays as it is, so the Rebuild below writes the old amount
  // until the next tic.
  if (!animate) currencyCount = targetCurrencyCount;
  Rebuild();
}

void SeasonalShopScreen::UpdateCrystalCount(bool animate) {
  targetCrystalCount = Holding(u"ki_crystal");
  if (!animate) crystalCount = targetCrystalCount;
  Rebuild();
}

void SeasonalShopScreen::UpdateTic() {
  GateShopScreen::UpdateTic();
  currencyCount = Step(currencyCount, targetCurrencyCount);
  crystalCount = Step(crystalCount, targetCrystalCount);
  // Runs on every tic, also once both numbers have reached their targets and Step returns them
  // unchanged.
  Rebuild();
}

void SeasonalShopScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (!limitedTimeBundleSlot) {
    // Drawn ahead of the base screen, so whatever that draws lands on top. The position is where
    // the container last stood, read before this frame's base draw.
    const ScrollContainer* c = scrollContainer.get();
    if (DialogButton* placeholder = soldOutBundleSlot.get(); placeholder && c)
      placeholder->Draw(r, c->lastContainerDrawX(), c->lastContainerDrawY());
  }
  GateShopScreen::Draw(r, offsetX, offsetY);
  // Both columns are counted from the middle: on a grid 120 wide the currency starts at 59 and the
  // crystals at 73, which leaves 14 columns for the currency's sign and amount.
  currencyCountLabel.Draw(r, r.width / 2 - 1, 0);
  if (currentState != State::LimitedTimeBuyConfirmation) crystalCountLabel.Draw(r, r.width / 2 + 13, 0);
}

}  // namespace glyphrun
