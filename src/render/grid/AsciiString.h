// One line of text on the grid: mapped to glyphs once when set (characters without a glyph
// go to the Unicode overlay), aligned on its position, coloured plainly, per glyph or as a
// moving rainbow, re-translated when the language changes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {
class TemplateFields;
}

namespace glyphrun {

class AsciiRenderProcedural;

class AsciiString {
 public:
  enum class Alignment { Left = 0, Center = 1, Right = 2 };
  using ColorList = std::vector<engine::Color>;

  std::u16string initialString;
  char16_t transparentSymbol = u'#';
  bool autoLocalized = false;
  int PositionX = 0;
  int PositionY = 0;
  Alignment alignment = Alignment::Left;
  engine::Color color{1, 1, 1, 1};
  bool isRainbow = false;
  // White: the cells keep their own background.
  engine::Color backgroundColor{1, 1, 1, 1};

  // Shared by every rainbow in the game.
  static inline float rainbowSize = 2.0f;
  static inline float rainbowVelocity = -0.4f;  // hue turns per second
  static inline float rainbowLuminance = 0.5f;

  // The settings an owner's template gives ("initialString", "alignment", "color", ...).
  void ReadFields(const engine::TemplateFields& fields);

  void Init();
  // Owners call this every tic: an unchanged text costs one comparison.
  void SetValue(std::u16string_view str);
  void SetValue(const std::vector<int>& symbols);
  void Clear();

  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY);
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, const engine::Color& colorOverride);

  // Glyph i takes (*colorMask)[i + colorMaskStartIndex] when drawn in the line's own colour.
  // The list stays the owner's: later changes to it show.
  void SetColorMask(std::shared_ptr<const ColorList> colorMask, int colorMaskStartIndex);
  void ClearColorMask();

  [[nodiscard]] static engine::Color GetRainbowColor(int index, int width);

  [[nodiscard]] const std::u16string& Value() const { return value_; }
  [[nodiscard]] const std::vector<int>& Symbols() const { return symbols_; }
  [[nodiscard]] int Length() const { return static_cast<int>(symbols_.size()); }
  // Per glyph: 0 when the glyph shows it, else the character the overlay draws.
  [[nodiscard]] const std::u16string& UnicodeCharacters() const { return unicode_; }
  // Per glyph: empty, or the base character followed by its Thai marks (empty when no
  // glyph has marks).
  [[nodiscard]] const std::vector<std::u16string>& ThaiClusters() const { return thaiClusters_; }

 private:
  std::u16string value_;
  std::vector<int> symbols_;
  std::u16string unicode_;
  std::vector<std::u16string> thaiClusters_;
  bool valueSet_ = false;
  // The language the value was set in; none yet, so that the first draw localizes even
  // while no language is active.
  std::optional<std::u16string> language_;
  std::shared_ptr<const ColorList> colorMask_;
  int colorMaskStart_ = 0;
};

}  // namespace glyphrun
