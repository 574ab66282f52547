// Summons in a small run: following the hero (steps, jumps, the turn), waking up, attacking and
// its reach, replacement by the manager, the Cinderwisp's ignitions and devour, and the
// Voidweaver's hit and devour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "abilities/Cinderwisp.h"
#include "abilities/CinderwispDevourAbility.h"
#include "abilities/DynamicActivatedAbilityProvider.h"
#include "abilities/Summon.h"
#include "abilities/SummonJumpBack.h"
#include "abilities/SummonManager.h"
#include "abilities/TalismanActivatedAbility.h"
#include "abilities/Voidweaver.h"
#include "abilities/VoidweaverDevourAbility.h"
#include "abilities/screens/AbilityComponents.h"
#include "actors/IgnitionStatMod.h"
#include "actors/ModifierFixture.h"
#include "actors/UnstableStatMod.h"
#include "actors/Weapon.h"
#include "events/EventController.h"

namespace glyphrun {
namespace {

using testing_support::ModifierFixture;
using State = Summon::State;
using LD = Character::LookDirection;

// Answers for a single objective id, and only while its flag is set, so a test can switch the
// unmake_boss objective on and off between cases without running an event.
class ObjectiveEvents : public EventController {
 public:
  [[nodiscard]] bool IsObjectiveActive(std::u16string_view id) const override {
    return unmakeBoss && id == u"unmake_boss";
  }
  bool unmakeBoss = false;
};

class SummonTest : public ModifierFixture {
 protected:
  // The base SetUp comes first because the assets and the run are built on the fixture. The hero
  // is placed only after StartRun, at column 0 looking right, so the expected columns in the tests
  // can be read as distances from the hero.
  void SetUp() override {
    ModifierFixture::SetUp();
    RegisterAbilityComponents();
    // Stacking lets one foe carry several ignitions at once, which the devour test needs for its
    // three on one foe.
    WriteAsset("Mods/Ignition", "{type:IgnitionStatMod,id:ignition,stacks:True,ticDuration:600}");
    WriteAsset("Mods/Unstable", "{type:UnstableStatMod,id:unstable,ticDuration:300}");
    // The claws' range of 5 is the reach the attack test measures against. Their 10 tics of cast
    // and 2 of perf give the 12 tics for which the jump test waits.
    WriteAsset(
        "Summons/ally",
        "{type:Summon,id:ally,hitpoints:40,wakeupDistance:5,children:[{name:Claws,type:Weapon,id:claws,"
        "baseRange:5,cast:10,perf:2,cooldown:5,bulletPrefab:Actors/Shot}]}");
    WriteAsset("Summons/wisp",
               "{type:Cinderwisp,id:cinderwisp,hitpoints:40,wakeupDistance:5,ignitionPrefab:Mods/Ignition,"
               "components:[{type:CinderwispDevourAbility,abilityId:devour_fire,runeConsumed:Fire}]}");
    WriteAsset("Summons/weaver",
               "{type:Voidweaver,id:voidweaver,hitpoints:40,wakeupDistance:5,unstablePrefab:Mods/Unstable,"
               "components:[{type:VoidweaverDevourAbility,abilityId:devour_aether,runeConsumed:AEther}],"
               "children:[{name:Staff,type:Weapon,id:staff,baseRange:40,cast:10,perf:10,cooldown:5,"
               "bulletPrefab:Actors/Shot}]}");
    // The talisman finds its ally by summonId, which must match the name under Summons/, since the
    // manager builds the template path from that id.
    WriteAsset("Items/talisman",
               "{type:Weapon,id:talisman,cast:2,perf:2,cooldown:2,bulletPrefab:Actors/Shot,components:["
               "{type:TalismanActivatedAbility,abilityId:talisman,summonId:ally,cooldown:1}]}");
    StartRun(MakeQuest("{id:t,seconds:600}"));
    hero->PositionX = 0;
    hero->lookDirection = LD::Right;
    hero->SetHitpoints(100);
    hero->MaxHitpoints = 100;
    // Both components sit on the hero's own object. The manager is how a talisman owned by the
    // hero gets its summon, and the slots are where the summons' devour abilities appear.
    manager = hero->gameObject().AddComponent<SummonManager>();
    slots = hero->gameObject().AddComponent<DynamicActivatedAbilityProvider>();
  }

