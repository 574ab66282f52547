// Weapon abilities: the cooldown from stats and reduction, self buffs, the attack swap and its
// undoing, the hero's ability slots, stats by rarity, and the super attacks of the family.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "abilities/AbilityClock.h"
#include "abilities/DynamicActivatedAbilityProvider.h"
#include "abilities/HatchetActivatedAbility.h"
#include "abilities/HeavyHammerActivatedAbility.h"
#include "abilities/LollipopWandActivatedAbility.h"
#include "abilities/QuarterstaffActivatedAbility.h"
#include "abilities/ShovelActivatedAbility.h"
#include "abilities/WeaponActivatedAbility.h"
#include "abilities/screens/AbilityComponents.h"
#include "actors/DebuffStatMod.h"
#include "actors/Enemy.h"
#include "actors/ModifierFixture.h"
#include "actors/StatModController.h"
#include "actors/Weapon.h"
#include "engine/Assets.h"
#include "game/level/GameCamera.h"

namespace glyphrun {
namespace {

using testing_support::FakeTalentTree;
using testing_support::ModifierFixture;

// A weapon template around one ability component; the stats are ability records.
std::string WeaponWith(const std::string& component) {
  // Cast, performing and cooldown phases are two tics apiece. The tests that swap in another
  // attack use different times, so a 2 read back from the weapon shows that its own attack has
  // returned.
  return "{type:Weapon,id:staff,handType:LeftOrRight,cast:2,perf:2,cooldown:2,bulletPrefab:Actors/Shot,"
         "components:[" +
         component + "]}";
}

// Builds a weapon around a single ability component, puts it in the hero's right hand and leaves
// it in the weapon field. The tests then drive the weapon's phases by hand with SetState rather
// than letting tics run, so what they observe follows directly from the state change just made.
class WeaponAbilityTest : public ModifierFixture {
 protected:
  void SetUp() override {
    ModifierFixture::SetUp();
    RegisterAbilityComponents();
    StartRun(MakeQuest("{id:t,seconds:600}"));
    // The talents of this tree stand at 0 until a test sets them, so there is no cooldown
    // reduction unless a case asks for one.
    tree = std::make_shared<FakeTalentTree>();
    hero->talentTree = tree;
    // The dash test depends on this direction: its hero starts at 0 and must move towards a foe at
    // 3.
    hero->lookDirection = Character::LookDirection::Right;
    // The template stacks, so applying it twice leaves two live modifiers that Buffs can count
    // separately.
    WriteAsset("Mods/Haste", "{type:DebuffStatMod,id:haste,stacks:True,isPositiveBuff:True,ticDuration:100}");
    // The ten tics here are a placeholder that the hammer replaces with its own duration, 45 tics
    // in its test.
    WriteAsset("Mods/Fatigue",
               "{type:DebuffStatMod,id:debuff_armor_fatigue,ticDuration:10,replacementStat:{type:ArmorPerSecond}}");
  }
  void TearDown() override {
    // Clocks are looked up by ability id through a static function, so a cooldown left running
    // here would still be found by a later test that uses the id staff.
    AbilityClock::ResetForTests();
    ModifierFixture::TearDown();
  }

  // Writes a template, instantiates it and returns the component of type T, or null when the
  // object or component is absent, so callers assert on the result. Each call also redirects the
  // weapon field to the new weapon. Pass false for equip to keep the weapon out of the hero's
  // hand.
  template <class T = WeaponActivatedAbility>
  T* Ability(const std::string& component, bool equip = true) {
    // A path of its own each time: templates are cached by path.
    const std::string path = "W/Staff" + std::to_string(++made);
    WriteAsset(path, WeaponWith(component));
    engine::Assets::SetRoots(engine::Assets::Roots());  // the index learns the new file
    engine::GameObject* obj = engine::Templates::Instantiate(path);
    // EXPECT is used because ASSERT can't be used in a function that returns a value; the null
    // checks below carry on from a failure.
    EXPECT_NE(obj, nullptr);
    weapon = obj ? obj->GetComponent<Weapon>() : nullptr;
    if (weapon && equip) hero->EquipRight(weapon);
    return obj ? obj->GetComponent<T>() : nullptr;
  }
  // Instantiates a template that has already been written and leaves the weapon field alone, so a
  // test can hold a second weapon beside the one under test.
  static Weapon* MakeWeapon(const std::string& path) {
    engine::GameObject* obj = engine::Templates::Instantiate(path);
    return obj ? obj->GetComponent<Weapon>() : nullptr;
  }
  // Counts the live modifiers with this id. Empty handles and modifiers marked done are skipped,
  // so one that has ended but still sits in the list does not count, and a hero without a
  // controller gives 0.
  size_t Buffs(std::u16string_view id) const {
    size_t n = 0;
    if (const StatModController* c = hero->statModController.get()) {
      for (const auto& h : c->statModifiers) n += h && h->id == id && !h->done ? 1 : 0;
    }
    return n;
  }

