// Coloured text box: mark-up, wrapping and the per-line draw through one inner line.
#include "render/grid/AsciiMultiColorTextBox.h"

#include <algorithm>

#include "engine/TemplateFields.h"
#include "foundation/Te.h"
#include "foundation/ThaiComposer.h"
#include "foundation/Utils.h"
#include "foundation/core/HtmlColor.h"
#include "foundation/ColorConstants.h"

namespace glyphrun {

namespace {

constexpr std::u16string_view OPEN = u"[color=";
constexpr std::u16string_view CLOSE = u"[/color]";

// A missing key leaves out as it was, so the field defaults survive. A value that does not parse
// is logged and also keeps the old colour.
void ReadColor(const engine::TemplateFields& f, std::string_view key, engine::Color& out) {
  const auto raw = f.Raw(key);
  if (!raw) return;
  if (const auto c = HtmlColor::TryParse(*raw)) {
    out = *c;
  } else {
    Utils::LogError("Template " + f.source() + ": " + std::string(key) + " is no colour");
  }
}

}  // namespace

// The mask exists from the start because ColorMask() dereferences it without a check.
AsciiMultiColorTextBox::AsciiMultiColorTextBox() : colorMask_(std::make_shared<AsciiString::ColorList>()) {}
AsciiMultiColorTextBox::~AsciiMultiColorTextBox() = default;

void AsciiMultiColorTextBox::ReadFields(const engine::TemplateFields& f) {
  if (f.Has("text")) text_ = f.String("text");
  const std::u16string symbol = f.String("transparentSymbol", std::u16string(1, transparentSymbol));
  // Only the first UTF-16 unit counts, and an empty string keeps the current symbol.
  if (!symbol.empty()) transparentSymbol = symbol[0];
  autoLocalized = f.Bool("autoLocalized", autoLocalized);
  skipLocErrors = f.Bool("skipLocErrors", skipLocErrors);
  positionX = f.Int("positionX", positionX);
  positionY = f.Int("positionY", positionY);
  width = f.Int("width", width);
  height = f.Int("height", height);
  const int a = f.Int("alignment", static_cast<int>(alignment));
  // A number outside 0 to 2 is ignored, so the cast can't produce an alignment that Draw doesn't
  // know.
  if (a >= 0 && a <= 2) alignment = static_cast<AsciiString::Alignment>(a);
  ReadColor(f, "color", color);
  ReadColor(f, "backgroundColor", backgroundColor);
  isRainbow = f.Bool("isRainbow", isRainbow);
}

std::u16string AsciiMultiColorTextBox::Text() const {
  if (modified_) return *modified_;
  return text_.value_or(std::u16string());
}

void AsciiMultiColorTextBox::SetText(std::optional<std::u16string> raw) {
  text_ = std::move(raw);
}

bool AsciiMultiColorTextBox::NeedsWrap() const {
  // Height is left out on purpose of the test: it only limits how many wrapped lines are shown.
  // The language matters only when the text is translated.
  return text_ != lastWrappedText_ || width != lastWrappedWidth_ || (autoLocalized && language_ != Te::id);
}

int AsciiMultiColorTextBox::lineCount() {
  if (NeedsWrap()) UpdateContents();
  return lineCount_;
}

// The lines are joined with breaks and sent through the normal path, so mark-up, translation and
// wrapping at width apply to them as well.
void AsciiMultiColorTextBox::SetLines(const std::vector<std::u16string>& lines) {
  std::u16string joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) joined += u'\n';
    joined += lines[i];
  }
  shownLines_ = lines;
  text_ = std::move(joined);
  modified_.reset();
  UpdateContents();
}

