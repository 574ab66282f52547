// Meldra from her shipped template: the rhythm of her choices and the summons' longer pause,
// the weapon each distance gets, her goons on the summons' first perform tic; and the random
// page of a scenery sprite.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "abilities/screens/AbilityComponents.h"
#include "actors/ActorComponents.h"
#include "actors/CharacterRepeatTriggerSpawner.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "content/act2/bosses/MeldraLogic.h"
#include "content/act2/bosses/RandomAsciiSpritePage.h"
#include "content/act2/screens/Act2Components.h"
#include "content/screens/ContentComponents.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "game/GameComponents.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/ItemComponents.h"
#include "render/sprites/AsciiData.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

using EState = Enemy::State;
using B = MeldraLogic::Behavior;

// Checks how Meldra picks her attacks by setting her counters and the hero's place directly, then
// letting her tic. SetUp builds her from her template at cell 40 on the hero's Z, and Choices()
// records each decision with the tic it fell on. attackInterval and spawnInterval are the periods,
// while AttackInterval and SpawnInterval are the running counts towards them, so the two spellings
// must not be mixed up. The last test leaves her aside and looks at the random page of a sprite.
class MeldraLogicTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterActorComponents();
    RegisterItemComponents();
    RegisterGameComponents();
    RegisterContentComponents();
    RegisterAct2Components();
    RegisterAbilityComponents();
    Make<Inventory>("Inventory");
    quests = Make<QuestController>("Quests");
    hero = Make<Hero>("Hero");
    hero->MaxHitpoints = 1000;
    hero->SetHitpoints(1000);
    hero->PositionZ = 13;
    states.hero = engine::Handle<Hero>(hero);
    level = Make<Level>("Level");
    states.level = engine::Handle<Level>(level);
    GameStates::SetSingleton(&states);
    states.SetState(GameStates::State::Playing);
    Frame();
    quests->LoadQuestData(u"{quests:[{id:storm_street,sections:[{},{}]}]}", u"{quests:[]}", {});
    level->questData = quests->GetQuestById(u"storm_street");
    meldra = FromTemplate<MeldraLogic>("Enemies/Bosses/meldra");
    meldra->PositionX = 40;
    meldra->PositionZ = 13;
    level->AddCharacter(meldra);
    Frame();
    errors.clear();
  }
  void TearDown() override {
    GameStates::SetSingleton(nullptr);
    UiTest::TearDown();
  }
  // Her choices over `tics` engaged tics as (tic, behaviour); she only chooses, never strikes.
  std::vector<std::pair<int, B>> Choices(int tics) {
    // Not hostile and not moving, she stays in the engaged state and keeps her distance, so
    // nothing but the counters and the hero's place shapes the choices.
    meldra->hostile = false;
    meldra->immobile = true;
    meldra->SetState(EState::Engaging);
    std::vector<std::pair<int, B>> seen;
    for (int tic = 1; tic <= tics; ++tic) {
      meldra->UpdateTic();
      // behaviorElapsedTics is 0 right after a tic that made a choice, which marks it even when
      // the behaviour is the same as before. Tics count from 1, and the running counts are not
      // reset here, so a caller sets them first.
      if (meldra->behaviorElapsedTics == 0) seen.emplace_back(tic, meldra->behavior);
    }
    return seen;
  }

  QuestController* quests = nullptr;
  Hero* hero = nullptr;
  Level* level = nullptr;
  GameStates states;
  MeldraLogic* meldra = nullptr;
};

TEST_F(MeldraLogicTest, SheChoosesOncePerPeriodAndASummonsPushesTheNextChoiceByHalfAPeriod) {
  meldra->attackInterval = 60;
  hero->PositionX = 39;
  // Far more than the 190 tics watched, so the summons cannot come due.
  meldra->spawnInterval = 100000;
  // Sixty tics fill the period and the next one chooses: 61, then 121 and 181.
  EXPECT_EQ(Choices(190), (std::vector<std::pair<int, B>>{{61, B::Melee}, {121, B::Melee}, {181, B::Melee}}));
  // The summons is due from the start: chosen first, and the next choice waits 90 tics.
  meldra->AttackInterval = 0;
  // Both counts still hold what the first run left, so they go back to 0 before the second.
  meldra->SpawnInterval = 0;
  meldra->spawnInterval = 10;
  meldra->nextAttackIsSpawn = false;
  // The summons, due after 10 tics, still waits for the choice on tic 61. The next choice comes 60
  // + 30 tics later, on 151, and not on 121.
  EXPECT_EQ(Choices(160), (std::vector<std::pair<int, B>>{{61, B::Spawn}, {151, B::Spawn}}));
}

TEST_F(MeldraLogicTest, TheHerosDistanceChoosesBetweenBladeAndBoltButNotOverTheSummons) {
  const int reach = meldra->meleeWeapon->baseRange;
  struct Case {
    int heroX;
    bool spawnDue;
    B expected;
  };
  // At exactly her reach the blade is chosen and one cell further the bolt. A hero at 50 stands
  // past her on the right and still gets the blade. The last two cases put him far away and on her
  // own cell, and a due summons wins in both.
  for (const Case c : {Case{40 - reach, false, B::Melee}, Case{40 - reach - 1, false, B::Range},
                       Case{50, false, B::Melee}, Case{0, true, B::Spawn}, Case{40, true, B::Spawn}}) {
    hero->PositionX = c.heroX;
    meldra->attackInterval = 60;
    // The count already equals the period, so the choice falls on the first tic and Choices(1) is
    // enough.
    meldra->AttackInterval = 60;
    // With a period of 1 and a count of 0 the summons comes due on that same tic.
    meldra->spawnInterval = c.spawnDue ? 1 : 100000;
    meldra->SpawnInterval = 0;
    meldra->nextAttackIsSpawn = false;
    const auto seen = Choices(1);
    ASSERT_EQ(seen.size(), 1u) << c.heroX;
    EXPECT_EQ(seen[0].second, c.expected) << c.heroX;
    const Weapon* expected = c.expected == B::Melee   ? meldra->meleeWeapon.get()
                             : c.expected == B::Range ? meldra->rangeWeapon.get()
                                                      : meldra->spawnWeapon.get();
    // The weapon is changed with the choice itself, before any attack begins.
    EXPECT_EQ(meldra->weapon.get(), expected) << c.heroX;
  }
}

