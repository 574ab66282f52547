// The forest's bosses: the mushroom boss's punch and three shots and its closing prompt, the fat
// boss's defence clock and choice of strike, and the pair beaten when the second one falls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/ModifierFixture.h"
#include "actors/Weapon.h"
#include "content/screens/ContentComponents.h"
#include "content/story/bosses/Enoki.h"
#include "content/story/bosses/MushroomBoss.h"
#include "content/story/bosses/MushroomBossFat.h"
#include "engine/World.h"
#include "game/quests/QuestController.h"
#include "services/platform/AchievementController.h"

namespace glyphrun {
namespace {

using testing_support::ModifierFixture;
using Reason = Character::DeathReason;
using FatB = MushroomBossFat::Behavior;

// The two weapons differ in name, id and range only. The bosses' templates pick them by name, as
// in punchWeapon:Punch, while the tests compare the lower-case ids.
constexpr const char* WEAPONS =
    "{type:Weapon,name:Punch,id:punch,baseRange:2,cast:2,perf:1,cooldown:2,bulletPrefab:Actors/Shot},"
    "{type:Weapon,name:Other,id:other,baseRange:8,cast:2,perf:1,cooldown:2,bulletPrefab:Actors/Shot}";

// Each test gets fresh quest data, templates for the three foes and a run whose hero stands at
// column 0, so the column passed to Spawn is also the foe's distance from the hero.
class MushroomBossesTest : public ModifierFixture {
 protected:
  void SetUp() override {
    ModifierFixture::SetUp();
    RegisterContentComponents();
    quests = engine::World::Get().CreateGameObject("Quests")->AddComponent<QuestController>();
    // The crypt's intro quest has to exist here, because the closing-prompt test opens it with
    // MakeAvailable to stand for a forest that was beaten before.
    quests->LoadQuestData(u"{quests:[{id:undead_crypt_intro},{id:fungus_forest}]}", u"{quests:[]}", {});
    WriteAsset("Foes/Shroom",
               std::string("{type:MushroomBoss,id:mushroom_boss,hitpoints:50,deathDurationTics:60,"
                           "punchWeapon:Punch,shootWeapon:Other,spawnsPhase2:False,children:[") +
                   WEAPONS + "]}");
    WriteAsset("Foes/Fat",
               std::string("{type:MushroomBossFat,id:mushroom_boss_fat,hitpoints:50,immobile:True,"
                           "punchWeapon:Punch,slamWeapon:Other,defenseArmorBase:20,"
                           "defenseArmorPerLevel:5,children:[") +
                   WEAPONS + "]}");
    WriteAsset("Foes/Enoki", "{type:Enoki,id:mushroom_boss_skinny,hitpoints:20}");
    StartRun(MakeQuest("{id:t,seconds:600}"));
    hero->PositionX = 0;
    prompts.clear();
    // The hook is static and the lambda captures this fixture, so it records prompts as text
    // instead of showing them and must not outlive the test.
    MushroomBoss::showOutroPrompt = [this](std::u16string_view m) { prompts.emplace_back(m); };
  }

  void TearDown() override {
    // Cleared before the base fixture goes down, or the static hook would keep a pointer to a
    // destroyed fixture and the next boss to fall could call it.
    MushroomBoss::showOutroPrompt = nullptr;
    ModifierFixture::TearDown();
  }

