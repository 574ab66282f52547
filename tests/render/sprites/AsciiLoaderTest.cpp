// The sprite text format: header and version choice, both body readers, page splitting and
// meta records, the writer and its round trip, and the limits on what a text may build.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "SpriteTestSupport.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "foundation/core/LogBudget.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiData.h"
#include "render/sprites/AsciiFileMerge.h"
#include "render/sprites/AsciiLoader.h"

namespace glyphrun {
namespace {

using engine::U16;
using spritetest::LogCapture;
using spritetest::PageRows;
using Rows = std::vector<std::string>;

// Load gets no string replacements here, so a test that needs them calls it directly. start is the
// index of the first page to keep, and a count of -1 keeps every page from there to the end.
std::unique_ptr<AsciiData> Read(const std::string& utf8, int start = 0, int count = -1) {
  return AsciiLoader::Load(U16(utf8), std::nullopt, start, count);
}

// Each entry's rows, in list order.
std::vector<Rows> AllRows(const AsciiData& d) {
  // A page repeated by its meta record is one object in several entries, so its rows come out once
  // for each entry.
  std::vector<Rows> out;
  for (const auto& p : d.Pages()) out.push_back(PageRows(*p));
  return out;
}

// One text with the version and the page rows it must give. loadingVersion is what the loader
// records, not the number in the header: {v:1} records 0 and {v:3} records 2.
struct VersionCase {
  const char* name;
  std::string text;
  int loadingVersion;
  std::vector<Rows> pages;
};

// The rows show which reader ran: the version 1 reader strips the % and # that frame a row, while
// the version 2 reader keeps them as cells. A header without v selects version 1, but a text with
// no header at all selects version 2.
TEST(AsciiLoaderTest, HeaderChoosesTheBodyReader) {
  const std::vector<VersionCase> cases = {
      {"no header reads version 2, row frames and all", "%ab#\n%cd#", 2, {{"%ab#", "%cd#"}}},
      {"header v 1", "{v:1}\n%\n%ab#\n%cd#\n%%", 0, {{"ab", "cd"}}},
      {"header without v", "{name:x}\n%\n%ab#\n%%", 0, {{"ab"}}},
      {"header v 2", "{v:2}\nab\ncd", 2, {{"ab", "cd"}}},
      {"header v 3", "{v:3}\nab", 2, {{"ab"}}},
      {"header without a line feed stays in the body", "{v:2}ab", 2, {{"{v:2}ab"}}},
  };
  for (const VersionCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto d = Read(c.text);
    // A null result has to end the test here, because the checks below dereference it.
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->loadingVersion, c.loadingVersion);
    EXPECT_EQ(AllRows(*d), c.pages);
  }
}

// Broken framing returns null, while a correctly framed body with nothing in it returns data
// without pages. A caller therefore has to handle both results.
TEST(AsciiLoaderTest, VersionOneFramingErrorsGiveNoData) {
  struct Case {
    std::string text;
    const char* error;
    bool data;
  };
  const std::vector<Case> cases = {
      {"{v:1}\nab", "Bad Format. Expected % to open body.", false},
      {"{v:1}\n%ab#", "Bad Format. Expected %% to close body.", false},
      {"{v:1}\n%%", "Bad Format. Opening and closing body tags % and %% don't follow the correct syntax.",
       false},
      {"{v:1}\n%\n%%", "Invalid content. Content cannot be empty.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The capture is made anew for each case and before the read, so the exact list below holds
    // the errors of this case alone.
    LogCapture log;
    const auto d = Read(c.text);
    EXPECT_EQ(d != nullptr, c.data);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{c.error});
    // The line naming the asset goes with the null results; the empty body logs its own error
    // without it.
    EXPECT_EQ(log.Has("Asset: \n"), !c.data);
    if (d) {
      EXPECT_TRUE(d->Pages().empty());
    }
  }
}

// The last # closes a row, so the inner one in "%a#c#" is an empty cell and the row has three
// cells. "%x#" has one cell on a page three wide, and the whole row becomes glyph 0, its x
// included.
TEST(AsciiLoaderTest, VersionOneRows) {
  // A short row is all glyph 0; "#" is empty; an unknown character above 127 is empty too.
  const auto d = Read("{v:1}\n%\n%a#c#\n%x#\n%\xd0\x96z #\n%%");
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->Pages().size(), 1u);
  EXPECT_EQ(PageRows(*d->Pages()[0]), (Rows{"a#c", "{0}{0}{0}", "#z "}));
}

