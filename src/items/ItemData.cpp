// The element parser and the bonus-to-rarity rule of the item value types.
#include "items/ItemData.h"

#include <string>

namespace glyphrun {

ItemData::Rarity::Type ItemData::Rarity::GetTypeForBonus(int32_t bonus) {
  if (bonus > 15) return Type::Transcendent;
  if (bonus > 10) return Type::Legendary;
  if (bonus > 6) return Type::Epic;
  if (bonus > 3) return Type::Heroic;
  if (bonus < 2) return Type::Uncommon;
  return Type::Rare;
}

ItemData::Element ItemData::ParseElement(std::u16string_view elementName) {
  struct Name {
    std::u16string_view exact;
    std::u16string_view lower;
    Element element;
  };
  static constexpr Name kNames[] = {
      {u"Ice", u"ice", Element::Ice},          {u"Fire", u"fire", Element::Fire},
      {u"Poison", u"poison", Element::Poison}, {u"Vigor", u"vigor", Element::Vigor},
      {u"AEther", u"aether", Element::AEther}, {u"Air", u"air", Element::Air}};
  for (const Name& name : kNames) {
    if (elementName == name.exact || elementName == name.lower) return name.element;
  }
  return Element::Stone;
}

ItemData::Element ItemData::ParseElement(std::u16string_view elementName, bool ignoreCase) {
  if (!ignoreCase) return ParseElement(elementName);
  std::u16string lower(elementName);
  for (char16_t& c : lower) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return ParseElement(lower);
}

}  // namespace glyphrun
