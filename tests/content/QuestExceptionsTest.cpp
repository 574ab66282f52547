// The quest special cases: what each completion adds or marks, the star stone's upgrade offer,
// the metal parts, the timed cave's stone, the repairs after a load and the belt's outro.
#include "content/QuestExceptions.h"
#include "foundation/records/Quest.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "items/ItemTestSupport.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

// Runs the special cases tied to single quests against a small quest table and a live inventory,
// then reads back which quests are open, what is held and what was logged. The fixture registers
// item prototypes, then loads the table with empty progress. Two paths lead into the code under
// test: Complete calls the after-completion hook directly, while Give adds an item, which by
// itself can open quests. Resource amounts live in a singleton outside the fixture, so the tests
// that compare them set a starting amount first.
constexpr std::u16string_view QUESTS =
    u"{quests:[{id:rocky_plateau},{id:vale},{id:caves},{id:ridge},{id:build_workstation},{id:dig_cave},"
    u"{id:craft_anvil_hammer},{id:upgrade_star_stone},{id:cross_bridge},{id:broken_bridge},"
    u"{id:clean_sword},{id:craft_anvil},{id:utility_belt,outro:{line1:tid_x}},{id:fungus_forest},"
    u"{id:automate,workstation:True,requiredItems:[star_stone]},{id:far_place,requiredItems:[star_stone]},"
    u"{id:waterfall},{id:caustic_caves,requiredQuests:[virovova_valley]},"
    u"{id:prospect_cliff,workstation:True,oneShot:True,requiredQuests:[virovova_valley]}]}";

class QuestExceptionsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    for (const char16_t* id :
         {u"metal_piece_1", u"metal_piece_2", u"metal_piece_3", u"dirty_sword", u"sword"})
      protos.AddPlain(id);
    // Prototypes come first because Give and the completion hooks make items by id. No test gives
    // sword; it is registered because completing clean_sword has to produce one.
    protos.AddPlain(u"star_stone");
    protos.AddPlain(u"ouroboros_stone");
    inventory = Make<Inventory>("Inventory");
    quests = Make<QuestController>("Quests");
    Frame();
    quests->LoadQuestData(std::u16string(QUESTS), u"{quests:[]}", {});
  }
  // The lookup is dereferenced unchecked, so the id must be in QUESTS.
  Data::Quest& Quest(std::u16string_view id) { return *quests->GetQuestById(id); }
  // Calls the hook alone. A test that also needs the completed mark sets it with MarkAsCompleted.
  void Complete(std::u16string_view id) { QuestExceptions::AfterQuestCompleted(Quest(id)); }
  Item* Give(std::u16string_view id, int level = 0) {
    Item* item = ItemFactory::MakeItem(id);
    // The level is set before the item is added, so whatever reacts to the addition already sees
    // it. The pointer returned is the one AddItem hands back, which a test may change later.
    item->level = level;
    return inventory->AddItem(item, 1, false);
  }
  static int64_t Held(Data::Resource r) { return InventoryResources::singleton().GetResourceOfType(r); }
  static void Hold(Data::Resource r, int64_t n) { InventoryResources::singleton().SetResourceOfType(r, n); }

  itemtest::Prototypes protos;
  Inventory* inventory = nullptr;
  QuestController* quests = nullptr;
};

TEST_F(QuestExceptionsTest, BuildingTheWorkstationRaisesStoneAndWoodToEight) {
  struct Case {
    int64_t stone, wood, stoneAfter, woodAfter;
  };
  // Eight is a floor and not a gift: 3 stone becomes 8 while 12 wood stays 12, and 8 and 9 are
  // left as they are.
  for (const Case& c : {Case{3, 12, 8, 12}, Case{8, 9, 8, 9}, Case{0, 0, 8, 8}}) {
    Hold(Data::Resource::Stone, c.stone);
    Hold(Data::Resource::Wood, c.wood);
    Complete(u"build_workstation");
    EXPECT_EQ(Held(Data::Resource::Stone), c.stoneAfter);
    EXPECT_EQ(Held(Data::Resource::Wood), c.woodAfter);
  }
}

