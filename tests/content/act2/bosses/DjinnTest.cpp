// The factory floor's djinn from small fixture templates: the lamp's quarter rule and the body
// handing its hits on, the lamp's summons and pauses, the knock-back arc and its poison, the
// hands' retreat, removal and stand, and the ways broken content or a lost lamp end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/CharacterRepeatTriggerSpawner.h"
#include "actors/Hero.h"
#include "actors/ModifierFixture.h"
#include "actors/StatModController.h"
#include "actors/Weapon.h"
#include "content/act2/bosses/DjinnBody.h"
#include "content/act2/bosses/DjinnHand.h"
#include "content/act2/bosses/DjinnLamp.h"
#include "content/act2/screens/Act2Components.h"
#include "engine/Assets.h"
#include "engine/World.h"

namespace glyphrun {
namespace {

using testing_support::ModifierFixture;
using LB = DjinnLamp::Behavior;
using BB = DjinnBody::Behavior;
using HB = DjinnHand::Behavior;

// Distances in the tests are written relative to this column, so 42 cells in front of the lamp is
// column 58.
constexpr int32_t LAMP_X = 100;

// Builds lamp, bodies and hands from tiny templates with short weapon timings, so that the tic
// counts in the tests can be worked out from the numbers written here.
class DjinnTest : public ModifierFixture {
 protected:
  void SetUp() override {
    ModifierFixture::SetUp();
    RegisterAct2Components();
    WriteAsset("Weapons/HandToHand/punch", "{type:Weapon,id:punch,baseRange:1,cast:2,perf:1,cooldown:2}");
    WriteAsset("Weapons/HandToHand/kick", "{type:Weapon,id:kick,baseRange:1,cast:2,perf:1,cooldown:2}");
    // The template names no element. The knock-back test relies on this when it expects the poison
    // weapon's element on the modifier.
    WriteAsset("Mods/Venom", "{type:DebuffStatMod,id:venom,replacementStat:{type:Damage,baseValue:1}}");
    // The two weapons differ in their tags, slash and shield, and the knock-back test uses them to
    // tell a hand that gets poisoned from one that does not.
    WriteAsset("Gear/Sword", "{type:Weapon,id:sword,tags:[slash],baseRange:1,cast:2,perf:1,cooldown:2}");
    WriteAsset("Gear/Shield", "{type:Weapon,id:shield,tags:[shield],baseRange:1,cast:2,perf:1,cooldown:2}");
    WriteBody("Foes/Body", "Mods/Venom");
    // The weapon's 4 + 2 + 5 = 11 tics also set the length of the lamp's defensive pause. The
    // offset puts a body at column 94, depth 1.
    WriteAsset("Foes/Lamp",
               "{type:DjinnLamp,id:lamp,hitpoints:400,maxArmor:5,immobile:True,Weapon:W,djinnBody:Foes/Body,"
               "bodyOffset:{x:-6,y:0,z:1},children:[{type:Weapon,name:W,id:w,baseRange:1,cast:4,perf:2,"
               "cooldown:5,bulletPrefab:Actors/Shot}]}");
    // The camera limit is section 1, so a test reaches it with a single NextSection.
    StartRun(MakeQuest("{id:t,cameraLimitSection:1,sections:[{},{},{}]}"));
    hero->PositionX = 0;
  }

  // Weapons that reach anywhere, so the cycle never waits for the hero.
  void WriteBody(const std::string& path, const std::string& debuff) {
    auto w = [](const char* name, const char* element) {
      return std::string("{type:Weapon,name:") + name + ",id:" + name + ",element:" + element +
             ",baseRange:500,cast:3,perf:2,cooldown:4,bulletPrefab:Actors/Shot}";
    };
    // The body's single hit point is only a placeholder, since it shows the lamp's hit points once
    // it tics. Two aetherAttacks make three attacks in all, because one is made in any case.
    WriteAsset(path,
               "{type:DjinnBody,id:djinn_body,hitpoints:1,immobile:True,poisonWeapon:P,aetherWeapon:A,"
               "aetherWeapon2:F,aetherAttacks:2,poisonDebuff:" +
                   debuff + ",children:[" + w("P", "Poison") + "," + w("A", "AEther") + "," +
                   w("F", "AEther") + "]}");
  }