  // Shared with the hero, so a value set through this pointer is what the hero's abilities read.
  std::shared_ptr<FakeTalentTree> tree;
  // The weapon from the latest Ability call, null if that template gave none.
  Weapon* weapon = nullptr;
  // GoogleTest makes a new fixture object for each test, so numbering restarts and a test's first
  // template is W/Staff1.
  int made = 0;
};

// A cooldown stat is given in seconds at 30 tics a second, while the field is in tics and defaults
// to 30. A stat of 2 with 10 percent off gives 2 * 30 * 0.9 = 54; the bare field with 25 percent
// off gives 22.5, which rounds to 22. A reduction above 100 is not clamped: 130 gives -9.
TEST_F(WeaponAbilityTest, TheCooldownComesFromTheStatOrTheFieldAfterReduction) {
  struct Case {
    const char* stats;
    float reduction;
    int32_t tics;
  } cases[] = {
      {"", 25, 22},  // 22.5 to the even neighbour
      {"", 15, 26},  // 25.5 to the even neighbour
      {"{id:cooldown,stat:{type:Custom,baseValue:2}}", 10, 54},
      {"", 100, 0},
      {"", 130, -9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stats) + " / " + std::to_string(c.reduction));
    // Every case uses the id staff, so without this reset a case would inherit the clock started
    // by the one before it.
    AbilityClock::ResetForTests();
    tree->Set(u"cooldown_reduction", c.reduction);
    // An empty stats text yields an empty list, which is how a case falls back to the cooldown
    // field.
    auto* ability = Ability("{type:WeaponActivatedAbility,abilityId:staff,abilityStats:[" + std::string(c.stats) + "]}");
    ASSERT_NE(ability, nullptr);
    EXPECT_EQ(ability->ComputeCooldown(), c.tics);
    EXPECT_EQ(ability->ActivateAbility(), nullptr);
    EXPECT_EQ(ability->IsWaiting(), c.tics < 1) << "ready at once exactly when the cooldown is not positive";
    // The value is a fraction of the whole cooldown: 1 right after activation, and 0 when there
    // was nothing to wait for.
    EXPECT_FLOAT_EQ(ability->GetCooldownRemaining(), c.tics < 1 ? 0.0f : 1.0f);
  }
}

// The comma splits the text into separate ids. The first is the one GetId reports, and HasId
// matches whole ids with their exact case.
TEST_F(WeaponAbilityTest, IdsJoinedByACommaShareOneClock) {
  auto* ability = Ability("{type:WeaponActivatedAbility,abilityId:\"staff,rod\",cooldown:10}");
  ASSERT_NE(ability, nullptr);
  EXPECT_EQ(ability->GetId(), u"staff");
  EXPECT_TRUE(ability->HasId(u"rod"));
  EXPECT_FALSE(ability->HasId(u"Staff"));
  (void)ability->ActivateAbility();
  EXPECT_FALSE(AbilityClock::GetClockForAbility(u"rod")->GetPercent() >= 1) << "the other id cools down too";
  // The field counts tics, so ten updates use up a cooldown of 10. IsWaiting is true once the
  // ability is ready again.
  for (int i = 0; i < 10; ++i) AbilityClock::UpdateTic();
  EXPECT_TRUE(ability->IsWaiting());
}

// Without applyBuffsOn the buffs follow the weapon's performing phase; with Cast they go on inside
// ActivateAbility itself.
TEST_F(WeaponAbilityTest, PerfBuffsGoOnEachPerformingPhaseAndCastBuffsOnActivation) {
  auto* perf = Ability("{type:WeaponActivatedAbility,abilityId:staff,buffsToSelf:[Mods/Haste,Mods/Missing]}");
  ASSERT_NE(perf, nullptr);
  (void)perf->ActivateAbility();
  EXPECT_EQ(Buffs(u"haste"), 0u) << "Perf buffs wait for the weapon";
  weapon->SetState(Weapon::State::Performing);
  // Leaving the performing phase makes the next SetState a fresh entry, which applies the buffs a
  // second time.
  weapon->SetState(Weapon::State::Cooldown);
  weapon->SetState(Weapon::State::Performing);
  EXPECT_EQ(perf->buffInstancesAdded.size(), 2u) << "an ordinary attack's performing phase applies them too";
  EXPECT_EQ(Buffs(u"haste"), 2u) << "the missing template is skipped, the other applied";
  // The missing template is tried again in both phases, so it logs two errors rather than one.
  const auto logged = std::count_if(errors.begin(), errors.end(), [](const std::string& e) {
    return e.find("Could not instantiate buff Mods/Missing for super ability") != std::string::npos;
  });
  EXPECT_EQ(logged, 2);

  // Removal has to clear the ability's own list and also end the modifiers on the hero, so both
  // sides are checked.
  perf->RemoveAllAddedBuffs();
  EXPECT_TRUE(perf->buffInstancesAdded.empty());
  EXPECT_EQ(Buffs(u"haste"), 0u);

  // The id rod gives this ability a clock of its own, as the one for staff has been started above.
  // The weapon field now points to this new weapon.
  auto* cast = Ability("{type:WeaponActivatedAbility,abilityId:rod,applyBuffsOn:Cast,buffsToSelf:[Mods/Haste]}");
  (void)cast->ActivateAbility();
  EXPECT_EQ(cast->buffInstancesAdded.size(), 1u);
  hero->SetHitpoints(0);
  // Called directly, so that the hero's death is the one thing that can hold the buff back.
  cast->ApplyBuffs();
  EXPECT_EQ(cast->buffInstancesAdded.size(), 1u) << "a dead hero gets no buff";
}

// The unequip event is static and names a hero and a weapon, so the ability has to check that the
// weapon is its own before it restores the default attack.
TEST_F(WeaponAbilityTest, UnequippingTheWeaponRestoresItsOwnAttackAndAnotherChangesNothing) {
  auto* ability = Ability<HatchetActivatedAbility>(
      "{type:HatchetActivatedAbility,abilityId:staff,attack0:{castTime:7,perfTime:8,cooldown:9},"
      "attack1:{castTime:3,perfTime:3,cooldown:3}}");
  ASSERT_NE(ability, nullptr);
  // Made from the same template as the weapon under test, so the two share an id and differ just
  // as instances. Matching by id would fail here.
  Weapon* other = MakeWeapon("W/Staff1");
  // Setting an attack writes its times into the weapon, so cast goes from 2 to 7.
  ability->SetAttack(ability->attack0, false);
  EXPECT_EQ(weapon->cast, 7);
  // Raised by hand while the hero still holds the weapon, which isolates the handler from the rest
  // of the equipment code.
  Character::FireUnequippedWeapon(hero, other);
  EXPECT_TRUE(ability->IsCurrent(ability->attack0)) << "another weapon's unequipping";
  Character::FireUnequippedWeapon(hero, weapon);
  EXPECT_TRUE(ability->IsCurrent(ability->defaultAttack));
  EXPECT_EQ(weapon->cast, 2);
  EXPECT_EQ(weapon->cooldown, 2);
}

// attackIndex follows the sequence: 1 after activation, 2 once the second throw performs, and 0
// when the weapon then cools down and gets its own attack back. The ability advances by reacting
// to the weapon's state changes.
TEST_F(WeaponAbilityTest, TheHatchetThrowsTwiceThenTakesItsOwnAttackBack) {
  auto* hatchet = Ability<HatchetActivatedAbility>(
      "{type:HatchetActivatedAbility,abilityId:staff,attack0:{castTime:1,perfTime:1,cooldown:1},"
      "attack1:{castTime:1,perfTime:1,cooldown:4}}");
  ASSERT_NE(hatchet, nullptr);
  std::vector<int32_t> casts;
  // Subscribed before the activation so that the first cast is recorded too.
  weapon->OnStateChange.Subscribe([&](Weapon& w, Weapon::State s, Weapon::State) {
    if (s == Weapon::State::Casting) casts.push_back(w.cast);
  });
  EXPECT_EQ(hatchet->ActivateAbility(), nullptr);
  EXPECT_EQ(hatchet->attackIndex, 1);
  // The ability answers this change from within SetState by starting the second throw, so the
  // weapon is already casting when the call returns.
  weapon->SetState(Weapon::State::Cooldown);
  EXPECT_EQ(weapon->CurrentState(), Weapon::State::Casting) << "even straight from casting";
  weapon->SetState(Weapon::State::Performing);
  EXPECT_EQ(hatchet->attackIndex, 2);
  weapon->SetState(Weapon::State::Cooldown);
  EXPECT_EQ(hatchet->attackIndex, 0);
  EXPECT_TRUE(hatchet->IsCurrent(hatchet->defaultAttack));
  // Two casts in all: the cooldown after the second throw must not start a third.
  EXPECT_EQ(casts.size(), 2u);
}

// Slots are positions that other code may hold on to, so removal leaves a gap instead of shifting
// later entries. With a, b and c added and b removed, adding d gives a, d, c.
TEST_F(WeaponAbilityTest, AnAbilityRemovedLeavesItsSlotToTheNextOneAdded) {
  auto* slots = hero->gameObject().AddComponent<DynamicActivatedAbilityProvider>();
  // The provider takes plain components, so a bare StatModifier is enough to fill a slot.
  auto make = [] { return engine::World::Get().CreateGameObject("A")->AddComponent<StatModifier>(); };
  engine::Component* a = make();
  engine::Component* b = make();
  engine::Component* c = make();
  slots->Add(a);
  slots->Add(b);
  slots->Add(c);
  EXPECT_TRUE(slots->Remove(b));
  // Removing a component that is no longer held reports false and changes nothing.
  EXPECT_FALSE(slots->Remove(b));
  EXPECT_EQ(slots->activatedAbilities.size(), 3u) << "later slots keep their places";
  engine::Component* d = make();
  slots->Add(d);
  ASSERT_EQ(DynamicActivatedAbilityProvider::Slots().size(), 3u);
  EXPECT_EQ(DynamicActivatedAbilityProvider::Slots()[1].get(), d);
  EXPECT_EQ(DynamicActivatedAbilityProvider::Slots()[2].get(), c);
  // The static call reaches the hero's own provider and empties it, gaps included.
  DynamicActivatedAbilityProvider::ClearHero();
  EXPECT_TRUE(slots->activatedAbilities.empty());
}

TEST_F(WeaponAbilityTest, StatsTakeTheRarityTheirFlagsName) {
  // Value = display level (1 at level 1), rarity bonuses 3 and 5.
  struct Case {
    // The two flags say which rarity the stat asks for; hasFirst and hasSecond say which rarities
    // the weapon carries. The first wins when both are asked for and present, and an absent one
    // adds nothing.
    bool rareOnly, evenIfRareOnly, flag1, flag2, hasFirst, hasSecond;
    float value;
  } cases[] = {
      {false, false, false, false, true, true, 1},  // no flag: the level stays
      {false, false, true, false, true, true, 4},   // first rarity
      {false, false, true, true, false, true, 6},   // flag set, no first: the second
      {false, false, false, true, true, true, 6},   // second only
      {false, false, false, true, true, false, 1},  // second named but absent
      {true, false, true, false, true, true, 3},    // rare only: the bonus alone
      {true, false, false, false, true, true, 0},   // rare only, no flag
      {true, true, false, false, true, true, 0.5f},  // computed at level 0 (the stat's floor of 0.5)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rareOnly << c.evenIfRareOnly << c.flag1 << c.flag2 << c.hasFirst
                                    << c.hasSecond);
    // The weapon stays unequipped, so the value comes from the weapon and its stat without the
    // hero wearing it. A rare-only stat without a flag gives 0, below its minValue of 0.5, while
    // computeEvenIfRareOnly brings the floor back.
    auto* ability = Ability(
        std::string("{type:WeaponActivatedAbility,abilityId:staff,abilityStats:[{id:power,stat:{type:Custom,"
                    "levelMult:1,minValue:0.5,rareStatOnly:") +
            (c.rareOnly ? "True" : "False") + ",computeEvenIfRareOnly:" + (c.evenIfRareOnly ? "True" : "False") +
            "}}]}",
        false);
    ASSERT_NE(ability, nullptr);
    ability->abilityStats[0].applyRarity = c.flag1;
    ability->abilityStats[0].applyRarity2 = c.flag2;
    // The number of the rarity is the bonus it adds here: 1 + 3 = 4 with the first, 1 + 5 = 6 with
    // the second.
    weapon->SetRarity(c.hasFirst ? std::optional<ItemData::Rarity>(ItemData::Rarity(3)) : std::nullopt);
    weapon->SetSecondRarity(c.hasSecond ? std::optional<ItemData::Rarity>(ItemData::Rarity(5)) : std::nullopt);
    EXPECT_FLOAT_EQ(ability->ComputeStatWithId(u"power"), c.value);
    // An id that the ability has no stat for reads as 0 rather than failing.
    EXPECT_FLOAT_EQ(ability->ComputeStatWithId(u"other"), 0);
  }
}

