// Quest availability and progress: the ordered lists, unlock rules, marks, flag changes, costs,
// rewards and the play hooks; and the star levels kept beside them.
#include <gtest/gtest.h>

#include "QuestTestSupport.h"
#include "actors/Hero.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/GameStates.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "items/ItemTestSupport.h"

namespace glyphrun {
namespace {

using testing_quests::QuestTest;

// Loads a small catalogue in which the quests each carry the fields one rule needs, then drives
// the quest controller by id or by record. Availability, completion, marks and star levels are
// separate states, so a test often changes one and checks that another did or did not follow.
// Flags, resources and the GameStates pointer lie outside the controller and are reached through
// their own static access. Rules on items also need an Inventory in the world and a prototype for
// each item id.
class QuestAvailabilityTest : public QuestTest {
 protected:
  void SetUp() override {
    QuestTest::SetUp();
    Load(
        uR"({quests:[
      {id:five_a,sort:5},{id:one,sort:1},{id:five_b,sort:5},
      {id:seen,markAsSeen:True,showNewIndicator:False},
      {id:once,oneShot:True},
      {id:gated,requiredQuests:[one],requiredFlags:[f],requiredItems:[key]},
      {id:bench,workstation:True},
      {id:paid,costs:[{resource:Stone,amount:10},{resource:Wood,amount:5},{itemId:key,amount:1}]},
      {id:switch,onComplete:{setFlags:[f,g],unsetFlags:[g],enableQuests:[both],disableQuests:[both]}},
      {id:both},
      {id:prize,rewards:[{resource:Xi,amount:7,itemId:charm,level:2},{itemId:charm,level:2,amount:0},
                        {resource:Wood,amount:3,requiresFlag:never}]},
      {id:played,timeProgress:{durationMilliseconds:5000,elapsedMilliseconds:3000},onPlay:{setFlags:[visited]}},
      {id:waterfall}],
     questGroups:[{id:pair,grouped_quest_ids:[one,missing]}]})");
  }
  void MakeAvailable(std::u16string_view id) { quests->MakeAvailable(id); }
};

TEST_F(QuestAvailabilityTest, HigherSortFirstAndNewestFirstAmongEquals) {
  MakeAvailable(u"five_a");
  MakeAvailable(u"one");
  MakeAvailable(u"five_b");
  // five_a and five_b share sort 5, and five_b was added later, so it comes first; one has sort 1
  // and goes last.
  EXPECT_EQ(AvailableIds(), (std::vector<std::u16string>{u"five_b", u"five_a", u"one"}));
  EXPECT_EQ(quests->GetAvailableQuestIndex(u"one"), 2);
  // A set index overrides the sort order, so one may stand ahead of quests with a higher sort.
  quests->SetAvailableQuestIndex(u"one", 0);
  EXPECT_EQ(AvailableIds(), (std::vector<std::u16string>{u"one", u"five_b", u"five_a"}));
  // An index past the end is brought back to the last place, here 2.
  quests->SetAvailableQuestIndex(u"one", 9);
  EXPECT_EQ(AvailableIds(), (std::vector<std::u16string>{u"five_b", u"five_a", u"one"}));
}

TEST_F(QuestAvailabilityTest, MakingAvailableTwiceWarnsAndStillMarks) {
  MakeAvailable(u"seen");
  // The two marks made by the first call are cleared, so that finding them set below proves the
  // second call applied them again despite its warning.
  quests->MarkAsUnseen(u"seen");
  quests->MarkAsUnplayed(u"seen");
  MakeAvailable(u"seen");
  EXPECT_TRUE(log.HasWarning("Tried to make quest seen available but.. it's already available."));
  EXPECT_EQ(AvailableIds().size(), 1u);
  EXPECT_TRUE(quests->HasSeen(u"seen"));
  EXPECT_TRUE(quests->HasPlayed(u"seen"));
}