TEST_F(MeldraLogicTest, HerGoonsComeOnTheSummonsFirstPerformTicAndTheCountersHoldWhileSheWakes) {
  CharacterRepeatTriggerSpawner* spawner = meldra->MeldraGoonSpawner.get();
  ASSERT_NE(spawner, nullptr);
  meldra->SetBehavior(B::Spawn);
  meldra->SetState(EState::Attacking);
  Weapon* summons = meldra->weapon.get();
  // The attack is started by hand, so the loop only has to follow the weapon from its start to its
  // first performing tic.
  summons->Attack(hero, false);
  int firstPerformTic = -1;
  for (int tic = 1; tic <= 80 && !spawner->doSpawn; ++tic) {
    meldra->UpdateTic();
    // Noted before the comparison below. If the goons came before the weapon performed,
    // firstPerformTic would still be -1 and the check would fail.
    if (summons->IsPerforming() && firstPerformTic < 0) firstPerformTic = tic;
    if (spawner->doSpawn) {
      EXPECT_EQ(tic, firstPerformTic);
    }
  }
  // The check inside the loop runs only if the goons come, so this one catches a summons that
  // never calls them within 80 tics.
  EXPECT_TRUE(spawner->doSpawn);

  // Two different values, to show that each count takes its own start. After a waking tic they
  // read 7 and 3, not 8 and 4.
  meldra->attackIntervalStart = 7;
  meldra->spawnIntervalStart = 3;
  meldra->SetState(EState::WakingUp);
  meldra->UpdateTic();
  EXPECT_EQ(meldra->AttackInterval, 7);
  EXPECT_EQ(meldra->SpawnInterval, 3);
}

TEST_F(MeldraLogicTest, ScriptsReadHerWeaponOnTopOfTheFoesNumberWhileSheAttacks) {
  meldra->SetState(EState::Engaging);
  EXPECT_EQ(meldra->GetStateNumericRepresentation(), 2);
  for (const auto& [b, bonus] :
       {std::pair{B::Melee, 100}, std::pair{B::Range, 110}, std::pair{B::Spawn, 120}}) {
    meldra->SetBehavior(b);
    meldra->SetState(EState::Attacking);
    // Attacking gives 31 and the weapon's bonus comes on top: 131 for the blade, 141 for the bolt,
    // 151 for the summons.
    EXPECT_EQ(meldra->GetStateNumericRepresentation(), 30 + 1 + bonus);
  }
}

// A sprite of three one-line pages with the page component, from template text.
AsciiSprite* Facade(int minIndex, int maxIndex) {
  std::string error;
  const auto t = engine::Templates::Parse(
      u"{type:AsciiSprite,source:Sprites/Act2/StormStreet/facade,pageLoadCount:1,components:[{type:"
      u"RandomAsciiSpritePage,minIndex:" +
          engine::Utf8ToUtf16(std::to_string(minIndex)) + u",maxIndex:" +
          engine::Utf8ToUtf16(std::to_string(maxIndex)) + u"}]}",
      "test_facade", error);
  // ASSERT_TRUE cannot be used in a function that returns a value, so a parse error is recorded
  // here and a null sprite returned, which the callers check.
  EXPECT_TRUE(t) << error;
  engine::GameObject* object = t ? engine::Templates::Instantiate(*t) : nullptr;
  return object ? object->GetComponent<AsciiSprite>() : nullptr;
}

TEST_F(MeldraLogicTest, TheScenerysPageIsDrawnFromItsRangeOrLeftAloneWhenTheRangeIsEmpty) {
  // Loads page 2 directly, without the random component, as the picture to compare with.
  AsciiSprite* reference = Make<AsciiSprite>("Reference");
  reference->source = "Sprites/Act2/StormStreet/facade";
  reference->pageLoadStartIndex = 2;
  reference->pageLoadCount = 1;
  reference->Load();
  // The page is drawn at random, so one run could be right by luck; a range from 2 to 2 must give
  // page 2 on each of them.
  for (int run = 0; run < 3; ++run) {
    AsciiSprite* two = Facade(2, 2);
    ASSERT_NE(two, nullptr);
    // The component has set the start index before Load() is called, so the load picks up the
    // drawn page.
    EXPECT_EQ(two->pageLoadStartIndex, 2);
    two->Load();
    ASSERT_NE(two->GetCurrentPage(), nullptr);
    EXPECT_EQ(two->GetCurrentPage()->SerializeOptimized(), reference->GetCurrentPage()->SerializeOptimized())
        << "the page loaded is page 2";
  }
  // The lowest index is above the highest, so there is nothing to draw from and the start index
  // stays 0.
  AsciiSprite* none = Facade(2, 1);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->pageLoadStartIndex, 0);
}

}  // namespace
}  // namespace glyphrun::uitest
