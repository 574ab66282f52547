// Triggers, deaths and what they pay, head stones, floating texts, gameplay events and the
// end point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelFixture.h"
#include "actors/Enemy.h"
#include "actors/HeroCinematicController.h"
#include "engine/World.h"
#include "game/level/FloatingText.h"
#include "game/level/GlobalGameplayEvent.h"
#include "game/level/HeadStones.h"
#include "game/level/LevelEndPoint.h"
#include "game/level/LevelShopDecoration.h"
#include "items/Pickup.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiAnimation.h"
#include "ui/MoneyUI.h"

namespace glyphrun {
namespace {

using testing_support::LevelFixture;

// Runs a level with a hero whose AI can be swapped for a scripted controller. Deaths, triggers and
// events are set off directly or by Tic(), and their effects are read from the level, the flags,
// the resources and the logged errors.
class LevelEventsTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    cinematic = hero->gameObject().AddComponent<HeroCinematicController>();
    // Off at the start, as the hero's AI is in charge. The end point and the shop switch it on
    // when they take over, so its enabled state tells who steers the hero.
    cinematic->SetEnabled(false);
  }

  // Position, money and text prefab are set before the foe joins the level. The default of 0 money
  // suits tests where the foe's presence matters and not its pay.
  Enemy* AddFoe(int x, int money = 0, Data::Resource type = Data::Resource::Xi) {
    auto* foe = engine::World::Get().CreateGameObject("Foe")->AddComponent<Enemy>();
    foe->PositionX = x;
    foe->Money = money;
    foe->moneyType = type;
    foe->floatingTextPrefab = "Texts/Floating";
    level->AddCharacter(foe);
    return foe;
  }
  // The texts among the level's drawables.
  std::vector<FloatingText*> Texts() const {
    std::vector<FloatingText*> out;
    for (const auto& e : level->asciiObjects) {
      // Entries that are no longer live can still be in the list, so they are left out of the
      // count.
      if (auto* t = dynamic_cast<FloatingText*>(e.object); t && e.Live()) out.push_back(t);
    }
    return out;
  }

  HeroCinematicController* cinematic = nullptr;
};

TEST_F(LevelEventsTest, TriggersFireOnceWhenTheirPositionAndFoeCountAreReached) {
  StartRun(
      MakeQuest("{id:t,sections:[{rndCount:0},{rndCount:0},{rndCount:0},{rndCount:0}],triggers:["
                "{type:SetFlags,condition:{enemyCount:0},instructions:[no_foes]},"
                "{type:SetFlags,condition:{x:100,section:2},instructions:[far]},"
                "{type:JumpCameraTo,condition:{section:0},instructions:[10]}]}"));
  // The foe keeps the count above 0 for the first tic, so the first trigger has to wait for the
  // count to change.
  auto* foe = AddFoe(300);
  Tic();
  EXPECT_FALSE(ProgressFlags::GetFlag(u"no_foes"));
  EXPECT_EQ(level->activeTriggers.size(), 2u) << "the camera trigger is used up and does nothing";

  foe->Die(Character::DeathReason::DamageTaken);
  Tic();
  EXPECT_TRUE(ProgressFlags::GetFlag(u"no_foes")) << "the count changed to 0";

  // Column 100 meets the x of the second trigger, but its section 2 is not reached, and both
  // conditions must hold.
  hero->PositionX = 100;
  Tic();  // section 1: the x is reached, the section not yet
  EXPECT_FALSE(ProgressFlags::GetFlag(u"far"));
  hero->PositionX = 158;  // past 69 + 20, then walking back does not undo the x
  Tic();
  hero->PositionX = 40;
  Tic();
  // Walking back to 40 lowers neither the section index nor the reached x, so the trigger fires
  // although the hero no longer stands there.
  EXPECT_EQ(level->sectionIndex(), 2);
  EXPECT_TRUE(ProgressFlags::GetFlag(u"far"));
  // Cleared by hand so that a second firing would be seen.
  ProgressFlags::SetFlag(u"far", false);
  hero->PositionX = 300;
  Tic();
  EXPECT_FALSE(ProgressFlags::GetFlag(u"far")) << "a trigger fires once per run";
  EXPECT_TRUE(level->activeTriggers.empty());
}

