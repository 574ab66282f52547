// The crystal merchant's shop: the day's stock of "zorid_shop" paid in ki crystals, with one
// free crystal a day that the merchant thanks the player for.
#pragma once

#include <cstdint>

#include "engine/Event.h"
#include "engine/Singleton.h"
#include "shop/screens/MerchantShopScreen.h"

namespace glyphrun {

class ZoridShopScreen : public MerchantShopScreen, public engine::Singleton<ZoridShopScreen> {
 public:
  static constexpr const char16_t* SHOP_ID = u"zorid_shop";
  static constexpr const char16_t* FREE_CRYSTAL_ID = u"ki_crystal";
  static constexpr int32_t SHOP_CAMERA_X = CAMERA_X;

  [[nodiscard]] static ZoridShopScreen* singleton() { return instance(); }

  // Raised after the free daily crystal was taken.
  engine::Event<> OnDailyCrystal;

 protected:
  [[nodiscard]] std::u16string_view ShopId() const override { return SHOP_ID; }
  [[nodiscard]] std::string_view BalanceLabelKey() const override { return "crystalCountLabel"; }
  [[nodiscard]] int32_t Balance() const override;
  void WriteBalanceLabel() override;
  [[nodiscard]] bool HandleOwnEntry(GateShopSlot& slot) override;
  void LeaveByBack() override;
};

}  // namespace glyphrun