  // Woken directly, so the hero's distance plays no part in starting the cycle.
  DjinnLamp* Lamp() {
    auto* lamp = Spawn<DjinnLamp>("Foes/Lamp", LAMP_X);
    lamp->WakeUp();
    return lamp;
  }

  // The lamp and its body, one tic each, as the level tics them; Start runs on the next frame.
  static void Tic(DjinnLamp& lamp) {
    // The body is read before the lamp's tic. One summoned during that tic therefore gets only its
    // Start from the frame below, and its first UpdateTic on the next call.
    DjinnBody* body = lamp.spawnedBody.get();
    lamp.UpdateTic();
    engine::World::Get().Frame(0);
    if (body) body->UpdateTic();
  }

  // The behaviour is checked after each tic, so the result counts from 1 and a lamp already in `b`
  // still takes a tic. Reaching the limit gives -1.
  static int TicsUntil(DjinnLamp& lamp, LB b, int limit = 2000) {
    for (int i = 1; i <= limit; ++i) {
      Tic(lamp);
      if (lamp.CurrentBehavior() == b) return i;
    }
    return -1;
  }

  // A lamp past its first body and defensive pause, its second body revealed.
  std::pair<DjinnLamp*, DjinnBody*> SecondBody() {
    DjinnLamp* lamp = Lamp();
    EXPECT_NE(TicsUntil(*lamp, LB::SpawnBody), -1);
    // Runs the new body's Start, which puts it into Reveal, but gives it no tic yet.
    engine::World::Get().Frame(0);
    return {lamp, lamp->spawnedBody.get()};
  }

  // Finds a venom that is still active. Finished modifiers are passed over, and a character
  // without a controller gives null just like one without venom.
  static StatModifier* Venom(const Character& c) {
    const StatModController* controller = c.statModController.get();
    if (!controller) return nullptr;
    for (const auto& h : controller->statModifiers)
      if (h && !h->done && h->id == u"venom") return h.get();
    return nullptr;
  }

  // A null path empties that hand, so nothing from the previous case stays in it.
  void Hold(const char* right, const char* left) {
    auto make = [](const char* path) -> Weapon* {
      if (!path) return nullptr;
      return engine::Templates::Instantiate(path)->GetComponent<Weapon>();
    };
    hero->SetRightHand(make(right));
    hero->SetLeftHand(make(left));
  }

  DjinnHand* Hand(const std::string& extra, int32_t x = 40) {
    // Each hand gets a file of its own, so its extra settings cannot reach another hand. The first
    // one in a test is Foes/Hand0, a name the last test looks for in the log.
    const std::string path = "Foes/Hand" + std::to_string(hands_++);
    WriteAsset(path,
               "{type:DjinnHand,id:djinn_hand,hitpoints:20,immobile:True,hostile:False,wakeupDistance:30" +
                   extra + ",components:[{type:CharacterRepeatTriggerSpawner,fixedSpawns:[Actors/Foe]}]}");
    // The file was written after the run began, so the roots are set again, as in the other tests
    // that write templates of their own.
    engine::Assets::SetRoots(engine::Assets::Roots());
    auto* hand = Spawn<DjinnHand>(path, x);
    engine::World::Get().Frame(0);
    return hand;
  }

