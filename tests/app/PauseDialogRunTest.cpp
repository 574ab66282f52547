// The shipped pause dialog in a Tidemark run of rocky plateau, as a player meets it: Space
// opens it from its centre, a click on "Items" opens the item screen, a press dragged off it
// and released on a free cell does nothing, and a click on a free cell resumes play; in a
// chosen language that ships no texts it shows the English ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ShippedGameHarness.h"
#include "engine/PreferenceStore.h"
#include "engine/Text.h"
#include "game/GameStates.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/GlyphMap.h"

namespace glyphrun {
namespace {

class PauseDialogRunTest : public ShippedGameHarness {
 protected:
  void SetUp() override {
    options.edition = "Tidemark";
    options.questId = "rocky_plateau";
    Start();
    GameStates::stateTrace = [this](State now, State before, bool) {
      trace.push_back(engine::Utf16ToUtf8(GameStates::StateName(before)) + "->" +
                      engine::Utf16ToUtf8(GameStates::StateName(now)));
    };
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  std::u16string Row(int y) {
    std::u16string s;
    for (int x = 0; x < grid().width; ++x) {
      const AsciiCellProcedural* c = grid().GetCell(x, y);
      s += c->unicodeValue ? c->unicodeValue : SpecialSymbols::ReverseMap(c->GetValue());
    }
    return s;
  }
  // The row and the columns of the dialog's top edge, or -1 when it is not on the grid.
  struct Edge {
    int row = -1, left = -1, right = -1;
  };
  Edge TopEdge() {
    for (int y = 0; y < grid().height; ++y) {
      const std::u16string row = Row(y);
      const size_t left = row.find(u'╔');
      if (left != std::u16string::npos) return {y, static_cast<int>(left), static_cast<int>(row.find(u'╗'))};
    }
    return {};
  }
  bool Shows(std::u16string_view text) {
    for (int y = 0; y < grid().height; ++y) {
      if (Row(y).find(text) != std::u16string::npos) return true;
    }
    return false;
  }
  void Pause() {
    trace.clear();
    Frame(engine::KeyCode::Space);
    ASSERT_TRUE(RunUntil(State::PlayPaused, 10));
  }
  std::vector<std::string> trace;
};

TEST_F(PauseDialogRunTest, ThePauseDialogOpensFromItsCentreAndAnswersClicks) {
  ASSERT_TRUE(RunUntil(State::Playing, 3000));
  Frames(30);
  ASSERT_EQ(grid().width, 92);
  ASSERT_EQ(grid().height, 27);
  Pause();
  Frames(10);
  const Edge opening = TopEdge();
  ASSERT_GE(opening.row, 0) << "the frame is drawn while it opens";
  EXPECT_GT(opening.left, 23);
  EXPECT_LT(opening.right, 68);
  EXPECT_LE(std::abs(opening.left + opening.right - (23 + 68)), 1) << "centred, to the truncated half column";
  EXPECT_FALSE(Shows(u"Leave")) << "no captions while it opens";
  Frames(90);
  const Edge open = TopEdge();
  EXPECT_EQ(open.left, 23);
  EXPECT_EQ(open.right, 68);
  ASSERT_TRUE(Shows(u"Leave"));
  ASSERT_TRUE(Shows(u"Items"));
  const int buttonRow = open.row + 3;
  const int items = static_cast<int>(Row(buttonRow).find(u"Items"));

  // A click on Items: up two frames after down.
  Pointer(items, buttonRow, -1);
  Pointer(items, buttonRow, 1);
  Frame();
  Pointer(items, buttonRow, 0);
  ASSERT_TRUE(RunUntil(State::PlayItemScreen, 30));
  EXPECT_EQ(trace, (std::vector<std::string>{"Playing->PlayPaused", "PlayPaused->PlayItemScreen"}));

  // Back to play, and paused again.
  Frame(engine::KeyCode::I);
  ASSERT_TRUE(RunUntil(State::Playing, 30));
  Frames(30);
  Pause();
  Frames(100);
  const int freeColumn = 60, freeRow = 8;
  ASSERT_EQ(grid().GetCell(freeColumn, freeRow)->InteractionCount(), 0u) << "no control claims the free cell";
  Pointer(items, buttonRow, -1);
  Pointer(items, buttonRow, 1);
  for (int i = 0; i < 4; ++i) Frame();
  Pointer(freeColumn, freeRow, -1);
  Frames(6);
  Pointer(freeColumn, freeRow, 0);
  Frames(20);
  EXPECT_EQ(state(), State::PlayPaused) << "a press dragged off Items and released outside does nothing";
  EXPECT_EQ(trace, (std::vector<std::string>{"Playing->PlayPaused"}));

  Pointer(freeColumn, freeRow, 1);
  Frame();
  Pointer(freeColumn, freeRow, 0);
  ASSERT_TRUE(RunUntil(State::Playing, 10)) << "a click on a free cell resumes";
  EXPECT_EQ(trace, (std::vector<std::string>{"Playing->PlayPaused", "PlayPaused->Playing"}));
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

// A player chose Russian on an earlier start; no Russian sheet ships, so the game plays in the
// English texts, and no English text is reported as a missing translation.
TEST_F(PauseDialogRunTest, ALanguageWithoutSheetsPausesInEnglish) {
  engine::PreferenceStore::Instance().SetString("settings_language", u"RU");
  engine::PreferenceStore::Instance().Save();
  Start();
  ASSERT_TRUE(RunUntil(State::Playing, 3000));
  Frames(30);
  Pause();
  Frames(100);
  EXPECT_TRUE(Shows(u"Leave"));
  EXPECT_TRUE(Shows(u"Items"));
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace glyphrun