TEST_F(LevelEventsTest, DeathEngagementCompletionAndCustomTriggers) {
  StartRun(
      MakeQuest("{id:t,seconds:60,triggers:["
                "{type:HideHUD,condition:{characterDead:grunt_one}},"
                "{type:DisablePause,condition:{enemyEngaged:grunt}},"
                "{type:CustomEvent,condition:{completeQuest:true},instructions:[boom,7]},"
                "{type:HideTwoWay,condition:{leaveQuest:true}},"
                "{type:SetFlags,condition:{requiresFlag:never},instructions:[blocked]}]}"));
  // Five triggers are written, and the one requiring the flag "never" is dropped at the start
  // because that flag is not set.
  EXPECT_EQ(level->activeTriggers.size(), 4u) << "the flags are tested once, at the reset";
  auto* foe = AddFoe(300);
  // The two conditions look at different names: enemyEngaged matches the foe's id and
  // characterDead its instance id. Swapped, neither trigger would fire.
  foe->id = u"grunt";
  foe->instanceId = u"grunt_one";
  Enemy::OnEnemyEngaged.Raise(foe);
  EXPECT_FALSE(states.userCanLeaveQuest);
  foe->Die(Character::DeathReason::DamageTaken);
  EXPECT_TRUE(level->questData->hideHUD);

  std::u16string name, parameter;
  // The event is static and the callback writes to locals, so the scoped subscription matters: it
  // ends with this test.
  auto sub = Level::OnCustomEvent.SubscribeScoped([&](const std::u16string& n, const std::u16string& p) {
    name = n;
    parameter = p;
  });
  level->Complete();
  // No Tic comes between, so Complete itself must fire the trigger. The first instruction arrives
  // as the name and the second as the parameter, still as text.
  EXPECT_EQ(name, u"boom");
  EXPECT_EQ(parameter, u"7");
  level->Leave();
  EXPECT_TRUE(level->questData->hideTwoWay);
  EXPECT_TRUE(level->activeTriggers.empty());
}

TEST_F(LevelEventsTest, QuestTriggersWithoutAQuestLogAndAreUsedUp) {
  StartRun(
      MakeQuest("{id:t,seconds:60,triggers:[{type:StartQuest,condition:{x:0}},"
                "{type:SubQuest,condition:{x:0},instructions:[missing_place]},"
                "{type:PauseAI,condition:{x:0},instructions:[soon]}]}"));
  hero->PositionX = 1;
  Tic();
  // A trigger that fails is used up like any other, so its error is logged once and not again on
  // each tic.
  EXPECT_TRUE(level->activeTriggers.empty());
  EXPECT_EQ(
      errors,
      (std::vector<std::string>{
          "Cannot trigger quest start because no quest id was provided.",
          "Couldn't trigger start of quest missing_place because it was not found... or something like that.",
          "Trigger instruction is not a number: soon"}));
  // The text that is not a number must leave the AI running, not pause it for some default time.
  EXPECT_EQ(heroAI->remainingPause, 0);
}

