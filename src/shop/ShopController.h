// The shops. Until shop files land every shop id names a shop of that name without stock.
#pragma once

#include <memory>
#include <string_view>

#include "shop/ShopData.h"

namespace glyphrun {

class ShopController {
 public:
  [[nodiscard]] static std::shared_ptr<ShopData> GetShopById(std::u16string_view shopId) {
    auto shop = std::make_shared<ShopData>();
    shop->id = std::u16string(shopId);
    shop->name = shop->id;
    return shop;
  }
};

}  // namespace glyphrun
