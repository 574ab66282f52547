// Resource display names through the text lookup.
#include "ui/MoneyUI.h"

#include <string_view>

#include "foundation/Te.h"
#include "foundation/core/EnumNames.h"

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

}  // namespace glyphrun
