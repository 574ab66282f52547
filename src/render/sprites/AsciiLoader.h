// Reads a whole sprite text (optional header, then the body in version 1 or 2) into pages,
// and writes pages back as version-2 text. Reading never throws and never hangs.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "render/sprites/AsciiData.h"

namespace glyphrun {

class AsciiLoader {
 public:
  using Replacements = std::optional<std::vector<AsciiData::StringReplacement>>;

  // Null when a version-1 body is badly framed; a pageCount below 1 loads all pages.
  [[nodiscard]] static std::unique_ptr<AsciiData> Load(std::u16string_view text,
                                                       const Replacements& replacements, int pageStartIndex,
                                                       int pageCount);
  [[nodiscard]] static std::unique_ptr<AsciiData> LoadV1(std::u16string_view body,
                                                         const Replacements& replacements, int pageStartIndex,
                                                         int pageCount);
  [[nodiscard]] static std::unique_ptr<AsciiData> LoadV2(std::u16string_view body,
                                                         const Replacements& replacements, int pageStartIndex,
                                                         int pageCount);
  // Version-2 text with page metadata; empty (with a warning) for null data.
  [[nodiscard]] static std::u16string Save(const AsciiData* data);
};

}  // namespace glyphrun
