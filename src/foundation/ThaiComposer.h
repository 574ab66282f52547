// Splits Thai text into the characters that take grid cells and the vowel and tone marks
// drawn over each of them, so that marks never take a cell of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace glyphrun {

class ThaiComposer {
 public:
  struct Composition {
    std::u16string text;  // the input without the marks that follow a base character
    // Entry k holds the marks of text[k] (empty: none). The list is empty when no character
    // has marks at all; otherwise it has exactly one entry per character of text.
    std::vector<std::u16string> marks;
  };

  // Fills the mark set and reads the optional text resource "ThaiGlyphMap"; later calls return.
  static void Init();
  [[nodiscard]] static Composition Compose(std::u16string_view input);
  [[nodiscard]] static int32_t GetVisibleWidth(std::u16string_view input);
  [[nodiscard]] static bool IsCombiningMark(char16_t c);
  [[nodiscard]] static bool ContainsThai(std::u16string_view s);
  // Thai is the active language, or the language screen shows every language's own name.
  [[nodiscard]] static bool IsThaiActive();
  // Whether the language selection screen is up; the state machine fills it.
  static inline std::function<bool()> languageSelectionUp;

  // Reads "sequence=hex" lines into the glyph map (first entry of a sequence wins). Nothing
  // consults the map yet; it is kept for glyph-level rendering of Thai.
  static void ReadGlyphMap(std::u16string_view text);
  [[nodiscard]] static const std::unordered_map<std::u16string, uint16_t>& GlyphMap() { return seqToGlyph_; }
  // Forgets the glyph map and the initialised flag (tests).
  static void Reset();

 private:
  static inline bool initialized_ = false;
  static inline std::unordered_map<std::u16string, uint16_t> seqToGlyph_;
};

}  // namespace glyphrun
