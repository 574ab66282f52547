// The goal book's rows: the step entry's bullet and fade, the header's bar with its animation and
// its places, and the max-level item row.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "foundation/ColorConstants.h"
#include "render/grid/GlyphMap.h"
#include "render/sprites/IconLoader.h"
#include "ui/UiFixture.h"
#include "ui/screens/books/GoalBookEntryUI.h"
#include "ui/screens/books/GoalBookItemAndRewardUI.h"
#include "ui/screens/books/GoalBookMaxBaseItemEntryUI.h"

namespace glyphrun::uitest {
namespace {

using State = GoalBookEntryUI::State;
const engine::Color GREEN = ColorConstants::rewardGreen;

class GoalBookWidgetsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The process id keeps test runs that go on side by side out of each other's folder. Tests
    // within one process reuse the name, after TearDown() has removed the folder.
    scratch_ = std::filesystem::temp_directory_path() / ("goal_widgets_" + std::to_string(::getpid()));
    WriteIcon("Test/short_icon", 3);
    WriteIcon("Test/tall_icon", 6);
    std::vector<std::filesystem::path> roots = engine::Assets::Roots();
    // The scratch folder joins the usual roots instead of replacing them, because the IconLoader
    // template and the English texts still have to be found there.
    roots.insert(roots.begin(), scratch_);
    engine::Assets::SetRoots(roots);
    FromTemplate<IconLoader>("Sprites/Icons/IconLoader");
  }
  void TearDown() override {
    // The roots are static state, so without the reset later tests in the process would go on
    // searching a folder that no longer exists.
    engine::Assets::ResetRoots();
    std::filesystem::remove_all(scratch_);
    UiTest::TearDown();
  }
  // Makes an icon out of two files: a template that names its source as path + "_ascii", and the
  // text file of that name with a white colour header and the given number of "-o-" rows. With the
  // pivot at 0, the icon's first cell lies at its own position.
  void WriteIcon(const std::string& path, int rows) {
    std::filesystem::create_directories((scratch_ / path).parent_path());
    std::ofstream(scratch_ / (path + ".tmpl"))
        << "{type:AsciiSprite,source:" << path << "_ascii,pivotX:0,pivotY:0}";
    std::ofstream text(scratch_ / (path + "_ascii.txt"));
    text << "%% {colors:[{fg:#FFFFFF}]}\n";
    for (int i = 0; i < rows; ++i) text << "-o-\n";
  }
  GoalBookEntryUI* Entry(State state) {
    auto* entry = Make<GoalBookEntryUI>("Entry");
    entry->SetText(u"Slay ten foes");
    entry->SetState(state);
    return entry;
  }
  GoalBookItemAndRewardUI* Header(const std::u16string& icon, int done, int steps, bool transition = false) {
    auto* header = Make<GoalBookItemAndRewardUI>("Header");
    // Bar column and height are set before Setup(), which takes the height found then as the
    // default one. Drawn at column 10, the bar begins at 10 + 4 = 14.
    header->progressBarX = 4;
    header->Height = 2;
    header->Setup(icon, ItemData::Element::Stone, done, steps, 3, transition);
    return header;
  }
  void Draw(AsciiObject& widget, int x = 10, int y = 10) {
    r->Clear();
    widget.Draw(*r, x, y);
  }
  static int Mapped(char16_t c) { return SpecialSymbols::Map(c); }
  static bool Same(const engine::Color& a, const engine::Color& b) { return ColorConstants::Equal(a, b); }

  std::filesystem::path scratch_;
};

TEST_F(GoalBookWidgetsTest, AStepEnteringCompleteFollowsTheBulletTableAndFadesToItsColour) {
  GoalBookEntryUI* entry = Entry(State::EnteringComplete);
  EXPECT_TRUE(Same(entry->textBox.color, ColorConstants::white));
  struct Expect {
    int glyph;
    bool green;
  };
  // One row per tic band of 3: green 'o', 'o', '•', '·', '•'.
  const Expect table[5] = {{111, true}, {111, false}, {Mapped(u'\u2022'), false}, {Mapped(u'\u00B7'), false},
                           {Mapped(u'\u2022'), false}};
  // Drawing comes before the tic, so round 0 sees the entry untouched, and the fifteenth
  // UpdateTic() ends the transition. Tic 7 reads row 7 / 3 = 2 of the table. The bullet stands two
  // columns left of the text, at 8.
  for (int tic = 0; tic < 15; ++tic) {
    Draw(*entry);
    const Expect& e = table[tic / 3];
    EXPECT_EQ(Glyph(8, 10), e.glyph) << "tic " << tic;
    EXPECT_TRUE(Same(Cell(8, 10).foregroundColor, e.green ? GREEN : ColorConstants::grey)) << "tic " << tic;
    entry->UpdateTic();
  }
  EXPECT_EQ(entry->currentState, State::Complete);
  EXPECT_TRUE(Same(entry->textBox.color, ColorConstants::grey));
  Draw(*entry);
  EXPECT_EQ(Glyph(8, 10), Mapped(u'\u2022'));
}

