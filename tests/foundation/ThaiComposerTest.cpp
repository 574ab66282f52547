// Thai composition: which characters take cells, which marks ride on them, and when Thai
// composition is switched on.
#include "foundation/ThaiComposer.h"

#include <gtest/gtest.h>

#include "foundation/Te.h"

namespace glyphrun {
namespace {

// Thai letters used below: ก (U+0E01) and ข (U+0E02) are consonants; ิ (U+0E34) a vowel above,
// ่ (U+0E48) and ้ (U+0E49) tone marks; ั (U+0E31) the one mark below U+0E34; ะ (U+0E30) a vowel
// that takes its own cell; ๐ (U+0E50) a Thai digit.
TEST(ThaiComposerTest, ComposeTable) {
  struct Case {
    const char* name;
    std::u16string input;
    std::u16string text;
    std::vector<std::u16string> marks;
  };
  const Case cases[] = {
      {"no thai", u"Hello, world", u"Hello, world", {}},
      {"empty", u"", u"", {}},
      {"thai without marks", u"\u0E01\u0E30\u0E02", u"\u0E01\u0E30\u0E02", {}},
      {"consonant with vowel and tone", u"\u0E01\u0E34\u0E48", u"\u0E01", {u"\u0E34\u0E48"}},
      {"mark list aligned by index", u"a\u0E01\u0E02\u0E49b", u"a\u0E01\u0E02b", {u"", u"", u"\u0E49", u""}},
      {"mark at start dropped", u"\u0E48\u0E01", u"\u0E01", {}},
      {"mark after latin dropped", u"x\u0E31y", u"xy", {}},
      {"lowest and highest marks", u"\u0E01\u0E31\u0E02\u0E4E", u"\u0E01\u0E02", {u"\u0E31", u"\u0E4E"}},
      {"not a mark", u"\u0E01\u0E50\u0E30", u"\u0E01\u0E50\u0E30", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = ThaiComposer::Compose(c.input);
    EXPECT_EQ(result.text, c.text);
    EXPECT_EQ(result.marks, c.marks);
    if (!result.marks.empty()) {
      EXPECT_EQ(result.marks.size(), result.text.size());
    }
  }
}

TEST(ThaiComposerTest, WidthAndClassification) {
  EXPECT_EQ(ThaiComposer::GetVisibleWidth(u"\u0E01\u0E34\u0E48"), 1);
  EXPECT_EQ(ThaiComposer::GetVisibleWidth(u""), 0);
  EXPECT_EQ(ThaiComposer::GetVisibleWidth(u"ab\u0E01\u0E49"), 3);
  EXPECT_TRUE(ThaiComposer::IsCombiningMark(u'\u0E3A'));
  EXPECT_TRUE(ThaiComposer::IsCombiningMark(u'\u0E47'));
  EXPECT_FALSE(ThaiComposer::IsCombiningMark(u'\u0E32'));
  EXPECT_FALSE(ThaiComposer::IsCombiningMark(u'\u0E33'));
  EXPECT_FALSE(ThaiComposer::IsCombiningMark(u'\u0E4F'));
  EXPECT_TRUE(ThaiComposer::ContainsThai(u"abc\u0E7F"));
  EXPECT_FALSE(ThaiComposer::ContainsThai(u"abc\u0E80"));
}

TEST(ThaiComposerTest, ActiveWhileThaiIsTheLanguage) {
  Te::ResetAll();
  EXPECT_FALSE(ThaiComposer::IsThaiActive());
  Te::Load({u"TH", u"General", u"\u0E41\u0E1A\u0E1A\u0E44\u0E17\u0E22", {}});
  EXPECT_TRUE(ThaiComposer::IsThaiActive());
  Te::Load({u"EN", u"General", u"English", {}});
  EXPECT_FALSE(ThaiComposer::IsThaiActive());
  Te::ResetAll();
}

TEST(ThaiComposerTest, GlyphMapLines) {
  ThaiComposer::Reset();
  ThaiComposer::ReadGlyphMap(
      u"# comment\r\n\u0E01\u0E34=E001\n  \u0E02 = e0ff  \n=1234\nnoequals\n\u0E01\u0E34=F000\nbad=xyz\n\n");
  const auto& map = ThaiComposer::GlyphMap();
  EXPECT_EQ(map.size(), 2u);
  EXPECT_EQ(map.at(u"\u0E01\u0E34"), 0xE001);  // the first entry of a sequence wins
  EXPECT_EQ(map.at(u"\u0E02 "), 0xE0FF);        // the sequence is not trimmed at the "="
  ThaiComposer::Reset();
}

}  // namespace
}  // namespace glyphrun