// The one-shot rule belongs to TryToUnlock alone. MakeAvailable skips it, so a direct call can
// bring a completed quest back.
TEST_F(QuestAvailabilityTest, CompletedOneShotIsNeverUnlockedAgainButCanBeMadeAvailable) {
  quests->MarkAsCompleted(*quests->GetQuestById(u"once"));
  quests->TryToUnlock(std::u16string_view(u"once"));
  EXPECT_FALSE(quests->IsAvailable(std::u16string_view(u"once")));
  MakeAvailable(u"once");
  EXPECT_TRUE(quests->IsAvailable(std::u16string_view(u"once")));
}

// One requirement is met at a time and the unlock tried again after each. Only the last try
// succeeds, so a quest, a flag or both are not enough without the item.
TEST_F(QuestAvailabilityTest, UnlockNeedsQuestsThenFlagsThenItems) {
  auto* inventory = engine::World::Get().CreateGameObject("Inventory")->AddComponent<Inventory>();
  itemtest::Prototypes items;
  // MakeItem below needs a prototype for this id.
  items.AddPlain(u"key");
  const auto tryGated = [this] {
    quests->TryToUnlock(std::u16string_view(u"gated"));
    return quests->IsAvailable(std::u16string_view(u"gated"));
  };
  EXPECT_FALSE(tryGated());
  quests->MarkAsCompleted(*quests->GetQuestById(u"one"));
  EXPECT_FALSE(tryGated());
  ProgressFlags::SetFlag(u"f", true);
  EXPECT_FALSE(tryGated());
  inventory->AddItem(ItemFactory::MakeItem(u"key"), 1, false);
  EXPECT_TRUE(tryGated());
}

TEST_F(QuestAvailabilityTest, WorkstationQuestsHaveTheirOwnListAndIdSet) {
  MakeAvailable(u"bench");
  EXPECT_TRUE(AvailableIds().empty());
  EXPECT_TRUE(quests->IsAvailableWorkstation(u"bench"));
  // IsAvailable covers the workstation list too, although the quest does not show in the ordinary
  // one.
  EXPECT_TRUE(quests->IsAvailable(std::u16string_view(u"bench")));
  // A record made outside the catalogue is found while it is an available workstation quest.
  auto scripted = std::make_shared<Data::Quest>(Data::Quest::FromString(u"{id:board_job,workstation:True}"));
  quests->MakeAvailable(scripted);
  // Compares pointers: the lookup must return this very record, not a copy of it.
  EXPECT_EQ(quests->GetQuestById(u"board_job"), scripted);
  quests->MakeUnavailable(scripted);
  EXPECT_FALSE(quests->IsAvailableWorkstation(u"board_job"));
  // The catalogue never held this record, so once it leaves the workstation list nothing can find
  // it by id.
  EXPECT_EQ(quests->GetQuestById(u"board_job"), nullptr);
}

TEST_F(QuestAvailabilityTest, GroupsStandForTheirQuests) {
  // The group is expanded into its quests. The unknown id is logged and passed over, and one is
  // still made available.
  MakeAvailable(u"pair");
  EXPECT_TRUE(
      log.HasError("Tried to make quest missing from quest group pair available but it was not found."));
  EXPECT_EQ(AvailableIds(), std::vector<std::u16string>{u"one"});
  // A group has no availability of its own: the answer is false with a warning, even while its
  // quest is available.
  EXPECT_FALSE(quests->IsAvailable(std::u16string_view(u"pair")));
  EXPECT_TRUE(log.HasWarning("corresponds to a quest GROUP"));
  quests->MakeUnavailable(std::u16string_view(u"pair"));
  EXPECT_TRUE(AvailableIds().empty());
}