TEST_F(GoalBookWidgetsTest, AStepEnteringIncompleteEndsAsAGreenO) {
  GoalBookEntryUI* entry = Entry(State::EnteringIncomplete);
  const std::vector<std::pair<int, bool>> bands = {{Mapped(u'\u00B7'), false}, {Mapped(u'\u00B7'), true},
                                                   {Mapped(u'\u2022'), true},  {111, true},
                                                   {Mapped(u'O'), true}};
  for (int tic = 0; tic < 15; ++tic) {
    Draw(*entry);
    EXPECT_EQ(Glyph(8, 10), bands[static_cast<size_t>(tic / 3)].first) << "tic " << tic;
    EXPECT_EQ(Same(Cell(8, 10).foregroundColor, GREEN), bands[static_cast<size_t>(tic / 3)].second) << "tic " << tic;
    // Tic 6 lies inside the fade from grey to white, so the text must match neither end colour.
    if (tic == 6) {
      EXPECT_FALSE(Same(entry->textBox.color, ColorConstants::white));
      EXPECT_FALSE(Same(entry->textBox.color, ColorConstants::grey));
    }
    entry->UpdateTic();
  }
  EXPECT_EQ(entry->currentState, State::Incomplete);
  EXPECT_TRUE(Same(entry->textBox.color, ColorConstants::white));
}

TEST_F(GoalBookWidgetsTest, HalfAndSpecialEntriesDrawTheirTextWithoutABullet) {
  for (State state : {State::Incomplete, State::Special}) {
    GoalBookEntryUI* entry = Entry(state);
    // Half is set just in the Incomplete round, so one round tests the half entry and the other
    // the Special state, each on its own.
    entry->isHalfEntry = state == State::Incomplete;
    Draw(*entry);
    EXPECT_EQ(Cells(8, 10, 6), "  Slay");
  }
  // The counterpart: an ordinary entry with the same text and state as the half entry has its
  // bullet in column 8, and its text starts in the same column 10.
  GoalBookEntryUI* plain = Entry(State::Incomplete);
  Draw(*plain);
  EXPECT_EQ(Cells(8, 10, 6), "o Slay");
  EXPECT_EQ(plain->Height, 1);
  EXPECT_EQ(plain->Width, 27);
}

TEST_F(GoalBookWidgetsTest, TheBarMarksDoneStepsTheCurrentOneAndTheRest) {
  GoalBookItemAndRewardUI* header = Header(u"Test/short_icon", 2, 4);
  Draw(*header);
  // [ • • o · ] from the bar's first cell, 'o' green, the brackets and 'o' plain atlas glyphs.
  const int x = 14;
  // Two brackets around one mark per step make six cells. The brackets and 'o' are their plain
  // character codes; the dots go through the symbol map, as drawing does.
  const std::vector<int> glyphs = {91, Mapped(u'\u2022'), Mapped(u'\u2022'), 111, Mapped(u'\u00B7'), 93};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Glyph(x + i, 10), glyphs[static_cast<size_t>(i)]) << i;
  EXPECT_TRUE(Same(Cell(x + 3, 10).foregroundColor, GREEN));
  EXPECT_TRUE(Same(Cell(x, 10).foregroundColor, ColorConstants::lightGrey));
  EXPECT_EQ(Cells(10, 10, 2), "+3");
}

