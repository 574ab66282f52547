// Finding shop definitions among the assets.
#include "shop/ShopController.h"

#include "engine/Assets.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "foundation/core/FormatError.h"

namespace glyphrun {

std::shared_ptr<ShopData> ShopController::GetShopById(std::u16string_view shopId) {
  if (auto found = shops_.find(shopId); found != shops_.end()) {
    if (!found->second) Utils::LogWarning(u"Couldn't find shop with id " + std::u16string(shopId));
    return found->second;
  }
  std::shared_ptr<ShopData> shop;
  if (const auto text = engine::Assets::LoadText("Shops/" + engine::Utf16ToUtf8(shopId))) {
    try {
      shop = std::make_shared<ShopData>(ShopData::FromString(engine::Utf8ToUtf16(*text)));
      if (shop->id.empty()) shop->id = std::u16string(shopId);
    } catch (const FormatError& e) {
      Utils::LogError(u"Shop " + std::u16string(shopId) + u" does not read: " +
                      engine::Utf8ToUtf16(e.what()));
    }
  }
  if (!shop) {
    Utils::LogWarning(u"Couldn't find shop with id " + std::u16string(shopId));
  }
  shops_.emplace(std::u16string(shopId), shop);
  return shop;
}

}  // namespace glyphrun