void AsciiMultiColorTextBox::UpdateContents() {
  // Work goes on in modified_, while text_ stays raw. A language change can therefore translate
  // again from the source text.
  modified_ = text_;
  if (modified_ && autoLocalized) modified_ = Te::xt(*modified_, skipLocErrors);
  lines_.clear();
  lineGlyphCounts_.clear();
  marks_.clear();
  lineCount_ = 0;
  // Nothing is shown of an earlier text that no longer wraps.
  shownLines_.clear();
  // A new list is made instead of clearing the old one, because SharedColorMask may have handed
  // that one out. Its holders keep the colours that belong to their text.
  colorMask_ = std::make_shared<AsciiString::ColorList>();
  hadMarkup_ = false;
  if (!modified_) return;

  // Colours are parsed after translation, since the translated text can bring its own mark-up, and
  // before wrapping, so that tags take up no width.
  ParseColors();
  if (modified_->empty()) return;
  language_ = Te::id;

  if (ThaiComposer::IsThaiActive()) {
    ThaiComposer::Composition composed = ThaiComposer::Compose(*modified_);
    AsciiString::ColorList& colors = *colorMask_;
    // The mask is indexed by the text before composing. If the middle one of three characters is a
    // combining mark, colours a, b, c become a, c and again match the composed text.
    if (!colors.empty() && composed.text.size() < modified_->size()) {
      // Marks lose their cells, so they lose their colour entries too.
      AsciiString::ColorList kept;
      for (size_t k = 0; k < colors.size() && k < modified_->size() && kept.size() < composed.text.size();
           ++k) {
        if (!ThaiComposer::IsCombiningMark((*modified_)[k])) kept.push_back(colors[k]);
      }
      kept.resize(composed.text.size(), color);
      colors = std::move(kept);
    }
    modified_ = std::move(composed.text);
    marks_ = std::move(composed.marks);
  }
  if (modified_->empty()) return;

  BuildLinesWithThai(Utils::InsertLineBreaks(*modified_, width));
  // With 25 wrapped lines and height 20, 20 are shown; a negative height shows none.
  lineCount_ = std::clamp(height, 0, static_cast<int>(lines_.size()));
  shownLines_.assign(lines_.begin(), lines_.begin() + lineCount_);
  lastWrappedText_ = text_;
  lastWrappedWidth_ = width;
}

void AsciiMultiColorTextBox::ParseColors() {
  std::u16string& t = *modified_;
  AsciiString::ColorList& colors = *colorMask_;
  colors.clear();
  // A typed backslash and n become one real break. This must come before the tag scan, because
  // mask entries are positions in the text and the replacement moves what follows.
  for (size_t p = t.find(u"\\n"); p != std::u16string::npos; p = t.find(u"\\n", p + 1))
    t.replace(p, 2, u"\n");

  size_t p = 0;
  while (true) {
    const size_t open = t.find(OPEN, p);
    if (open == std::u16string::npos) break;
    const size_t bracket = t.find(u']', open);
    const size_t close = bracket == std::u16string::npos ? bracket : t.find(CLOSE, bracket);
    if (close == std::u16string::npos) {
      p = open + 1;  // left in the text as it stands
      continue;
    }
    // In "ab[color=red]cd[/color]e" open is 2 and bracket 12, so colorText is "red" and the text
    // becomes "abcde". The mask gets two entries of the box colour and two of red; "e" lies past
    // its end and falls back to the box colour.
    const std::u16string colorText = t.substr(open + OPEN.size(), bracket - open - OPEN.size());
    const std::u16string inner = t.substr(bracket + 1, close - bracket - 1);
    t = t.substr(0, open) + inner + t.substr(close + CLOSE.size());
    const engine::Color c = Utils::ConvertColor(colorText);
    // The tags are gone by now even if the colour is invalid; the inner text then simply gets no
    // entries of its own.
    if (!ColorConstants::Equal(c, ColorConstants::invalid)) {
      if (colors.size() < open) colors.resize(open, color);
      for (size_t k = open; k < open + inner.size(); ++k) {
        // The scan resumes at open, so a tag nested in this span is found next and overwrites the
        // entries set here.
        if (k < colors.size()) {
          colors[k] = c;
        } else {
          colors.push_back(c);
        }
      }
    }
    // Each replacement shortens the text, so this ends.
    p = open;
  }
  hadMarkup_ = !colors.empty();
}

