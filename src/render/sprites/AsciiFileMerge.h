// Puts edited pages back into the text of a whole sprite file (authoring tools).
#pragma once

#include <string>
#include <string_view>

namespace glyphrun {

class AsciiData;

class AsciiFileMerge {
 public:
  // Modified page i replaces entry i + pageLoadStartIndex of the stored file (entry i for a
  // negative start). Throws std::invalid_argument for an empty stored text or no pages.
  [[nodiscard]] static std::u16string MergeEditedPages(std::u16string_view originalFileContent,
                                                       const AsciiData& modifiedData, int pageLoadStartIndex);
};

}  // namespace glyphrun