  QuestController* quests = nullptr;
  std::vector<std::u16string> prompts;
};

TEST_F(MushroomBossesTest, OnePunchIsFollowedByThreeShots) {
  auto* boss = Spawn<MushroomBoss>("Foes/Shroom", 40);
  std::vector<std::u16string> used;
  // Nine attacks make two full rounds of four and the start of a third, so the punches fall at
  // attacks 0, 4 and 8.
  for (int attack = 0; attack < 9; ++attack) {
    boss->SetState(Enemy::State::Attacking);
    used.push_back(boss->weapon->id);
    // Leaving Attacking makes the next pass a new entry into that state, and the weapon is chosen
    // on entry.
    boss->SetState(Enemy::State::Engaging);
  }
  EXPECT_EQ(used, (std::vector<std::u16string>{u"punch", u"other", u"other", u"other", u"punch", u"other",
                                               u"other", u"other", u"punch"}));
  EXPECT_EQ(boss->shootWeapon->Owner.get(), boss);
}

TEST_F(MushroomBossesTest, TheClosingPromptComesFortyTicsAfterAFirstFall) {
  struct Case {
    const char* name;
    bool introOpen;
    bool phase2;
    bool prompted;
  };
  for (const Case c :
       {Case{"first fall", false, false, true}, Case{"crypt gate already open", true, false, false},
        Case{"a second phase follows", false, true, false}}) {
    SCOPED_TRACE(c.name);
    prompts.clear();
    if (c.introOpen) quests->MakeAvailable(u"undead_crypt_intro");
    auto* boss = Spawn<MushroomBoss>("Foes/Shroom", 40);
    boss->spawnsPhase2 = c.phase2;
    boss->Die(Reason::DamageTaken);
    // Stops one tic short of the countdown. With a countdown of 40 these are 39 tics without a
    // prompt, and the single UpdateTic below is the 40th.
    for (int t = 1; t < MushroomBoss::OUTRO_COUNTDOWN; ++t) boss->UpdateTic();
    EXPECT_TRUE(prompts.empty());
    boss->UpdateTic();
    EXPECT_EQ(prompts.size(), c.prompted ? 1u : 0u);
    // Ten more tics show that the countdown does not fire again. The 50 tics in all stay within
    // the template's 60 tics of dying.
    for (int t = 0; t < 10; ++t) boss->UpdateTic();
    EXPECT_EQ(prompts.size(), c.prompted ? 1u : 0u) << "once";
    if (c.prompted) {
      EXPECT_EQ(prompts[0], MushroomBoss::OUTRO_MESSAGE);
    }
  }
}

TEST_F(MushroomBossesTest, TheFatBossAttacksNoSoonerThan165TicsAfterItsDefenceBegan) {
  struct Case {
    int breakAt;  // tics into the defence when its armour is broken; 0: never
    int opensAt;
    int attacksAt;
  };
  // The attack comes at tic 165 or 13 tics after the armour opens, whichever is later. Broken at
  // 20, it opens at 21 and 21 + 13 = 34 is too soon, so it waits for 165. Left whole, it opens at
  // 165 and attacks at 178. Broken at 160, it opens at 161 and attacks at 174.
  for (const Case c : {Case{20, 21, 165}, Case{0, 165, 178}, Case{160, 161, 174}}) {
    SCOPED_TRACE(c.breakAt);
    auto* fat = Spawn<MushroomBossFat>("Foes/Fat", 40);
    // The level must be set before the defence begins, since the armour is worked out on entering
    // it: 20 + 5 x 2 = 30.
    fat->level = 2;
    fat->SetBehavior(FatB::DefenseIn);
    EXPECT_FLOAT_EQ(fat->Armor, 30.0f) << "the base and five a level";
    int opened = -1, attacked = -1;
    for (int t = 1; t <= 200 && attacked < 0; ++t) {
      // The armour goes just before tic breakAt + 1, so the boss notices it in that same tic:
      // broken at 20, open at 21. The second condition keeps a breakAt of 0 from matching tic 1.
      if (t == c.breakAt + 1 && c.breakAt > 0) fat->Armor = 0;
      fat->UpdateTic();
      if (opened < 0 && fat->currentBehavior == FatB::DefenseOut) opened = t;
      if (fat->currentBehavior == FatB::Attacking) attacked = t;
      // The punch has to be held back through the whole defence and opening, or the boss could
      // strike before its clock allows.
      if (fat->currentBehavior != FatB::Attacking) {
        EXPECT_FALSE(fat->punchWeapon->IsReady()) << "tic " << t;
      }
    }
    EXPECT_EQ(opened, c.opensAt);
    EXPECT_EQ(attacked, c.attacksAt);
    EXPECT_EQ(fat->Armor, 0.0f) << "open, it has no armour";
    fat->Die(Reason::DecorationCleanup);
  }
}

TEST_F(MushroomBossesTest, TheFatBossSlamsOnlyAHeroBeyondItsPunch) {
  // The punch reaches 2 columns, so distances 1 and 2 take it and 3 and 9 take the slam. At 9 the
  // hero is beyond the slam's own range of 8 too, and the slam is still chosen.
  for (const int d : {1, 2, 3, 9}) {
    SCOPED_TRACE(d);
    auto* fat = Spawn<MushroomBossFat>("Foes/Fat", d);
    fat->SetBehavior(FatB::Attacking);
    EXPECT_EQ(fat->weapon.get(), d > 2 ? fat->slamWeapon.get() : fat->punchWeapon.get());
    fat->Die(Reason::DecorationCleanup);
  }
}

TEST_F(MushroomBossesTest, ThePairIsBeatenOnceWhenTheSecondFalls) {
  auto& achievements = AchievementController::singleton();
  for (const bool fatFirst : {true, false}) {
    SCOPED_TRACE(fatFirst);
    std::vector<std::u16string> raised;
    // The subscription ends with each pass, before the vector it writes to is gone.
    auto sub = Enemy::OnBossDefeated.SubscribeScoped(
        [&](Enemy* foe, Reason, const Damage*) { raised.push_back(foe->id); });
    auto* fat = Spawn<MushroomBossFat>("Foes/Fat", 40);
    auto* enoki = Spawn<Enoki>("Foes/Enoki", 44);
    // The controller is a singleton whose count carries over between passes, so the test compares
    // the difference and not the total.
    const int reports = achievements.shroomDefeatsReported;
    (fatFirst ? static_cast<Character*>(fat) : enoki)->Die(Reason::DamageTaken);
    EXPECT_TRUE(raised.empty());
    (fatFirst ? static_cast<Character*>(enoki) : fat)->Die(Reason::DamageTaken);
    // The defeat is raised once and names whichever of the two fell last; the first death raised
    // nothing because its partner was still alive.
    EXPECT_EQ(raised, std::vector<std::u16string>{fatFirst ? u"mushroom_boss_skinny" : u"mushroom_boss_fat"});
    EXPECT_EQ(achievements.shroomDefeatsReported, reports + 1) << "Enoki's fall is reported";
  }
}

}  // namespace
}  // namespace glyphrun
