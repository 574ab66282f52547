// Merging edited pages into the stored file: read it whole, replace entries, save.
#include "render/sprites/AsciiFileMerge.h"

#include <stdexcept>

#include "render/sprites/AsciiData.h"
#include "render/sprites/AsciiLoader.h"

namespace glyphrun {

// Parses the whole stored text again, swaps the edited pages into their places and serialises the
// result, so entries outside the edited range survive a partial load. Both argument checks run
// before any parsing.
std::u16string AsciiFileMerge::MergeEditedPages(std::u16string_view originalFileContent,
                                                const AsciiData& modifiedData, int pageLoadStartIndex) {
  if (originalFileContent.empty()) {
    throw std::invalid_argument("Original content is required\nParameter name: originalFileContent");
  }
  if (modifiedData.Pages().empty()) {
    throw std::invalid_argument("Modified data must contain pages\nParameter name: modifiedData");
  }
  // No replacements are passed, unlike in AsciiSprite::Load, so untouched entries keep their
  // stored wording.
  std::unique_ptr<AsciiData> full = AsciiLoader::Load(originalFileContent, std::nullopt, 0, -1);
  if (!full || full->limitExceeded()) return AsciiLoader::Save(&modifiedData);
  const size_t start = pageLoadStartIndex < 0 ? 0 : static_cast<size_t>(pageLoadStartIndex);
  auto& entries = full->Pages();
  const auto& modified = modifiedData.Pages();
  for (size_t i = 0; i < modified.size(); ++i) {
    // The list never grows: with 5 entries and start 3, a third edited page has no place and is
    // left out.
    if (start + i < entries.size()) entries[start + i] = modified[i];
  }
  return AsciiLoader::Save(full.get());
}

}  // namespace glyphrun
