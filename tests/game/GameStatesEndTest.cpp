// The end of a run: the death guard and the head stone of the death scene, the save gate,
// where EndQuest returns to, the outro in play, one-shot quests completed again and the
// lowering of a star difficulty.
#include <algorithm>
#include <string>
#include <vector>

#include "GameStatesFixture.h"
#include "actors/Damage.h"
#include "ui/DialogButton.h"
#include "ui/PlayChoiceDialog.h"

namespace glyphrun::testing_states {
namespace {

// Hitpoints and armour are set through whatever the actor offers for them.
template <class C>
void SetHitpoints(C& c, int32_t value) {
  // The choice is made at compile time. In a template the branch not taken is not instantiated, so
  // it may name a member that the actor lacks.
  if constexpr (requires { c.SetHitpoints(value); }) {
    c.SetHitpoints(value);
  } else {
    c.Hitpoints = value;
  }
}

// One hit on the hero: his hitpoints and armour, the kind and amount of damage, and whether the
// hit has to lead to the death scene.
struct DeathCase {
  const char* name;
  int32_t hitpoints;
  float armor;
  bool pure;
  int32_t amount;
  bool dies;
};

class DeathGuardTest : public GameStatesTest, public ::testing::WithParamInterface<DeathCase> {};

// A hit is lethal once it reaches hitpoints plus armour, rounded up: 10 and 2.5 make 12.5, so 13
// kills and 12 does not. Pure damage is measured against the hitpoints alone, so 10 kills.
TEST_P(DeathGuardTest, LethalHitToTheHeroBecomesTheDeathScene) {
  const DeathCase& c = GetParam();
  MakeQuests();
  MakeMachineOnMainMenu();
  machine->StartQuest(Quest(u"empty_field"), false, false);
  Hero& hero = *machine->hero;
  // Set after StartQuest, so that nothing the start does to the hero can replace these values.
  SetHitpoints(hero, c.hitpoints);
  hero.Armor = c.armor;
  // A value other than 0, so that its loss on death can be seen.
  machine->level->XpEarned = 12;
  Damage damage;
  damage.amount = c.amount;
  if (c.pure) damage.tags.push_back(u"pure");
  // The event is raised directly and no blow is dealt. The handler can change the damage it is
  // given, which is why the amount is read again afterwards.
  Character::OnCharacterGoingToTakeDamage.Raise(&hero, damage);
  EXPECT_EQ(machine->CurrentState() == State::HeadDroppingDeath, c.dies);
  // A lethal hit is reduced to 0 and the experience earned in the run is lost; a weaker hit leaves
  // both as they were.
  EXPECT_EQ(damage.amount, c.dies ? 0 : c.amount);
  EXPECT_EQ(machine->level->XpEarned, c.dies ? 0 : 12);
}

// The case names become test names, so they have to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Hits, DeathGuardTest,
    ::testing::Values(DeathCase{"HitpointsAndArmourRoundedUp", 10, 2.5f, false, 13, true},
                      DeathCase{"OneLess", 10, 2.5f, false, 12, false},
                      DeathCase{"PureIgnoresArmour", 10, 2.5f, true, 10, true},
                      DeathCase{"PureOneLess", 10, 2.5f, true, 9, false},
                      // A broken armour (-1) shields nothing and must not lower the threshold.
                      DeathCase{"BrokenArmourCountsAsNone", 10, -1.0f, false, 9, false},
                      DeathCase{"BrokenArmourExactHitpoints", 10, -1.0f, false, 10, true}),
    [](const ::testing::TestParamInfo<DeathCase>& c) { return std::string(c.param.name); });

// The guard needs both a running quest and the hero as the target. The same 1000 points are tried
// with each condition missing in turn, and they have to come through unchanged.
TEST_F(GameStatesTest, DamageToOtherActorsOrWithoutAQuestIsLeftAlone) {
  MakeQuests();
  MakeMachineOnMainMenu();
  Damage damage;
  damage.amount = 1000;
  Character::OnCharacterGoingToTakeDamage.Raise(machine->hero.get(), damage);
  EXPECT_EQ(damage.amount, 1000) << "no quest running";
  machine->StartQuest(Quest(u"empty_field"), false, false);
  // A second character in the same world while the quest runs, so the target is the only thing
  // that differs.
  auto* other = engine::World::Get().CreateGameObject("Other")->AddComponent<Character>();
  Character::OnCharacterGoingToTakeDamage.Raise(other, damage);
  EXPECT_EQ(damage.amount, 1000);
  EXPECT_EQ(machine->CurrentState(), State::Playing);
}

TEST_F(GameStatesTest, DeathLeavesAHeadStone175TicsLaterAndFadesBackWithASave) {
  MakeQuests();
  MakeMachineOnMainMenu();
  machine->StartQuest(Quest(u"empty_field"), false, false);
  // An unusual position, so that the stone's coordinates can only have come from the hero.
  machine->hero->PositionX = 33;
  machine->hero->PositionZ = 14;
  machine->SetState(State::HeadDroppingDeath);
  // One tic short of the scene's end: no stone and no fade yet.
  Tics(174);
  EXPECT_TRUE(HeadStones::GetStonesForQuest(u"empty_field", 0).empty());
  EXPECT_FALSE(machine->isTransitioning);
  Tics(1);
  const auto& stones = HeadStones::GetStonesForQuest(u"empty_field", 0);
  ASSERT_EQ(stones.size(), 1u);
  EXPECT_EQ(stones[0].x, 33);
  EXPECT_EQ(stones[0].z, 14);
  // The tic that places the stone also starts the fade and requests the save. The save itself has
  // been made by the time the fade is finished.
  EXPECT_TRUE(machine->isTransitioning);
  EXPECT_TRUE(machine->savePending);
  FinishFade();
  EXPECT_EQ(machine->CurrentState(), State::QuestScreen);
  EXPECT_EQ(GameSave::saveCount, 1);
  EXPECT_TRUE(AsciiAnimation::allAnimationsEnabled);
}

// The count rises only for the call in the main menu. Once an error has been reported, a further
// call leaves it at 1.
TEST_F(GameStatesTest, SaveGateStoresNothingInEarlyScenesOrAfterAnError) {
  MakeMachineOnMainMenu();
  machine->SetState(State::Soulstone);
  machine->TryToSaveProgress();
  EXPECT_EQ(GameSave::saveCount, 0);
  machine->SetState(State::MainMenu);
  machine->TryToSaveProgress();
  EXPECT_EQ(GameSave::saveCount, 1);
  ExceptionHandlingUI::Report(u"something broke");
  machine->SetState(State::QuestScreen);
  machine->TryToSaveProgress();
  EXPECT_EQ(GameSave::saveCount, 1);
}

TEST_F(GameStatesTest, EndingUpgradeCanoeFromTheOutroEntersTheLocationsAtOnceWithoutASave) {
  MakeQuests(R"({quests:[{id:upgrade_canoe,level:0}]})");
  MakeMachineOnMainMenu();
  // Entered first so that the outro is opened from the workstation; ending the quest still has to
  // lead to the locations.
  machine->SetState(State::WorkstationScreen);
  machine->SetState(State::QuestOutroDialog);
  machine->EndQuest(Quest(u"upgrade_canoe"), true);
  EXPECT_EQ(machine->CurrentState(), State::QuestScreen);
  // This ending changes state inside the call, whereas the death scene and the outro in play go
  // through a fade with a save.
  EXPECT_FALSE(machine->isTransitioning);
  EXPECT_FALSE(machine->savePending);
  EXPECT_TRUE(ProgressFlags::GetFlag(u"show_locations"));
}

TEST_F(GameStatesTest, OutroInPlayIsShownOnceThenCompletesWithAFadeAndSave) {
  MakeQuests();
  MakeMachineOnMainMenu();
  machine->StartQuest(Quest(u"outro_field"), false, false);
  // The first call only opens the outro. The quest counts as completed when the dialog's button is
  // pressed, so the check between the two steps has to find it incomplete.
  machine->CompleteQuest(true);
  EXPECT_EQ(machine->CurrentState(), State::PlayingOutroDialog);
  EXPECT_FALSE(quests->HasCompleted(u"outro_field"));
  machine->playChoiceDialog->buttonSingle->FireOnPressed();
  EXPECT_TRUE(quests->HasCompleted(u"outro_field"));
  EXPECT_TRUE(machine->isTransitioning);
  FinishFade();
  EXPECT_EQ(machine->CurrentState(), State::QuestScreen);
  EXPECT_EQ(GameSave::saveCount, 1);
}

TEST_F(GameStatesTest, OneShotQuestCompletedAgainGrantsNothingAndBecomesUnavailable) {
  MakeQuests(R"({quests:[{id:once,level:0,oneShot:True,rewards:[{resource:Xi,amount:5}],sections:[{}]}]})");
  MakeMachineOnMainMenu();
  const auto quest = Quest(u"once");
  // Marked directly, without the completion event, so the CompleteQuest below is already a repeat.
  quests->MarkAsCompleted(*quest);
  int completions = 0;
  // Starts as true, so the false expected below can only come from the event.
  bool first = true;
  quests->OnQuestCompleted.Subscribe([&](const Data::Quest&, bool firstCompletion) {
    ++completions;
    first = firstCompletion;
  });
  machine->SetState(State::QuestScreen);
  machine->CompleteQuest(quest, false);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(first);
  // The quest offers 5 Xi, and a repeated completion has to add none of it.
  EXPECT_EQ(InventoryResources::singleton().GetResourceOfType(Data::Resource::Xi), 0);
  EXPECT_FALSE(quests->IsAvailable(u"once"));
}

// Completion keys: level 0 is the plain id. Lowering a difficulty clears both levels' keys;
// "peak0" is another quest's key and no level of "peak".
TEST_F(GameStatesTest, LoweringAStarDifficultyClearsTheCompletionsOfBothLevels) {
  // Level 1 of "peak" has the key "peak1" and level 2 has "peak2". The separate quest "peak0"
  // would be cleared by mistake if level 0 were written with its number.
  MakeQuests(R"({quests:[
{id:peak,level:0,sections:[{}]},
{id:peak,sequel:peak,level:1},
{id:peak,sequel:peak,level:2},
{id:peak0,level:0,sections:[{}]}]})");
  MakeMachineOnMainMenu();
  for (const auto& quest : quests->AllQuestData()) quests->MarkAsCompleted(*quest);
  using Keys = std::vector<std::u16string>;
  // Sorted, so that the comparisons do not depend on the order in which the ids are kept.
  const auto completed = [this] {
    Keys keys = quests->HasCompletedQuestIds();
    std::sort(keys.begin(), keys.end());
    return keys;
  };
  ASSERT_EQ(completed(), (Keys{u"peak", u"peak0", u"peak1", u"peak2"}));
  const auto peak = Quest(u"peak");
  quests->SetStarDifficultyForQuest(2, u"peak");

  // Going from 2 to 1 removes "peak2" and "peak1"; the plain "peak" of level 0 stays.
  machine->DecreaseStarDifficultyForQuestNow(*peak);
  EXPECT_EQ(quests->GetStarDifficultyForQuest(u"peak"), 1);
  EXPECT_EQ(completed(), (Keys{u"peak", u"peak0"}));
  // Going from 1 to 0 removes "peak" as well; "peak1" is already gone, which does no harm.
  machine->DecreaseStarDifficultyForQuestNow(*peak);
  EXPECT_EQ(quests->GetStarDifficultyForQuest(u"peak"), 0);
  EXPECT_EQ(completed(), (Keys{u"peak0"}));

  // At level 0 only its own key goes.
  quests->MarkAsCompleted(*peak);
  // The difficulty stops at 0 and does not become negative, but the completion is still cleared.
  machine->DecreaseStarDifficultyForQuestNow(*peak);
  EXPECT_EQ(quests->GetStarDifficultyForQuest(u"peak"), 0);
  EXPECT_EQ(completed(), (Keys{u"peak0"}));
}

}  // namespace
}  // namespace glyphrun::testing_states
