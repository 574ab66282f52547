// The shipped road to the anvil and a fusion on it from the menus: the valley opens the
// workstation tab and its anvil, the caves give a second sword, and the two swords fused in
// the anvil make the improved sword, kept by the next start.
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/ShippedGameHarness.h"
#include "engine/BuildPaths.h"
#include "engine/Text.h"
#include "foundation/records/Quest.h"
#include "items/Item.h"
#include "game/quests/ProgressFlags.h"
#include "render/grid/GlyphMap.h"
#include "ui/MainNavigationBar.h"
#include "ui/screens/QuestRow.h"
#include "ui/screens/items/ItemDetailsDialog.h"
#include "ui/screens/items/ItemSlot.h"
#include "ui/screens/workstations/AnvilScreen.h"
#include "ui/screens/workstations/WorkstationScreen.h"

namespace glyphrun {
namespace {

using AS = AnvilScreen::State;

class ShippedAnvilTest : public ShippedGameHarness {
 protected:
  std::string Rows(int from, int to, int fromColumn = 0) {
    std::string out;
    for (int y = from; y <= to; ++y) {
      std::u16string row;
      for (int x = fromColumn; x < grid().width; ++x) {
        const AsciiCellProcedural& c = *grid().GetCell(x, y);
        row += c.unicodeValue != 0 ? c.unicodeValue : SpecialSymbols::ReverseMap(c.GetValue());
      }
      std::string line = engine::Utf16ToUtf8(row);
      line.erase(line.find_last_not_of(' ') + 1);
      out += line + "\n";
    }
    return out;
  }
  // Compares with tests/app/golden/<name>.txt; GLYPHRUN_UPDATE_GOLDEN=1 writes it instead.
  void ExpectGolden(const std::string& name, const std::string& text) {
    const std::string file = std::string(engine::build_paths::ASSET_DIR) + "/../tests/app/golden/" + name + ".txt";
    if (const char* update = std::getenv("GLYPHRUN_UPDATE_GOLDEN"); update && std::string(update) == "1") {
      std::ofstream(file, std::ios::binary) << text;
      return;
    }
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << "no golden file " << file;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(text, expected.str()) << name;
  }
  // Over, down, held, up, as a player's tap.
  void Tap(int x, int y) {
    Pointer(x, y, -1);
    Pointer(x, y, 1);
    for (int i = 0; i < 12; ++i) Pointer(x, y, -1);
    Pointer(x, y, 0);
    Pointer(x, y, -1);
    Pointer(x, y, -1);
  }
  WorkstationScreen& list() { return *machine().workstationScreen; }
  AnvilScreen& anvil() { return *list().anvilScreen; }
};

TEST_F(ShippedAnvilTest, TwoSwordsFusedOnTheAnvilFromTheMenus) {
  StartANewGame();
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000));
  GiveAndEquip(u"sword");
  ASSERT_EQ(Play(u"virovova_valley"), "completed");
  EXPECT_TRUE(ProgressFlags::GetFlag(u"show_workstation"));
  EXPECT_TRUE(QuestController::singleton()->IsAvailableWorkstation(u"anvil"));
  machine().HandleOnQuestSelected(QuestController::singleton()->GetQuestById(u"caustic_caves"));
  ASSERT_TRUE(RunUntil([this] { return state() == State::Playing; }, 600));
  // The tab bar now shows items, so a completion stops on the pause dialog: the player leaves.
  ASSERT_TRUE(RunUntil(
      [this] {
        if (state() == State::PlayPaused) Frame(engine::KeyCode::L);
        return !machine().isTransitioning && (BackOnATab() || state() == State::WorkstationScreen);
      },
      20000))
      << engine::Utf16ToUtf8(GameStates::StateName(state()));
  ASSERT_TRUE(machine().level->levelComplete);
  Item* swords = Inventory::singleton()->GetFirstItemWithId(u"sword");
  ASSERT_NE(swords, nullptr);
  ASSERT_GE(swords->count, 2) << "the caves' first completion gives a second sword";

