// The shops. Until shop files land every shop id names a shop of that name without stock.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/core/Format.h"
#include "persistence/KeptSection.h"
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

  // No shop keeps a state of its own yet, so none has closed and there is none to forget.
  [[nodiscard]] static bool IsClosed(std::u16string_view /*shopId*/) { return false; }
  static void RemoveShopState(std::u16string_view /*shopId*/) {}
  // A cost in a seasonal currency: the amount and the currency's id (its colours come with the
  // currencies).
  [[nodiscard]] static std::u16string FormatCost(int32_t costValue, std::u16string_view res) {
    return ToText(costValue) + u" " + std::u16string(res);
  }

  // The "shop_states" section of the progress data: the text last read, written back unchanged.
  [[nodiscard]] static std::u16string SerializeShopStates() { return savedSection_.Serialize(); }
  static void ParseShopStates(const std::optional<std::u16string>& sjson) { savedSection_.Parse(sjson); }
  static void ClearProgress() { savedSection_.ClearProgress(); }

 private:
  static inline KeptSection savedSection_;
};

}  // namespace glyphrun
