// The shipped goal book on the shipped start-up: the first lost item, found or given, offers its
// craft, whose completion gives the book and shows its cover; with a "goal_book" held, a goal's
// new step opens it through the pop-up queue at that goal's spread, the steps playing their
// transitions; the keys turn it on to the max-level spreads, and Escape lets it fall out, back to
// the tab.
#include <gtest/gtest.h>

#include <string>

#include "ShippedGameHarness.h"
#include "actors/HiddenMaxLevelAbilities.h"
#include "actors/HiddenMaxLevelRevert.h"
#include "content/QuestExceptions.h"
#include "engine/Templates.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "persistence/GoalFamilies.h"
#include "persistence/progress/GoalController.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/GlyphMap.h"
#include "ui/ScrollContainer.h"
#include "ui/screens/books/GoalBookEntryUI.h"
#include "ui/screens/books/GoalBookLostItemPage.h"
#include "ui/screens/books/GoalBookMaxBaseItemPage.h"
#include "ui/screens/books/GoalBookScreen.h"

namespace glyphrun {
namespace {

using BS = BaseBookScreen::State;

class ShippedGoalBookTest : public ShippedGameHarness {
 protected:
  std::string Screen() {
    std::string out;
    for (int y = 0; y < grid().height; ++y) {
      for (int x = 0; x < grid().width; ++x) {
        const AsciiCellProcedural* c = grid().GetCell(x, y);
        out += engine::Utf16ToUtf8(
            std::u16string(1, c->unicodeValue ? c->unicodeValue : SpecialSymbols::ReverseMap(c->GetValue())));
      }
      out += "\n";
    }
    return out;
  }
  void StartNewGame() {
    ASSERT_TRUE(TapUntil(
        engine::KeyCode::Return, [this] { return state() == State::Playing; }, 3000));
    ASSERT_TRUE(RunUntil(
        [this] {
          return !machine().isTransitioning &&
                 (state() == State::QuestScreen || state() == State::ItemScreen);
        },
        20000));
  }
};

TEST_F(ShippedGoalBookTest, AGoalsNewStepOpensTheHeldBookAtItsSpread) {
  StartNewGame();
  const State tab = state();
  CrusaderShieldGoals* shield = CrusaderShieldGoals::singleton;
  ASSERT_NE(shield, nullptr);
  GoalBookScreen* book = GoalBookScreen::singleton();
  ASSERT_NE(book, nullptr);
  Inventory* inventory = Inventory::singleton();
  inventory->AddItem(ItemFactory::MakeItem(u"goal_book"), 1, false);
  inventory->AddItem(ItemFactory::MakeItem(u"wand"), 1, false);

  // Step 3 (sanctity wears away 5 debuffs) done: step 4 is reached.
  shield->SetGoal(2);
  shield->ImproveProgress(5);
  EXPECT_EQ(shield->goal(), 3);
  ASSERT_TRUE(RunUntil([&] { return state() == State::SequentialPopupRewards; }, 60));
  ASSERT_TRUE(RunUntil([&] { return book->currentState == BS::Idle && book->pageIndex == 1; }, 200))
      << Screen();
  auto* page = dynamic_cast<GoalBookLostItemPage*>(book->pageContents[1].get());
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->activeEntries.size(), 4u);
  EXPECT_EQ(dynamic_cast<GoalBookEntryUI*>(page->activeEntries[2].get())->currentState,
            GoalBookEntryUI::State::EnteringComplete);
  for (int i = 0; i < 40; ++i) Frame();
  std::string shown = Screen();
  EXPECT_NE(shown.find("\u2022 Let sanctity wear away"), std::string::npos) << shown;
  EXPECT_NE(shown.find("[\u2022\u2022\u2022o\u00B7\u00B7\u00B7]"), std::string::npos) << shown;

  // On to the staff and the wand: the wand held, its half lists the wand's five variants.
  for (int i = 0; i < 6; ++i) {
    Frame(engine::KeyCode::RightArrow);
    for (int k = 0; k < 20; ++k) Frame();
  }
  ASSERT_EQ(book->pageIndex, 7);
  auto* masters = dynamic_cast<GoalBookMaxBaseItemPage*>(book->pageContents[7].get());
  ASSERT_NE(masters, nullptr);
  EXPECT_EQ(masters->rightPage.itemRows.size(), 5u);
  EXPECT_EQ(masters->rightPage.container->spaceBetweenRows, 1);
  EXPECT_TRUE(masters->leftPage.itemRows.empty()) << "no staff held";