// Walks the wrapped text and modified_ side by side. The wrapped text only tells where lines end;
// characters come from modified_, so that k also indexes marks_ and the mask. For "ab cd" wrapped
// to "ab", "cd", the space at k=2 is passed over before "c".
void AsciiMultiColorTextBox::BuildLinesWithThai(const std::u16string& wrapped) {
  const std::u16string& m = *modified_;
  AsciiString::ColorList perGlyph;
  std::u16string buffer;
  int count = 0;
  bool lineEnded = false;
  size_t k = 0;
  for (const char16_t w : wrapped) {
    if (w == u'\n') {
      lines_.push_back(std::move(buffer));
      lineGlyphCounts_.push_back(count);
      buffer.clear();
      count = 0;
      lineEnded = true;
      continue;
    }
    // Pass over what the wrapping dropped at its break points.
    while (k < m.size() && (m[k] == u'\n' || m[k] == u'\r' || (m[k] == u' ' && w != u' '))) ++k;
    if (k >= m.size()) break;
    buffer += m[k];
    if (k < marks_.size()) buffer += marks_[k];
    // Counts cells, not code units: the marks added to the buffer share the cell of their base.
    ++count;
    if (hadMarkup_) perGlyph.push_back(k < colorMask_->size() ? (*colorMask_)[k] : color);
    ++k;
  }
  // The rest after the last break becomes a line, and so does a text without breaks. A trailing
  // break adds no empty line: "ab" plus a break gives one line.
  if (!buffer.empty() || count > 0 || !lineEnded) {
    lines_.push_back(std::move(buffer));
    lineGlyphCounts_.push_back(count);
  }
  // From here on the mask has one entry per drawn glyph, with breaks and dropped spaces left out.
  // Draw relies on this when it adds up start.
  if (hadMarkup_) *colorMask_ = std::move(perGlyph);
}

void AsciiMultiColorTextBox::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  Draw(r, offsetX, offsetY, color);
}

void AsciiMultiColorTextBox::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY,
                                  const engine::Color& c) {
  if ((text_ && !modified_) || NeedsWrap()) UpdateContents();
  // Clamped again here because height is public and may change without causing a new wrap.
  const int shown = std::clamp(height, 0, static_cast<int>(lines_.size()));
  int start = 0;
  for (int i = 0; i < shown; ++i) {
    const auto li = static_cast<size_t>(i);
    const int n = li < lineGlyphCounts_.size() ? lineGlyphCounts_[li] : static_cast<int>(lines_[li].size());
    int x = offsetX + positionX;
    if (alignment == AsciiString::Alignment::Right) {
      // With width 10 and 4 glyphs, right alignment shifts by 6 and centre by 3. A line longer
      // than width shifts to the left of the box.
      x += width - n;
    } else if (alignment == AsciiString::Alignment::Center) {
      x += (width - n) / 2;
    }
    const int y = offsetY + positionY + i;
    line_.color = c;
    line_.isRainbow = isRainbow;
    line_.backgroundColor = backgroundColor;
    line_.transparentSymbol = transparentSymbol;
    line_.SetValue(lines_[li]);
    if (hadMarkup_) {
      // All lines share one mask, and start tells the inner line where its own glyphs begin in it.
      line_.SetColorMask(colorMask_, start);
    } else {
      line_.ClearColorMask();
    }
    line_.Draw(r, x, y);
    // An empty line reports its start position as the last symbol.
    lastSymbolDrawX_ = n > 0 ? x + n - 1 : x;
    lastSymbolDrawY_ = y;
    start += n;
  }
}

}  // namespace glyphrun