  int hands_ = 0;
};

TEST_F(DjinnTest, TheLampTakesAQuarterRoundedUpAndTheBodyHandsItsHitsOn) {
  DjinnLamp* lamp = Lamp();
  // Its armour aside, so each hit's loss is the rule's amount.
  lamp->Armor = 0;
  struct Case {
    int32_t amount;
    const char16_t* tag;
    int32_t lost;
  };
  // A quarter of 100 is 25, and a quarter of 10 is 2.5, rounded up to 3; the Gemstone tag lets the
  // full 100 through. The hits add up, so 400 falls to 375, 372 and then 272, and each loss is
  // measured from a fresh reading.
  for (const Case c : {Case{100, nullptr, 25}, Case{10, nullptr, 3}, Case{100, u"Gemstone", 100}}) {
    const int32_t before = lamp->Hitpoints();
    Damage d = Hit(hero, c.amount);
    if (c.tag) d.tags.push_back(c.tag);
    lamp->InflictDamage(d);
    EXPECT_EQ(before - lamp->Hitpoints(), c.lost) << c.amount;
  }

  ASSERT_NE(TicsUntil(*lamp, LB::FirstBody), -1);
  DjinnBody* body = lamp->spawnedBody.get();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->PositionX, LAMP_X - 6);
  EXPECT_EQ(body->PositionZ, 1);
  // The body copies the lamp's hit points in its own tic, so one has to pass before the two can be
  // compared.
  Tic(*lamp);
  lamp->Armor = 0;
  const int32_t lampBefore = lamp->Hitpoints();
  EXPECT_EQ(body->Hitpoints(), lampBefore) << "the body shows the lamp's hit points";
  EXPECT_EQ(body->MaxHitpoints, lamp->MaxHitpoints);
  Damage d = Hit(hero, 100);
  // The hit is passed by reference and comes back with amount 0, because the lamp has already
  // taken it. The body's displayed hit points follow only on its next tic.
  body->InflictDamage(d);
  EXPECT_EQ(lampBefore - lamp->Hitpoints(), 25) << "the lamp's quarter rule holds for a hit on the body";
  EXPECT_EQ(d.amount, 0);
  EXPECT_EQ(body->Hitpoints(), lampBefore) << "the body itself took nothing";
  Tic(*lamp);
  EXPECT_EQ(body->Hitpoints(), lamp->Hitpoints());
  EXPECT_TRUE(body->Alive());
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DjinnTest, BodiesComeAndGoWithADefensivePauseBetweenThem) {
  DjinnLamp* lamp = Lamp();
  ASSERT_NE(TicsUntil(*lamp, LB::FirstBody), -1);
  engine::World::Get().Frame(0);
  // Held as a handle because the body may be gone altogether by the time it is asked about.
  engine::Handle<DjinnBody> first = lamp->spawnedBody;
  EXPECT_EQ(first->CurrentBehavior(), BB::FinalAttack) << "the first body only makes the final attack";
  EXPECT_EQ(first->weapon.get(), first->aetherWeapon2.get());
  EXPECT_EQ(lamp->behaviorDuration, DjinnLamp::SUMMONING_TICS);

  // Stripped first, so that full armour later can only come from the defensive pause.
  lamp->Armor = 0;
  ASSERT_NE(TicsUntil(*lamp, LB::Defensive), -1);
  EXPECT_FALSE(first && first->Alive());
  EXPECT_EQ(lamp->Armor, lamp->MaxArmor) << "the pause braces its armour";
  // The duration is the weapon's 11 tics less one, and the change comes on the tic after it has
  // run out, hence 10 here and 11 in the next line.
  EXPECT_EQ(lamp->behaviorDuration, 4 + 2 + 5 - 1);
  EXPECT_EQ(TicsUntil(*lamp, LB::SpawnBody), 4 + 2 + 5);

  // The second body reveals itself, makes 1 + aetherAttacks aether attacks, then the final one.
  engine::World::Get().Frame(0);
  DjinnBody* second = lamp->spawnedBody.get();
  ASSERT_NE(second, nullptr);
  std::vector<BB> seen{second->CurrentBehavior()};
  int attacks = 0;
  for (int i = 0; i < 400 && second->Alive(); ++i) {
    const BB was = second->CurrentBehavior();
    const int32_t elapsed = second->behaviorElapsedTics;
    Tic(*lamp);
    // A new attack shows in two ways: the body enters Attacking, or its elapsed tics fall back
    // while it stays there, for example from 8 to 0. Watching the behaviour alone would count
    // three attacks in a row as one.
    if (second->CurrentBehavior() == BB::Attacking &&
        (was != BB::Attacking || second->behaviorElapsedTics < elapsed))
      ++attacks;
    if (second->CurrentBehavior() != seen.back()) seen.push_back(second->CurrentBehavior());
  }
  EXPECT_EQ(seen, (std::vector<BB>{BB::Reveal, BB::Attacking, BB::FinalAttack}));
  EXPECT_EQ(attacks, 3);
  EXPECT_EQ(second->deathReason, Character::DeathReason::LifetimeEnded);
  EXPECT_EQ(lamp->CurrentBehavior(), LB::Defensive);
}

TEST_F(DjinnTest, TheRevealKnocksANearHeroAlongTheArcAndPoisonsABladeHand) {
  struct Case {
    int32_t heroX;
    const char* right;
    const char* left;
    bool knocked, poisoned;
  };
  // The first four rows stand at 42 cells, the farthest distance that is still hit; the last
  // stands one cell beyond and gets neither knock-back nor poison. A blade counts in either hand,
  // even beside a shield, while two shields or empty hands are only knocked back.
  const Case cases[] = {
      {LAMP_X - 42, "Gear/Shield", "Gear/Sword", true, true},
      {LAMP_X - 42, "Gear/Sword", nullptr, true, true},
      {LAMP_X - 42, "Gear/Shield", "Gear/Shield", true, false},
      {LAMP_X - 42, nullptr, nullptr, true, false},
      {LAMP_X - 43, "Gear/Sword", nullptr, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heroX - LAMP_X);
    SCOPED_TRACE(c.right ? c.right : "-");
    hero->PositionX = c.heroX;
    hero->PositionY = 2;
    Hold(c.right, c.left);
    // Clears the venom of the previous row, which would otherwise pass for a new one.
    hero->Cleanse();
    auto [lamp, body] = SecondBody();
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->CurrentBehavior(), BB::Reveal);
    int tics = 0;
    // The knock-back comes when the reveal's weapon starts to perform, so the loop runs through
    // its cast and stops on that very tic.
    while (tics < 50 && !(body->weapon->IsPerforming())) {
      Tic(*lamp);
      ++tics;
    }
    ASSERT_TRUE(body->weapon->IsPerforming());
    EXPECT_EQ(lamp->CurrentBehavior() == LB::KnockBack, c.knocked);
    StatModifier* venom = Venom(*hero);
    EXPECT_EQ(venom != nullptr, c.poisoned);
    if (venom) {
      EXPECT_EQ(venom->ticDuration, 120);
      EXPECT_EQ(venom->sourceItem.get(), body->poisonWeapon.get());
      EXPECT_EQ(venom->element, ItemData::Element::Poison) << "the weapon's element, not the body's";
    }
    if (c.knocked) {
      EXPECT_EQ(lamp->recoverHeroStartX, c.heroX);
      EXPECT_EQ(lamp->recoverHeroStartY, 2);
      int32_t highest = 0;
      // Only the lamp is ticked, since it alone carries the hero along the arc; the body stays as
      // it was.
      for (int e = 1; e <= DjinnLamp::KNOCKBACK_TICS; ++e) {
        lamp->UpdateTic();
        highest = std::max(highest, hero->PositionY);
        if (e == 10) {
          // Halfway: x 56.5, to the even 56; y 1 + 7 (2 x 0.5 + 7 x 1).
          EXPECT_EQ(hero->PositionX, 56);
          EXPECT_EQ(hero->PositionY, 8);
        }
      }
      // The hero lands 45 cells from the lamp wherever it stood, here only 3 cells back from
      // column 58. The arc also brings it down to the floor from its starting height of 2.
      EXPECT_EQ(hero->PositionX, LAMP_X - 45);
      EXPECT_EQ(hero->PositionY, 0);
      EXPECT_EQ(highest, 8);
      EXPECT_EQ(lamp->CurrentBehavior(), LB::KnockBackDone);
    }
    // Both are removed before the next row, so that an old lamp or body cannot act on the hero
    // again.
    lamp->Die(Character::DeathReason::DecorationCleanup);
    body->Die(Character::DeathReason::DecorationCleanup);
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DjinnTest, ABodyOutlivingItsLampLeavesOnItsNextTic) {
  std::vector<Character::DeathReason> bodyDeaths;
  const Character* watched = nullptr;
  auto died =
      Character::OnCharacterDied.SubscribeScoped([&](Character* c, Character::DeathReason r, const Damage*) {
        // Other deaths, such as the lamp's own, are ignored. Until a body is chosen `watched` is
        // null and matches nobody.
        if (c == watched) bodyDeaths.push_back(r);
      });
  // The lamp falls before its new body has had a tic of its own.
  auto [lamp, body] = SecondBody();
  ASSERT_NE(body, nullptr);
  watched = body;
  lamp->Die(Character::DeathReason::DamageTaken);
  // The lamp's death does not take the body with it directly; the body finds out in its own tic.
  EXPECT_TRUE(bodyDeaths.empty());
  body->UpdateTic();
  EXPECT_EQ(bodyDeaths, std::vector{Character::DeathReason::LifetimeEnded});

  // A lamp gone altogether (its object destroyed) ends it the same way.
  auto [lamp2, body2] = SecondBody();
  ASSERT_NE(body2, nullptr);
  watched = body2;
  // Unlike the first pair, this body has already had a tic beside its lamp before the lamp
  // disappears.
  Tic(*lamp2);
  // The lamp's object is gone at once, so the body finds no lamp at all rather than a dead one.
  // `lamp2` must not be used after this.
  engine::World::Get().DestroyImmediate(&lamp2->gameObject());
  body2->UpdateTic();
  EXPECT_EQ(bodyDeaths.size(), 2u);
  EXPECT_EQ(bodyDeaths.back(), Character::DeathReason::LifetimeEnded);
}

TEST_F(DjinnTest, AMissingPoisonLogsTheBodyAndGivesNothing) {
  // Replaces the body template from SetUp under the same path, so the usual lamp summons a body
  // whose poison cannot be loaded.
  WriteBody("Foes/Body", "Mods/NoSuchVenom");
  engine::Assets::SetRoots(engine::Assets::Roots());
  // Ten cells is well within reach and the sword would normally bring poison, so only the missing
  // template can explain its absence.
  hero->PositionX = LAMP_X - 10;
  Hold("Gear/Sword", nullptr);
  auto [lamp, body] = SecondBody();
  ASSERT_NE(body, nullptr);
  for (int i = 0; i < 50 && lamp->CurrentBehavior() != LB::KnockBack; ++i) Tic(*lamp);
  EXPECT_EQ(lamp->CurrentBehavior(), LB::KnockBack) << "the knock-back does not need the poison";
  EXPECT_EQ(Venom(*hero), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Could not instantiate debuff NoSuchVenom for ", 0), 0u) << errors[0];
}

TEST_F(DjinnTest, ASummonsThatMakesNoBodyIsLoggedOnceAndLeavesNothingBehind) {
  // This lamp's body template is an ordinary foe, so what gets created is not a djinn body and has
  // to be removed again.
  WriteAsset(
      "Foes/LampOfFoes",
      "{type:DjinnLamp,id:lamp,hitpoints:400,immobile:True,djinnBody:Actors/Foe,children:[{type:Weapon,"
      "name:W,id:w,baseRange:1,cast:1,perf:1,cooldown:1,bulletPrefab:Actors/Shot}]}");
  engine::Assets::SetRoots(engine::Assets::Roots());
  auto* lamp = Spawn<DjinnLamp>("Foes/LampOfFoes", LAMP_X);
  lamp->WakeUp();
  ASSERT_NE(TicsUntil(*lamp, LB::FirstBody), -1);
  EXPECT_EQ(lamp->spawnedBody.get(), nullptr);
  int foes = 0;
  // The lamp is itself among the enemies and is left out of the count.
  for (const auto& e : level->enemies) foes += e && e->Alive() && e.get() != lamp;
  EXPECT_EQ(foes, 0) << "a plain foe would hold the run open for ever";
  // Forces a second summons at once; it fails in the same way but must not log again.
  lamp->SetBehavior(LB::SpawnBody);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Actors/Foe"), std::string::npos) << errors[0];
}

TEST_F(DjinnTest, AHandBacksAwaySeventyCellsInThirtyFiveTicsAndStartsAWave) {
  DjinnHand* hand = Hand("");
  EXPECT_EQ(hand->CurrentBehavior(), HB::Intro);
  // Exactly the template's wakeupDistance, so the boundary itself counts as near enough.
  hero->PositionX = hand->PositionX - 30;
  for (int i = 0; i < DjinnHand::INTRO_TICS; ++i) hand->UpdateTic();
  EXPECT_EQ(hand->CurrentBehavior(), HB::Intro);
  hand->UpdateTic();
  ASSERT_EQ(hand->CurrentBehavior(), HB::Retreat);
  // The hand moves 2 cells a tic. From 69, 34 tics leave 1 and the 35th goes past zero, so 70
  // cells are covered.
  EXPECT_EQ(hand->retreatDistanceRemaining, 69);
  const int32_t from = hand->PositionX;
  int tics = 0;
  while (hand->CurrentBehavior() == HB::Retreat && tics < 100) {
    hand->UpdateTic();
    ++tics;
  }
  EXPECT_EQ(tics, 35);
  EXPECT_EQ(hand->PositionX - from, 70) << "the last step overshoots by one";
  EXPECT_EQ(hand->CurrentBehavior(), HB::Waiting);

  // The hero comes within 50: a wave after the spawn delay, then after-spawn.
  hero->PositionX = hand->PositionX - 50;
  hand->UpdateTic();
  ASSERT_EQ(hand->CurrentBehavior(), HB::Spawning);
  CharacterRepeatTriggerSpawner* spawner = hand->spawner.get();
  ASSERT_NE(spawner, nullptr);
  // The tic above only entered Spawning. These are 14 more, one short of the spawn delay, so the
  // next call is the 15th.
  for (int i = 1; i < 15; ++i) hand->UpdateTic();
  EXPECT_FALSE(spawner->doSpawn);
  hand->UpdateTic();
  EXPECT_TRUE(spawner->doSpawn) << "the spawner starts on the 15th tic";
  for (int i = 0; i < 5; ++i) hand->UpdateTic();
  hand->UpdateTic();
  EXPECT_EQ(hand->CurrentBehavior(), HB::AfterSpawn);

  // It cannot be hurt.
  Damage d = Hit(hero, 10);
  hand->InflictDamage(d);
  EXPECT_EQ(hand->Hitpoints(), 20);
}

TEST_F(DjinnTest, AtTheCameraLimitAHandLeavesAfterTwentyStepsUnlessItIsToFight) {
  // Moves on to section 1, the camera limit set in SetUp, where a hand no longer retreats to wait
  // for another wave.
  level->NextSection();
  ASSERT_EQ(level->sectionIndex(), 1);
  DjinnHand* leaving = Hand("");
  DjinnHand* fighter = Hand(",fightAtCameraLimit:True", 80);
  // Both skip the intro and the wave and start from the moment at which they choose what to do
  // next.
  for (DjinnHand* hand : {leaving, fighter}) hand->SetBehavior(HB::AfterSpawn);
  hero->PositionX = 90;
  leaving->UpdateTic();
  ASSERT_EQ(leaving->CurrentBehavior(), HB::Retreat);
  const int32_t from = leaving->PositionX;
  int steps = 0;
  while (leaving->Alive() && steps < 40) {
    leaving->UpdateTic();
    ++steps;
  }
  // At 2 cells a step the hand is gone after 40 cells, well short of the usual 70. Its death
  // reason is the cleanup one, not damage.
  EXPECT_EQ(steps, 20);
  EXPECT_EQ(leaving->PositionX - from, 40);
  EXPECT_EQ(leaving->deathReason, Character::DeathReason::DecorationCleanup);

  fighter->UpdateTic();
  EXPECT_EQ(fighter->CurrentBehavior(), HB::Fight);
  Damage d = Hit(hero, 5);
  fighter->InflictDamage(d);
  // The whole 5 comes off the 20; the lamp's quarter rule does not apply to hands.
  EXPECT_EQ(fighter->Hitpoints(), 15) << "only a hand that fights can be hurt";
}

TEST_F(DjinnTest, AHandWithNoRetreatPaceIsReadAsOneAndLogged) {
  DjinnHand* hand = Hand(",retreatTicsPerMove:0");
  // The error is logged while the hand is being set up, before its first tic.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Foes/Hand0"), std::string::npos) << errors[0];
  EXPECT_EQ(hand->retreatTicsPerMove, 1);
  // The distance set here survives the change of behaviour: two tics at 2 cells each bring 4 to
  // exactly 0, which is enough to end the retreat.
  hand->retreatDistanceRemaining = 4;
  hand->SetBehavior(HB::Retreat);
  hand->UpdateTic();
  hand->UpdateTic();
  EXPECT_EQ(hand->CurrentBehavior(), HB::Waiting) << "the retreat ends";
}

}  // namespace
}  // namespace glyphrun