TEST_F(QuestExceptionsTest, RockyPlateauAtThreeStarsIsMarkedUnplayed) {
  for (int stars : {2, 3, 4}) {
    // Marked again in each pass, because the pass at 3 stars takes the mark away and the one at 4
    // must start with it.
    quests->MarkAsPlayed(u"rocky_plateau");
    quests->SetStarDifficultyForQuest(stars, u"rocky_plateau");
    Complete(u"rocky_plateau");
    EXPECT_EQ(quests->HasPlayed(u"rocky_plateau"), stars != 3) << stars;
  }
}

TEST_F(QuestExceptionsTest, TheStarStoneUpgradeWaitsForEnoughMaxedQuests) {
  Give(u"ouroboros_stone", 2);
  Item* star = Give(u"star_stone", 1);
  quests->SetAspiringStarDifficulty(u"vale", 8);
  // Vale at 7 and ridge at 5 make two quests at 5 or more; caves at 2 does not count.
  for (const auto& [id, stars] : {std::pair{u"vale", 7}, std::pair{u"caves", 2}, std::pair{u"ridge", 5}}) {
    quests->MakeAvailable(id);
    quests->SetStarDifficultyForQuest(stars, id);
  }
  quests->MakeAvailable(u"rocky_plateau");
  Complete(u"rocky_plateau");
  EXPECT_TRUE(quests->IsAvailable(u"upgrade_star_stone"))
      << "the third quest, ridge at 5, is the second at 5 or more";

  // The offer is withdrawn by hand so that a new one would show. With ridge down at 1, vale is the
  // one quest left that counts, hence "1 more" in the warning.
  quests->MakeUnavailable(u"upgrade_star_stone");
  quests->SetStarDifficultyForQuest(1, u"ridge");
  warnings.clear();
  Complete(u"rocky_plateau");
  EXPECT_FALSE(quests->IsAvailable(u"upgrade_star_stone"));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "Tried to make Star Stone available to upgrade, but needs 1 more maxed quest");

  // star is the held item itself, so this level is what the next completion reads; 4 is the first
  // level past the limit of 3.
  star->level = 4;
  quests->SetStarDifficultyForQuest(20, u"ridge");
  Complete(u"rocky_plateau");
  EXPECT_FALSE(quests->IsAvailable(u"upgrade_star_stone"))
      << "a star stone above level 3 never upgrades here";
}

TEST_F(QuestExceptionsTest, TheThreeMetalPiecesOpenTheHammerOnce) {
  // The pieces arrive out of order, and the quest opens on whichever was missing last. No quest is
  // completed here: adding the item is the trigger.
  Give(u"metal_piece_1");
  Give(u"metal_piece_3");
  EXPECT_FALSE(quests->IsAvailable(u"craft_anvil_hammer"));
  Give(u"metal_piece_2");
  EXPECT_TRUE(quests->IsAvailable(u"craft_anvil_hammer"));
  // All three pieces are still held when another arrives, so the completed mark is what keeps the
  // quest shut.
  quests->MakeUnavailable(u"craft_anvil_hammer");
  quests->MarkAsCompleted(Quest(u"craft_anvil_hammer"));
  Give(u"metal_piece_2");
  EXPECT_FALSE(quests->IsAvailable(u"craft_anvil_hammer")) << "completed: not offered again";
}

// The star stone ends the caves' run before they complete: the forest and the script station
// open with the stone, each by its own rules; nothing else that asks for it is tried.
TEST_F(QuestExceptionsTest, TheStarStoneOpensTheForestAndTheScriptStation) {
  EXPECT_FALSE(quests->IsAvailable(u"fungus_forest"));
  Give(u"ouroboros_stone");
  EXPECT_FALSE(quests->IsAvailable(u"fungus_forest")) << "another stone opens nothing";
  Give(u"star_stone", 1);
  EXPECT_TRUE(quests->IsAvailable(u"fungus_forest"));
  // A workstation quest is asked for through its own query. The table gives far_place the same
  // required item, yet it stays shut, because holding the item is not enough by itself.
  EXPECT_TRUE(quests->IsAvailableWorkstation(u"automate"));
  EXPECT_FALSE(quests->IsAvailable(u"far_place"));
  warnings.clear();
  Give(u"star_stone", 1);
  EXPECT_TRUE(warnings.empty()) << "already open: not made available again";
}

