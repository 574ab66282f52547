// Resource display names through the text lookup, and the bar's counters.
#include "ui/MoneyUI.h"

#include <string_view>

#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/EnumNames.h"
#include "foundation/core/Format.h"
#include "items/InventoryResources.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/ColorConstants.h"
#include "render/grid/GlyphMap.h"
#include "ui/GridText.h"

namespace glyphrun {

std::u16string MoneyUI::GetResourceName(Data::Resource type, bool plural) {
  std::u16string_view stem;
  switch (type) {
    case Data::Resource::Stone:
      stem = u"tid_resource_stone";
      break;
    case Data::Resource::Wood:
      stem = u"tid_resource_wood";
      break;
    case Data::Resource::Tar:
      stem = u"tid_resource_tar";
      break;
    case Data::Resource::Bronze:
      stem = u"tid_resource_bronze";
      break;
    case Data::Resource::Coin:
      stem = u"tid_resource_coin";
      break;
    case Data::Resource::CrystalPowder:
      stem = u"tid_resource_crystal_powder";
      break;
    default:
      return Te::xt(EnumToName(type));
  }
  return Te::xt(std::u16string(stem) + (plural ? u"_plural" : u"_singular"));
}

std::u16string MoneyUI::GetResourceCostFormatted(Data::Resource resourceType, int32_t costAmount) {
  using R = Data::Resource;
  const std::u16string n = Utils::FormatNumber(costAmount);
  const bool one = costAmount == 1;
  switch (resourceType) {
    case R::Stone:
      if (one) return Te::xt(u"1 Stone");
      if (costAmount == 5) return Te::xt(u"tid_pickup_5_stones");
      return Format(Te::xt(u"{0} Stones"), n);
    case R::Wood: return one ? Te::xt(u"1 Wood") : Format(Te::xt(u"{0} Wood"), n);
    case R::Tar: return one ? Te::xt(u"1 Tar") : Format(Te::xt(u"{0} Tar"), n);
    case R::Bronze: return one ? Te::xt(u"1 Bronze") : Format(Te::xt(u"{0} Bronze"), n);
    case R::Xi: return u"@ " + n;
    case R::Coin:
      return one ? u"1 " + Te::xt(u"tid_resource_coin_singular") : n + u" " + Te::xt(u"tid_resource_coin_plural");
    default: return u"?" + n;
  }
}

void MoneyUI::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (hideTopHUD) return;
  std::u16string text(1, SpecialSymbols::KI_SYMBOL);
  text += Utils::FormatNumber(InventoryResources::singleton().GetResourceOfType(Data::Resource::Xi));
  GridText::Write(r, offsetX + r.width - static_cast<int>(text.size()) - 1, offsetY, text,
                  ColorConstants::gold);
}

}  // namespace glyphrun