TEST_F(LevelEventsTest, FoeDeathsPayExperienceAndMoneyByType) {
  StartRun(MakeQuest("{id:t,seconds:60}"));
  // Without the flag the foe still gives 5 experience, so experience and money are kept apart. The
  // second foe raises experience to 10 but money just to 5, as nothing is paid afterwards for the
  // first.
  AddFoe(50, 5, Data::Resource::Xi)->Die(Character::DeathReason::DamageTaken);
  EXPECT_EQ(level->enemiesKilled, 1);
  EXPECT_EQ(level->XpEarned, 5);
  EXPECT_EQ(level->MoneyEarned, 0) << "no money without the \"show_xi\" flag";
  EXPECT_TRUE(Texts().empty());

  ProgressFlags::SetFlag(u"show_xi", true);
  AddFoe(50, 5, Data::Resource::Xi)->Die(Character::DeathReason::DamageTaken);
  EXPECT_EQ(level->XpEarned, 10);
  EXPECT_EQ(level->MoneyEarned, 5);
  EXPECT_EQ(InventoryResources::singleton().GetResourceOfType(Data::Resource::Xi), 5);
  ASSERT_EQ(Texts().size(), 1u);
  FloatingText* money = Texts()[0];
  EXPECT_EQ(money->message.Value(), u"@5");
  EXPECT_EQ(money->initialDelay, 9);
  EXPECT_TRUE(ColorConstants::Equal(money->message.color, ColorConstants::white));

  // Stones are paid as a resource of their own, and their text gives the amount and the resource's
  // name without the 9-tic delay of the Xi text.
  AddFoe(50, 1, Data::Resource::Stone)->Die(Character::DeathReason::DamageTaken);
  EXPECT_EQ(InventoryResources::singleton().GetResourceOfType(Data::Resource::Stone), 1);
  ASSERT_EQ(Texts().size(), 2u);
  EXPECT_EQ(Texts()[1]->message.Value(), u"1 " + MoneyUI::GetResourceName(Data::Resource::Stone, false));
  EXPECT_EQ(Texts()[1]->initialDelay, 0);
}

TEST_F(LevelEventsTest, FloatingTextWaitsRisesAndFadesToBlack) {
  engine::GameObject* obj = engine::World::Get().CreateGameObject("Text");
  auto* text = obj->AddComponent<FloatingText>();
  text->initialDelay = 9;
  // At 30 tics a second the delay ends at 0.3 seconds: 0.29 is still inside it, and the 0.02 after
  // it brings the total to 0.31.
  text->Advance(0.29f);
  EXPECT_EQ(text->currentState, FloatingText::State::InitialDelay) << "9 tics are 0.3 seconds";
  text->Advance(0.02f);
  EXPECT_EQ(text->currentState, FloatingText::State::Traveling);
  // Three quarters of a second are not enough for the 4 rows; the next quarter completes them. The
  // distance is compared exactly, so the rise must stop at 4 and not run past it.
  for (int i = 0; i < 3; ++i) text->Advance(0.25f);
  EXPECT_EQ(text->currentState, FloatingText::State::Traveling);
  text->Advance(0.25f);
  EXPECT_EQ(text->currentState, FloatingText::State::FadingOut) << "4 rows in about one second";
  EXPECT_EQ(text->distanceTraveled, 4.0f);
  // The fade takes one second in two halves, so the object must still be alive after the first.
  text->Advance(0.5f);
  EXPECT_TRUE(obj->alive());
  text->Advance(0.5f);
  EXPECT_EQ(text->currentState, FloatingText::State::Done);
  EXPECT_FALSE(obj->alive()) << "it cleans itself up after a one-second fade";

  auto* slow = engine::World::Get().CreateGameObject("Slow")->AddComponent<FloatingText>();
  slow->velocity = 1;
  // A step of no time lets the text leave its delay state, so the two full seconds after it count
  // wholly towards the rise. At one row a second the 4 rows would take four seconds, so here the
  // time limit ends the rise, after 2 rows.
  slow->Advance(0.0f);
  slow->Advance(1.0f);
  slow->Advance(1.0f);
  EXPECT_EQ(slow->currentState, FloatingText::State::FadingOut) << "the rise ends after two seconds";
  EXPECT_NEAR(slow->distanceTraveled, 2.0f, 1e-4f);
}

