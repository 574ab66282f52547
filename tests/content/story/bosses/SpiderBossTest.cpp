// The caves' spider: when it arms and disarms its claws, the power-up after a set number of
// attacks and its poison, the numbers scripts read, its death report and a broken template.
#include <gtest/gtest.h>

#include <string>

#include "actors/ModifierFixture.h"
#include "actors/StatModController.h"
#include "actors/Weapon.h"
#include "content/screens/ContentComponents.h"
#include "content/story/bosses/SpiderBoss.h"
#include "engine/Assets.h"
#include "services/platform/AchievementController.h"

namespace glyphrun {
namespace {

using testing_support::ModifierFixture;
using B = SpiderBoss::Behavior;

// Runs a spider boss one tic at a time against a hero at a chosen column and checks the order of
// its behaviours. SetUp must run first, since it registers the components, writes the poison and
// starts the run that the spiders join. Spider then writes a template, spawns it and wakes it,
// TicsUntil drives it into a wanted behaviour, and Venom looks for the poison on it. The tests
// steer it by moving the hero's PositionX, which changes the distance, or by firing attack events
// themselves.
class SpiderBossTest : public ModifierFixture {
 protected:
  void SetUp() override {
    ModifierFixture::SetUp();
    RegisterContentComponents();
    // Spider names this template as its default buff, and Venom finds the modifier by the id given
    // here, so path and id must stay in step with both helpers.
    WriteAsset("Mods/Venom",
               "{type:DebuffStatMod,id:venom,isPositiveBuff:True,cleansable:False,"
               "replacementStat:{type:Damage,baseValue:2}}");
    StartRun(MakeQuest("{id:t,seconds:600}"));
    hero->PositionX = 0;
    hero->PositionZ = 0;
  }

  // An immobile spider, so the hero's distance stays the test's; woken straight into the chase.
  SpiderBoss* Spider(int32_t d, int32_t numAttacks = -1, const std::string& buff = "Mods/Venom") {
    // A path of its own per variant: templates are read once.
    const std::string path = "Foes/Spider" + std::to_string(numAttacks) + buff.substr(buff.find('/') + 1);
    // The ranges, 1 for the bite and 5 for the claws, are what the tests' distances rely on. Three
    // attacks with Mods/Venom give the path Foes/Spider3Venom. The weapon, cast and animation
    // fields refer to the children by name, so a child renamed here must be renamed in the field
    // too.
    WriteAsset(
        path,
        "{type:SpiderBoss,id:spider_boss,hitpoints:500,immobile:True,numAttacksApplyBuff:" +
            std::to_string(numAttacks) + ",poisonBuff:" + buff +
            ",biteWeapon:Bite,clawsWeapon:Claws,biteCast:BiteCast,clawsCast:ClawsCast,clawsPerf:ClawsPerf,"
            "clawsArmingAnm:Arm,clawsDisarmingAnm:Disarm,poisonPowerUpVFX:Vfx,children:["
            "{type:Weapon,name:Bite,id:bite,baseRange:1,cast:2,perf:1,cooldown:2,bulletPrefab:Actors/Shot},"
            "{type:Weapon,name:Claws,id:claws,baseRange:5,cast:2,perf:1,cooldown:2,bulletPrefab:Actors/Shot},"
            "{type:AsciiSprite,name:BiteCast},{type:AsciiSprite,name:ClawsCast},{type:AsciiSprite,name:"
            "ClawsPerf},"
            "{type:AsciiSprite,name:Arm,components:[{type:AsciiAnimation}]},"
            "{type:AsciiSprite,name:Disarm,components:[{type:AsciiAnimation}]},"
            "{type:AsciiSprite,name:Vfx,components:[{type:AsciiAnimation}]}]}");
    engine::Assets::SetRoots(engine::Assets::Roots());
    auto* spider = Spawn<SpiderBoss>(path, d);
    spider->WakeUp();
    return spider;
  }

  // Tics of the spider alone until it enters the behaviour; -1 after the limit.
  static int TicsUntil(SpiderBoss& spider, B b, int limit = 400) {
    // The behaviour is read after each tic, so the result counts the tic that made the change and
    // is at least 1, even for a spider already in that behaviour.
    for (int i = 1; i <= limit; ++i) {
      spider.UpdateTic();
      if (spider.behavior == b) return i;
    }
    return -1;
  }

