// Foe components: the boss-defeated dispatcher, the vigor buff's guard, the debuff a
// foe leaves at its death (range, duration, causes, delay, a broken template) and the alarm
// construct (deploying, the walk to its post, the reinforcement rhythm and their column).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "abilities/BossDefeatedEventDispatcher.h"
#include "abilities/EnemyApplyDebuffOnDeath.h"
#include "abilities/EnemyConstructAlarm.h"
#include "abilities/elementalist_buff_vigor.h"
#include "abilities/screens/AbilityComponents.h"
#include "actors/ActorRun.h"
#include "actors/CharacterRepeatTriggerSpawner.h"
#include "actors/ModifierFixture.h"
#include "actors/Weapon.h"
#include "game/level/GameCamera.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {
namespace {

using testing_support::ModifierFixture;
using Reason = Character::DeathReason;
using Alarm = EnemyConstructAlarm::AlarmState;

class FoeComponentsTest : public ModifierFixture {
 protected:
  // The ability components are registered before anything is spawned, because the templates refer
  // to them by type name.
  void SetUp() override {
    ModifierFixture::SetUp();
    RegisterAbilityComponents();
    // The debuff's template names no element, so an element found on it later must have come from
    // the foe that left it.
    WriteAsset("Mods/Fumes", "{type:DebuffStatMod,id:fumes,replacementStat:{type:TicsPerMove,baseValue:2}}");
    // With a base duration of 0 and 2 tics per level, the debuff's length depends on the level
    // alone, apart from the floor. The foe stays for 20 tics after its death, longer than the
    // delay of 5 used below.
    WriteAsset("Foes/Bloater",
               "{type:Enemy,id:bloater,tags:[Poison],hitpoints:10,deathDurationTics:20,components:[{type:"
               "EnemyApplyDebuffOnDeath,debuffToApply:Mods/Fumes,baseDuration:0,durationPerLevel:2}]}");
    // Deploying takes 10 tics and the alarm's period is 60 tics with phase 0. The two named
    // sprites are what deployAnim and alertAnim refer to, and the weapon's range of 5 brings a
    // hero at 0 within reach of a construct at 4.
    WriteAsset(
        "Foes/Alarm",
        "{type:EnemyConstructAlarm,id:alarm,hitpoints:50,deployAnim:Deploy,deployDuration:10,"
        "alertAnim:Alert,alertSpawnTics:60,alertSpawnModulo:0,components:[{type:"
        "CharacterRepeatTriggerSpawner,randomSpawns:[Actors/Foe],randomSpawnCount:1}],children:[{type:"
        "Weapon,id:zap,baseRange:5,cast:3,perf:1,cooldown:3,bulletPrefab:Actors/Shot},{type:AsciiSprite,"
        "name:Deploy,components:[{type:AsciiAnimation}]},{type:AsciiSprite,name:Alert,components:[{"
        "type:AsciiAnimation}]}]}");
    StartRun(MakeQuest("{id:t,seconds:600,initialHeroX:4}"));
    hero->PositionX = 0;
    hero->PositionZ = 0;
  }

  // Returns the component rather than the foe, so a test can change its settings before the death;
  // the foe is reached through myCharacter. The level is written after spawning, and the duration
  // is expected to follow it.
  EnemyApplyDebuffOnDeath* Bloater(int32_t x, int32_t foeLevel = 0) {
    Enemy* foe = Spawn<Enemy>("Foes/Bloater", x);
    foe->level = foeLevel;
    return foe->GetComponent<EnemyApplyDebuffOnDeath>();
  }

  // Null means either that the hero has no stat controller yet or that no fumes are on him. The
  // tests also count on a modifier that was ended no longer being found here.
  StatModifier* Fumes() const {
    const StatModController* c = hero->statModController.get();
    if (!c) return nullptr;
    for (const auto& h : c->statModifiers) {
      if (h && h->id == u"fumes") return h.get();
    }
    return nullptr;
  }

