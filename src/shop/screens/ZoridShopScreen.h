// The first travelling merchant's crystal shop, until the shops land the merchants' shared
// stand-in; the camera glides to it while it is open.
#pragma once

#include <cstdint>

#include "engine/Event.h"
#include "engine/Singleton.h"
#include "shop/screens/MerchantShopScreen.h"

namespace glyphrun {

class ZoridShopScreen : public MerchantShopScreen, public engine::Singleton<ZoridShopScreen> {
 public:
  static constexpr const char16_t* SHOP_ID = u"zorid_shop";
  static constexpr int32_t SHOP_CAMERA_X = 26;

  ZoridShopScreen() : MerchantShopScreen(u"tid_shop_zorid") {}
  [[nodiscard]] static ZoridShopScreen* singleton() { return instance(); }

  // Raised after the free daily crystal was taken.
  engine::Event<> OnDailyCrystal;
  int32_t cameraStartX = 0;

  void PanCameraForShop();
  void PanCameraForZOrid();

 protected:
  void OnShown() override { PanCameraForShop(); }
};

}  // namespace glyphrun