// InflictDamage alters the record passed to it, so the tests read tags and critical flags from the
// same Damage afterwards. The hammer acts on those records just while its super attack is current.
TEST_F(WeaponAbilityTest, TheHammerTagsEveryHitButOnlyItsOwnBecomeCriticalAndTireArmour) {
  auto* hammer = Ability<HeavyHammerActivatedAbility>(
      "{type:HeavyHammerActivatedAbility,abilityId:staff,fatigueDebuffPrefab:Mods/Fatigue,"
      "abilityStats:[{id:armor_fatigue_power,stat:{type:Custom,baseValue:40}},"
      "{id:armor_fatigue_duration,stat:{type:Custom,baseValue:1.5}}],superAttack:{castTime:5,perfTime:5,cooldown:5}}");
  ASSERT_NE(hammer, nullptr);
  Enemy* foe = Spawn<Enemy>("Actors/Foe", 3);
  // The base for the fatigue: 40 percent of 10 is the 4 that the debuff takes away.
  foe->armorPerSecond = 10;
  EXPECT_FLOAT_EQ(HeavyHammerActivatedAbility::CalculateArmorLostToFatigue(*foe, 10), 0) << "no fatigue yet";

  Damage before = Hit(hero, 1);
  foe->InflictDamage(before);
  EXPECT_FALSE(before.tags.Contains(u"super")) << "before the super attack";

  (void)hammer->ActivateAbility();
  ASSERT_TRUE(hammer->IsCurrent(hammer->superAttack));
  // A hit by somebody else on the hero is tagged as well, but gains neither the critical nor the
  // debuff.
  Damage fromFoe = Hit(foe, 1);
  hero->InflictDamage(fromFoe);
  EXPECT_TRUE(fromFoe.tags.Contains(u"super"));
  EXPECT_FALSE(fromFoe.isCritical);

  Damage own = Hit(hero, 2);
  foe->InflictDamage(own);
  EXPECT_TRUE(own.isCritical);
  EXPECT_FLOAT_EQ(own.criticalMultiplier, 2);
  const StatModController* c = foe->statModController.get();
  ASSERT_TRUE(c && !c->debuffs.empty());
  // The controller keeps debuffs in groups, so the first index picks the group and front picks the
  // modifier in it.
  const StatModifier* fatigue = c->debuffs[0].get().front().get();
  ASSERT_NE(fatigue, nullptr);
  // 1.5 seconds at 30 tics a second, in place of the 10 in the template.
  EXPECT_EQ(fatigue->ticDuration, 45);
  ASSERT_TRUE(fatigue->statData);
  EXPECT_FLOAT_EQ(fatigue->statData->baseValue, -4) << "40% of a rate of 10 a second";
  EXPECT_FLOAT_EQ(HeavyHammerActivatedAbility::CalculateArmorLostToFatigue(*foe, 10), 4);
  // 40 percent of 3 is 1.2, which is floored to 1.
  EXPECT_FLOAT_EQ(HeavyHammerActivatedAbility::CalculateArmorLostToFatigue(*foe, 3), 1) << "floored";

  Damage zero = Hit(hero, 0);
  foe->InflictDamage(zero);
  EXPECT_FALSE(zero.isCritical) << "a hit of nothing";

  // The cooldown phase ends the super attack, so later hits are ordinary again.
  weapon->SetState(Weapon::State::Cooldown);
  EXPECT_TRUE(hammer->IsCurrent(hammer->defaultAttack));
  Damage after = Hit(hero, 1);
  foe->InflictDamage(after);
  EXPECT_FALSE(after.isCritical);
  EXPECT_FALSE(after.tags.Contains(u"super"));

  // A template that can't be found gives null and a logged error, and the hit that asked for it
  // goes on.
  hammer->fatigueDebuffPrefab = "Mods/Missing";
  EXPECT_EQ(hammer->AddDebuff(*foe, hammer->fatigueDebuffPrefab), nullptr);
  EXPECT_NE(errors.back().find("Could not instantiate debuff Mods/Missing for super ability"), std::string::npos);
}