  // Returns the first live venom modifier, still owned by the controller. Null entries and
  // finished modifiers are passed over, and a character without a controller gives null.
  static StatModifier* Venom(const Character& c) {
    const StatModController* controller = c.statModController.get();
    if (!controller) return nullptr;
    for (const auto& h : controller->statModifiers)
      if (h && !h->done && h->id == u"venom") return h.get();
    return nullptr;
  }
};

TEST_F(SpiderBossTest, ItArmsItsClawsOnlyForAHeroBetweenBiteAndClawsRange) {
  struct Case {
    int32_t d;
    bool arms;
  };
  // The four distances sit on both sides of each limit: 1 is bite range, 2 and 5 are the near and
  // far ends for the claws, and 6 is one column past their range of 5.
  for (const Case c : {Case{1, false}, Case{2, true}, Case{5, true}, Case{6, false}}) {
    SCOPED_TRACE(c.d);
    SpiderBoss* spider = Spider(c.d);
    EXPECT_EQ(spider->behavior, B::Bite);
    EXPECT_EQ(spider->weapon.get(), spider->biteWeapon.get());
    // At two columns the bite still reaches (the hero's width counts); the claws come after it.
    for (int i = 0; i < 60 && spider->behavior == B::Bite; ++i) spider->UpdateTic();
    // The loop stops at the first tic out of Bite, or after 60 tics. One comparison covers both
    // outcomes: the cases at 1 and 6 must not have ended in arming.
    EXPECT_EQ(spider->behavior == B::ArmingClaws, c.arms);
    // Ends this case's spider before the next one is spawned at another distance.
    spider->Die(Character::DeathReason::DecorationCleanup);
  }
}

TEST_F(SpiderBossTest, ArmingStandsTheFoeStillAndReadsAsStateOneHundred) {
  SpiderBoss* spider = Spider(4);
  // A distance of 4 is past the bite's range of 1 and within the claws' 5, so the first tic
  // already starts the arming.
  ASSERT_EQ(TicsUntil(*spider, B::ArmingClaws), 1);
  const int32_t foeTics = spider->stateElapsedTics;
  // Stops one tic short of the full duration: with 15 tics, n runs from 1 to 14 and the time reads
  // the same. The single update after the loop is the fifteenth, the one that swaps the weapon.
  for (int n = 1; n < spider->clawsArmingTicDuration; ++n) {
    spider->UpdateTic();
    EXPECT_EQ(spider->GetStateNumericRepresentation(), 100);
    EXPECT_EQ(spider->GetStateTimeRepresentation(), n);
  }
  EXPECT_EQ(spider->stateElapsedTics, foeTics) << "the foe cycle does not run while arming";
  spider->UpdateTic();
  EXPECT_EQ(spider->behavior, B::Claws) << "15 tics of arming";
  EXPECT_EQ(spider->weapon.get(), spider->clawsWeapon.get());
  EXPECT_EQ(spider->attackCastSprite.get(), spider->clawsCast.get());

  // A claw attack reads in the claws' band, 131 to 134.
  for (int i = 0; i < 10 && spider->CurrentState() != Enemy::State::Attacking; ++i) spider->UpdateTic();
  ASSERT_EQ(spider->CurrentState(), Enemy::State::Attacking);
  EXPECT_EQ(spider->GetStateNumericRepresentation(),
            100 + 30 + static_cast<int32_t>(spider->weapon->CurrentState()));

  // The hero steps into bite range: the spider disarms, then bites in the 140s.
  hero->PositionX = 3;
  // With the hero at 3 and the spider at 4 the distance is 1, within the bite's range. How many
  // tics pass before the disarming is left open; only reaching it is required.
  ASSERT_NE(TicsUntil(*spider, B::DisarmingClaws), -1);
  EXPECT_EQ(spider->GetStateNumericRepresentation(), 101);
  ASSERT_EQ(TicsUntil(*spider, B::Bite), spider->clawsArmingTicDuration);
  for (int i = 0; i < 10 && spider->CurrentState() != Enemy::State::Attacking; ++i) spider->UpdateTic();
  ASSERT_EQ(spider->CurrentState(), Enemy::State::Attacking);
  const int32_t bite = spider->GetStateNumericRepresentation();
  // The bite follows the claws' pattern on a base of 140: a weapon state of 1 to 4 gives 141 to
  // 144.
  EXPECT_GE(bite, 141);
  EXPECT_LE(bite, 144);
}

TEST_F(SpiderBossTest, AfterThreeAttacksItDisarmsAndPoisonsItselfOnTheThirdTic) {
  SpiderBoss* spider = Spider(4, 3);
  ASSERT_NE(TicsUntil(*spider, B::Claws), -1);
  int ended = 0;
  // The event is shared by all characters, so the handler counts this spider's attacks only. It
  // refers to locals, and the scoped subscription is declared after them, so it ends before they
  // do.
  auto sub = Character::OnCharacterAttackEnded.SubscribeScoped([&](Character* c, Character*, Weapon*) {
    if (c == spider) ++ended;
  });
  ASSERT_NE(TicsUntil(*spider, B::DisarmingClaws), -1) << "the hero never came into bite range";
  EXPECT_EQ(ended, 3);
  EXPECT_EQ(spider->attackCount, 3);
  // Putting the claws away takes as many tics as arming them. With the count at its limit, the
  // power-up follows instead of the bite.
  ASSERT_EQ(TicsUntil(*spider, B::PowerUp), spider->clawsArmingTicDuration);
  EXPECT_EQ(spider->attackCount, 0) << "the count starts over with the power-up";
  EXPECT_EQ(spider->GetStateNumericRepresentation(), 104);
  spider->UpdateTic();
  spider->UpdateTic();
  EXPECT_EQ(Venom(*spider), nullptr);
  // This is the third tic after the one that entered PowerUp; the two before it must leave no
  // poison.
  spider->UpdateTic();
  StatModifier* venom = Venom(*spider);
  ASSERT_NE(venom, nullptr) << "poisoned on tic 3";
  EXPECT_EQ(venom->ticDuration, SpiderBoss::POISON_TICS);
  EXPECT_EQ(venom->sourceItem.get(), spider->clawsWeapon.get()) << "the weapon in hand is the source";
  // Three power-up tics have already run, so only the rest of the duration is left before the bite
  // returns.
  EXPECT_EQ(TicsUntil(*spider, B::Bite), spider->powerUpTicDuration - 3);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SpiderBossTest, AttacksBeforeThePowerUpCountAndTheDefaultNeverPowersUp) {
  // Two claw attacks, a bite at close range, then the hero backs off: the third attack was the
  // bite, so the claws go away again at once. A peaceful spider: only the test's attacks count.
  SpiderBoss* spider = Spider(4, 3);
  spider->hostile = false;
  ASSERT_NE(TicsUntil(*spider, B::Claws), -1);
  // Raising the event by hand moves attackCount without waiting for a weapon cycle. These two
  // count, while the hero's attack below, with the spider as its target, does not.
  Character::FireAttackEnded(spider, hero, spider->clawsWeapon.get());
  Character::FireAttackEnded(spider, hero, spider->clawsWeapon.get());
  Character::FireAttackEnded(hero, spider, nullptr);
  hero->PositionX = 3;
  ASSERT_NE(TicsUntil(*spider, B::DisarmingClaws), -1);
  ASSERT_EQ(TicsUntil(*spider, B::Bite), spider->clawsArmingTicDuration) << "two attacks: no power-up yet";
  EXPECT_EQ(spider->attackCount, 2) << "another character's attack does not count";
  // The third attack comes from the other weapon: the count is kept across the change from claws
  // to bite.
  Character::FireAttackEnded(spider, hero, spider->biteWeapon.get());
  hero->PositionX = 0;
  ASSERT_NE(TicsUntil(*spider, B::Claws), -1);
  spider->UpdateTic();
  EXPECT_EQ(spider->behavior, B::DisarmingClaws) << "the count reached three out of bite range";
  // The same disarming led to Bite while the count was 2; with 3 it leads to PowerUp.
  EXPECT_EQ(TicsUntil(*spider, B::PowerUp), spider->clawsArmingTicDuration);

  SpiderBoss* plain = Spider(4);
  int powerUps = 0;
  for (int i = 0; i < 600; ++i) {
    plain->UpdateTic();
    // Adds 1 for each tic spent in PowerUp, so even a short one within the 600 tics would show. An
    // attackCount above 3 proves that the spider fought long enough for a limit of 3 to have been
    // reached.
    powerUps += plain->behavior == B::PowerUp;
  }
  EXPECT_EQ(plain->behavior, B::Claws);
  EXPECT_GT(plain->attackCount, 3);
  EXPECT_EQ(powerUps, 0);
}

TEST_F(SpiderBossTest, ItsDeathIsReportedOnceAndAMissingPoisonLogsAndLeavesNothing) {
  auto& achievements = AchievementController::singleton();
  // The singleton may already hold reports from earlier tests, so the check is on the difference.
  const int before = achievements.spiderDefeatsReported;
  // A limit of 1 brings the power-up after a single attack, and no asset is written under this
  // buff's path.
  SpiderBoss* spider = Spider(4, 1, "Mods/NoSuchVenom");
  ASSERT_NE(TicsUntil(*spider, B::PowerUp), -1);
  // Runs to the third power-up tic, where the poison is due and its absence is logged.
  for (int i = 0; i < 3; ++i) spider->UpdateTic();
  EXPECT_EQ(Venom(*spider), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  // rfind from position 0 returns 0 only if the text starts with this prefix; whatever follows the
  // prefix is left open.
  EXPECT_EQ(errors[0].rfind("Could not instantiate debuff NoSuchVenom for ", 0), 0u) << errors[0];
  EXPECT_EQ(TicsUntil(*spider, B::Bite), spider->powerUpTicDuration - 3) << "the fight goes on";

  spider->Die(Character::DeathReason::DamageTaken);
  // Dying a second time must not raise the count again.
  spider->Die(Character::DeathReason::DamageTaken);
  EXPECT_EQ(achievements.spiderDefeatsReported, before + 1);
}

}  // namespace
}  // namespace glyphrun