// A page is as wide as its longest row, and shorter rows are filled with empty cells: "x" below
// "ab#d" becomes "x###". Line endings matter at the end of a text, since plain trailing line feeds
// vanish but a trailing blank CRLF line stays as a row.
TEST(AsciiLoaderTest, VersionTwoRowsAndPages) {
  const std::vector<VersionCase> cases = {
      {"a, b, #, d and padding", "ab#d\nx", 2, {{"ab#d", "x###"}}},
      {"a space covers, # does not", " a \n#", 2, {{" a ", "###"}}},
      {"separator with only %% skips its empty first line", "ab\n%%\ncd\nef", 2, {{"ab"}, {"cd", "ef"}}},
      {"blank lines before a separator belong to it", "ab\n\n  \n%%\ncd", 2, {{"ab"}, {"cd"}}},
      {"trailing line feeds add no rows", "ab\ncd\n\n\n", 2, {{"ab", "cd"}}},
      {"CRLF text ending in a blank line has one more row", "ab\r\ncd\r\n\r\n", 2, {{"ab", "cd", "##"}}},
      {"the rest of a separator line is never a row", "ab\n%% junk\ncd", 2, {{"ab"}, {"cd"}}},
      {"%% inside a line is no separator", "a%%b", 2, {{"a%%b"}}},
      {"a first line with { before } is a meta line", "{v:2}\nq{x:1}\nab", 2, {{"ab"}}},
  };
  for (const VersionCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto d = Read(c.text);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(AllRows(*d), c.pages);
  }
}

TEST(AsciiLoaderTest, UnicodeCharactersKeepTheirCode) {
  // A character the glyph map lacks is stored as its own code: 256 and above draw as text.
  const auto d = Read("\xd0\x96\xe2\x98\x85");  // Zhe, black star
  ASSERT_EQ(d->Pages().size(), 1u);
  // At takes the column first and then the row, so these are the two neighbouring cells of row 0.
  EXPECT_EQ(d->Pages()[0]->Data().At(0, 0), 0x0416);
  EXPECT_EQ(d->Pages()[0]->Data().At(1, 0), 0x2605);
}

// The entries add up as 1 for "ab", 3 for "cd", 0 for "ef" and 1 for "gh", which gives 5. The
// three "cd" entries share one page, so a change made through one of them shows in all three.
TEST(AsciiLoaderTest, MetaRecordRepeatsAndShiftsOnePageObject) {
  const auto d = Read("ab\n%% {repeat:3,x:2,y:-1,layerColor:#FF0000}\ncd\n%% {repeat:0}\nef\n%%\ngh");
  ASSERT_EQ(d->Pages().size(), 5u);
  const auto& p = d->Pages();
  // These compare the pointers, not the contents: equal rows in separate objects would fail here.
  EXPECT_EQ(p[1], p[2]);
  EXPECT_EQ(p[2], p[3]);
  EXPECT_NE(p[0], p[1]);
  EXPECT_EQ(p[1]->offsetX, 2);
  EXPECT_EQ(p[1]->offsetY, -1);
  EXPECT_EQ(p[0]->offsetX, 0);
  EXPECT_EQ(PageRows(*p[1]), Rows{"cd"});
  EXPECT_EQ(PageRows(*p[4]), Rows{"gh"});  // repeat 0 dropped "ef"
  // A colour of six hex digits has no alpha part and reads as opaque.
  EXPECT_FLOAT_EQ(p[1]->layerColor.r, 1);
  EXPECT_FLOAT_EQ(p[1]->layerColor.a, 1);
}

// Only the separator line supplies meta keys. The "{x:5}" below it is an ordinary row of five
// cells, which is why "b" is padded to five.
TEST(AsciiLoaderTest, MetaKeysAreNotTakenFromTheRows) {
  const auto d = Read("a\n%% {y:1}\n{x:5}\nb");
  ASSERT_EQ(d->Pages().size(), 2u);
  EXPECT_EQ(d->Pages()[1]->offsetX, 0);
  EXPECT_EQ(PageRows(*d->Pages()[1]), (Rows{"{x:5}", "b####"}));
}