TEST_F(QuestAvailabilityTest, CompletionFlagChangesRunInOrder) {
  const auto quest = quests->GetQuestById(u"switch");
  quests->ProcessOnComplete(*quest);
  EXPECT_TRUE(quests->HasCompleted(*quest));
  EXPECT_TRUE(ProgressFlags::GetFlag(u"f"));
  // g is in both lists, and unsetting runs after setting, so it ends up false while f stays.
  EXPECT_FALSE(ProgressFlags::GetFlag(u"g"));
  EXPECT_FALSE(quests->IsAvailable(std::u16string_view(u"both")));  // enabled, then disabled
}

TEST_F(QuestAvailabilityTest, CompletionKeysCarryTheLevel) {
  // Changes a copy, so the catalogue's record keeps level 0 for the checks further down.
  Data::Quest atThree = *quests->GetQuestById(u"one");
  atThree.level = 3;
  quests->MarkAsCompleted(atThree);
  quests->MarkAsCompleted(atThree);
  // The key is the id with the level appended, and completing the same level twice stores it once.
  EXPECT_EQ(quests->HasCompletedQuestIds(), std::vector<std::u16string>{u"one3"});
  EXPECT_TRUE(quests->HasCompletedAtDifficulty(u"one", 3));
  // Level 0 has the plain id as its key, so completing level 3 does not count for it.
  EXPECT_FALSE(quests->HasCompletedAtDifficulty(u"one", 0));
  quests->MarkAsCompleted(*quests->GetQuestById(u"one"));
  EXPECT_TRUE(quests->HasCompletedAtDifficulty(u"one", 0));
  EXPECT_TRUE(quests->HasCompletedAtDifficulty(u"one", -1));
  // Takes the whole key with the level, not the quest id.
  quests->MarkAsIncomplete(u"one3");
  EXPECT_FALSE(quests->HasCompleted(atThree));
}

TEST_F(QuestAvailabilityTest, CostsAreTestedAndDeductedPerResource) {
  const Data::Quest& paid = *quests->GetQuestById(u"paid");
  const Data::Quest& free = *quests->GetQuestById(u"one");
  InventoryResources& resources = InventoryResources::singleton();
  // With nothing lacking the result holds no list at all, rather than an empty one.
  EXPECT_FALSE(quests->GetInsufficientResources(free).has_value());
  resources.AddResourceOfType(Data::Resource::Stone, 4);
  EXPECT_FALSE(quests->PlayerHasSufficientResourcesToPlay(paid));
  const auto missing = quests->GetInsufficientResources(paid);
  ASSERT_TRUE(missing);
  // Two entries for three costs: the item cost is left out. Each entry holds what is lacking, not
  // the price, so Stone is 10 - 4 = 6 and Wood, with none held, the full 5.
  ASSERT_EQ(missing->size(), 2u);
  EXPECT_EQ((*missing)[0].resource, Data::Resource::Stone);
  EXPECT_EQ((*missing)[0].amount, 6);
  EXPECT_EQ((*missing)[1].amount, 5);
  resources.AddResourceOfType(Data::Resource::Stone, 6);
  resources.AddResourceOfType(Data::Resource::Wood, 5);
  EXPECT_TRUE(quests->PlayerHasSufficientResourcesToPlay(paid));  // the item cost is not counted
  EXPECT_FALSE(quests->GetInsufficientResources(paid).has_value());
  quests->DeductCostsToPlay(paid);
  EXPECT_EQ(resources.GetResourceOfType(Data::Resource::Stone), 0);
  EXPECT_EQ(resources.GetResourceOfType(Data::Resource::Wood), 0);
}

TEST_F(QuestAvailabilityTest, RewardsGrantResourcesAndItemsWhenTheirFlagsAllow) {
  auto* inventory = engine::World::Get().CreateGameObject("Inventory")->AddComponent<Inventory>();
  itemtest::Prototypes items;
  items.AddPlain(u"charm");
  quests->GrantRewards(*quests->GetQuestById(u"prize"));
  EXPECT_EQ(InventoryResources::singleton().GetResourceOfType(Data::Resource::Xi), 7);
  // The first entry names both a resource and an item, and its amount of 7 applies to each of
  // them.
  EXPECT_EQ(InventoryResources::singleton().GetResourceOfType(Data::Resource::Wood), 0);
  // Wood stayed at 0 because its entry requires a flag that is not set. Both charm entries have
  // level 2, so they share one stack.
  const Item* charm = inventory->GetFirstItemWithId(u"charm");
  ASSERT_TRUE(charm);
  EXPECT_EQ(charm->level, 2);
  EXPECT_EQ(charm->count, 8);  // 7 from the first entry, at least 1 from the second
}

