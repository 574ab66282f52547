// The element operations of the item value types: glyphs, names, replacement texts, which
// element counters which, the element parser and the random element.
#include "items/ItemData.h"

#include <string>

#include "engine/Random.h"

namespace glyphrun {

namespace {

// Answers questions about elements from one constant table, and turns names or random draws into
// elements. The lookups go through Info, which picks the row by the element's number, so the row
// order must follow the enum. The counter columns form a ring: Ice beats Poison, Poison beats
// Vigor, Vigor beats AEther, AEther beats Fire and Fire beats Ice. Air stands outside it: it
// counters Ice and is countered by Fire, but no row points back to it.
struct ElementInfo {
  char16_t glyph;
  std::u16string_view displayName;
  std::u16string_view replacementTid;
  ItemData::Element counters;
  ItemData::Element counteredBy;
};

using E = ItemData::Element;

// Indexed by the element's value; anything outside 1..6 uses the Stone row.
constexpr ElementInfo kElements[] = {
    {u'o', u"Stone", u"tid_replacement_stone", E::Stone, E::Stone},
    {u'\u2744', u"Ice", u"tid_replacement_ice", E::Poison, E::Fire},
    {u'\u03C6', u"Fire", u"tid_replacement_fire", E::Ice, E::AEther},
    {u'\u221E', u"Poison", u"tid_replacement_poison", E::Vigor, E::Ice},
    {u'\u2665', u"Vigor", u"tid_replacement_vigor", E::AEther, E::Poison},
    {u'*', u"\u00C6ther", u"tid_replacement_aether", E::Fire, E::Vigor},
    {u'\u03B1', u"Air", u"Air", E::Ice, E::Fire},
};

const ElementInfo& Info(E e) {
  const auto i = static_cast<int32_t>(e);
  return kElements[i >= 1 && i <= 6 ? i : 0];
}

}  // namespace

ItemData::Element ItemData::Counters(Element e) {
  const auto i = static_cast<int32_t>(e);
  // An out-of-range value comes back unchanged here, while the glyph and text lookups fall back to
  // the Stone row.
  return i >= 1 && i <= 6 ? Info(e).counters : e;
}

ItemData::Element ItemData::CounteredBy(Element e) {
  const auto i = static_cast<int32_t>(e);
  return i >= 1 && i <= 6 ? Info(e).counteredBy : e;
}

char16_t ItemData::CharForElement(Element e) {
  return Info(e).glyph;
}

std::u16string_view ItemData::NameForElement(Element e) {
  return Info(e).displayName;
}

std::u16string_view ItemData::ReplacementTidForElement(Element e) {
  return Info(e).replacementTid;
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
    // Only the two listed spellings match: "Fire" and "fire" give Fire, but "FIRE" gives Stone.
    if (elementName == name.exact || elementName == name.lower) return name.element;
  }
  return Element::Stone;
}

ItemData::Element ItemData::ParseElement(std::u16string_view elementName, bool ignoreCase) {
  if (!ignoreCase) return ParseElement(elementName);
  std::u16string lower(elementName);
  for (char16_t& c : lower) {
    // Folds ASCII letters only, which is enough for the lower-case names in the table: "FIRE"
    // becomes "fire" and matches.
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return ParseElement(lower);
}

ItemData::Element ItemData::RandomElement() {
  // The upper bound is exclusive, so this draws 1 to 6 and never Stone.
  return static_cast<Element>(engine::EngineRandom::Shared().Range(1, 7));
}

}  // namespace glyphrun