TEST_F(QuestExceptionsTest, TheCaveAddsTwoStoneOnceATicWhateverTheSecondsJumped) {
  Data::Quest& cave = Quest(u"dig_cave");
  // timeProgress is optional and must exist before its fields are set.
  cave.timeProgress.emplace();
  cave.timeProgress->durationMilliseconds = 60000;
  Hold(Data::Resource::Stone, 0);
  struct Step {
    int32_t from, to;
    int64_t stone;
  };
  // The stone column is a running total. From 900 to 3100 three second marks are passed but 2
  // stone are added once; 3100 to 3900 stays within one second and adds none; 3900 to 4000 reaches
  // the next second, giving 4.
  for (const Step& s : {Step{900, 3100, 2}, Step{3100, 3900, 2}, Step{3900, 4000, 4}}) {
    cave.timeProgress->prevElapsedMilliseconds = s.from;
    cave.timeProgress->elapsedMilliseconds = s.to;
    QuestExceptions::UpdateTic(cave);
    EXPECT_EQ(Held(Data::Resource::Stone), s.stone) << s.from << " to " << s.to;
    // The tic has to carry the elapsed time over into the previous one, or the following tic would
    // count the same second again.
    EXPECT_EQ(cave.timeProgress->prevElapsedMilliseconds, s.to);
  }
}

TEST_F(QuestExceptionsTest, CompletionsThatSwapOrTakeItems) {
  Give(u"dirty_sword");
  Complete(u"clean_sword");
  EXPECT_FALSE(Inventory::HasItemById(u"dirty_sword"));
  Item* sword = inventory->GetFirstItemWithId(u"sword");
  ASSERT_NE(sword, nullptr);
  // The sword counts as already interacted with, unlike an item newly found.
  EXPECT_TRUE(sword->hasInteracted());
  // Holding the three pieces also opens the hammer quest, which does not matter here: the check is
  // that completing the anvil takes them away.
  for (const char16_t* id : {u"metal_piece_1", u"metal_piece_2", u"metal_piece_3"}) Give(id);
  Complete(u"craft_anvil");
  for (const char16_t* id : {u"metal_piece_1", u"metal_piece_2", u"metal_piece_3"})
    EXPECT_FALSE(Inventory::HasItemById(id)) << engine::Utf16ToUtf8(id);
}

TEST_F(QuestExceptionsTest, ALoadLeavesOneBridgeAndTheBeltsOutroIsDrawn) {
  quests->MakeAvailable(u"cross_bridge");
  quests->MakeAvailable(u"broken_bridge");
  QuestExceptions::AfterProgressLoaded();
  EXPECT_TRUE(quests->IsAvailable(u"cross_bridge"));
  EXPECT_FALSE(quests->IsAvailable(u"broken_bridge"));
  // The table gives this line as tid_x. The check fixes how the line must begin, the picture and a
  // blank line, and leaves what follows open.
  const std::u16string outro = Quest(u"utility_belt").outro->line1.value_or(u"");
  EXPECT_TRUE(outro.starts_with(u" ┬    <)\n=╪═[]═╪=\n Ü    ' \n\n")) << engine::Utf16ToUtf8(outro);
}

TEST_F(QuestExceptionsTest, DownTheWaterfallOpensTheCavesAndTheCliffThatTheValleysEndWould) {
  // Both quests require virovova_valley, which is not in the table and so cannot have been
  // completed; the waterfall opens them regardless.
  Complete(u"waterfall");
  EXPECT_TRUE(quests->IsAvailable(u"caustic_caves"));
  EXPECT_TRUE(quests->IsAvailable(u"prospect_cliff"));
  // A cliff already prospected stays done.
  quests->MakeUnavailable(u"prospect_cliff");
  quests->MarkAsCompleted(Quest(u"prospect_cliff"));
  // The second run meets caves that are already open and must leave them so.
  Complete(u"waterfall");
  EXPECT_FALSE(quests->IsAvailable(u"prospect_cliff"));
  EXPECT_TRUE(quests->IsAvailable(u"caustic_caves"));
}

}  // namespace
}  // namespace glyphrun::uitest