TEST_F(LevelEventsTest, HeadStonesLieWhereTheHeroDiedAtThatDifficultyOnly) {
  HeadStones::AddAt(u"rocky_plateau", 5, 40, 10);
  HeadStones::AddAt(u"rocky_plateau", 5, 90, 11);
  // The difficulty is appended to the quest id, so each difficulty has its own list; the run at
  // level 6 finds none of the stones laid at 5.
  EXPECT_EQ(HeadStones::CreateKey(u"rocky_plateau", 5), u"rocky_plateau5");
  EXPECT_EQ(HeadStones::GetStonesForQuest(u"rocky_plateau", 5).size(), 2u);

  StartRun(MakeQuest("{id:rocky_plateau,level:6,seconds:60}"));
  EXPECT_TRUE(level->pickups.empty());
  StartRun(MakeQuest("{id:rocky_plateau,level:5,seconds:60}"));
  ASSERT_EQ(level->pickups.size(), 2u);
  EXPECT_EQ(level->preWaypointX, -50) << "head stones do not move the way-point frontier";

  // The stone is found by its column, so the test does not rely on the order in which the pickups
  // were made.
  Pickup* at90 = level->pickups[1]->PositionX == 90 ? level->pickups[1].get() : level->pickups[0].get();
  at90->Die(Character::DeathReason::DamageTaken);
  // The pickup's death removes the stored stone at the same place, which leaves the one at 40.
  ASSERT_EQ(HeadStones::GetStonesForQuest(u"rocky_plateau", 5).size(), 1u);
  EXPECT_EQ(HeadStones::GetStonesForQuest(u"rocky_plateau", 5)[0].x, 40);

  // The stored list is now 40 and then 70. The pickup moved to 95 matches neither, so the first
  // entry, 40, is removed and 70 stays.
  HeadStones::AddAt(u"rocky_plateau", 5, 70, 10);
  Pickup* pushed = level->pickups[0].get();
  pushed->PositionX = 95;  // its stone no longer matches: the first stone goes
  pushed->Die(Character::DeathReason::DamageTaken);
  ASSERT_EQ(HeadStones::GetStonesForQuest(u"rocky_plateau", 5).size(), 1u);
  EXPECT_EQ(HeadStones::GetStonesForQuest(u"rocky_plateau", 5)[0].x, 70);
}

TEST_F(LevelEventsTest, GameplayEventsByNumber) {
  StartRun(MakeQuest("{id:t,seconds:60}"));
  AddFoe(300);
  GlobalGameplayEvent::Execute(GlobalGameplayEvent::Type::EndQuest, u"");
  EXPECT_TRUE(level->levelComplete) << "even while foes remain";
  // The parameter arrives as text and is read as a fraction; 2.5 has an exact float value, so the
  // plain comparison is sound.
  GlobalGameplayEvent::Execute(GlobalGameplayEvent::Type::PauseAI, u"2.5");
  EXPECT_EQ(heroAI->remainingPause, 2.5f);
  GlobalGameplayEvent::Execute(GlobalGameplayEvent::Type::SetProgressFlag, u"gate_seen");
  EXPECT_TRUE(ProgressFlags::GetFlag(u"gate_seen"));
  GlobalGameplayEvent::Execute(GlobalGameplayEvent::Type::HideHud, u"");
  EXPECT_TRUE(level->questData->hideHUD);
  GlobalGameplayEvent::Execute(GlobalGameplayEvent::Type::DisablePause, u"");
  EXPECT_FALSE(states.userCanLeaveQuest);
  // 42 is no known event; the call just has to return.
  GlobalGameplayEvent::Execute(static_cast<GlobalGameplayEvent::Type>(42), u"");
}

TEST_F(LevelEventsTest, EndPointWalksTheHeroOverOnceClearAndGivesTheAIBackWhenAFoeComes) {
  StartRun(MakeQuest("{id:t,seconds:60}"));
  auto* point = engine::World::Get().CreateGameObject("End")->AddComponent<LevelEndPoint>();
  point->PositionX = 60;
  point->PositionZ = 10;
  // The point is updated directly and not through the level, so each call shows one decision: with
  // no foes it takes the hero, and with one it gives him back.
  point->UpdateFrame();
  EXPECT_EQ(point->currentState, LevelEndPoint::State::ApproachingPoint);
  EXPECT_TRUE(cinematic->enabled());
  EXPECT_EQ(cinematic->destinationX, 60);
  EXPECT_FALSE(heroAI->enabled());

  AddFoe(300);
  point->UpdateFrame();
  EXPECT_EQ(point->currentState, LevelEndPoint::State::NormalGame);
  EXPECT_TRUE(heroAI->enabled());

  auto* passed = engine::World::Get().CreateGameObject("Passed")->AddComponent<LevelEndPoint>();
  // Behind the hero, so there is nothing left to walk to.
  passed->PositionX = -5;
  passed->UpdateFrame();
  EXPECT_FALSE(passed->Alive()) << "passed by the hero: cleaned up without completing";
}

