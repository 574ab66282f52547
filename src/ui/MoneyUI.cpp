// Resource display names through the text lookup, and the bar's counters.
#include "ui/MoneyUI.h"

#include <string_view>

#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/EnumNames.h"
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

void MoneyUI::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (hideTopHUD) return;
  std::u16string text(1, SpecialSymbols::KI_SYMBOL);
  text += Utils::FormatNumber(InventoryResources::singleton().GetResourceOfType(Data::Resource::Xi));
  GridText::Write(r, offsetX + r.width - static_cast<int>(text.size()) - 1, offsetY, text,
                  ColorConstants::gold);
}

}  // namespace glyphrun
