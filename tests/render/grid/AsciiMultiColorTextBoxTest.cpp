// Coloured text box: mark-up, wrapping and line counts, alignment within the width,
// override colours, translation, Thai marks and the last drawn glyph.
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "render/grid/AsciiMultiColorTextBox.h"
#include "foundation/ColorConstants.h"
#include "render/grid/TextGridFixture.h"

namespace glyphrun {
namespace {

using Alignment = AsciiString::Alignment;

// Compares colours for tests that feed text to a box and read back what it made of it. Box builds
// one from raw text, and its content is then checked in two ways: through the wrapped lines and
// the per-glyph colour mask, or by drawing into the fixture's grid and reading cells. Wrapping is
// brought up to date when the line count is asked for or the box is drawn, so the tests do one of
// these before they read Lines().
bool Same(const engine::Color& a, const engine::Color& b) {
  return ColorConstants::Equal(a, b);
}

class TextBoxTest : public TextGridTest {
 protected:
  // The default height of 20 is more than any wrapping case needs, so height cuts lines off only
  // where a test passes a small one.
  AsciiMultiColorTextBox Box(std::u16string text, int width, int height = 20) {
    AsciiMultiColorTextBox b;
    b.width = width;
    b.height = height;
    b.SetText(std::move(text));
    return b;
  }
};

TEST_F(TextBoxTest, MarkupBecomesGlyphColours) {
  const engine::Color red = Utils::ConvertColor(u"#red");
  const engine::Color blue = Utils::ConvertColor(u"#blue");
  // Without this check an unreadable colour name would make the expected value itself invalid, and
  // the comparisons below would prove little.
  ASSERT_FALSE(Same(red, ColorConstants::invalid));
  const engine::Color W = ColorConstants::white;
  struct Case {
    std::u16string raw;
    std::u16string text;
    std::vector<engine::Color> colors;  // per glyph; empty: no mark-up
  };
  // In the nested case the red range covers A and B and the blue one covers B and C. B lies in
  // both and the inner range wins, giving red, blue, blue. A mask is either empty or has an entry
  // for each glyph left after the mark-up is removed, including white ones.
  const Case cases[] = {
      {u"[color=#red]A[/color]B", u"AB", {red, W}},
      {u"x[color=#red]A[/color]", u"xA", {W, red}},
      // Not closed, or no "]": shown as it stands.
      {u"[color=#red]AB", u"[color=#red]AB", {}},
      {u"[color=#red A[/color]", u"[color=#red A[/color]", {}},
      // A colour that cannot be read drops the mark-up and colours nothing.
      {u"[color=#nonsense]A[/color]B", u"AB", {}},
      // Nested mark-up: the outer range closes at the first "[/color]", the inner one at the next.
      {u"[color=#red]A[color=#blue]B[/color]C[/color]", u"ABC", {red, blue, blue}},
      {u"[color=#red]A[/color][color=#blue]B[/color]", u"AB", {red, blue}},
  };
  for (const Case& c : cases) {
    AsciiMultiColorTextBox b = Box(c.raw, 40);
    EXPECT_EQ(b.lineCount(), 1) << engine::Utf16ToUtf8(c.raw);
    EXPECT_EQ(b.Text(), c.text) << engine::Utf16ToUtf8(c.raw);
    // Stops the test on a size mismatch, because the loop below indexes the mask by the expected
    // count.
    ASSERT_EQ(b.ColorMask().size(), c.colors.size()) << engine::Utf16ToUtf8(c.raw);
    for (size_t i = 0; i < c.colors.size(); ++i) EXPECT_TRUE(Same(b.ColorMask()[i], c.colors[i])) << i;
  }
  AsciiMultiColorTextBox b = Box(u"[color=#red]A[/color]B", 10);
  b.Draw(*r_, 0, 0);
  EXPECT_TRUE(Same(Cell(0, 0).GetForeground(), red));
  EXPECT_TRUE(Same(Cell(1, 0).GetForeground(), W));
}

TEST_F(TextBoxTest, WrappedLines) {
  struct Case {
    std::u16string text;
    int width;
    std::vector<std::u16string> lines;
  };
  // "one two" is exactly 7 wide and still fits; the space at the break belongs to neither line. A
  // word longer than the width is cut hard, so 8 letters at width 3 give 3, 3 and 2. Empty text
  // has no lines at all, not one empty line.
  const Case cases[] = {
      {u"one two three", 7, {u"one two", u"three"}},
      {u"A\n", 10, {u"A"}},  // no empty last line
      {u"A\n\nB", 10, {u"A", u"", u"B"}},
      {u"A\\nB", 10, {u"A", u"B"}},  // the two characters backslash and n
      {u"abcdefgh", 3, {u"abc", u"def", u"gh"}},
      {u"", 10, {}},
  };
  for (const Case& c : cases) {
    AsciiMultiColorTextBox b = Box(c.text, c.width);
    EXPECT_EQ(b.lineCount(), static_cast<int>(c.lines.size())) << engine::Utf16ToUtf8(c.text);
    EXPECT_EQ(b.Lines(), c.lines) << engine::Utf16ToUtf8(c.text);
  }
}

TEST_F(TextBoxTest, HeightLimitsTheLinesShown) {
  AsciiMultiColorTextBox b = Box(u"aa bb cc dd ee", 2, 2);
  EXPECT_EQ(b.lineCount(), 2);
  // Lines() keeps all five wrapped lines, while lineCount() and lines() stop at the height of 2.
  EXPECT_EQ(b.Lines().size(), 5u);
  EXPECT_EQ(b.lines(), (std::vector<std::u16string>{u"aa", u"bb"}));
  b.Draw(*r_, 0, 0);
  EXPECT_EQ(Row(0).substr(0, 3), "aa.");
  EXPECT_EQ(Row(1).substr(0, 3), "bb.");
  EXPECT_EQ(Row(2).substr(0, 3), "...");
  // The last glyph drawn is the second b of "bb", at column 1 of row 1; the hidden lines do not
  // count.
  EXPECT_EQ(b.lastSymbolDrawX(), 1);
  EXPECT_EQ(b.lastSymbolDrawY(), 1);
  // A new text or width re-wraps before the count is given.
  b.width = 20;
  // The text is 14 characters long, so at width 20 it fits on one line. The width is a plain
  // field, so the box has to notice the change by itself.
  EXPECT_EQ(b.lineCount(), 1);
  b.SetText(std::nullopt);
  EXPECT_EQ(b.lineCount(), 0);
}

TEST_F(TextBoxTest, AlignmentWithinTheWidth) {
  struct Case {
    Alignment alignment;
    int first;
  };
  // Seven letters in a width of 10 leave 3 cells spare. From positionX 2, left starts at 2, centre
  // adds 3 / 2 rounded down to 1, and right adds all 3.
  for (const Case& c : {Case{Alignment::Left, 2}, Case{Alignment::Center, 3}, Case{Alignment::Right, 5}}) {
    // Letters left by the previous alignment would otherwise be found first by the search for 'A'.
    r_->Clear();
    AsciiMultiColorTextBox b = Box(u"ABCDEFG", 10);
    b.alignment = c.alignment;
    b.positionX = 2;
    b.positionY = 1;
    b.Draw(*r_, 0, 0);
    EXPECT_EQ(Row(1).find('A'), static_cast<size_t>(c.first));
    EXPECT_EQ(b.lastSymbolDrawX(), c.first + 6);
    EXPECT_EQ(b.lastSymbolDrawY(), 1);
  }
}

TEST_F(TextBoxTest, OverrideColourSparesTheMarkup) {
  const engine::Color red = Utils::ConvertColor(u"#red");
  AsciiMultiColorTextBox marked = Box(u"[color=#red]A[/color]B", 10);
  marked.color = ColorConstants::grey;
  // Once a text carries mark-up the override is ignored altogether: the unmarked B takes the box's
  // own grey, not the green.
  marked.Draw(*r_, 0, 0, ColorConstants::green);
  EXPECT_TRUE(Same(Cell(0, 0).GetForeground(), red));
  EXPECT_TRUE(Same(Cell(1, 0).GetForeground(), ColorConstants::grey));
  AsciiMultiColorTextBox plain = Box(u"AB", 10);
  plain.color = ColorConstants::grey;
  // Without mark-up the override replaces the box's own colour.
  plain.Draw(*r_, 0, 1, ColorConstants::green);
  EXPECT_TRUE(Same(Cell(0, 1).GetForeground(), ColorConstants::green));
  // Each line takes its own part of the colours.
  AsciiMultiColorTextBox two = Box(u"ab [color=#red]cd[/color]", 2);
  two.Draw(*r_, 0, 2);
  EXPECT_TRUE(Same(Cell(0, 2).GetForeground(), ColorConstants::white));
  EXPECT_TRUE(Same(Cell(0, 3).GetForeground(), red));
  EXPECT_TRUE(Same(Cell(1, 3).GetForeground(), red));
}

TEST_F(TextBoxTest, TranslatesWhenAutoLocalized) {
  Te::InitEnglish({u"EN", u"General", u"English", {u"tid_two", u"One\\nTwo"}});
  Te::Load({u"EN", u"General", u"English", {u"tid_two", u"One\\nTwo"}});
  AsciiMultiColorTextBox b = Box(u"tid_two", 10);
  // Set after the text, and the next count already uses the translation, whose backslash-n pair
  // then splits it in two.
  b.autoLocalized = true;
  EXPECT_EQ(b.lineCount(), 2);
  EXPECT_EQ(b.Lines(), (std::vector<std::u16string>{u"One", u"Two"}));
  Te::Clear();
  Te::Load({u"RU", u"General", u"Russian", {u"tid_two", u"\u041E\u0434\u0438\u043D"}});
  // The language changed without a new SetText, yet the count follows the new table.
  EXPECT_EQ(b.lineCount(), 1);
  b.Draw(*r_, 0, 0);
  EXPECT_EQ(Cell(0, 0).unicodeValue, u'\u041E');
}

TEST_F(TextBoxTest, ThaiMarksStayWithTheirBase) {
  Te::id = u"TH";
  const engine::Color red = Utils::ConvertColor(u"#red");
  // ส ว+ั ส ด+ี: the red range covers four characters, the mark among them.
  AsciiMultiColorTextBox b = Box(u"[color=#red]\u0E2A\u0E27\u0E31\u0E2A[/color]\u0E14\u0E35", 10);
  b.alignment = Alignment::Right;
  b.Draw(*r_, 0, 0);
  ASSERT_EQ(b.Lines().size(), 1u);
  EXPECT_EQ(b.Lines()[0], u"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35");
  // Six characters make four cells, and the mask has one entry per cell. The red range's four
  // characters are cells 0 to 2, so entry 3 is already white.
  ASSERT_EQ(b.ColorMask().size(), 4u);
  EXPECT_TRUE(Same(b.ColorMask()[2], red));
  EXPECT_TRUE(Same(b.ColorMask()[3], ColorConstants::white));
  // Four cells, so right alignment starts at 10 - 4.
  EXPECT_EQ(Cell(6, 0).unicodeValue, u'\u0E2A');
  // A base and its mark share one cell, which holds both characters.
  EXPECT_EQ(Cell(7, 0).unicodeText, u"\u0E27\u0E31");
  EXPECT_EQ(Cell(9, 0).unicodeText, u"\u0E14\u0E35");
  EXPECT_TRUE(Same(Cell(8, 0).GetForeground(), red));
  EXPECT_TRUE(Same(Cell(9, 0).GetForeground(), ColorConstants::white));
  // Counted in cells: 6 + 4 - 1 = 9.
  EXPECT_EQ(b.lastSymbolDrawX(), 9);
}

TEST_F(TextBoxTest, SetLinesJoinsThem) {
  AsciiMultiColorTextBox b = Box(u"", 10);
  b.SetLines({u"first", u"second"});
  EXPECT_EQ(b.Text(), u"first\nsecond");
  EXPECT_EQ(b.lineCount(), 2);
  b.Draw(*r_, 0, 0);
  EXPECT_EQ(Row(1).substr(0, 6), "second");
}

}  // namespace
}  // namespace glyphrun