TEST_F(QuestAvailabilityTest, PlayingMarksResetsTheTimerAndAppliesOnPlay) {
  const auto played = quests->GetQuestById(u"played");
  quests->ProcessOnPlay(*played);
  EXPECT_TRUE(quests->HasPlayed(u"played"));
  // The timer stood at 3000; playing resets it in the catalogue's own record, which this pointer
  // shares.
  EXPECT_EQ(played->timeProgress->elapsedMilliseconds, 0);
  EXPECT_TRUE(ProgressFlags::GetFlag(u"visited"));

  // The waterfall played inside another quest is not a visit of its own.
  GameStates states;
  states.parentQuest = quests->GetQuestById(u"one");
  // Registers a local object, so the pointer has to be cleared before the test ends.
  GameStates::SetSingleton(&states);
  quests->ProcessOnPlay(*quests->GetQuestById(u"waterfall"));
  EXPECT_FALSE(quests->HasPlayed(u"waterfall"));
  // With the parent quest gone, the same call now counts as a visit, so it was the parent alone
  // that held the mark back.
  states.parentQuest.reset();
  quests->ProcessOnPlay(*quests->GetQuestById(u"waterfall"));
  EXPECT_TRUE(quests->HasPlayed(u"waterfall"));
  GameStates::SetSingleton(nullptr);
}

TEST_F(QuestAvailabilityTest, CompletionEventCarriesTheFirstCompletionFlag) {
  std::vector<bool> raised;
  quests->OnQuestCompleted.Subscribe([&raised](const Data::Quest&, bool first) { raised.push_back(first); });
  quests->FireOnComplete(*quests->GetQuestById(u"one"), true);
  // The flag is passed on as given: the quest was never marked as completed here, yet false
  // arrives as false.
  quests->FireOnComplete(*quests->GetQuestById(u"one"), false);
  EXPECT_EQ(raised, (std::vector<bool>{true, false}));
}

TEST_F(QuestAvailabilityTest, StarLevels) {
  EXPECT_EQ(quests->GetStarDifficultyForQuest(u"one"), 0);
  quests->SetAspiringStarDifficulty(u"one", 7);
  // An aspiring level only rises, so the lower 6 leaves the 7 in place.
  quests->SetAspiringStarDifficulty(u"one", 6);
  EXPECT_EQ(quests->GetAspiringStarDifficulty(u"one"), 7);
  quests->RemoveAspiringStarDifficulty(u"one");
  EXPECT_FALSE(quests->HasAspiringStarDifficulties());
  EXPECT_TRUE(quests->AspiringStarDifficulties().empty());

  quests->SetStarDifficultyForQuest(25, u"one");
  quests->SetStarDifficultyForQuest(20, u"five_a");
  quests->SetStarDifficultyForQuest(4, u"five_b");
  // The cap is 20: 25 is lowered to it, while 20 and 4 stay as they are.
  quests->LimitStarDifficultiesForAllQuests();
  EXPECT_EQ(quests->GetStarDifficultyForQuest(u"one"), 20);
  EXPECT_EQ(quests->GetStarDifficultyForQuest(u"five_a"), 20);
  MakeAvailable(u"one");
  MakeAvailable(u"five_b");
  // 20 for one and 4 for five_b; the 20 stars of five_a are left out of the sum.
  EXPECT_EQ(quests->GetTotalStars(), 24);  // five_a is not available
}

}  // namespace
}  // namespace glyphrun
