// The shops: each definition is read from "Shops/" + its id the first time it is asked for,
// and kept (an id without a file is remembered as none).
#pragma once

#include <map>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Math.h"

#include "foundation/core/Format.h"
#include "foundation/KeptSection.h"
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
  // Makes the gate shop's watch-to-earn offer due now; the gate shop keeps no timer yet.
  static void ResetWatchToEarn() {}

  // No shop keeps a state of its own yet, so none has closed and there is none to forget.
  [[nodiscard]] static bool IsClosed(std::u16string_view /*shopId*/) { return false; }
  static void RemoveShopState(std::u16string_view /*shopId*/) {}
  // A cost in a seasonal currency: the amount and the currency's id (its colours come with the
  // currencies).
  // Crystal powder shows its own three-cell mark before the number.
  [[nodiscard]] static std::u16string FormatCost(int32_t costValue, std::u16string_view res) {
    if (res == u"crystal_powder") return u"\u2026:\u2026" + ToText(costValue);
    return ToText(costValue) + u" " + std::u16string(res);
  }
  // One colour per cell of FormatCost's text: the crystal powder mark magenta, the rest plain.
  [[nodiscard]] static std::vector<engine::Color> FormatCostColors(int32_t costValue, std::u16string_view res,
                                                                   const engine::Color& plain) {
    const std::u16string text = FormatCost(costValue, res);
    std::vector<engine::Color> colors(text.size(), plain);
    if (res == u"crystal_powder") {
      for (size_t i = 0; i < 3 && i < colors.size(); ++i) colors[i] = engine::Color{1, 0, 1, 1};
    }
    return colors;
  }

  // The "shop_states" section of the progress data: the text last read, written back unchanged.
  [[nodiscard]] static std::u16string SerializeShopStates() { return savedSection_.Serialize(); }
  static void ParseShopStates(const std::optional<std::u16string>& sjson) { savedSection_.Parse(sjson); }
  static void ClearProgress() { savedSection_.ClearProgress(); }

 private:
  static inline KeptSection savedSection_;
  static inline std::map<std::u16string, std::shared_ptr<ShopData>, std::less<>> shops_;
};

}  // namespace glyphrun
