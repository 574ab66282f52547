// What the shop tests put back besides the game's statics: the shops' progress and switches,
// the bundle factory's objects and the date generator.
#pragma once

#include "shop/ShopController.h"
#include "shop/ShopData.h"
#include "shop/bundles/LimitedTimeBundleFactory.h"
#include "support/GameStatics.h"

namespace glyphrun::shoptest {

inline void ResetShopStatics() {
  ResetGameStatics();
  ShopController::ClearProgress();
  ShopController::DEBUG_FORCE_RESTOCK = false;
  ShopController::DEBUG_FORCE_LAYOUT_NUMBER = 2;
  ShopController::OnItemPurchased.Clear();
  LimitedTimeBundleFactory::Reset();
  ShopData::ResetRng();
}

}  // namespace glyphrun::shoptest