TEST_F(WeaponAbilityTest, TheDashStopsWhereTheTargetIsInRangeAndWithinTheLimits) {
  using Q = QuarterstaffActivatedAbility;
  // One dash as plain numbers. The aim is the cell where the foe comes into range, at most five
  // cells away, then held by the hero limit and the camera. From 10 facing left with a foe at 6
  // and range 2, it stops at 6 + 2 = 8. A foe at -20 is too far, so the dash ends at -5.
  struct Case {
    int32_t heroX;
    bool right;
    std::optional<int32_t> foeX;
    int32_t range, limitX, cameraX, expected;
  } cases[] = {
      {0, true, 3, 2, 999, 0, 1},          // foe three ahead, range two: one cell
      {0, true, 1, 2, 999, 0, 0},          // already in range: never backwards
      {0, true, std::nullopt, 2, 999, 0, 5},
      {0, true, std::nullopt, 2, 3, 0, 3},   // held at the hero limit
      {0, false, std::nullopt, 2, 999, 30, -4},  // held at the camera's x - 34
      {0, false, -20, 2, 999, 0, -5},
      {10, false, 6, 2, 999, 0, 8},
  };
  for (const Case& c : cases) {
    // The -999 just labels a missing target in the failure message; the function itself receives
    // the empty optional.
    SCOPED_TRACE(testing::Message() << c.heroX << (c.right ? " right " : " left ") << c.foeX.value_or(-999));
    EXPECT_EQ(Q::ComputeDashX(c.heroX, c.right, c.foeX, c.range, c.limitX, c.cameraX), c.expected);
  }

  auto* staff = Ability<QuarterstaffActivatedAbility>(
      "{type:QuarterstaffActivatedAbility,abilityId:staff,superAttack:{castTime:5,perfTime:5,cooldown:5}}");
  ASSERT_NE(staff, nullptr);
  hero->PositionX = 0;
  hero->PositionZ = 0;
  // Three cells ahead and four lanes away, so the dash covers one cell but can close just two of
  // the lanes.
  Enemy* foe = Spawn<Enemy>("Actors/Foe", 3, 4);
  heroAI->targetEnemy = engine::Handle<Enemy>(foe);
  // Position, target and range have to be set before the activation, since the dash happens inside
  // it.
  weapon->range = 2;
  (void)staff->ActivateAbility();
  EXPECT_EQ(hero->PositionX, 1);
  EXPECT_EQ(hero->PositionZ, 2) << "two lanes at most towards the foe";
  EXPECT_TRUE(staff->IsCurrent(staff->superAttack));
}

