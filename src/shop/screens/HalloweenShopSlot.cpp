// The seasonal slot's crystal price.
#include "shop/screens/HalloweenShopSlot.h"

#include <memory>

#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "shop/ShopController.h"

namespace glyphrun {

// Writes a diamond glyph and the formatted cost under a one-entry magenta mask; a cost below 1
// becomes the free text, with the mask cleared so no earlier tint stays on the label.
void HalloweenShopSlot::SetupCost(const ShopData::Entry& e) {
  const int32_t cost = ShopController::ComputeCost(e);
  if (cost < 1) {
    costLabel.SetValue(Te::xt(u"tid_shop_5_free"));
    costLabel.ClearColorMask();
    return;
  }
  costLabel.SetValue(u"\u2666 " + Utils::FormatNumber(cost));
  costLabel.SetColorMask(std::make_shared<AsciiString::ColorList>(1, engine::Color{1, 0, 1, 1}), 0);
}

}  // namespace glyphrun
