#include "shop/screens/GateShopSlot.h"

#include "foundation/Te.h"

namespace glyphrun {

void GateShopSlot::SetContent(const ShopData::Entry& newEntry) {
  entry = newEntry;
  label.SetValue(Te::xt(entry.title));
}

}  // namespace glyphrun
