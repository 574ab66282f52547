// The special offer's title, its sale price with the badge of what it saves, and its borders.
#include "shop/screens/OfferShopSlot.h"

#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "render/sprites/AsciiSprite.h"
#include "shop/ShopController.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Dresses the base merchant slot for the offer: each override here runs the base version first and
// then adds to it or overrides part of it. ReadFields keeps the border paths, and Awake resolves
// them and records the price label's template column. SetContent then writes the price and badge,
// and Draw leaves out whichever parts don't suit the slot's state.
void SpecialOfferShopSlot::ReadFields(const engine::TemplateFields& f) {
  ZoridShopSlot::ReadFields(f);
  borderLeftPath_ = ReadPathField(f, "borderLeft");
  borderRightPath_ = ReadPathField(f, "borderRight");
  ReadStringField(f, "specialOfferTitle", specialOfferTitle);
  ReadStringField(f, "percentOffLabel", percentOffLabel);
}

void SpecialOfferShopSlot::Awake() {
  ZoridShopSlot::Awake();
  if (!borderLeftPath_.empty()) borderLeft = ResolveChild<AsciiSprite>(*this, "borderLeft", borderLeftPath_);
  if (!borderRightPath_.empty())
    borderRight = ResolveChild<AsciiSprite>(*this, "borderRight", borderRightPath_);
  percentOffLabel.backgroundColor = BADGE_COLOR;
  costInitialX_ = costLabel.PositionX;
}

void SpecialOfferShopSlot::SetContent(const std::shared_ptr<ShopData::Entry>& entryData) {
  ZoridShopSlot::SetContent(entryData);
  specialOfferTitle.SetValue(u" " + Te::xt(u"Special Offer") + u" ");
  percentOffLabel.Clear();
  costLabel.PositionX = costInitialX_;
  if (!entryData) return;
  // An entry that is not a SpecialOffer gives null here, and its price comes from ComputeCost
  // instead.
  const auto* offer = dynamic_cast<const ShopData::SpecialOffer*>(entryData.get());
  const int32_t c = offer ? offer->saleCost : ShopController::ComputeCost(*entryData);
  // The sale price in the offer's own currency: a coin offer shows coins, never crystals.
  if (c > 0) (void)ShopController::SetCostLabel(costLabel, c, entryData->resourceCostOverride);
  const int32_t b = entryData->baseCost;
  // A base cost of 0 leaves the badge empty, which also keeps the division below from dividing by
  // zero.
  if (b >= 1) {
    // Widened to 64 bits so the product with 100 can't overflow. The division drops the fraction:
    // 300 down to 199 gives 10100 / 300 = 33.
    const int64_t off = (static_cast<int64_t>(b) - c) * 100 / b;
    percentOffLabel.SetValue(u" -" + Utils::FormatNumber(off) + u"% ");
  }
  // With an entry, the price stands at the badge's column, or one past its end: " -33% " is 6
  // long, so the price moves 7 columns right. The template column restored above therefore lasts
  // only for a null entry.
  costLabel.PositionX = percentOffLabel.PositionX;
  if (percentOffLabel.Length() > 0) costLabel.PositionX += percentOffLabel.Length() + 1;
}

void SpecialOfferShopSlot::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  ZoridShopSlot::Draw(r, offsetX, offsetY);
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  if (AsciiSprite* s = borderLeft.get()) s->Draw(r, x, y);
  if (AsciiSprite* s = borderRight.get()) s->Draw(r, x, y);
  if (mode == Mode::Sold) return;
  specialOfferTitle.Draw(r, x, y);
  // The badge gives way while an active slot is hovered, but the price keeps its shifted column.
  if (!(activated() && IsMouseInside())) percentOffLabel.Draw(r, x, y);
}

}  // namespace glyphrun
