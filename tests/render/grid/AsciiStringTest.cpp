// Text line: alignment, the transparent symbol, backgrounds, Unicode cells, colour masks,
// the legend glyph, rainbows, re-translation and Thai clusters.
#include "foundation/LocalizationFile.h"
#include "render/grid/AsciiString.h"
#include "foundation/ColorConstants.h"
#include "render/grid/TextGridFixture.h"

namespace glyphrun {
namespace {

using Alignment = AsciiString::Alignment;

bool Same(const engine::Color& a, const engine::Color& b) {
  return ColorConstants::Equal(a, b);
}

class AsciiStringTest : public TextGridTest {};

TEST_F(AsciiStringTest, AlignmentPlacesTheLine) {
  struct Case {
    Alignment alignment;
    std::u16string text;
    int first;
    int last;
  };
  const Case cases[] = {
      {Alignment::Left, u"ABCDE", 10, 14}, {Alignment::Center, u"ABCDE", 8, 12},
      {Alignment::Right, u"ABCDE", 6, 10}, {Alignment::Center, u"ABCD", 8, 11},
      {Alignment::Right, u"A", 10, 10},    {Alignment::Center, u"A", 10, 10},
  };
  for (const Case& c : cases) {
    r_->Clear();
    AsciiString s;
    s.alignment = c.alignment;
    s.PositionX = 7;
    s.SetValue(c.text);
    s.Draw(*r_, 3, 2);  // the offset adds to the position: x = 10, y = 2
    std::string expected(static_cast<size_t>(r_->width), '.');
    for (int x = c.first; x <= c.last; ++x)
      expected[static_cast<size_t>(x)] = static_cast<char>(c.text[static_cast<size_t>(x - c.first)]);
    EXPECT_EQ(Row(2), expected) << static_cast<int>(c.alignment) << " " << c.text.size();
  }
}

TEST_F(AsciiStringTest, TransparentSymbolLeavesTheCellBelow) {
  struct Case {
    char16_t transparent;
    std::u16string text;
    std::string row;  // columns 0 to 2 after drawing over "ZZZ"
  };
  const Case cases[] = {
      {u'#', u"A#B", "AZB"},
      {u' ', u"A B", "AZB"},
      // A character without a glyph has the blank glyph yet is always drawn.
      {u' ', u"A\u0416B", "AUB"},
      {u'#', u"A B", "A.B"},
  };
  for (const Case& c : cases) {
    for (int x = 0; x < 3; ++x) r_->SetCell(x, 0, 'Z');
    AsciiString s;
    s.transparentSymbol = c.transparent;
    s.SetValue(c.text);
    s.Draw(*r_, 0, 0);
    EXPECT_EQ(Row(0).substr(0, 3), c.row);
  }
}

TEST_F(AsciiStringTest, WhiteBackgroundKeepsTheCellsBackground) {
  const engine::Color under = ColorConstants::darkBlue;
  for (const engine::Color& bg : {ColorConstants::white, ColorConstants::red}) {
    r_->SetCell(0, 0, 'Z', ColorConstants::white, under);
    r_->SetCell(1, 0, 'Z', ColorConstants::white, under);
    AsciiString s;
    s.backgroundColor = bg;
    s.SetValue(u"A\u0416");
    s.Draw(*r_, 0, 0);
    const engine::Color expected = Same(bg, ColorConstants::white) ? under : bg;
    EXPECT_TRUE(Same(Cell(0, 0).GetBackground(), expected));
    EXPECT_TRUE(Same(Cell(1, 0).GetBackground(), expected));
  }
}

TEST_F(AsciiStringTest, CharacterWithoutGlyphGoesToTheOverlay) {
  AsciiString s;
  s.SetValue(u"A\u0416\u2605");
  EXPECT_EQ(s.Symbols(), (std::vector<int>{'A', 32, 32}));
  EXPECT_EQ(s.UnicodeCharacters(), (std::u16string{u'\0', u'\u0416', u'\u2605'}));
  s.Draw(*r_, 0, 0);
  EXPECT_EQ(Cell(0, 0).unicodeValue, 0);
  EXPECT_EQ(Cell(1, 0).GetValue(), 32);
  EXPECT_EQ(Cell(1, 0).unicodeValue, u'\u0416');
  EXPECT_EQ(Cell(2, 0).unicodeValue, u'\u2605');
  // The empty star and the note have glyphs of their own.
  s.SetValue(u"\u2606\u266A");
  EXPECT_EQ(s.Symbols(), (std::vector<int>{0, 13}));
}

TEST_F(AsciiStringTest, ColourMaskAppliesOnlyToTheOwnColour) {
  auto mask = std::make_shared<AsciiString::ColorList>(
      AsciiString::ColorList{ColorConstants::red, ColorConstants::green, ColorConstants::blue,
                             ColorConstants::yellow, ColorConstants::cyan});
  AsciiString s;
  s.color = ColorConstants::grey;
  s.SetValue(u"ABC");
  s.SetColorMask(mask, 3);
  s.Draw(*r_, 0, 0);
  EXPECT_TRUE(Same(Cell(0, 0).GetForeground(), ColorConstants::yellow));
  EXPECT_TRUE(Same(Cell(1, 0).GetForeground(), ColorConstants::cyan));
  EXPECT_TRUE(Same(Cell(2, 0).GetForeground(), ColorConstants::grey));  // beyond the mask
  s.Draw(*r_, 0, 1, ColorConstants::magenta);
  for (int x = 0; x < 3; ++x) EXPECT_TRUE(Same(Cell(x, 1).GetForeground(), ColorConstants::magenta));
  // The mask is shared: the owner's later change shows.
  (*mask)[3] = ColorConstants::orange;
  s.Draw(*r_, 0, 2);
  EXPECT_TRUE(Same(Cell(0, 2).GetForeground(), ColorConstants::orange));
  s.ClearColorMask();
  s.Draw(*r_, 0, 3);
  EXPECT_TRUE(Same(Cell(0, 3).GetForeground(), ColorConstants::grey));
}

TEST_F(AsciiStringTest, LegendGlyphTakesTheLegendColourUnlessRainbow) {
  AsciiString s;
  s.color = ColorConstants::grey;
  s.SetValue(std::vector<int>{21, 'A'});
  EXPECT_EQ(s.Value(), (std::u16string{u'\x15', u'A'}));
  s.Draw(*r_, 0, 0);
  EXPECT_TRUE(Same(Cell(0, 0).GetForeground(), ColorConstants::legendQuest));
  s.Draw(*r_, 0, 1, ColorConstants::red);
  EXPECT_TRUE(Same(Cell(0, 1).GetForeground(), ColorConstants::legendQuest));
  EXPECT_TRUE(Same(Cell(1, 1).GetForeground(), ColorConstants::red));
  s.isRainbow = true;
  s.Draw(*r_, 0, 2);
  EXPECT_FALSE(Same(Cell(0, 2).GetForeground(), ColorConstants::legendQuest));
}

TEST_F(AsciiStringTest, RainbowColours) {
  struct Case {
    float seconds;
    int index;
    int width;
    engine::Color expected;
  };
  // Hue T x -0.4 + index / (2 D), half-way to white.
  const Case cases[] = {
      {0, 0, 1, {1, 0.5f, 0.5f, 1}},    // hue 0: red
      {0, 1, 3, {1, 0.875f, 0.5f, 1}},  // D = 4: hue 0.125
      {0, 1, 1, {0.75f, 1, 0.5f, 1}},   // D = 2: hue 0.25, between yellow and green
      {1, 0, 5, {0.5f, 0.7f, 1, 1}},    // hue -0.4 wraps to 0.6
  };
  for (const Case& c : cases) {
    clock_->SetRealtime(c.seconds);
    const engine::Color got = AsciiString::GetRainbowColor(c.index, c.width);
    EXPECT_NEAR(got.r, c.expected.r, 1e-4) << c.seconds << " " << c.index;
    EXPECT_NEAR(got.g, c.expected.g, 1e-4) << c.seconds << " " << c.index;
    EXPECT_NEAR(got.b, c.expected.b, 1e-4) << c.seconds << " " << c.index;
    EXPECT_EQ(got.a, 1.0f);
  }
  // A rainbow line scales the colours by the brightness of its colour.
  clock_->SetRealtime(0);
  AsciiString s;
  s.isRainbow = true;
  s.color = engine::Color(0.5f, 0.5f, 0.5f, 1);
  s.SetValue(u"A");
  s.Draw(*r_, 0, 0);
  EXPECT_NEAR(Cell(0, 0).GetForeground().g, 0.25f, 1e-4);
}

TEST_F(AsciiStringTest, AutoLocalizedLineFollowsTheLanguage) {
  Te::InitEnglish({u"EN", u"General", u"English", {u"tid_hi", u"Hi"}});
  // No language is active yet (its sheets may never come): the first draw shows English.
  AsciiString early;
  early.autoLocalized = true;
  early.initialString = u"tid_hi";
  early.Draw(*r_, 0, 2);
  EXPECT_EQ(early.Value(), u"Hi");
  Te::Load({u"EN", u"General", u"English", {u"tid_hi", u"Hi"}});
  AsciiString s;
  s.autoLocalized = true;
  s.initialString = u"tid_hi";
  s.Draw(*r_, 0, 0);
  EXPECT_EQ(s.Value(), u"Hi");
  Te::Clear();
  Te::Load({u"RU", u"General", u"Russian", {u"tid_hi", u"\u041F\u0440\u0438\u0432\u0435\u0442"}});
  s.Draw(*r_, 0, 0);
  EXPECT_EQ(s.Value(), u"\u041F\u0440\u0438\u0432\u0435\u0442");
  EXPECT_EQ(Cell(0, 0).unicodeValue, u'\u041F');
  // A line made and set up once the language is in (a screen opened late) shows its text.
  AsciiString late;
  late.autoLocalized = true;
  late.initialString = u"tid_hi";
  late.Init();
  late.Draw(*r_, 0, 3);
  EXPECT_EQ(late.Value(), u"\u041F\u0440\u0438\u0432\u0435\u0442");
  // A plain line keeps what it was given.
  AsciiString plain;
  plain.initialString = u"tid_hi";
  plain.Draw(*r_, 0, 1);
  EXPECT_EQ(plain.Value(), u"tid_hi");
}

TEST_F(AsciiStringTest, SettingNothing) {
  AsciiString s;
  s.SetValue(u"");
  EXPECT_EQ(s.Length(), 0);
  s.SetValue(u"AB");
  s.SetValue(u"");
  EXPECT_EQ(s.Value(), u"");
  EXPECT_EQ(s.Length(), 0);
  // A cleared line is set: its first draw does not fall back to the initial text.
  s.initialString = u"X";
  s.SetValue(u"AB");
  s.Clear();
  s.Draw(*r_, 0, 0);
  EXPECT_EQ(s.Value(), u"");
  EXPECT_EQ(Row(0)[0], '.');
}

TEST_F(AsciiStringTest, ThaiClustersKeepTheirMarks) {
  Te::id = u"TH";
  AsciiString s;
  s.SetValue(u"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35\u0E48");  // ส ว+ั ส ด+ี+่
  EXPECT_EQ(s.Value(), u"\u0E2A\u0E27\u0E2A\u0E14");
  EXPECT_EQ(s.Length(), 4);
  s.Draw(*r_, 0, 0);
  EXPECT_TRUE(Cell(0, 0).unicodeText.empty());
  EXPECT_EQ(Cell(0, 0).unicodeValue, u'\u0E2A');
  EXPECT_EQ(Cell(1, 0).unicodeText, u"\u0E27\u0E31");
  EXPECT_EQ(Cell(3, 0).unicodeText, u"\u0E14\u0E35\u0E48");
  // Without Thai active each mark is a character of its own.
  Te::id = u"EN";
  AsciiString other;
  other.SetValue(u"\u0E27\u0E31");
  EXPECT_EQ(other.Length(), 2);
  EXPECT_TRUE(other.ThaiClusters().empty());
}

}  // namespace
}  // namespace glyphrun
