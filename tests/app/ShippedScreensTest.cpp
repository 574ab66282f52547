// The shipped screens as the game runs them: the opening played with the keyboard alone, the
// vault gate refusing without its key and opening into the gate run with it, the card of a foe
// seen during a run, and the talent forging painted in by the pointer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/Enemy.h"
#include "app/ShippedGameHarness.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/records/Quest.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "game/quests/ProgressFlags.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/GlyphMap.h"
#include "ui/screens/QuestExitMessageDialog.h"
#include "ui/screens/SightstoneCharacterDialog.h"

namespace glyphrun {
namespace {

// Drives the shipped game frame by frame through the harness, then checks the state the machine
// reaches and the text left on the grid. The opening test presses keys itself, while the others
// call StartANewGame first and then enter the screen they need. Waits are capped by a frame count,
// so a state that never comes fails the test instead of hanging it. Errors the harness gathers in
// errors are reported at the end of each test.
class ShippedScreensTest : public ShippedGameHarness {
 protected:
  // Turns the grid into text, one UTF-16 unit per cell: a nonzero unicodeValue wins, otherwise the
  // cell's glyph value is mapped back, and a null cell becomes a space. Each row ends in a
  // newline, so a search matches only text that lies within one row.
  std::string Screen() {
    AsciiRenderProcedural& r = grid();
    std::u16string s;
    for (int y = 0; y < r.height; ++y) {
      for (int x = 0; x < r.width; ++x) {
        const AsciiCellProcedural* c = r.GetCell(x, y);
        s += c ? (c->unicodeValue ? c->unicodeValue : SpecialSymbols::ReverseMap(c->GetValue())) : u' ';
      }
      s += u'\n';
    }
    return engine::Utf16ToUtf8(s);
  }
  // Makes a fresh quest record on each call, so a test can enter the gate twice. A failed ASSERT
  // here returns from this helper alone; the calling test goes on.
  void EnterTheVaultGate() {
    auto gate = std::make_shared<Data::Quest>();
    gate->id = u"vault_gate";
    gate->isGate = true;
    machine().StartQuest(gate, false, false);
    ASSERT_TRUE(RunUntil(State::Gate, 120));
    Frame();
  }
  // Aims two rows below the grid's middle, with integer division: an 80 by 25 grid gives column
  // 40, row 14. The press and the release are separate Pointer calls.
  void TapTheLock() {
    const int x = grid().width / 2;
    const int y = grid().height / 2 + 2;
    Pointer(x, y, 1);
    Pointer(x, y, 0);
  }
};

TEST_F(ShippedScreensTest, TheOpeningIsPlayedWithReturnAndSpaceAlone) {
  // The language screen, the logo and the main menu's new game answer Return; every line of
  // the opening, its collect button and the stones answer both keys.
  int introKeys = 0;
  for (int i = 0; i < 6000 && state() != State::Soulstone; ++i) {
    const bool intro = state() == State::Intro;
    engine::KeyCode key = engine::KeyCode::None;
    // One press every 30th frame. The counter moves only in the intro, because && skips the
    // increment elsewhere: its first press makes 1 and sends Return, its second makes 2 and sends
    // Space.
    if (i % 30 == 0) key = intro && ++introKeys % 2 == 0 ? engine::KeyCode::Space : engine::KeyCode::Return;
    Frame(key);
  }
  // At least five presses, so Return went out three times and Space twice.
  EXPECT_GT(introKeys, 4);
  EXPECT_EQ(state(), State::Soulstone) << engine::Utf16ToUtf8(GameStates::StateName(state()));
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(ShippedScreensTest, TheVaultGateStaysShutWithoutItsKeyAndOpensIntoItsRunWithIt) {
  StartANewGame();
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000));
  EnterTheVaultGate();
  EXPECT_NE(Screen().find("[@]"), std::string::npos) << Screen();
  TapTheLock();
  ASSERT_TRUE(RunUntil(State::GateNoKeyDialog, 60)) << "no vault key yet";
  // Return is held back until the dialog is Idle, so the press doesn't arrive in an earlier dialog
  // state.
  ASSERT_TRUE(RunUntil([this] { return machine().questExitDialog->CurrentState() == DialogNineSlice::State::Idle; }, 60));
  Frame(engine::KeyCode::Return);
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 600));

  // This flag is what sets the second visit apart from the first.
  ProgressFlags::SetFlag(u"vault_key", true);
  EnterTheVaultGate();
  TapTheLock();
  ASSERT_TRUE(RunUntil([this] { return state() != State::Gate; }, 600)) << "the opening and its white-out";
  EXPECT_TRUE(RunUntil([this] { return state() == State::Playing; }, 600));
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(ShippedScreensTest, TheCardOfAFoeShowsItsNameAndFiguresAndEscapeReturnsToPlay) {
  StartANewGame();
  Enemy* foe = nullptr;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (state() != State::Playing || !machine().level) return false;
        // There is no break, so the last living, named foe in the list is the one kept.
        for (const auto& e : machine().level->enemies) {
          if (e && e->Alive() && !e->displayName.empty()) foe = e.get();
        }
        return foe != nullptr;
      },
      6000));
  // The state must change within this call, as no frame runs before the check.
  machine().ShowSightstoneCharacter(foe);
  ASSERT_EQ(state(), State::SightstoneCharacterDialog);
  const SightstoneCharacterDialog* card = machine().sightstoneCharacterDialog.get();
  ASSERT_TRUE(RunUntil([&] { return card->CurrentState() == DialogNineSlice::State::Idle; }, 60));
  Frame();
  const std::string shown = Screen();
  EXPECT_NE(shown.find(engine::Utf16ToUtf8(foe->displayName)), std::string::npos) << shown;
  EXPECT_NE(shown.find("Hitpoints"), std::string::npos) << shown;
  Frame(engine::KeyCode::Escape);
  EXPECT_TRUE(RunUntil(State::Playing, 60));
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(ShippedScreensTest, TheTalentStoneIsPaintedForgedAndTakesItsXiStone) {
  StartANewGame();
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000));
  Inventory& inventory = *Inventory::singleton();
  auto* stone = engine::World::Get().CreateGameObject("TalentStone")->AddComponent<Item>();
  stone->id = u"talent_stone";
  inventory.AddItem(stone, 1, false);
  Item* xi = ItemFactory::MakeItem(u"xi_stone");
  ASSERT_NE(xi, nullptr);
  inventory.AddItem(xi, 1, false);
  machine().TransitionToState(State::TalentMerge);
  ASSERT_TRUE(RunUntil(State::TalentMerge, 120));
  for (int i = 0; i < 12; ++i) Frame();
  // Sweep the stones with the button held, then let go.
  const int cx = grid().width / 2;
  const int cy = grid().height / 2;
  Pointer(cx - 10, cy - 3, 1);
  // Covers 21 columns by 7 rows, 147 pointer moves; with the middle at 40, 12 that is columns 30
  // to 50 and rows 9 to 15.
  for (int y = cy - 3; y <= cy + 3; ++y) {
    for (int x = cx - 10; x <= cx + 10; ++x) Pointer(x, y, -1);
  }
  Pointer(cx, cy, 0);
  ASSERT_TRUE(RunUntil(State::TalentMergeTransition, 900)) << Screen();
  // Forging uses up the xi stone, while an item with the talent stone's id must remain.
  EXPECT_EQ(inventory.GetFirstItemWithId(u"xi_stone"), nullptr);
  EXPECT_NE(inventory.GetFirstItemWithId(u"talent_stone"), nullptr);
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace glyphrun