// The set-back needs both conditions: the foe is in its attacking state and its weapon is casting.
// The other two cases break one of them each.
TEST_F(WeaponAbilityTest, PocketSandSetsBackOnlyAFoeCastingItsAttack) {
  WriteAsset("Bullets/Sand", "{type:Bullet,id:shovel_super,velocity:1}");
  WriteAsset("W/FoeWeapon", "{type:Weapon,id:claw,cast:10,perf:2,cooldown:2}");
  auto* shovel = Ability<ShovelActivatedAbility>("{type:ShovelActivatedAbility,abilityId:staff}");
  ASSERT_NE(shovel, nullptr);
  int raised = 0;
  // The event is static and the handler refers to a local counter, so the scoped subscription must
  // end with this test.
  auto sub = ShovelActivatedAbility::OnPocketSandInterrupting.SubscribeScoped([&](Enemy*, const Damage&) { ++raised; });
  struct Case {
    Enemy::State state;
    Weapon::State weaponState;
    bool interrupted;
  } cases[] = {
      {Enemy::State::Attacking, Weapon::State::Casting, true},
      {Enemy::State::Engaging, Weapon::State::Casting, false},
      {Enemy::State::Attacking, Weapon::State::Cooldown, false},
  };
  for (const Case& c : cases) {
    Enemy* foe = Spawn<Enemy>("Actors/Foe", 4);
    Weapon* claw = MakeWeapon("W/FoeWeapon");
    foe->weapon = engine::Handle<Weapon>(claw);
    foe->SetState(c.state);
    claw->SetState(c.weaponState);
    // Set after the state, so the count stands at 5 whatever entering the state did to it. An
    // interruption moves it back twenty tics to -15.
    claw->SetStateElapsedTics(5);
    // The false keeps the sand out of the level: it is needed just as the bullet named by the
    // damage record.
    Bullet* sand = Spawn<Bullet>("Bullets/Sand", 4, 0, false);
    Damage d = Hit(hero, 1);
    d.bullet = engine::Handle<Bullet>(sand);
    // The counter runs on across the cases, so each one compares against its own starting value.
    const int before = raised;
    foe->InflictDamage(d);
    EXPECT_EQ(claw->StateElapsedTics(), c.interrupted ? -15 : 5);
    EXPECT_EQ(raised - before, c.interrupted ? 1 : 0);
  }
}

