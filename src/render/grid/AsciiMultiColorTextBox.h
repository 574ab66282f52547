// A block of text in a given width and height: translation, inline "[color=...]" mark-up
// turned into per-glyph colours, manual breaks, wrapping with Thai marks kept on their
// base, and one inner text line that draws every line.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "render/grid/AsciiString.h"
#include "render/grid/IAsciiObject.h"

namespace engine {
class TemplateFields;
}

namespace glyphrun {

class AsciiMultiColorTextBox : public IAsciiObject {
 public:
  char16_t transparentSymbol = u'#';
  bool autoLocalized = false;
  bool skipLocErrors = false;
  int positionX = 0;
  int positionY = 0;
  int width = 0;
  int height = 20;
  AsciiString::Alignment alignment = AsciiString::Alignment::Left;
  engine::Color color{1, 1, 1, 1};
  engine::Color backgroundColor{0, 0, 0, 1};
  bool isRainbow = false;

  AsciiMultiColorTextBox();
  ~AsciiMultiColorTextBox() override;

  // The settings an owner's template gives ("text", "width", "height", "color", ...).
  void ReadFields(const engine::TemplateFields& fields);

  // The translated text without its mark-up once wrapped, else the raw text.
  [[nodiscard]] std::u16string Text() const;
  // Stores the raw text; the next draw or lineCount re-wraps. Nothing is the same as no text.
  void SetText(std::optional<std::u16string> raw);

  // Lines shown: min(wrapped lines, height). Re-wraps first when text, width or language changed.
  [[nodiscard]] int lineCount();
  void UpdateContents();
  void SetLines(const std::vector<std::u16string>& lines);

  void UpdateTic() override {}
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, const engine::Color& colorOverride);

  // The first lineCount lines, and all wrapped lines.
  [[nodiscard]] const std::vector<std::u16string>& lines() const { return shownLines_; }
  [[nodiscard]] const std::vector<std::u16string>& Lines() const { return lines_; }
  // Per glyph of the wrapped lines when the text had mark-up; empty otherwise.
  [[nodiscard]] const std::vector<engine::Color>& ColorMask() const { return *colorMask_; }
  // The same mask for a line to share; null without mark-up.
  [[nodiscard]] std::shared_ptr<const AsciiString::ColorList> SharedColorMask() const {
    return hadMarkup_ ? colorMask_ : nullptr;
  }
  [[nodiscard]] int lastSymbolDrawX() const { return lastSymbolDrawX_; }
  [[nodiscard]] int lastSymbolDrawY() const { return lastSymbolDrawY_; }

 private:
  [[nodiscard]] bool NeedsWrap() const;
  void ParseColors();
  void BuildLinesWithThai(const std::u16string& wrapped);

  std::optional<std::u16string> text_;
  std::optional<std::u16string> modified_;
  std::vector<std::u16string> marks_;  // Thai marks per character of the modified text
  std::vector<std::u16string> shownLines_;
  std::vector<std::u16string> lines_;
  std::vector<int> lineGlyphCounts_;
  std::shared_ptr<AsciiString::ColorList> colorMask_;
  bool hadMarkup_ = false;
  int lineCount_ = 0;
  int lastSymbolDrawX_ = 0;
  int lastSymbolDrawY_ = 0;
  std::optional<std::u16string> lastWrappedText_;
  int lastWrappedWidth_ = 0;
  std::u16string language_;
  AsciiString line_;
};

}  // namespace glyphrun