TEST_F(LevelEventsTest, ShopWalksTheHeroThroughItsDoorWithTheDefaultDurations) {
  struct Case {
    bool withDoor;
    std::vector<LevelShopDecoration::State> expected;
  };
  using S = LevelShopDecoration::State;
  // The door adds two states, OpeningDoor and DoorAnimation, between ApproachingDoor and
  // EnteringShop; the rest of the path is the same.
  const std::vector<Case> cases = {
      {true,
       {S::Approach, S::Observing, S::ApproachingDoor, S::OpeningDoor, S::DoorAnimation, S::EnteringShop,
        S::TransitionToShopScreen}},
      {false, {S::Approach, S::Observing, S::ApproachingDoor, S::EnteringShop, S::TransitionToShopScreen}},
  };
  for (const Case& c : cases) {
    StartRun(MakeQuest("{id:t,seconds:60}"));
    engine::GameObject* obj = engine::World::Get().CreateGameObject("Shop");
    // The animation component stands for the door: its presence is the one difference between the
    // two cases.
    if (c.withDoor) obj->AddComponent<AsciiAnimation>();
    auto* shop = obj->AddComponent<LevelShopDecoration>();
    shop->id = u"fungus_shop";
    shop->PositionX = 40;
    shop->PositionZ = 10;
    level->AddCharacter(shop);
    hero->PositionX = 0;
    hero->PositionZ = 10;

    std::vector<S> seen;
    std::vector<int> ticsIn;
    int tics = 0;
    // The bound stops a shop that gets stuck, and the comparison of the states then shows where.
    for (int tic = 0; tic < 300 && shop->currentState != S::TransitionToShopScreen; ++tic) {
      // The scripted hero reaches any destination at once; stepping right brings it near.
      if (cinematic->enabled()) {
        hero->PositionX = cinematic->destinationX;
        hero->PositionZ = cinematic->destinationZ;
      } else {
        hero->PositionX += 1;
      }
      const S before = shop->currentState;
      Tic();
      ++tics;
      // The count is stored on entering a state and so measures the state before it: ticsIn[2],
      // stored on entering ApproachingDoor, is the time spent in Observing. In the same way
      // ticsIn[4] times OpeningDoor and ticsIn[5] times DoorAnimation.
      if (shop->currentState != before) {
        seen.push_back(shop->currentState);
        ticsIn.push_back(tics);
        tics = 0;
      }
    }
    EXPECT_EQ(seen, c.expected) << (c.withDoor ? "with a door" : "without a door");
    if (c.withDoor) {
      // Fatal, because the checks below index into the list.
      ASSERT_EQ(ticsIn.size(), 7u);
      EXPECT_EQ(ticsIn[2], 20) << "looks at the shop for 20 tics";
      EXPECT_EQ(ticsIn[4], 20) << "pulls for 20";
      EXPECT_EQ(ticsIn[5], 30) << "the door animates for 30";
      EXPECT_EQ(hero->currentState, Hero::State::Pulling);
    }
    EXPECT_FALSE(states.userCanLeaveQuest);
    EXPECT_TRUE(level->questData->hideHUD);
    // Set back for the next case, which would otherwise find it false from this one and pass
    // without its shop doing anything.
    states.userCanLeaveQuest = true;
  }
}

}  // namespace
}  // namespace glyphrun