TEST_F(GoalBookWidgetsTest, TheBarsCurrentAndLastMarksAnimateForFifteenTics) {
  GoalBookItemAndRewardUI* header = Header(u"Test/short_icon", 2, 4, true);
  // The cells of the step just done (2) and the new current one (3), by tic.
  struct Row {
    int tic;
    char16_t done;
    bool doneGreen;
    char16_t current;
    bool currentGreen;
  };
  // The same five bands of 3 tics as the step entries use: the done mark follows EnteringComplete,
  // the current one EnteringIncomplete, so bar and rows change together.
  const std::vector<Row> rows = {{0, u'o', true, u'\u00B7', false},   {3, u'o', false, u'\u00B7', true},
                                 {6, u'\u2022', false, u'\u2022', true}, {9, u'\u00B7', false, u'o', true},
                                 {12, u'\u2022', false, u'O', true}};
  int tic = 0;
  for (const Row& row : rows) {
    // tic runs on from row to row, so the header gets just the missing tics each time. The rows
    // must therefore stay in rising order.
    for (; tic < row.tic; ++tic) header->UpdateTic();
    const auto done = header->BarCell(2);
    const auto current = header->BarCell(3);
    EXPECT_EQ(done.glyph, row.done) << row.tic;
    EXPECT_EQ(done.green, row.doneGreen) << row.tic;
    EXPECT_EQ(current.glyph, row.current) << row.tic;
    EXPECT_EQ(current.green, row.currentGreen) << row.tic;
  }
  for (; tic < 15; ++tic) header->UpdateTic();
  EXPECT_FALSE(header->isAnimating);
  // The large 'O' belongs to the last band of the animation; at rest the current step goes back to
  // the small 'o'.
  EXPECT_EQ(header->BarCell(3).glyph, u'o');
  EXPECT_EQ(header->BarCell(2).glyph, u'\u2022');
}

TEST_F(GoalBookWidgetsTest, TheHeaderMovesForLongGoalsMissingIconsAndFinishedGoals) {
  // The bar's '[' column for: 5 steps, 6 steps, no icon.
  Draw(*Header(u"Test/short_icon", 1, 5));
  EXPECT_EQ(Glyph(14, 10), 91);
  // With a sixth step both the reward text and the bar move one column left, from 10 to 9 and from
  // 14 to 13.
  Draw(*Header(u"Test/short_icon", 1, 6));
  EXPECT_EQ(Glyph(13, 10), 91);
  EXPECT_EQ(Cells(9, 10, 2), "+3");
  // Without an icon the bar moves four columns left, from 14 to 10.
  Draw(*Header(u"", 1, 5));
  EXPECT_EQ(Glyph(10, 10), 91);
  // Finished: only the icon, 8 columns right of its place.
  GoalBookItemAndRewardUI* done = Header(u"Test/short_icon", 4, 4);
  EXPECT_TRUE(done->allComplete);
  Draw(*done);
  EXPECT_EQ(Cells(18, 10, 3), "-o-");
  EXPECT_EQ(Cells(10, 10, 8), "        ");
}

TEST_F(GoalBookWidgetsTest, ATallIconMakesTheHeaderOneRowTallerForGood) {
  GoalBookItemAndRewardUI* header = Header(u"Test/tall_icon", 0, 3);
  // defaultHeight keeps the height from before the icon, while Height grows from 2 to 3 for the
  // six-row icon.
  EXPECT_EQ(header->defaultHeight, 2);
  EXPECT_EQ(header->Height, 3);
  // The second Setup() has a three-row icon and still leaves the height at 3: a header that has
  // grown does not shrink back.
  header->Setup(u"Test/short_icon", ItemData::Element::Stone, 1, 3, 3, false);
  EXPECT_EQ(header->Height, 3);
}

TEST_F(GoalBookWidgetsTest, AMaxLevelRowIsGreyOnceItsGoalIsReached) {
  // Needed for the wand's text key at the end; "Sword" is not a key and appears as it is.
  LoadEnglish();
  auto* row = Make<GoalBookMaxBaseItemEntryUI>("Row");
  row->textBox.width = 30;
  // The icon begins four columns left of the text, in column 6 when the row is drawn at 10.
  row->iconX = -4;
  row->Setup(u"Test/short_icon", ItemData::Element::Stone, u"Sword", 2, 3);
  EXPECT_FALSE(row->isGreyed);
  Draw(*row);
  EXPECT_EQ(Cells(10, 10, 8), "Sword: 2");
  EXPECT_TRUE(Same(Cell(10, 10).foregroundColor, ColorConstants::white));
  row->Setup(u"Test/short_icon", ItemData::Element::Stone, u"Sword", 3, 3);
  EXPECT_TRUE(row->isGreyed);
  Draw(*row);
  EXPECT_EQ(Cells(10, 10, 10), "Sword: 3/3");
  EXPECT_TRUE(Same(Cell(10, 10).foregroundColor, ColorConstants::grey));
  EXPECT_EQ(Cells(6, 10, 3), "-o-");
  // The icon file is white, so this grey comes from the row and shows that the icon is greyed
  // along with the text.
  EXPECT_TRUE(Same(Cell(6, 10).foregroundColor, ColorConstants::grey));
  // The variants share one name text: the row's element fills it in.
  row->Setup(u"Test/short_icon", ItemData::Element::Fire, u"tid_goal_wand_variant", 0, 10);
  Draw(*row);
  EXPECT_EQ(Cells(10, 10, 15), "Fire Wand: 0/10");
}

}  // namespace
}  // namespace glyphrun::uitest
