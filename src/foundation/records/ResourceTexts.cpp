// The translated names and cost texts of resources.
#include "foundation/records/ResourceTexts.h"

#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/EnumNames.h"
#include "foundation/core/Format.h"

namespace glyphrun {

namespace {

using R = Data::Resource;

}  // namespace

// Builds a translation key from a stem and a number suffix: Wood with plural true asks for
// tid_resource_wood_plural. Resources without a stem leave through the default, where the bare
// member name is the key and plural has no effect.
std::u16string ResourceTexts::GetResourceName(Data::Resource type, bool plural) {
  std::u16string_view stem;
  switch (type) {
    case R::Stone: stem = u"tid_resource_stone"; break;
    case R::Wood: stem = u"tid_resource_wood"; break;
    case R::Tar: stem = u"tid_resource_tar"; break;
    case R::Bronze: stem = u"tid_resource_bronze"; break;
    case R::Coin: stem = u"tid_resource_coin"; break;
    case R::CrystalPowder: stem = u"tid_resource_crystal_powder"; break;
    default: return Te::xt(EnumToName(type));
  }
  return Te::xt(std::u16string(stem) + (plural ? u"_plural" : u"_singular"));
}

// An amount of exactly 1 takes the singular wording in the cases that have one; zero and negative
// amounts go with the plural.
std::u16string ResourceTexts::GetResourceCostFormatted(Data::Resource resourceType, int32_t costAmount) {
  const std::u16string n = Utils::FormatNumber(costAmount);
  const bool one = costAmount == 1;
  switch (resourceType) {
    case R::Stone:
      if (one) return Te::xt(u"1 Stone");
      // Five stones have a whole text of their own, so this test must come before the general
      // pattern that 4 or 6 use.
      if (costAmount == 5) return Te::xt(u"tid_pickup_5_stones");
      return Format(Te::xt(u"{0} Stones"), n);
    case R::Wood: return one ? Te::xt(u"1 Wood") : Format(Te::xt(u"{0} Wood"), n);
    case R::Tar: return one ? Te::xt(u"1 Tar") : Format(Te::xt(u"{0} Tar"), n);
    case R::Bronze: return one ? Te::xt(u"1 Bronze") : Format(Te::xt(u"{0} Bronze"), n);
    case R::Xi: return u"@ " + n;
    case R::Coin:
      return one ? u"1 " + Te::xt(u"tid_resource_coin_singular") : n + u" " + Te::xt(u"tid_resource_coin_plural");
    // Resources without a cost wording still show their amount, for example ?3 for three Ivory.
    default: return u"?" + n;
  }
}

}  // namespace glyphrun
