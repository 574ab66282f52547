// One language sheet: a record with the language id, the sheet name, the language's display
// name and a flat list of text id and text pairs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace glyphrun {

struct LocalizationFile {
  std::u16string id;
  std::u16string sheet;
  std::u16string displayName;
  // Pairs: text id, text, text id, text, ... ("//" keys are comments, "#" is untranslated).
  std::vector<std::u16string> texts;

  // Missing keys read as empty; malformed text gives what could be read, never a crash.
  [[nodiscard]] static LocalizationFile FromString(std::u16string_view sjson);
  [[nodiscard]] std::u16string ToString() const;
};

}  // namespace glyphrun
