// The text form and dictionary key of a collection's skin entry.
#include "items/cosmetics/CosmeticEntry.h"

#include "foundation/core/EnumNames.h"

namespace glyphrun {

// Turns a skin entry into its saved text and back, and builds the key that identifies an id and
// element pair. Stone is the unmarked case: the text leaves it out, while the key spells it "z",
// so a Stone "wand" is written "wand" but keyed "wandz".
std::u16string CosmeticItemEntry::GetDictionaryKey(std::u16string_view itemId, ItemData::Element element) {
  return std::u16string(itemId) + (element == ItemData::Element::Stone ? u"z" : EnumToName(element));
}

std::u16string CosmeticItemEntry::ToString() const {
  std::u16string text = itemId;
  if (element != ItemData::Element::Stone) text += u":" + EnumToName(element);
  if (isNew) text += u";new";
  return text;
}

CosmeticItemEntry CosmeticItemEntry::FromString(std::u16string_view text) {
  CosmeticItemEntry entry;
  // Any semicolon marks the entry as new, whatever follows it. The flag has to be assigned both
  // ways because a fresh entry starts with isNew true.
  const size_t semicolon = text.find(u';');
  entry.isNew = semicolon != std::u16string_view::npos;
  const std::u16string_view head = text.substr(0, semicolon);
  const size_t colon = head.find(u':');
  entry.itemId = std::u16string(head.substr(0, colon));
  if (colon != std::u16string_view::npos) {
    const std::u16string_view rest = head.substr(colon + 1);
    // A second colon ends the element name, so "wand:Fire:x" still yields Fire.
    entry.element = ItemData::ParseElement(rest.substr(0, rest.find(u':')));
  }
  return entry;
}

}  // namespace glyphrun
