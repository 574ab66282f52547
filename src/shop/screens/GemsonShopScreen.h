// The second travelling merchant's coin shop, until the shops land the merchants' shared stand-in.
#pragma once

#include "engine/Singleton.h"
#include "shop/screens/MerchantShopScreen.h"

namespace glyphrun {

class GemsonShopScreen : public MerchantShopScreen, public engine::Singleton<GemsonShopScreen> {
 public:
  static constexpr const char16_t* SHOP_ID = u"gemson_shop";

  GemsonShopScreen() : MerchantShopScreen(u"tid_shop_gemson") {}
  [[nodiscard]] static GemsonShopScreen* singleton() { return instance(); }
};

}  // namespace glyphrun