  // A summon of the template at x, in the level, with the hero's weapon as its source.
  template <class T = Summon>
  T* Summoned(const std::string& path, int32_t x, int32_t wakeupTics = 0) {
    // The last argument keeps the spawned summon out of the level until AddCharacter. The wake-up
    // tics and the owner have to be set in between, because entering the level is what starts the
    // summon.
    T* s = Spawn<T>(path, x, 0, false);
    s->wakeupTics = wakeupTics;
    s->owner = engine::Handle<Character>(hero);
    level->AddCharacter(s);
    return s;
  }

  SummonManager* manager = nullptr;
  DynamicActivatedAbilityProvider* slots = nullptr;
};

// The first tic leaves the summon where it is in every case, and movement shows from the second or
// third. At 20 columns off it then steps each tic, at 8 or 10 every second one. In the turned case
// the place flips from 5 to -5, so a summon at 5 is 10 off and walks 5, 5, 4, 4, 3.
TEST_F(SummonTest, ItKeepsItsPlaceInFrontOfTheHeroByStepsOrAJump) {
  struct Case {
    const char* name;
    int32_t startX;
    LD look;
    std::vector<int32_t> xAfterEachTic;
  };
  // Its place is 5 columns ahead of the hero at 0.
  for (const Case& c : {
           Case{"61 off: moved there at once", 66, LD::Right, {66, 5}},
           Case{"20 off: a step every tic", 25, LD::Right, {25, 24, 23, 22}},
           Case{"8 off: a step every second tic", 13, LD::Right, {13, 13, 12, 12, 11}},
           Case{"the hero turned: its place is behind", 5, LD::Left, {5, 5, 4, 4, 3}},
       }) {
    SCOPED_TRACE(c.name);
    hero->lookDirection = c.look;
    Summon* s = Summoned("Summons/ally", c.startX);
    for (size_t i = 0; i < c.xAfterEachTic.size(); ++i) {
      Tic();
      EXPECT_EQ(s->PositionX, c.xAfterEachTic[i]) << "tic " << i + 1;
    }
    EXPECT_EQ(s->lookDirection, c.look);
    // Each case ends its own summon, so the next one starts without a leftover in the level.
    s->Die(Character::DeathReason::Custom);
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(SummonTest, ItWakesUpForItsTicsOrIsIdleAtOnce) {
  for (int32_t wakeupTics : {0, -3, 3}) {
    SCOPED_TRACE(wakeupTics);
    Summon* s = Spawn<Summon>("Summons/ally", 5, 0, false);
    s->wakeupTics = wakeupTics;
    std::vector<State> recorded;
    // Subscribed before AddCharacter so that the very first state is recorded too.
    s->OnSummonStateChange.Subscribe([&](Summon*, State next, State) { recorded.push_back(next); });
    int summoned = 0;
    // This event is shared by all summons, hence the check for this one. The scoped subscription
    // is declared after the counter it captures, so it is dropped first at the end of each pass
    // and never writes to a dead local.
    auto sub = Summon::OnSummonSummoned.SubscribeScoped([&](Summon* which) { summoned += which == s; });
    level->AddCharacter(s);
    EXPECT_EQ(summoned, 1);
    for (int i = 0; i < 3; ++i) Tic();
    // Zero and negative tics both skip WakingUp altogether. With 3, the wake-up must be over
    // within the three tics run above.
    const std::vector<State> expected =
        wakeupTics < 1 ? std::vector<State>{State::Idle} : std::vector<State>{State::WakingUp, State::Idle};
    EXPECT_EQ(recorded, expected);
    s->Die(Character::DeathReason::Custom);
  }
}

// The reach is inclusive and one-sided: from 5, a foe at 10 is exactly 5 off and is attacked, 11
// is not, yet -40 is attacked from 45 columns away. Depth counts separately, as a foe at 8 is
// attacked at z 0 but not at z 2.
TEST_F(SummonTest, ItAttacksTheHerosTargetWithinReachToTheRightAndAnywhereToTheLeft) {
  struct Case {
    int32_t foeX;
    int32_t foeZ;
    bool attacks;
  };
  // The summon stands at 5 with a reach of 5.
  for (const Case& c :
       {Case{8, 0, true}, Case{10, 1, true}, Case{11, 0, false}, Case{-40, 0, true}, Case{8, 2, false}}) {
    // Folds both coordinates into one number that differs for each case, such as 101 for x 10, z
    // 1.
    SCOPED_TRACE(c.foeX * 10 + c.foeZ);
    Enemy* foe = Spawn<Enemy>("Actors/Foe", c.foeX, c.foeZ);
    // The summon takes its target from the hero's AI, so the foe must be set there before the tic.
    heroAI->targetEnemy = engine::Handle<Enemy>(foe);
    Summon* s = Summoned("Summons/ally", 5);
    Tic();
    EXPECT_EQ(s->currentState == State::Attacking, c.attacks);
    EXPECT_EQ(s->GetStateNumericRepresentation(), c.attacks ? 32 : 1) << "30 + the weapon's casting state";
    s->Die(Character::DeathReason::Custom);
    foe->Die(Character::DeathReason::Custom);
  }
}

TEST_F(SummonTest, AJumpBackFollowsEachAttack) {
  Enemy* foe = Spawn<Enemy>("Actors/Foe", 8);
  heroAI->targetEnemy = engine::Handle<Enemy>(foe);
  // Spawned by hand instead of through Summoned, because the jump component has to be attached
  // before the summon enters the level.
  Summon* s = Spawn<Summon>("Summons/ally", 5, 0, false);
  s->gameObject().AddComponent<SummonJumpBack>();
  level->AddCharacter(s);
  Tic();
  ASSERT_EQ(s->currentState, State::Attacking);
  // With the hero at 100 the place becomes 105, far to the right. Ending at -1, which is 5 - 6,
  // can therefore only come from the jump back and not from following.
  hero->PositionX = 100;  // the foe stays targeted; its place moves away
  // Stops on the tic the attack ends, before following can move the summon. The bound keeps the
  // loop finite if it never does.
  for (int i = 0; i < 12 && s->currentState == State::Attacking; ++i) Tic();
  EXPECT_EQ(s->currentState, State::Idle);
  EXPECT_EQ(s->PositionX, -1) << "6 columns to the left of where it attacked";
}

// With room for one summon, the second call ends the first and leaves only the new one in the
// level's list. An unknown id returns null and logs the path that was tried.
TEST_F(SummonTest, TheManagerReplacesTheOldestAndReportsAMissingTemplate) {
  hero->maxSummons = 1;
  Summon* first = manager->SummonAlly(u"ally", nullptr);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->PositionX, 5);
  EXPECT_TRUE(manager->HasSummonWithId(u"ally"));
  Summon* second = manager->SummonAlly(u"ally", nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->deathReason, Character::DeathReason::Custom);
  EXPECT_EQ(level->summons.size(), 1u);
  EXPECT_EQ(level->summons.front().get(), second);
  manager->Unsummon(u"ally");
  EXPECT_FALSE(manager->HasSummonWithId(u"ally"));

  EXPECT_EQ(manager->SummonAlly(u"nobody", nullptr), nullptr);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("Failed to find summon at Summons/nobody"), std::string::npos);
}

TEST_F(SummonTest, TheCinderwispDevourHitsEachBurningFoeOnceTwentyTicsLaterAndNeverTheHero) {
  auto* wisp = Summoned<Cinderwisp>("Summons/wisp", 5);
  // Well above the five ignitions added below, so none is pushed out by the limit.
  wisp->maxIgnitionCount = 10;
  auto* devour = wisp->GetComponent<CinderwispDevourAbility>();
  devour->damagePerIgnite = 7;
  Enemy* foe = Spawn<Enemy>("Actors/Foe", 20);
  Enemy* other = Spawn<Enemy>("Actors/Foe", 30);
  for (int i = 0; i < 3; ++i) wisp->AddIgnition(foe);
  wisp->AddIgnition(other);
  wisp->AddIgnition(hero);
  EXPECT_EQ(Cinderwisp::BurningIgnitions(), 5);
  EXPECT_EQ(wisp->GetCustomProperty(u"ignition").AsInt(), 5);
  ASSERT_EQ(slots->activatedAbilities.size(), 1u);
  EXPECT_EQ(slots->activatedAbilities[0].get(), devour) << "offered while anything burns";

  // The ignitions end on activation, but the number each foe carried is kept for the hit: 3 * 7 =
  // 21 for one and 7 for the other, dealt on the 20th tic.
  EXPECT_EQ(devour->ActivateAbility(), nullptr);
  EXPECT_EQ(Cinderwisp::BurningIgnitions(), 0) << "every ignition ends at once";
  EXPECT_EQ(wisp->currentState, State::Custom);
  for (int i = 0; i < 19; ++i) Tic();
  EXPECT_EQ(foe->Hitpoints(), 100);
  Tic();
  EXPECT_EQ(foe->Hitpoints(), 100 - 21) << "one hit of three ignitions";
  EXPECT_EQ(other->Hitpoints(), 100 - 7);
  EXPECT_EQ(hero->Hitpoints(), 100) << "a burning hero is not the devour's target";
  for (int i = 0; i < 10; ++i) Tic();
  EXPECT_EQ(wisp->currentState, State::Idle);
  EXPECT_EQ(Cinderwisp::BurningIgnitions(), 2) << "its devour's hits set the survivors alight again";
  EXPECT_TRUE(errors.empty());

  foe->Die(Character::DeathReason::Custom);
  other->Die(Character::DeathReason::Custom);
  // Without this frame the dead foes' ignitions would still be counted.
  engine::World::Get().Frame(1.0f / 60);  // the ignitions that ended with their bearers go
  EXPECT_EQ(Cinderwisp::BurningIgnitions(), 0);
  // Withdrawing empties the slot but keeps its entry, so index 0 stays valid.
  EXPECT_EQ(slots->activatedAbilities[0].get(), nullptr) << "withdrawn once nothing burns";
}

// The limit of 2 covers all foes together: the third ignition removes the one on a, leaving both
// on b. The wisp's death then clears them at once, with no frame in between.
TEST_F(SummonTest, APastMaximumIgnitionEndsTheOldestAndTheCinderwispsDeathEndsThemAll) {
  auto* wisp = Summoned<Cinderwisp>("Summons/wisp", 5);
  wisp->maxIgnitionCount = 2;
  Enemy* a = Spawn<Enemy>("Actors/Foe", 20);
  Enemy* b = Spawn<Enemy>("Actors/Foe", 30);
  wisp->AddIgnition(a);
  wisp->AddIgnition(b);
  wisp->AddIgnition(b);
  ASSERT_EQ(IgnitionStatMod::allIgnitions.size(), 2u);
  for (const auto& h : IgnitionStatMod::allIgnitions) EXPECT_EQ(h->character.get(), b);
  wisp->Die(Character::DeathReason::Custom);
  EXPECT_EQ(Cinderwisp::BurningIgnitions(), 0);
}

TEST_F(SummonTest, TheVoidweaverDevourSpendsTheArmourAndUnmakesWhatMayBeUnmade) {
  auto* events = engine::World::Get().CreateGameObject("Events")->AddComponent<ObjectiveEvents>();
  struct Case {
    const char* name;
    const char16_t* id;
    bool boss;
    bool unmakeBoss;
    // Compared with the draw times 100: against 40, a draw of 0.39 resists and 0.41 does not. At
    // -1 no modifier is added, so even the 0.99 draw has nothing to resist with.
    float resistance;  // < 0: no modifiers
    double draw;
    int32_t x;
    bool unmade;
  };
  for (const Case& c : {
           Case{"a foe in reach", u"foe", false, false, -1, 0.99, 40, true},
           Case{"out of reach", u"foe", false, false, -1, 0.99, 55, false},
           Case{"a boss", u"foe", true, false, -1, 0.99, 40, false},
           Case{"a boss while unmake_boss runs", u"foe", true, true, -1, 0.99, 40, true},
           Case{"dysangelos, even then", u"dysangelos_2", true, true, -1, 0.99, 40, false},
           Case{"dysangelos not a boss", u"dysangelos", false, false, -1, 0.99, 40, false},
           Case{"resists: 39 <= 40", u"foe", false, false, 40, 0.39, 40, false},
           Case{"does not resist: 41 > 40", u"foe", false, false, 40, 0.41, 40, true},
       }) {
    SCOPED_TRACE(c.name);
    events->unmakeBoss = c.unmakeBoss;
    auto* weaver = Summoned<Voidweaver>("Summons/weaver", 5);
    auto* devour = weaver->GetComponent<VoidweaverDevourAbility>();
    devour->devourArmor = 4;
    hero->MaxArmor = 0;
    hero->Armor = 30;
    Enemy* foe = Spawn<Enemy>("Actors/Foe", c.x);
    // Ids dysangelos and dysangelos_2 are both spared, with or without the boss tag and even while
    // the objective runs.
    foe->id = c.id;
    if (c.boss) foe->tags.push_back(u"boss");
    if (c.resistance >= 0)
      foe->AddStatModifier(Make<StatModifier>(u"resist", ItemData::Stat::Type::UnmakeResist, c.resistance));
    ScriptDraws({c.draw});
    devour->ActivateAbility();
    EXPECT_EQ(!foe->Alive(), c.unmade);
    // All 30 armour goes even when nothing is unmade. One kill then pays back devourArmor, giving
    // 4.
    EXPECT_FLOAT_EQ(hero->Armor, c.unmade ? 4.0f : 0.0f) << "spent, then paid back per kill";
    if (c.unmade) {
      EXPECT_EQ(foe->deathReason, Character::DeathReason::Unmake);
    }
    if (foe->Alive()) foe->Die(Character::DeathReason::Custom);
    weaver->Die(Character::DeathReason::Custom);
  }
}

TEST_F(SummonTest, TheVoidweaverStrikesEveryFoeNearTheHeroWithItsOwnDamageAndLeavesItUnstable) {
  Enemy* target = Spawn<Enemy>("Actors/Foe", 20);
  // Columns 29 and 30 straddle the edge of the strike: the first foe is hit, the second keeps its
  // 100 hitpoints.
  Enemy* near = Spawn<Enemy>("Actors/Foe", 29);
  Enemy* far = Spawn<Enemy>("Actors/Foe", 30);
  heroAI->targetEnemy = engine::Handle<Enemy>(target);
  auto* weaver = Summoned<Voidweaver>("Summons/weaver", 5);
  engine::World::Get().Frame(1.0f / 60);  // its first frame puts the devour on the HUD
  EXPECT_EQ(slots->activatedAbilities.size(), 1u);
  weaver->summonDamage = 6;
  // The struck foes are expected to be unstable even with this at 0.
  weaver->unstableChance = 0;
  weaver->unstableDuration = 300;
  std::vector<int32_t> hits;
  auto sub = Character::OnCharacterTookDamage.SubscribeScoped([&](Character*, const Damage& d) {
    // Filtered by owner and tag, so that only the basic strike is counted and not damage from
    // elsewhere.
    if (d.Owner.get() == weaver && d.tags.Contains(u"summon_basic")) hits.push_back(d.amount);
  });
  Tic();
  ASSERT_EQ(weaver->currentState, State::Attacking);
  // With the tic that started the attack and the one below, the strike lands on the 16th tic
  // overall.
  for (int i = 0; i < 14; ++i) Tic();
  EXPECT_TRUE(hits.empty()) << "not before the 15th tic of its attack";
  Tic();
  EXPECT_EQ(hits, (std::vector<int32_t>{6, 6}));
  EXPECT_EQ(near->Hitpoints(), 94);
  EXPECT_EQ(far->Hitpoints(), 100);
  for (Enemy* foe : {target, near}) {
    const StatModController* mods = foe->statModController.get();
    ASSERT_NE(mods, nullptr);
    bool unstable = false;
    for (const auto& m : mods->statModifiers) unstable |= m && m->id == u"unstable";
    EXPECT_TRUE(unstable);
  }
  weaver->Die(Character::DeathReason::Custom);
  engine::World::Get().Frame(1.0f / 60);
  EXPECT_EQ(slots->activatedAbilities[0].get(), nullptr);
}

TEST_F(SummonTest, EachStrikeOfTheTalismanTogglesItsSummon) {
  auto* weapon = engine::Templates::Instantiate("Items/talisman")->GetComponent<Weapon>();
  weapon->Owner = engine::Handle<Character>(hero);
  auto* talisman = weapon->GetComponent<TalismanActivatedAbility>();
  ASSERT_NE(talisman, nullptr);
  // Drives the weapon by hand until it is waiting again. Its 2 + 2 + 2 tics fit within the bound
  // of 10. A weapon already waiting gets no tic, so an activation or attack must come first.
  auto strike = [&] {
    for (int i = 0; i < 10 && !weapon->IsWaiting(); ++i) weapon->UpdateTic();
  };
  EXPECT_EQ(talisman->ActivateAbility(), nullptr);
  strike();
  ASSERT_TRUE(manager->HasSummonWithId(u"ally")) << "the first activation summons";
  Summon* ally = level->summons.front().get();
  EXPECT_EQ(ally->sourceWeapon.get(), weapon);
  EXPECT_EQ(ally->owner.get(), hero);
  for (int i = 0; i < 3; ++i) Tic();  // its cooldown runs out
  talisman->ActivateAbility();
  strike();
  EXPECT_FALSE(manager->HasSummonWithId(u"ally")) << "the second dismisses it";
  weapon->Attack(hero, true);  // an ordinary attack toggles it too
  strike();
  EXPECT_TRUE(manager->HasSummonWithId(u"ally"));
  EXPECT_TRUE(errors.empty());

  // An owner without a summon manager gets nothing, and the log says so.
  weapon->Owner = engine::Handle<Character>(Spawn("Actors/Dummy", 0));
  // Called directly, without a strike, to reach the failure path with an owner that has no
  // manager.
  talisman->SummonElemental();
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.back(), "Couldn't summon ally");
}

}  // namespace
}  // namespace glyphrun
