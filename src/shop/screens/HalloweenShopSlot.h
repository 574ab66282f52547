// The seasonal shops' slot: the merchants' slot with every price in crystals (or free).
#pragma once

#include "shop/screens/ZoridShopSlot.h"

namespace glyphrun {

class HalloweenShopSlot : public ZoridShopSlot {
 public:
  void SetupCost(const ShopData::Entry& entryData) override;
};

}  // namespace glyphrun