// A bad value costs only its own key: the repeat falls back to one page, the offset to 0 and the
// layer colour to unset, while the colour chunk is still painted. Start 1 skips the page "a",
// leaving the one page behind the meta line.
TEST(AsciiLoaderTest, MalformedMetaValuesGiveDefaults) {
  const auto d = Read("a\n%% {repeat:lots,x:1.5.2,layerColor:nocolour,colors:[{fg:#00FF00,x:zz}]}\nbc", 1);
  ASSERT_EQ(d->Pages().size(), 1u);
  const AsciiData::Page& p = *d->Pages()[0];
  EXPECT_EQ(p.offsetX, 0);
  EXPECT_TRUE(AsciiData::IsUnset(p.layerColor));
  ASSERT_TRUE(p.fgColors.has_value());  // an x that is no number is an open end
  // Column 1 is the last column of "bc", so green here shows that the chunk with the unreadable x
  // spans the full width.
  EXPECT_FLOAT_EQ(p.fgColors->At(1, 0).g, 1);
}

// Chunk bounds are inclusive, and a missing axis means its full extent, so x:1 alone paints column
// 1 in both rows. The range from -5 to 99 is cut to columns 0 to 2 of row 1. The chunk {x:0} names
// no colour and paints nothing.
TEST(AsciiLoaderTest, ColorChunksPaintClampedRectangles) {
  const auto d = Read(
      "a\n%% "
      "{colors:[{fg:#FF0000,x:1},{bg:#0000FF,x0:-5,x1:99,y:1},{fg:#00FF00,x0:2,x1:1},{x:0}]}\nabc\ndef",
      1);
  const AsciiData::Page& p = *d->Pages()[0];
  ASSERT_TRUE(p.fgColors && p.bgColors);
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 2; ++y) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      EXPECT_EQ(p.fgColors->At(x, y).r, x == 1 ? 1.0f : 0.0f);
      EXPECT_EQ(p.fgColors->At(x, y).g, 0.0f);  // the reversed chunk is passed over
      EXPECT_EQ(p.bgColors->At(x, y).b, y == 1 ? 1.0f : 0.0f);
    }
  }
}