  Frame(engine::KeyCode::Escape);
  EXPECT_EQ(book->currentState, BS::Out);
  ASSERT_TRUE(RunUntil([&] { return state() == tab; }, 60));
  EXPECT_EQ(book->currentState, BS::Disabled);
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(ShippedGoalBookTest, TheFirstLostItemOffersTheCraftWhoseCompletionShowsTheCover) {
  StartNewGame();
  const State tab = state();
  QuestController* quests = QuestController::singleton();
  ASSERT_NE(quests, nullptr);
  EXPECT_FALSE(quests->IsAvailableWorkstation(u"craft_goal_book"));
  Inventory* inventory = Inventory::singleton();
  inventory->GainItem(ItemFactory::MakeItem(u"crusader_shield"), 1, false);
  EXPECT_TRUE(quests->IsAvailableWorkstation(u"craft_goal_book"));

  // The workstation's timer ran out.
  const auto craft = quests->GetQuestById(u"craft_goal_book");
  ASSERT_NE(craft, nullptr);
  QuestExceptions::AfterQuestCompleted(*craft);
  EXPECT_TRUE(Inventory::HasItemById(u"goal_book"));
  GoalBookScreen* book = GoalBookScreen::singleton();
  ASSERT_TRUE(RunUntil([&] { return state() == State::SequentialPopupRewards; }, 60));
  ASSERT_TRUE(RunUntil([&] { return book->currentState == BS::Idle; }, 200));
  EXPECT_EQ(book->pageIndex, 0) << "the cover";
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_NE(Screen().find("Goal Book"), std::string::npos) << Screen();
  EXPECT_NE(Screen().find("/54 found"), std::string::npos) << Screen();
  Frame(engine::KeyCode::Escape);
  ASSERT_TRUE(RunUntil([&] { return state() == tab; }, 60));
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

// The road's lost items come as locations' rewards (the mine's shield, the temple's talisman):
// a reward is gained, and offers the craft as a found one does.
TEST_F(ShippedGoalBookTest, ALostItemGivenByALocationOffersTheCraft) {
  StartNewGame();
  QuestController* quests = QuestController::singleton();
  ASSERT_NE(quests, nullptr);
  EXPECT_FALSE(quests->IsAvailableWorkstation(u"craft_goal_book"));
  const auto mine = quests->GetQuestById(u"bronze_mine");
  ASSERT_NE(mine, nullptr);
  quests->GrantRewards(*mine, true);
  ASSERT_TRUE(Inventory::HasItemById(u"crusader_shield"));
  EXPECT_TRUE(quests->IsAvailableWorkstation(u"craft_goal_book"));
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

// Every item the goal book names is a shipped item; a max-level goal of a base item that has
// hidden variants is the goal of the base they revert to, or their uses are never counted.
TEST_F(ShippedGoalBookTest, EveryItemTheGoalsNameIsShippedAndTheHiddenVariantsCountForTheirBase) {
  StartNewGame();
  GoalController* goals = GoalController::singleton();
  ASSERT_NE(goals, nullptr);
  int withVariants = 0;
  for (BaseGoals* goal : goals->goalData) {
    ASSERT_NE(goal, nullptr);
    if (auto* lost = dynamic_cast<LostItemGoals*>(goal)) {
      EXPECT_TRUE(ItemFactory::HasPrefab(lost->goalItemId)) << engine::Utf16ToUtf8(lost->goalItemId);
    }
    auto* max = dynamic_cast<MaxBaseItemGoals*>(goal);
    if (!max) continue;
    SCOPED_TRACE(engine::Utf16ToUtf8(max->itemId));
    ASSERT_TRUE(ItemFactory::HasPrefab(max->itemId));
    for (const MaxItemGoalData& entry : max->maxItemGoalsData)
      EXPECT_TRUE(ItemFactory::HasPrefab(entry.itemId)) << engine::Utf16ToUtf8(entry.itemId);
    const auto* hidden =
        ItemFactory::GetPrefabForId(max->itemId)->gameObject().GetComponent<HiddenMaxLevelAbilities>();
    if (!hidden) continue;
    ++withVariants;
    for (const HiddenMaxLevelAbilities::KeyValuePair& variant : hidden->replacementPrefabs) {
      SCOPED_TRACE(variant.prefab);
      engine::GameObject* made = engine::Templates::Instantiate(variant.prefab);
      ASSERT_NE(made, nullptr);
      const auto* revert = made->GetComponent<HiddenMaxLevelRevert>();
      ASSERT_NE(revert, nullptr);
      EXPECT_EQ(revert->rerollBackToItemId, max->itemId);
      engine::World::Get().Destroy(made);
    }
  }
  EXPECT_EQ(withVariants, 2) << "the staff's and the wand's";
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace glyphrun
