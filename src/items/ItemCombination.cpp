// Record texts of the anvil's recipes and the craft book.
#include "items/ItemCombination.h"

#include "foundation/DateWrapper.h"
#include "foundation/SlimJson.h"
#include "foundation/Features.h"

namespace glyphrun {

bool ItemCombination::IsEnabled() const {
  // The release moment itself already counts as enabled.
  return DateWrapper::Now() >= releaseDate;
}

// A missing text key leaves an empty string and a missing date gives Features::RELEASE_DATE, so an
// incomplete record still yields a recipe.
ItemCombination ItemCombination::FromString(std::u16string_view sjson) {
  ItemCombination c;
  c.itemA = SlimJson::Parse(sjson, u"itemA", u"");
  c.itemB = SlimJson::Parse(sjson, u"itemB", u"");
  c.result = SlimJson::Parse(sjson, u"result", u"");
  c.releaseDate = SlimJson::ParseDateTime(sjson, u"releaseDate", Features::RELEASE_DATE);
  return c;
}

// The date is not written, so a recipe read back from this text takes the default release date.
std::u16string ItemCombination::ToString() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"itemA", std::u16string_view(itemA));
  SlimJson::AddProperty(u"itemB", std::u16string_view(itemB));
  SlimJson::AddProperty(u"result", std::u16string_view(result));
  return SlimJson::EndSerialization();
}

bool CraftEntry::IsEnabled() const {
  return DateWrapper::Now() >= releaseDate;
}

// The defaults for the name override and the flags match what ToString leaves out, so those fields
// survive a round trip.
CraftEntry CraftEntry::FromString(std::u16string_view sjson) {
  CraftEntry e;
  e.result = SlimJson::Parse(sjson, u"result", u"");
  e.itemA = SlimJson::Parse(sjson, u"itemA", u"");
  e.itemB = SlimJson::Parse(sjson, u"itemB", u"");
  e.name_override = SlimJson::Parse(sjson, u"name_override", u"");
  e.element_result = SlimJson::ParseBool(sjson, u"element_result", false);
  e.elementA = SlimJson::ParseBool(sjson, u"elementA", false);
  e.elementB = SlimJson::ParseBool(sjson, u"elementB", false);
  e.releaseDate = SlimJson::ParseDateTime(sjson, u"releaseDate", Features::RELEASE_DATE);
  return e;
}

std::u16string CraftEntry::ToString() const {
  // Must live until EndSerialization has returned, so it is declared first and covers the whole
  // function.
  const SlimJson::CompactScope compact;
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"result", std::u16string_view(result));
  SlimJson::AddProperty(u"itemA", std::u16string_view(itemA));
  SlimJson::AddProperty(u"itemB", std::u16string_view(itemB));
  // An entry with only elementA set writes result, itemA, itemB and elementA; the other optional
  // keys are absent and read back as empty or false.
  if (!name_override.empty()) SlimJson::AddProperty(u"name_override", std::u16string_view(name_override));
  if (element_result) SlimJson::AddProperty(u"element_result", true);
  if (elementA) SlimJson::AddProperty(u"elementA", true);
  if (elementB) SlimJson::AddProperty(u"elementB", true);
  return SlimJson::EndSerialization();
}

CraftPage CraftPage::FromString(std::u16string_view sjson) {
  CraftPage page;
  // Without an "entries" array the page is simply empty. Otherwise the entries keep the order of
  // the text, and those not yet released are kept too, since IsEnabled is not asked here.
  if (auto entries = SlimJson::ParseArray(sjson, u"entries")) {
    for (const std::u16string& text : *entries) page.entries.push_back(CraftEntry::FromString(text));
  }
  return page;
}

std::u16string CraftPage::ToString() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"entries", entries);
  return SlimJson::EndSerialization();
}

}  // namespace glyphrun