// ActivateAbility does not itself check the cooldown: three calls in a row take effect with no tic
// between them.
TEST_F(WeaponAbilityTest, TheLollipopDrawsItsNumberEvenForADeadHero) {
  auto* wand = Ability<LollipopWandActivatedAbility>(
      "{type:LollipopWandActivatedAbility,abilityId:staff,abilityStats:[{id:lollipop_treat,stat:{type:Custom,"
      "baseValue:6}},{id:lollipop_trick,stat:{type:Custom,baseValue:3.7}}]}");
  ASSERT_NE(wand, nullptr);
  // In order: 0.7 brings the treat, 0.2 the trick, and 0.9 is used up by the dead hero's call.
  auto* draws = ScriptDraws({0.7, 0.2, 0.9});
  hero->Armor = 0;
  (void)wand->ActivateAbility();
  EXPECT_FLOAT_EQ(hero->Armor, 6) << "treat";
  const int32_t hp = hero->Hitpoints();
  (void)wand->ActivateAbility();
  // The trick's 3.7 becomes a hit of 3, and armour goes from 6 to 3.
  EXPECT_FLOAT_EQ(hero->Armor, 3) << "trick: a floored hit of 3, taken by the armour";
  EXPECT_EQ(hero->Hitpoints(), hp);
  hero->SetHitpoints(0);
  (void)wand->ActivateAbility();
  // The draw comes before the check for a dead hero, so the sequence of random numbers advances
  // either way.
  EXPECT_EQ(draws->drawsMade, 3);
  EXPECT_FLOAT_EQ(hero->Armor, 3) << "a dead hero gets neither";
}

}  // namespace
}  // namespace glyphrun