// A start beyond the end falls back to the last page, so 5 gives "p2" and not an empty list. A
// count that reaches past the end stops there: start 2 with count 5 also gives just "p2".
TEST(AsciiLoaderTest, PageStartAndCount) {
  const std::string three = "p0\n%%\np1\n%%\np2";
  struct Case {
    int start, count;
    std::vector<Rows> pages;
  };
  const std::vector<Case> cases = {
      {0, -1, {{"p0"}, {"p1"}, {"p2"}}},
      {1, -1, {{"p1"}, {"p2"}}},
      {5, -1, {{"p2"}}},
      {0, 1, {{"p0"}}},
      {1, 1, {{"p1"}}},
      {2, 5, {{"p2"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.count));
    EXPECT_EQ(AllRows(*Read(three, c.start, c.count)), c.pages);
  }
}

// The replacements work on the page texts before they become cells: "ob" turns into "fb" on the
// first page, and both letters of "oo" change on the second.
TEST(AsciiLoaderTest, StringReplacementsApplyToEachPageText) {
  AsciiLoader::Replacements r =
      std::vector<AsciiData::StringReplacement>{{u"o", u"f"}, {u"", u"x"}, {u"b", u""}};
  const auto d = AsciiLoader::Load(u"ob\n%%\noo", r, 0, -1);
  EXPECT_EQ(AllRows(*d), (std::vector<Rows>{{"fb"}, {"ff"}}));
}

// ---- Writing.

TEST(AsciiLoaderTest, WriterCases) {
  struct Case {
    const char* name;
    std::string in;
    std::string out;
  };
  const std::vector<Case> cases = {
      {"white layer colour writes rows only", "a\n%% {layerColor:#FFFFFF}\nab", "ab"},
      {"alpha is not written", "a\n%% {layerColor:#FF000080}\nab", "%% {layerColor:#FF0000}\nab"},
      {"a trailing space gets a closing #", "a \nb", "a #\nb"},
      {"trailing empty cells are dropped, an empty row is #", "ab##\n##", "ab\n#"},
      {"repeat groups", "a\n%% {repeat:2,x:1}\nb\n%%\nc", "%% {repeat:2,x:1}\nb\n%%\nc"},
      {"chunks", "a\n%% {colors:[{fg:#FF0000,x0:0,x1:1,y:0},{bg:#00FF00,x:1,y:1}]}\nab\ncd",
       "%% {colors:[{fg:#FF0000,x0:0,x1:1,y:0},{bg:#00FF00,x:1,y:1}]}\nab\ncd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto d = Read(c.in, 1);
    EXPECT_EQ(engine::U8(AsciiLoader::Save(d.get())), c.out);
  }
}

// The 80 at the end of the colour is 128 of 255. Saving writes six digits, so one save and load
// turns the half transparent colour opaque while its red stays 1.
TEST(AsciiLoaderTest, WrittenColoursReadBackOpaque) {
  const auto d = Read("a\n%% {layerColor:#FF000080}\nab", 1);
  EXPECT_FLOAT_EQ(d->Pages()[0]->layerColor.a, 128.0f / 255.0f);
  const auto back = AsciiLoader::Load(AsciiLoader::Save(d.get()), std::nullopt, 0, -1);
  EXPECT_FLOAT_EQ(back->Pages()[0]->layerColor.a, 1);
  EXPECT_FLOAT_EQ(back->Pages()[0]->layerColor.r, 1);
}

// The writer closes the row as "ab #" to protect the space at its end, and the version 2 reader
// counts that # as a cell. The width grows from 3 to 4, but the added cell is empty and covers
// nothing.
TEST(AsciiLoaderTest, RowEndingInASpaceReadsBackOneColumnWider) {
  const auto d = Read("ab ");
  const auto back = AsciiLoader::Load(AsciiLoader::Save(d.get()), std::nullopt, 0, -1);
  EXPECT_EQ(PageRows(*back->Pages()[0]), Rows{"ab #"});
}

TEST(AsciiLoaderTest, EmptyColourGridsWriteNoMetaLineAndKeepTheFirstRow) {
  const auto d = Read("ab\ncd");
  AsciiData::Page& p = *d->Pages()[0];
  // The grid has the page's size but holds only unset colours. Its mere presence must not make the
  // writer emit a meta line, so the writer has to look at the cells.
  p.fgColors.emplace(2, 2, engine::Color(0, 0, 0, 0));
  EXPECT_EQ(engine::U8(AsciiLoader::Save(d.get())), "ab\ncd");
}

// At the start of a text, "{ab}" would be taken for a header and "q{x:1}" for a meta line, and the
// row would be lost. The test sets the rows as a second page and loads from there, so that they
// are the first rows the writer meets.
TEST(AsciiLoaderTest, FirstRowsThatWouldReadAsHeaderOrMetaGoBehindASeparator) {
  for (const std::string rows : {"{ab}\ncd", "{a\nb}", "q{x:1}\nab"}) {
    SCOPED_TRACE(rows);
    const auto d = Read("x\n%%\n" + rows, 1);
    const std::u16string text = AsciiLoader::Save(d.get());
    const auto back = AsciiLoader::Load(text, std::nullopt, 0, -1);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(AllRows(*back), AllRows(*d));
  }
}

// Saving null data or data without pages is a warning and not an error, and neither call throws.
TEST(AsciiLoaderTest, SavingNothing) {
  LogCapture log;
  EXPECT_EQ(AsciiLoader::Save(nullptr), u"");
  AsciiData empty;
  EXPECT_EQ(AsciiLoader::Save(&empty), u"");
  EXPECT_EQ(log.Warnings(),
            (std::vector<std::string>{"Cannot save: AsciiData is null", "There are no pages to serialize."}));
}

// Equal within what the format keeps: cells (empty beyond the narrower page), offsets,
// per-cell colours without alpha, layer colours (white as unset) and repeat groups.
void ExpectSameData(const AsciiData& a, const AsciiData& b) {
  // A failed assertion leaves this helper but not the test that called it, so a caller that loops
  // has to look for failures itself.
  ASSERT_EQ(a.Pages().size(), b.Pages().size());
  for (size_t i = 0; i < a.Pages().size(); ++i) {
    SCOPED_TRACE("entry " + std::to_string(i));
    if (i > 0) {
      // Repeat groups are compared by shape: an entry must share its page object with the entry
      // before it on both sides or on neither.
      EXPECT_EQ(a.Pages()[i] == a.Pages()[i - 1], b.Pages()[i] == b.Pages()[i - 1]);
    }
    const AsciiData::Page& p = *a.Pages()[i];
    const AsciiData::Page& q = *b.Pages()[i];
    EXPECT_EQ(p.offsetX, q.offsetX);
    EXPECT_EQ(p.offsetY, q.offsetY);
    EXPECT_EQ(p.height, q.height);
    // The writer leaves out a white layer colour, so it reads back as unset. Both sides map white
    // to the default colour before they are compared.
    const auto layer = [](const engine::Color& c) { return AsciiData::IsWhite(c) ? engine::Color() : c; };
    EXPECT_TRUE(ColorConstants::Equal(layer(p.layerColor), layer(q.layerColor)));
    const int w = std::max(p.width, q.width);
    for (int x = 0; x < w; ++x) {
      for (int y = 0; y < p.height; ++y) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        // Columns beyond a page's own width count as -1, the empty cell, because saving may drop
        // trailing empty columns or add one after a space.
        const int gp = x < p.width ? p.Data().At(x, y) : -1;
        const int gq = x < q.width ? q.Data().At(x, y) : -1;
        EXPECT_EQ(gp, gq);
        // Colours under an empty cell are not compared.
        if (gp == -1) continue;
        for (auto grid : {&AsciiData::Page::fgColors, &AsciiData::Page::bgColors}) {
          engine::Color cp = (p.*grid) ? (p.*grid)->At(x, y) : engine::Color();
          engine::Color cq = (q.*grid) ? (q.*grid)->At(x, y) : engine::Color();
          // Written colours lose their alpha and read back opaque, so a set colour is made opaque
          // first. An unset one stays as it is, since alpha 1 would turn it into a real colour.
          if (!AsciiData::IsUnset(cp)) cp.a = 1;
          EXPECT_TRUE(ColorConstants::Equal(cp, cq));
        }
      }
    }
  }
}

// The text yields 1 + 2 + 1 + 1 + 1 = 6 entries, the 2 coming from the repeat. It mixes rows
// ending in spaces, a row that looks like a header, offsets, layer colours and chunks, so that
// these have to survive together.
TEST(AsciiLoaderTest, SaveThenLoadGivesTheSameData) {
  const std::string file =
      "{v:2}\n"
      "  o  \n"
      " /|\\#\n"
      "\xe2\x98\x85 # \n"
      "%% {repeat:2,x:-3,layerColor:#00FF00}\n"
      "ab\n"
      "%% {y:2,colors:[{fg:#FF0000,x0:0,x1:2,y:0},{fg:#123456,x:1,y:1},{bg:#0000FF80}]}\n"
      "abc\n"
      "d f\n"
      "%%\n"
      "{ab}\n"
      "%% {layerColor:#FFFFFF}\n"
      "\xd0\x96\xd0\xb4##\n"
      "\r\n";
  const auto d = AsciiLoader::Load(U16(file), std::nullopt, 0, -1);
  ASSERT_EQ(d->Pages().size(), 6u);
  const std::u16string saved = AsciiLoader::Save(d.get());
  const auto back = AsciiLoader::Load(saved, std::nullopt, 0, -1);
  ASSERT_NE(back, nullptr);
  ExpectSameData(*d, *back);
  // Widths may change on the way, but the text may not: saving the reloaded data has to give the
  // same characters again.
  EXPECT_EQ(AsciiLoader::Save(back.get()), saved);
}

TEST(AsciiLoaderTest, SaveThenLoadHoldsForRandomVersionTwoFiles) {
  const std::vector<std::string> cells = {"a",       "b", " ", "#", "{", "}", "%", ":", "\t", "\xe2\x98\x85",
                                          "\xd0\x96"};
  const std::vector<std::string> separators = {
      "\n%%\n",
      "\n%% {repeat:2}\n",
      "\n\n%% {x:1,y:-2}\n",
      "\n%% {layerColor:#FFFFFF}\n",
      "\n%% {layerColor:#336699,colors:[{fg:#FF0000,x:1},{bg:#00FF0080,y0:1}]}\n",
      "\n%% {repeat:0}\n"};
  // The fixed seed makes each run build the same files, so a failing round can be repeated.
  engine::SubtractiveRandom rng(7);
  for (int round = 0; round < 1000; ++round) {
    const char* lineEnd = round % 2 ? "\n" : "\r\n";
    std::string file;
    // The upper bound of Next is exclusive: this gives 1 to 4 pages, each with 1 to 3 rows of 0 to
    // 5 cells. The bounds 6 and 11 below are the sizes of the two lists and must change with them.
    for (int page = rng.Next(1, 5); page > 0; --page) {
      // Later pages always need a separator. The first page gets one in about a third of the
      // rounds, which covers texts that open with a meta line.
      if (!file.empty() || rng.Next(3) == 0) file += separators[static_cast<size_t>(rng.Next(0, 6))];
      for (int row = rng.Next(1, 4); row > 0; --row) {
        for (int c = rng.Next(0, 6); c > 0; --c) file += cells[static_cast<size_t>(rng.Next(0, 11))];
        file += lineEnd;
      }
    }
    SCOPED_TRACE(file);
    const auto d = Read(file);
    if (!d) continue;  // a first row that reads as a version-1 header
    // A file may end up without pages, for example when its only page stands behind repeat:0, and
    // then there is nothing to save.
    if (d->Pages().empty()) continue;
    const auto back = AsciiLoader::Load(AsciiLoader::Save(d.get()), std::nullopt, 0, -1);
    ASSERT_NE(back, nullptr);
    ExpectSameData(*d, *back);
    // Stop at the first file that fails, so that its trace is not buried under those of later
    // rounds.
    if (HasFailure()) return;
  }
}

// The offset x:3 is lost, while the repeats stay. The two "d" groups have equal rows but are
// separate pages, so they are reported and written apart. Reading the result back gives 2 + 1 + 3
// = 6 entries.
TEST(AsciiLoaderTest, CompactWriterKeepsRowsAndRepeatsOnly) {
  const auto d = Read("a\n%% {repeat:2,x:3}\nbc\n%%\nd\n%% {repeat:3}\nd", 1);
  LogCapture log;
  EXPECT_EQ(engine::U8(d->SerializeOptimized()), "% {repeat:2}\nbc\n%%\nd\n%% {repeat:3}\nd");
  EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Duplicate page data (page 3). Cannot auto-merge:\nd"});
  // The first page's repeat line reads back as its meta line.
  EXPECT_EQ(AsciiLoader::Load(d->SerializeOptimized(), std::nullopt, 0, -1)->Pages().size(), 6u);
}

// Edited pages replace stored entries one for one from the start index. With start 2 of three
// pages, "XY" takes the last entry and "ZZ" is dropped; a negative start counts as 0.
TEST(AsciiLoaderTest, MergingEditedPagesIntoTheStoredFile) {
  AsciiData edited;
  // This data does not come from the loader, so the version is set by hand before the pages are
  // added.
  edited.loadingVersion = 2;
  edited.AddPage(u"XY", nullptr, false);
  edited.AddPage(u"ZZ", nullptr, false);
  struct Case {
    const char* stored;
    int start;
    const char* merged;
  };
  const std::vector<Case> cases = {
      {"p0\n%%\np1\n%%\np2", 1, "p0\n%%\nXY\n%%\nZZ"},
      {"p0\n%%\np1\n%%\np2", 2, "p0\n%%\np1\n%%\nXY"},  // no entry for the second page
      {"p0\n%%\np1", -4, "XY\n%%\nZZ"},
      {"{v:1}\nbroken", 0, "XY\n%%\nZZ"},  // unreadable: the edited pages alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(engine::U8(AsciiFileMerge::MergeEditedPages(U16(c.stored), edited, c.start)), c.merged);
  }
  EXPECT_THROW((void)AsciiFileMerge::MergeEditedPages(u"", edited, 0), std::invalid_argument);
  EXPECT_THROW((void)AsciiFileMerge::MergeEditedPages(u"a", AsciiData(), 0), std::invalid_argument);
}

// The steps build on each other: the red set on "b" is the colour that the first resize crops
// away. Setters and resizing use stored columns, even though flipX is on.
TEST(AsciiLoaderTest, EditingAPage) {
  const auto d = Read("ab\ncd");
  AsciiData::Page& p = *d->Pages()[0];
  p.flipX = true;
  (void)p.GetDataWithFlips();
  p.SetFgColorAt(1, 0, ColorConstants::red);
  p.SetBgColorAt(0, 1, engine::Color(0, 0, 0, 0));  // an unset colour makes no grid
  EXPECT_FALSE(p.bgColors.has_value());
  // The page has columns 0 and 1, so column 2 is the first one out of range.
  EXPECT_THROW(p.SetFgColorAt(2, 0, ColorConstants::red), engine::IndexOutOfRangeError);

  LogCapture log;
  // The arguments are the changes at left, right, top and bottom. The width stays 2 + 1 - 1 = 2
  // and the height becomes 3; "b" and "d" fall off the right edge.
  p.ResizePage(1, -1, 0, 1);  // one column more on the left, one fewer on the right, a row below
  EXPECT_EQ(PageRows(p), (Rows{"#a", "#c", "##"}));
  EXPECT_TRUE(ColorConstants::Equal(p.fgColors->At(1, 0), engine::Color(0, 0, 0, 0)));  // cropped away
  // This would leave 2 - 2 = 0 columns, so the call warns and keeps the page at 2x3.
  p.ResizePage(0, -2, 0, 0);
  EXPECT_EQ(p.width, 2);
  EXPECT_EQ(log.Warnings(), std::vector<std::string>{"[AsciiData.Page] ResizePage: Invalid dimensions 0x3"});
  EXPECT_TRUE(log.Has("[AsciiData.Page] Resized to 2x3 (expand: L1 R-1 T0 B1)"));
  EXPECT_EQ(PageRows(p).size(), 3u);
}

// ---- Limits.

TEST(AsciiLoaderTest, LimitsGiveOneErrorAndNoPages) {
  const std::string wide(300, 'x');
  std::string big;
  for (int i = 0; i < 300; ++i) big += wide + "\n";
  std::string crlf;
  // These rows have no columns, so width times height would be 0; the number of rows has to be
  // limited by itself.
  for (int i = 0; i < 70001; ++i) crlf += "\r\n";
  std::string seventeen;
  const std::string square = [] {
    std::string s;
    for (int i = 0; i < 256; ++i) s += std::string(256, 'q') + "\n";
    return s;
  }();
  // Each page is exactly at the page limit and valid alone, but 17 * 65536 = 1114112 passes the
  // total for the sprite.
  for (int i = 0; i < 17; ++i) seventeen += (i ? "%%\n" : "") + square;
  std::string painted = "a\n%% {colors:[";
  // Each chunk without bounds paints the full 256x256 page, so five of them paint 327680 cells,
  // although they cover the same ones.
  for (int i = 0; i < 5; ++i) painted += std::string(i ? "," : "") + "{fg:#FF0000}";
  painted += "]}\n" + square;
  struct Case {
    const char* name;
    std::string text;
    std::string error;
  };
  // The count includes the page "a" before the separator: 1 + 4000 + 96 = 4097 is one too many.
  // With a repeat of 2147483647, adding that page would pass the range of int, so the check must
  // not rely on a plain int sum.
  const std::vector<Case> cases = {
      {"page too large", big, "Sprite page larger than 65536 cells; the sprite keeps no pages."},
      {"too many rows", std::string(70000, '\n') + "x", "Sprite page larger than 65536 cells"},
      {"too many rows without columns", crlf, "Sprite page larger than 65536 cells"},
      {"repeat too large", "a\n%% {repeat:4097}\nb", "Sprite with more than 4096 pages"},
      {"repeat at the int limit", "a\n%% {repeat:2147483647}\nb", "Sprite with more than 4096 pages"},
      {"pages add up", "a\n%% {repeat:4000}\nb\n%% {repeat:96}\nc", "Sprite with more than 4096 pages"},
      {"too many cells in all", seventeen, "Sprite with more than 1048576 cells in its pages"},
      {"colours paint too much", painted, "Sprite page whose colours paint more than 262144 cells"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    const auto d = Read(c.text);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->Pages().empty());
    // The flag tells this result from a text that simply yields no pages, since both return data
    // with an empty list.
    EXPECT_TRUE(d->limitExceeded());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(c.error), std::string::npos) << log.Errors()[0];
  }
  // Just inside the limits.
  EXPECT_EQ(Read("a\n%% {repeat:4095}\nb")->Pages().size(), 4096u);
  EXPECT_EQ(Read(square)->Pages().size(), 1u);
}

TEST(AsciiLoaderTest, ReplacementsMayNotGrowAPagePastTheLimit) {
  LogCapture log;
  // The 10000 characters would fit on a page, but each becomes 1000, which makes 10000000. The
  // limit therefore has to hold for the text after replacement.
  AsciiLoader::Replacements r = std::vector<AsciiData::StringReplacement>{{u"a", std::u16string(1000, u'b')}};
  const auto d = AsciiLoader::Load(std::u16string(10000, u'a'), r, 0, -1);
  EXPECT_TRUE(d->Pages().empty());
  EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
}  // namespace glyphrun