  machine().navBar->SetScreen(machine().workstationScreen.get());
  ASSERT_TRUE(RunUntil(
      [this] {
        return state() == State::WorkstationScreen && !machine().isTransitioning && !machine().navBar->nextScreen;
      },
      600));
  for (int i = 0; i < 10; ++i) Frame();
  QuestRow* anvilRow = nullptr;
  for (QuestRow* row : list().QuestRows()) {
    if (row->data && row->data->id == u"anvil") anvilRow = row;
  }
  ASSERT_NE(anvilRow, nullptr);
  // The list itself, right of the tab bar (whose sweep still moves).
  ExpectGolden("workstation_list", Rows(1, grid().height - 1, anvilRow->lastDrawnX() - 1));
  Tap(anvilRow->GetCenterX(), anvilRow->GetCenterY());
  ASSERT_EQ(list().currentState, WorkstationScreen::State::Anvil);
  ASSERT_TRUE(RunUntil([this] { return anvil().CurrentState() == AS::Idle; }, 300));
  EXPECT_EQ(list().GetStateNumericRepresentation(), 103);
  for (int i = 0; i < 5; ++i) Frame();

  for (int i = 0; i < 2; ++i) {
    ItemSlot* slot = anvil().itemScreen->FindSlotOf(u"sword");
    ASSERT_NE(slot, nullptr) << i;
    Tap(slot->GetCenterX(), slot->GetCenterY());
  }
  ASSERT_EQ(anvil().FirstSlot(), swords);
  ASSERT_EQ(anvil().SecondSlot(), swords);
  ASSERT_EQ(anvil().CurrentStep(), AnvilScreen::Step::BothSlotsFilled);

  Frame(engine::KeyCode::F);
  ASSERT_TRUE(RunUntil([this] { return anvil().CurrentState() == AS::ImprovedItemDialog1; }, 600));
  ItemDetailsDialog* oldDialog = anvil().itemScreen->itemDetailsDialog.get();
  ItemDetailsDialog* newDialog = anvil().improvedItemDetailsDialog.get();
  ASSERT_TRUE(oldDialog && newDialog);
  EXPECT_TRUE(oldDialog->IsShowing());
  EXPECT_TRUE(newDialog->IsShowing());
  Item* made = anvil().FirstSlot();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->id, u"sword");
  EXPECT_NE(Rows(0, grid().height - 1).find("\u2606 Plain Sword \u2606"), std::string::npos) << "the rolling message";
  EXPECT_EQ(anvil().SecondSlot(), nullptr) << "both copies used";
  EXPECT_EQ(made->level, 2);

  const int x = grid().width / 2, y = grid().height / 2;
  Tap(x, y);
  ASSERT_TRUE(RunUntil([this] { return anvil().CurrentState() == AS::ImprovedItemDialog3; }, 200));
  Frame(engine::KeyCode::Escape);
  ASSERT_TRUE(RunUntil([this] { return anvil().CurrentState() == AS::Idle; }, 200));
  EXPECT_EQ(anvil().FirstSlot(), made);

  ASSERT_TRUE(RunUntil([this] { return anvil().itemScreen->currentState == ItemScreen::State::Normal; }, 200));
  Frame(engine::KeyCode::Escape);
  ASSERT_TRUE(RunUntil([this] { return list().currentState == WorkstationScreen::State::Normal; }, 300))
      << static_cast<int>(anvil().CurrentState()) << " " << static_cast<int>(anvil().itemScreen->currentState)
      << "\n" << Rows(0, grid().height - 1);
  EXPECT_EQ(state(), State::WorkstationScreen);
  for (const std::string& e : errors) ADD_FAILURE() << e;

  errors.clear();
  Start();
  ASSERT_TRUE(TapUntil(
      engine::KeyCode::Return, [this] { return BackOnATab() || state() == State::WorkstationScreen; }, 3000))
      << engine::Utf16ToUtf8(GameStates::StateName(state()));
  bool kept = false;
  for (const auto& item : Inventory::singleton()->GetAllItems()) kept = kept || (item && item->id == u"sword" && item->level == 2);
  EXPECT_TRUE(kept) << "saved when the anvil closed";
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace glyphrun