  // A construct, woken.
  EnemyConstructAlarm* Construct(int32_t x, int32_t z = 0) {
    auto* alarm = Spawn<EnemyConstructAlarm>("Foes/Alarm", x, z);
    alarm->WakeUp();
    return alarm;
  }
};

TEST_F(FoeComponentsTest, TheBossDispatcherRaisesTheDefeatForItsOwnFoeWhateverTheCause) {
  WriteAsset("Foes/Boss2",
             "{type:Enemy,id:boss2,hitpoints:10,components:[{type:BossDefeatedEventDispatcher}]}");
  std::vector<std::pair<Enemy*, Reason>> raised;
  // The subscription lasts as long as sub does. It is declared after the vector its callback
  // writes to, so it is destroyed first and cannot be called with the vector gone.
  auto sub = Enemy::OnBossDefeated.SubscribeScoped(
      [&](Enemy* foe, Reason reason, const Damage*) { raised.emplace_back(foe, reason); });
  Enemy* plain = Spawn<Enemy>("Actors/Foe", 20);
  plain->Die(Reason::DamageTaken);
  EXPECT_TRUE(raised.empty()) << "a foe without the dispatcher is no boss";
  // Two of the three causes are not kills: a cleanup and a lifetime running out. The dispatcher
  // has to pass each cause on unchanged and leave any distinction to its listeners.
  for (const Reason reason : {Reason::DamageTaken, Reason::DecorationCleanup, Reason::LifetimeEnded}) {
    Enemy* boss = Spawn<Enemy>("Foes/Boss2", 20);
    raised.clear();
    boss->Die(reason);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].first, boss);
    EXPECT_EQ(raised[0].second, reason);
  }
}

TEST_F(FoeComponentsTest, VigorEndsCleansableDebuffsOnItsBearerOnly) {
  Enemy* bearer = Spawn<Enemy>("Actors/Foe", 10);
  Enemy* other = Spawn<Enemy>("Actors/Foe", 12);
  auto* vigor = Attach(*bearer, Make<elementalist_buff_vigor>(u"vigor", ItemData::Stat::Type::None, 0, 100));
  vigor->isPositiveBuff = true;

  // Nothing is set on this one, so it shows the default: a DebuffStatMod is cleansable and not a
  // positive buff, and vigor ends it at once.
  auto* slow = Attach(*bearer, Make<DebuffStatMod>(u"slow", ItemData::Stat::Type::None, 0, 60));
  EXPECT_TRUE(slow->done) << "a cleansable debuff ends as it lands";
  auto* buff = Make<DebuffStatMod>(u"haste", ItemData::Stat::Type::None, 0, 60);
  // The flag decides, not the class: haste is a DebuffStatMod as well. Both this flag and the
  // curse's are set before Attach, because vigor judges a modifier as it lands.
  buff->isPositiveBuff = true;
  Attach(*bearer, buff);
  auto* curse = Make<DebuffStatMod>(u"curse", ItemData::Stat::Type::None, 0, 60);
  curse->cleansable = false;
  Attach(*bearer, curse);
  auto* elsewhere = Attach(*other, Make<DebuffStatMod>(u"slow", ItemData::Stat::Type::None, 0, 60));
  EXPECT_FALSE(buff->done);
  EXPECT_FALSE(curse->done);
  EXPECT_FALSE(elsewhere->done);

  // The same kind of debuff that was ended above must now stay, so the guard has to stop working
  // together with the buff.
  vigor->End();
  auto* later = Attach(*bearer, Make<DebuffStatMod>(u"slow", ItemData::Stat::Type::None, 0, 60));
  EXPECT_FALSE(later->done) << "once vigor is over, debuffs stick";
}

