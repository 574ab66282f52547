// Record and array texts of object templates, read the way SlimJson reads them.
#include "foundation/SlimJsonTemplateFormat.h"

#include "foundation/SlimJson.h"

namespace glyphrun {

// Both overrides delegate to SlimJson's parser, the array one after trimming the text and checking
// its brackets.
std::optional<engine::TemplateFormat::Pairs> SlimJsonTemplateFormat::ParseRecord(
    std::u16string_view text) const {
  return SlimJson::ParseTopLevel(text);
}

std::optional<std::vector<std::u16string>> SlimJsonTemplateFormat::ParseArray(
    std::u16string_view text) const {
  const size_t first = SlimJson::SkipFormatting(text, 0);
  size_t last = text.size();
  while (last > first && (text[last - 1] == u'\t' || text[last - 1] == u'\r' || text[last - 1] == u'\n' ||
                          text[last - 1] == u' ')) {
    --last;
  }
  // The length is tested first, so that blank text and a lone "[" give nullopt before either end
  // is indexed or one bracket serves as both.
  if (last - first < 2 || text[first] != u'[' || text[last - 1] != u']') return std::nullopt;
  return SlimJson::ParseArrayElements(text.substr(first, last - first));
}

}  // namespace glyphrun
