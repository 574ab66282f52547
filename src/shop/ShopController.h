// The shops: each definition is read from "Shops/" + its id the first time it is asked for,
// and kept (an id without a file is remembered as none).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "persistence/KeptSection.h"
#include "shop/ShopData.h"

namespace glyphrun {

class ShopController {
 public:
  // None, after the warning "Couldn't find shop with id " + id, when no definition reads.
  [[nodiscard]] static std::shared_ptr<ShopData> GetShopById(std::u16string_view shopId);
  // A definition given in place of its file (tests).
  static void AddShop(std::shared_ptr<ShopData> shop) { shops_[shop->id] = std::move(shop); }
  // Forgets the definitions read (tests).
  static void ClearShops() { shops_.clear(); }
  // Makes the timed offers due now; no offer keeps a clock yet.
  static void ResetClock() {}

  // The "shop_states" section of the progress data: the text last read, written back unchanged.
  [[nodiscard]] static std::u16string SerializeShopStates() { return savedSection_.Serialize(); }
  static void ParseShopStates(const std::optional<std::u16string>& sjson) { savedSection_.Parse(sjson); }
  static void ClearProgress() { savedSection_.ClearProgress(); }

 private:
  static inline KeptSection savedSection_;
  static inline std::map<std::u16string, std::shared_ptr<ShopData>, std::less<>> shops_;
};

}  // namespace glyphrun