TEST_F(FoeComponentsTest, TheDeathDebuffLandsOnlyWithinTheRangeAheadOfTheHero) {
  struct Case {
    int32_t d;
    bool lands;
  };
  // The distance is the foe's x minus the hero's, and both ends of the range count: from 2 columns
  // behind him to 10 ahead. The cases sit on each limit and one column beyond it.
  for (const Case c : {Case{-3, false}, Case{-2, true}, Case{0, true}, Case{10, true}, Case{11, false}}) {
    SCOPED_TRACE(c.d);
    // Placing the hero at 20 leaves room on both sides, with foes from 17 to 31.
    hero->PositionX = 20;
    // Fumes left by the previous case are ended first. Otherwise the case at 11 would find those
    // of the case at 10 and seem to land.
    if (StatModifier* old = Fumes()) old->End();
    EnemyApplyDebuffOnDeath* death = Bloater(20 + c.d);
    death->myCharacter->Die(Reason::DamageTaken);
    StatModifier* fumes = Fumes();
    EXPECT_EQ(fumes != nullptr, c.lands);
    if (fumes) {
      EXPECT_EQ(fumes->element, ItemData::Element::Poison) << "the foe's element";
    }
  }
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(FoeComponentsTest, TheDeathDebuffLastsByLevelWithAFloorAndShowsItsElement) {
  struct Case {
    int32_t foeLevel;
    int32_t tics;
  };
  // Two tics per level with a floor of 30: level 10 gives 20 and level 14 gives 28, both raised to
  // 30, while level 16 gives 32 and level 20 gives 40.
  for (const Case c : {Case{10, 30}, Case{14, 30}, Case{16, 32}, Case{20, 40}}) {
    SCOPED_TRACE(c.foeLevel);
    if (StatModifier* old = Fumes()) old->End();
    // Custom is the second cause, besides damage, that leaves the debuff.
    Bloater(5, c.foeLevel)->myCharacter->Die(Reason::Custom);
    ASSERT_NE(Fumes(), nullptr);
    EXPECT_EQ(Fumes()->ticDuration, c.tics);
  }
  const std::vector<std::u16string> texts = FloatingTexts();
  // The floating text is the element's symbol alone, so the string to look for is built from that
  // one character.
  const std::u16string poison(1, ItemData::CharForElement(ItemData::Element::Poison));
  EXPECT_NE(std::find(texts.begin(), texts.end(), poison), texts.end());
}

TEST_F(FoeComponentsTest, OnlyDeathsByDamageOrACustomCauseLeaveTheDebuff) {
  for (const Reason reason : {Reason::DecorationCleanup, Reason::LifetimeEnded, Reason::SharedDeath,
                              Reason::Unmake, Reason::ProjectileImpacted}) {
    // At 5 columns the hero is well within range, so the cause of death is the only thing that can
    // hold the debuff back.
    Bloater(5)->myCharacter->Die(reason);
    EXPECT_EQ(Fumes(), nullptr) << static_cast<int>(reason);
  }
  // Outside a run the hero's own Die is refused; the base marks it dead.
  hero->Character::Die(Reason::DamageTaken, nullptr);
  // If the hero were still alive, the check below would no longer be about a dead hero, so the
  // test stops here.
  ASSERT_FALSE(hero->Alive());
  Bloater(5)->myCharacter->Die(Reason::DamageTaken);
  EXPECT_EQ(Fumes(), nullptr) << "a dead hero gets none";
}

TEST_F(FoeComponentsTest, ADelayedDebuffArrivesOnTheDeadFoesFifthTic) {
  EnemyApplyDebuffOnDeath* death = Bloater(5);
  // Set before the death, which is when the component starts its wait.
  death->deathDelayApply = 5;
  Enemy* foe = death->myCharacter.get();
  foe->Die(Reason::DamageTaken);
  // The foe is already dead, and its own UpdateTic counts the delay down. Nothing may arrive on
  // tics 1 to 4, and the fifth call delivers.
  for (int tic = 1; tic <= 4; ++tic) {
    foe->UpdateTic();
    EXPECT_EQ(Fumes(), nullptr) << tic;
  }
  foe->UpdateTic();
  EXPECT_NE(Fumes(), nullptr);

  // The hero falls meanwhile: nothing arrives.
  Fumes()->End();
  EnemyApplyDebuffOnDeath* second = Bloater(5);
  second->deathDelayApply = 5;
  second->myCharacter->Die(Reason::DamageTaken);
  // The hero was alive when the foe died, so a check made only at that moment would let the debuff
  // through. He has to be checked again on arrival, and the 8 tics below run well past the fifth.
  hero->Character::Die(Reason::DamageTaken, nullptr);
  for (int tic = 0; tic < 8; ++tic) second->myCharacter->UpdateTic();
  EXPECT_EQ(Fumes(), nullptr);
}

TEST_F(FoeComponentsTest, ADebuffTemplateThatDoesNotLoadIsLoggedAndLeavesNothing) {
  // Two ways to fail: the first path has no template at all, while the second loads a character,
  // which is not a stat modifier. Both must end in the same message.
  for (const std::string& path : {std::string("Mods/Missing"), std::string("Actors/Dummy")}) {
    errors.clear();
    EnemyApplyDebuffOnDeath* death = Bloater(5);
    death->debuffToApply = path;
    death->myCharacter->Die(Reason::DamageTaken);
    EXPECT_EQ(Fumes(), nullptr);
    // The message names only the part after the slash, so "Mods/Missing" is reported as "Missing".
    const std::string name = path.substr(path.find('/') + 1);
    ASSERT_FALSE(errors.empty()) << path;
    // Only the last entry is compared, so messages logged earlier, while the template was being
    // loaded, do not matter.
    EXPECT_EQ(errors.back(), "Could not instantiate debuff " + name + " for " + death->name());
    EXPECT_TRUE(hero->Alive());
  }
}

TEST_F(FoeComponentsTest, AConstructAheadOfTheHeroDeploysWhereItStandsThenSoundsTheAlarm) {
  // The post lies 30 columns left of the camera, here at 0. The construct at 4 is already beyond
  // it and also right of the hero, so it has no reason to walk.
  level->gameCamera().PositionX = 30;
  EnemyConstructAlarm* alarm = Construct(4);
  int tics = 0;
  // The limit of 100 keeps a construct that fails to deploy from hanging the test; the next line
  // reports it instead.
  for (; tics < 100 && alarm->alarmState == Alarm::waiting; ++tics) alarm->UpdateTic();
  ASSERT_EQ(alarm->alarmState, Alarm::deploy);
  EXPECT_EQ(alarm->PositionX, 4);
  EXPECT_TRUE(alarm->immobile);
  EXPECT_FALSE(alarm->walkingToDeployPosition);
  EXPECT_EQ(alarm->CurrentState(), Enemy::State::Attacking);
  EXPECT_EQ(alarm->mySprite.get(), alarm->deployAnim->GetComponent<AsciiSprite>());
  // The tic it deploys in is the first of the ten.
  EXPECT_EQ(alarm->elapsedAlarmTics, 1);
  // The first tic has been counted, so the loop runs tics 2 to 9 and the state must still be
  // deploy. The tenth, just after it, switches to alert and sets the counter back to 0.
  for (int tic = 2; tic < 10; ++tic) alarm->UpdateTic();
  EXPECT_EQ(alarm->alarmState, Alarm::deploy);
  alarm->UpdateTic();
  EXPECT_EQ(alarm->alarmState, Alarm::alert) << "after deployDuration tics";
  EXPECT_EQ(alarm->mySprite.get(), alarm->alertAnim->GetComponent<AsciiSprite>());
  EXPECT_EQ(alarm->elapsedAlarmTics, 0);
}

TEST_F(FoeComponentsTest, TheAlarmCallsOnThePhaseOfItsPeriod) {
  struct Case {
    int32_t period, phase;
    std::vector<int32_t> calls;
  };
  // A call comes when the elapsed tics divided by the period leave the phase as remainder: with 60
  // and 15 that is at 15, 75, 135 and 195 within 200 tics. With phase 0 the first call is at 60,
  // since the counter has already reached 1 on the first tic. A period of 0 means no calls and
  // must not be divided by.
  for (const Case& c : {Case{60, 0, {60, 120, 180}}, Case{60, 15, {15, 75, 135, 195}}, Case{0, 0, {}}}) {
    SCOPED_TRACE(c.period);
    EnemyConstructAlarm* alarm = Construct(4);
    alarm->alertSpawnTics = c.period;
    alarm->alertSpawnModulo = c.phase;
    // Goes straight to the alert state, skipping the wait and the deployment, so the counting
    // starts with the alarm itself.
    alarm->SetAlarmState(Alarm::alert);
    CharacterRepeatTriggerSpawner* spawner = alarm->mySpawner.get();
    ASSERT_NE(spawner, nullptr);
    // Spawning itself is the spawner's; here only the calls are counted.
    spawner->requiresFlag = u"never_set";
    std::vector<int32_t> calls;
    for (int tic = 0; tic < 200; ++tic) {
      // Reset before each tic, so finding it true afterwards means that this very tic made the
      // call.
      spawner->doSpawn = false;
      alarm->UpdateTic();
      if (spawner->doSpawn) calls.push_back(alarm->elapsedAlarmTics);
    }
    EXPECT_EQ(calls, c.calls);
    // Each case uses a new construct, and the old one is removed before the next is placed on the
    // same spot.
    engine::World::Get().Destroy(&alarm->gameObject());
  }
}

TEST_F(FoeComponentsTest, AConstructTheHeroPassedWalksToAPostThatFollowsTheCamera) {
  // A far reach: the hero is in range while the construct is left of its post.
  WriteAsset("Foes/FarAlarm",
             "{type:EnemyConstructAlarm,id:far_alarm,hitpoints:50,deployDuration:10,children:[{type:Weapon,"
             "id:beam,baseRange:40,cast:3,perf:1,cooldown:3,bulletPrefab:Actors/Shot}]}");
  // The construct at 5 is 35 columns from the hero, within its range of 40, but left of its post
  // at 46 - 30 = 16. Being in range must therefore make it walk first rather than deploy.
  hero->PositionX = 40;
  hero->PositionZ = 2;
  level->gameCamera().PositionX = 46;
  auto* alarm = Spawn<EnemyConstructAlarm>("Foes/FarAlarm", 5, 2);
  alarm->WakeUp();
  for (int tic = 0; tic < 100 && !alarm->walkingToDeployPosition; ++tic) alarm->UpdateTic();
  ASSERT_TRUE(alarm->walkingToDeployPosition);
  EXPECT_EQ(alarm->alarmState, Alarm::waiting);
  EXPECT_NE(alarm->CurrentState(), Enemy::State::Attacking);
  EXPECT_EQ(alarm->deployTargetX, 16);
  EXPECT_EQ(alarm->deployTargetZ, 2);
  // The camera moves back by 6, so the post has to move from 16 to 10. The target is worked out
  // again on each walking tic, not fixed when the walk begins.
  level->gameCamera().PositionX = 40;
  alarm->UpdateTic();
  EXPECT_EQ(alarm->deployTargetX, 10) << "camera x - 30, following it";
  ASSERT_TRUE(alarm->destination);
  EXPECT_EQ(alarm->destination->first, 10);
  // From 5 to 10 is a short walk, and the limit of 200 only keeps the loop from running forever.
  for (int tic = 0; tic < 200 && alarm->walkingToDeployPosition; ++tic) alarm->UpdateTic();
  EXPECT_FALSE(alarm->walkingToDeployPosition);
  EXPECT_EQ(alarm->PositionX, 10);
  // The destination has to be cleared on arrival, so that no walking order is left while the
  // construct deploys.
  EXPECT_FALSE(alarm->destination);
  EXPECT_EQ(alarm->alarmState, Alarm::deploy);
  EXPECT_EQ(alarm->elapsedAlarmTics, 1) << "the arrival tic is the deploy's first";
  EXPECT_EQ(alarm->CurrentState(), Enemy::State::Attacking) << "it fires as it deploys";

  // Right of the hero, or at its post already: it deploys where it stands.
  auto* atPost = Spawn<EnemyConstructAlarm>("Foes/FarAlarm", 10, 2);
  // The camera is still at 40, so the post is exactly 10. Standing on it counts as having arrived,
  // and the construct deploys without a walk.
  atPost->WakeUp();
  for (int tic = 0; tic < 100 && atPost->alarmState == Alarm::waiting; ++tic) atPost->UpdateTic();
  EXPECT_FALSE(atPost->walkingToDeployPosition);
  EXPECT_EQ(atPost->PositionX, 10);
}

// The spawner mirrors its offset for a construct that looks right; the column comes out 50
// from the camera on the side the construct faces either way.
TEST_F(FoeComponentsTest, ReinforcementsComeInFiftyColumnsFromTheCameraOnTheFacedSide) {
  level->gameCamera().PositionX = 100;
  for (const auto look : {Character::LookDirection::Left, Character::LookDirection::Right}) {
    // The construct stands at 90, not below the camera at 100, so a fixed offset from its own
    // position would miss. It has to reach 40 columns to the left or 60 to the right to land on 50
    // or 150.
    EnemyConstructAlarm* alarm = Spawn<EnemyConstructAlarm>("Foes/Alarm", 90);
    engine::World::Get().Frame(1.0f / 30);  // the spawner finds its owner on the first frame
    alarm->lookDirection = look;
    // The offset is worked out from the look direction, the camera and the construct's position,
    // so it must be renewed after the direction changes and before the spawner is triggered.
    alarm->UpdateSpawnerPositionOffset();
    ASSERT_TRUE(alarm->mySpawner->TryToSpawn());
    Enemy* spawn = nullptr;
    for (const auto& h : level->enemies) {
      // The tag keeps foes that were not released by a spawner out of the search.
      if (h && h->id == u"foe" && h->HasTag(u"spawn")) spawn = h.get();
    }
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(spawn->PositionX, look == Character::LookDirection::Left ? 50 : 150);
    // Removed so that the second pass does not pick up the first pass's foe and read its position.
    spawn->Cleanup();
  }
}

}  // namespace
}  // namespace glyphrun
