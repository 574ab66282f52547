// The elemental staffs and wands: the armour price, the modifiers the staffs put on the hero,
// berserk, frozen, protection and the weapon lock, the super attacks' ends, the dodge, the
// staff's state, the flash, the wands' reach and what each does to the foes ahead.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "abilities/AbilityClock.h"
#include "abilities/ScreenFlash.h"
#include "abilities/StaffActivatedAbilities.h"
#include "abilities/StaffActivationState.h"
#include "abilities/StaffStatMods.h"
#include "abilities/WandActivatedAbilities.h"
#include "abilities/screens/AbilityComponents.h"
#include "actors/DebuffStatMod.h"
#include "actors/Decoration.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/ModifierFixture.h"
#include "actors/StatModController.h"
#include "actors/Weapon.h"
#include "engine/Assets.h"
#include "engine/Time.h"
#include "foundation/AdditionalSettings.h"
#include "foundation/ColorConstants.h"
#include "game/GameStates.h"
#include "render/grid/AsciiCellProcedural.h"

namespace glyphrun {
namespace {

using testing_support::ModifierFixture;

// Builds one entry of an abilityStats list. The number is written by std::to_string with six
// decimals, so 1.55 goes into the asset as 1.550000.
std::string Stat(const std::string& id, float value) {
  return "{id:" + id + ",stat:{type:Custom,baseValue:" + std::to_string(value) + "}}";
}

// Tests equip a rod built around one ability component, fire it with ActivateAbility and often
// jump the weapon's state forward by hand. Moving it to Cooldown is what ends a super attack here,
// so effects due at the end can be checked without playing tics.
class StaffWandTest : public ModifierFixture {
 protected:
  void SetUp() override {
    ModifierFixture::SetUp();
    RegisterAbilityComponents();
    // The walk limits give lanes 0 to 4, which the ice wand's gusts are checked against.
    StartRun(MakeQuest("{id:t,seconds:600,walkLimitTop:0,walkLimitBot:4}"));
    hero->lookDirection = Character::LookDirection::Right;
    hero->PositionX = 0;
    hero->MaxArmor = 100;
    hero->Armor = 50;
    // Many of these templates carry values the ability is expected to overwrite, such as 7 or 999
    // tics, the wrong sign flag or the id "whatever". A check that finds the computed value
    // therefore proves the ability wrote it. Where the template's own value must survive, as with
    // the 9 in Heavy, the test says so.
    WriteAsset("Mods/Range",
               "{type:DebuffStatMod,id:range_up,isPositiveBuff:True,ticDuration:7,"
               "replacementStat:{type:Range}}");
    WriteAsset(
        "Mods/Width",
        "{type:DebuffStatMod,id:width_up,isPositiveBuff:True,replacementStat:{type:BulletCollisionWidth}}");
    WriteAsset("Mods/Frozen", "{type:BuffFrozenStatMod,id:frozen,isPositiveBuff:False}");
    WriteAsset(
        "Mods/Heavy",
        "{type:DebuffStatMod,id:heavy,isPositiveBuff:True,replacementStat:{type:TicsPerMove,baseValue:9}}");
    WriteAsset("Mods/Numb",
               "{type:DebuffStatMod,id:numb,isPositiveBuff:True,replacementStat:{type:AttackSpeed}}");
    WriteAsset("Mods/Lock", "{type:DebuffWeaponSwapLockStatMod,id:lock,isPositiveBuff:True}");
    WriteAsset("Mods/Berserk",
               "{type:BuffStaffBerserkStatMod,id:berserk,isPositiveBuff:True,replacementStat:{type:Custom}}");
    WriteAsset("Mods/Ward", "{type:BuffStaffProtectionStatMod,id:ward,isPositiveBuff:True,ticDuration:100}");
    WriteAsset("Mods/Infernal",
               "{type:BuffInfernal,id:infernal,isPositiveBuff:True,ticDuration:999,"
               "replacementStat:{type:AttackSpeed}}");
    WriteAsset("Mods/Quick",
               "{type:DebuffStatMod,id:quick,isPositiveBuff:True,ticDuration:999,replacementStat:{type:"
               "TicsPerMove}}");
    WriteAsset("Mods/FrostStun", "{type:DebuffStatMod,id:whatever,replacementStat:{type:Stun}}");
    WriteAsset("Mods/Weak", "{type:DebuffStatMod,id:weak,stacks:True,replacementStat:{type:ChanceToMiss}}");
    WriteAsset("Mods/Buff", "{type:DebuffStatMod,id:good,isPositiveBuff:True,ticDuration:50}");
    WriteAsset("Mods/Curse", "{type:DebuffStatMod,id:curse,ticDuration:50}");
    WriteAsset("Bullets/Plague", "{type:Bullet,id:plague,velocity:1}");
  }
  // Clocks are looked up by ability id through a static call, and the tests reuse short ids such
  // as a, p and s. Resetting them keeps a cooldown started in one test out of the next.
  void TearDown() override {
    AbilityClock::ResetForTests();
    ModifierFixture::TearDown();
  }

  // A staff or wand around one ability component, equipped in the right hand unless told.
  template <class T>
  T* Equip(const std::string& component, bool left = false) {
    // The running number gives each rod its own asset path, so a test can equip several in turn
    // without overwriting an earlier one.
    const std::string path = "W/Elemental" + std::to_string(++made);
    WriteAsset(path,
               "{type:Weapon,id:rod,element:Fire,handType:LeftOrRight,cast:2,perf:2,cooldown:2,bulletPrefab:"
               "Actors/Shot,"
               "components:[" +
                   component + "]}");
    engine::Assets::SetRoots(engine::Assets::Roots());
    engine::GameObject* obj = engine::Templates::Instantiate(path);
    EXPECT_NE(obj, nullptr);
    // The field points at the newest rod only. A test that equips a second one must keep its own
    // pointer if it still needs the first.
    weapon = obj ? obj->GetComponent<Weapon>() : nullptr;
    if (weapon) left ? hero->EquipLeft(weapon) : hero->EquipRight(weapon);
    return obj ? obj->GetComponent<T>() : nullptr;
  }
  // Returns the first running modifier with this id, or null. Ended ones are skipped because they
  // can still be in the list, so null means that nothing is in force, not that nothing was ever
  // attached.
  StatModifier* Mod(std::u16string_view id) const {
    if (const StatModController* c = hero->statModController.get()) {
      for (const auto& h : c->statModifiers)
        if (h && h->id == id && !h->done) return h.get();
    }
    return nullptr;
  }
  // The same search on any character, used for the foes.
  static StatModifier* ModOn(const Character& c, std::u16string_view id) {
    if (const StatModController* controller = c.statModController.get()) {
      for (const auto& h : controller->statModifiers)
        if (h && h->id == id && !h->done) return h.get();
    }
    return nullptr;
  }
  bool Logged(const std::string& text) const {
    return std::any_of(errors.begin(), errors.end(),
                       [&](const std::string& e) { return e.find(text) != std::string::npos; });
  }

  Weapon* weapon = nullptr;
  int made = 0;
};

TEST_F(StaffWandTest, ArmourOfAtLeastTheCostEnablesAndFiringSpendsIt) {
  struct Case {
    const char* component;
    float armor;
    bool enabled;
  } cases[] = {
      {"{type:StaffActivatedAbilityStone,abilityId:s}", 5, true},
      {"{type:StaffActivatedAbilityStone,abilityId:s}", 4.9f, false},
      {"{type:WandActivatedAbilityStone,abilityId:w}", 5, true},
      {"{type:WandActivatedAbilityStone,abilityId:w}", 4.9f, false},
      {"{type:WandActivatedAbilityVigor,abilityId:w,armorCost:2}", 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.component) + " at " + std::to_string(c.armor));
    auto* ability = Equip<ElementalWeaponAbility>(c.component);
    ASSERT_NE(ability, nullptr);
    hero->Armor = c.armor;
    EXPECT_EQ(ability->IsEnabled(), c.enabled);
    // A disabled ability isn't fired: these rows check the answer of IsEnabled only.
    if (!c.enabled) continue;
    (void)ability->ActivateAbility();
    EXPECT_FLOAT_EQ(hero->Armor, 0) << "all of it spent";
    EXPECT_FALSE(ability->IsWaiting()) << "and the cooldown runs: the base step ran";
  }
  auto* loose = Equip<ElementalWeaponAbility>("{type:StaffActivatedAbilityStone,abilityId:s}");
  hero->Unequip(weapon);
  // The owner is cleared by hand as well, so the check covers a weapon with no owner at all and
  // not just one that is out of the hand.
  weapon->Owner = {};
  EXPECT_FALSE(loose->IsEnabled()) << "no owner";
}

TEST_F(StaffWandTest, EachStaffPutsItsModifiersOnTheHeroAsItsTableSays) {
  // Both durations are given so that the wrong one would show: a length taken from buff_duration
  // would be 9 x 30 = 270 tics, not 46.
  auto* aether = Equip<StaffActivatedAbilityAether>(
      "{type:StaffActivatedAbilityAether,abilityId:a,buff_range:Mods/Range,buff_bulletWidth:Mods/"
      "Width,abilityStats:[" +
      Stat("range_increase", 3) + "," + Stat("debuff_duration", 1.55f) + "," + Stat("buff_duration", 9) +
      "]}");
  ASSERT_NE(aether, nullptr);
  (void)aether->ActivateAbility();
  StatModifier* range = Mod(u"range_up");
  StatModifier* width = Mod(u"width_up");
  ASSERT_TRUE(range && width);
  EXPECT_EQ(range->ticDuration, 46) << "floor(1.55 x 30), from debuff_duration only";
  EXPECT_FLOAT_EQ(range->statData->baseValue, 3);
  // The width template has no value of its own, so the 6 has to come from the ability.
  EXPECT_FLOAT_EQ(width->statData->baseValue, 6);
  EXPECT_EQ(range->element, ItemData::Element::AEther) << "named after the staff's own Fire";
  EXPECT_EQ(range->sourceItem.get(), weapon);

  auto* ice = Equip<StaffActivatedAbilityIce>(
      "{type:StaffActivatedAbilityIce,abilityId:i,buffFrozenPrefab:Mods/Frozen,debuffMoveSpeedPrefab:Mods/"
      "Heavy,"
      "debuffAttackSpeedPrefab:Mods/Numb,debuffWeaponSwapLock:Mods/Lock,abilityStats:[" +
      Stat("buff_duration", 2.5f) + "]}");
  (void)ice->ActivateAbility();
  struct Row {
    std::u16string id;
    bool positive;
  } rows[] = {{u"frozen", true}, {u"heavy", false}, {u"numb", false}, {u"lock", true}};
  // One duration serves the four modifiers: 2.5 x 30 = 75 tics. The flags are not copied from the
  // templates for frozen, heavy and numb, which were written with the opposite sign.
  for (const Row& r : rows) {
    StatModifier* m = Mod(r.id);
    ASSERT_NE(m, nullptr) << engine::U8(r.id);
    EXPECT_EQ(m->ticDuration, 75);
    EXPECT_EQ(m->isPositiveBuff, r.positive) << engine::U8(r.id) << ": the lock keeps the template's flag";
    EXPECT_EQ(m->element, ItemData::Element::Ice);
  }
  EXPECT_FLOAT_EQ(Mod(u"numb")->statData->baseValue, -10000);
  EXPECT_FLOAT_EQ(Mod(u"heavy")->statData->baseValue, 9) << "the template's own";
  // The lock works through a flag on the hero, which must be given back when the modifier ends;
  // otherwise he could never change equipment again.
  EXPECT_FALSE(hero->canChangeEquipment);
  Mod(u"lock")->End();
  EXPECT_TRUE(hero->canChangeEquipment);

  auto* vigor = Equip<StaffActivatedAbilityVigor>(
      "{type:StaffActivatedAbilityVigor,abilityId:v,buffProtectionPrefab:Mods/Missing,abilityStats:[" +
      Stat("buff_duration", 1) + "]}");
  // Set to the bare cost, so that 0 afterwards shows the price was paid although the buff could
  // not be made.
  hero->Armor = 5;
  (void)vigor->ActivateAbility();
  EXPECT_TRUE(Logged("Could not instantiate debuff Mods/Missing for super ability"));
  EXPECT_FLOAT_EQ(hero->Armor, 0) << "the rest of the activation happens";
}

TEST_F(StaffWandTest, BerserkGrowsEveryOwnedHitBothWaysButNotDamageOverTime) {
  // The extra is half of 10, so 10 + 5 = 15.
  EXPECT_EQ(BuffStaffBerserkStatMod::Amplified(10, 50), 15);
  EXPECT_EQ(BuffStaffBerserkStatMod::Amplified(3, 50), 5) << "ceil(1.5)";
  auto* poison = Equip<StaffActivatedAbilityPoison>(
      "{type:StaffActivatedAbilityPoison,abilityId:p,buffBerserkPrefab:Mods/Berserk,abilityStats:[" +
      Stat("buff_duration", 5) + "," + Stat("buff_damage_amplification", 50) + "]}");
  (void)poison->ActivateAbility();
  StatModifier* berserk = Mod(u"berserk");
  ASSERT_NE(berserk, nullptr);
  EXPECT_EQ(berserk->ticDuration, 150);
  EXPECT_EQ(berserk->element, ItemData::Element::Poison);
  Enemy* foe = Spawn<Enemy>("Actors/Foe", 5);
  struct Case {
    Character* owner;
    Character* target;
    Damage::Type type;
    int32_t amount, expected;
  } cases[] = {
      {hero, foe, Damage::Type::Melee, 10, 15},   // the hero's blow
      {foe, hero, Damage::Type::Ranged, 10, 15},  // a foe's
      {hero, foe, Damage::Type::Dot, 10, 10},    {nullptr, foe, Damage::Type::Ranged, 10, 10},  // no owner
      {hero, foe, Damage::Type::Melee, 0, 0},
  };
  for (const Case& c : cases) {
    Damage d = Hit(c.owner, c.amount);
    d.type = c.type;
    Character::OnCharacterGoingToTakeDamage.Raise(c.target, d);
    EXPECT_EQ(d.amount, c.expected);
  }
  // Ending the modifier must also end its listening to the damage event, or later hits would still
  // grow.
  berserk->End();
  Damage after = Hit(hero, 10);
  Character::OnCharacterGoingToTakeDamage.Raise(foe, after);
  EXPECT_EQ(after.amount, 10) << "gone with its modifier";
}

TEST_F(StaffWandTest, FrozenStopsAttackersAndTheWardSwallowsOneDebuff) {
  auto* frozen = Attach(*hero, Make<BuffFrozenStatMod>(u"frozen"));
  Enemy* foe = Spawn<Enemy>("Actors/Foe", 5);
  Damage fromFoe = Hit(foe, 7);
  Character::OnCharacterGoingToTakeDamage.Raise(hero, fromFoe);
  EXPECT_EQ(fromFoe.amount, 0);
  // The hit is cut to 0 but not hidden: its floating text is still wanted.
  EXPECT_TRUE(fromFoe.showFloatingText);
  Damage ownerless = Hit(nullptr, 7);
  Character::OnCharacterGoingToTakeDamage.Raise(hero, ownerless);
  EXPECT_EQ(ownerless.amount, 7) << "a hit without an owner still hurts";
  // The other direction: being frozen doesn't weaken the hits the hero deals.
  Damage onFoe = Hit(hero, 7);
  Character::OnCharacterGoingToTakeDamage.Raise(foe, onFoe);
  EXPECT_EQ(onFoe.amount, 7);
  // Ended before the ward is attached, so that only one effect is in play from here on.
  frozen->End();

  auto* ward = AttachTemplate<BuffStaffProtectionStatMod>(*hero, "Mods/Ward");
  ASSERT_NE(ward, nullptr);
  auto* good = AttachTemplate(*hero, "Mods/Buff");
  EXPECT_FALSE(good->done);
  EXPECT_FALSE(ward->done) << "a positive modifier passes";
  // The curse is ended as soon as it is attached, and the ward ends with it. The second curse
  // therefore meets no ward and stays.
  auto* curse = AttachTemplate(*hero, "Mods/Curse");
  EXPECT_TRUE(curse->done);
  EXPECT_TRUE(ward->done) << "gone after one";
  auto* second = AttachTemplate(*hero, "Mods/Curse");
  EXPECT_FALSE(second->done);
}

TEST_F(StaffWandTest, TheFireStaffsSuperAttackEndsAtRestAndARefreshGetsTheComputedLengthsBack) {
  auto* fire = Equip<StaffActivatedAbilityFire>(
      "{type:StaffActivatedAbilityFire,abilityId:f,moveSpeed:-2,buffInfernalPrefab:Mods/Infernal,"
      "buffMoveSpeedPrefab:Mods/Quick,superAttack:{castTime:5,perfTime:5,cooldown:5},abilityStats:[" +
      Stat("buff_duration", 2) + "," + Stat("attack_speed", 6) + "," + Stat("dot_damage", 2.7f) + "]}");
  ASSERT_NE(fire, nullptr);
  hero->Armor = 10;
  (void)fire->ActivateAbility();
  EXPECT_TRUE(fire->IsCurrent(fire->superAttack));
  EXPECT_EQ(weapon->CurrentState(), Weapon::State::Casting);
  auto* infernal = dynamic_cast<BuffInfernal*>(Mod(u"infernal"));
  ASSERT_NE(infernal, nullptr);
  EXPECT_EQ(infernal->ticDuration, 60);
  // 2.7 is cut to 2, not rounded to 3.
  EXPECT_EQ(infernal->damagePerPeriod, 2);
  EXPECT_FLOAT_EQ(infernal->statData->baseValue, 6);
  EXPECT_EQ(infernal->element, ItemData::Element::Fire) << "the staff's own element";
  // The speed buff runs 30 tics although buff_duration is 2 seconds, so its length doesn't follow
  // that stat. The -2 is the moveSpeed from the asset; the template has no value.
  EXPECT_EQ(Mod(u"quick")->ticDuration, 30);
  EXPECT_FLOAT_EQ(Mod(u"quick")->statData->baseValue, -2);

  // Walks the swing to its end by hand. On reaching Cooldown the ability puts the default attack
  // back and sends the weapon straight to Waiting, so CurrentState no longer shows the state just
  // set. The cast time also returns from 5 to the weapon's 2.
  weapon->SetState(Weapon::State::Performing);
  weapon->SetState(Weapon::State::Cooldown);
  EXPECT_TRUE(fire->IsCurrent(fire->defaultAttack));
  EXPECT_EQ(weapon->CurrentState(), Weapon::State::Waiting) << "no cooldown after the super attack";
  EXPECT_EQ(weapon->cast, 2);

  // Firing again refreshes the running buffs, which take the template's length unless mended.
  infernal->ElapsedTics = 20;
  (void)fire->ActivateAbility();
  EXPECT_EQ(Mod(u"infernal"), infernal) << "refreshed, not a second one";
  // The template says 999, so that number would show up here if the refresh were not corrected
  // afterwards.
  EXPECT_EQ(infernal->ticDuration, 60);
  EXPECT_EQ(infernal->ElapsedTics, 0);
  EXPECT_EQ(Mod(u"quick")->ticDuration, 30);
}

TEST_F(StaffWandTest, TheStoneDodgeGoesToLowerXWhicheverWayTheHeroFaces) {
  for (auto look : {Character::LookDirection::Right, Character::LookDirection::Left}) {
    auto* stone = Equip<StaffActivatedAbilityStone>("{type:StaffActivatedAbilityStone,abilityId:s}");
    hero->lookDirection = look;
    hero->PositionX = 30;
    // Firing spends the armour, so it is filled again for the second direction.
    hero->Armor = 5;
    // Starts a normal attack first, so there is something for the dodge to interrupt.
    weapon->Attack(Spawn<Enemy>("Actors/Foe", 33), false);
    ASSERT_EQ(weapon->CurrentState(), Weapon::State::Casting);
    (void)stone->ActivateAbility();
    // Ten columns down from 30 both times; facing left doesn't turn it into a dodge to 40.
    EXPECT_EQ(hero->PositionX, 20);
    EXPECT_EQ(weapon->CurrentState(), Weapon::State::Waiting) << "the attack is interrupted";
  }
}

TEST_F(StaffWandTest, TheStaffsStateTicsTheWeaponAndEndsAfterItsFrames) {
  // The swing needs 2 + 1 tics and the state lasts 5, so there is time for the super attack to
  // finish and hand back to the default one before the state is done.
  auto* poison = Equip<StaffActivatedAbilityPoison>(
      "{type:StaffActivatedAbilityPoison,abilityId:p,buffBerserkPrefab:Mods/"
      "Berserk,superAttack:{castTime:2,perfTime:1,cooldown:9}},"
      "{type:StaffActivationState,animationStateFrames:5}");
  ASSERT_NE(poison, nullptr);
  auto* state = weapon->gameObject().GetComponent<StaffActivationState>();
  ASSERT_NE(state, nullptr);
  SuperAbilityActivationState* returned = poison->ActivateAbility();
  EXPECT_EQ(returned, state) << "the base step's result";
  state->Activate();
  int tics = 0;
  while (!state->IsDone() && tics < 50) {
    state->UpdateTic();
    ++tics;
  }
  EXPECT_EQ(tics, 5);
  EXPECT_TRUE(poison->IsCurrent(poison->defaultAttack)) << "the weapon's own tics played the swing out";

  // With no frames the state still needs one UpdateTic before IsDone is true, so a loop that tics
  // until done runs once.
  state->animationStateFrames = 0;
  state->Activate();
  state->UpdateTic();
  EXPECT_TRUE(state->IsDone()) << "0 frames: done after the first tic";
}

TEST_F(StaffWandTest, TheFlashRegistersOnceFadesAndLeavesWithPlay) {
  AsciiRenderProcedural* grid = MakeGrid();
  // The flash is registered with this grid's post effects, so the renderer has to be in place and
  // the game in play before the first super attack ends.
  states.asciiRenderer = engine::Handle<AsciiRenderProcedural>(grid);
  states.SetState(GameStates::State::Playing);
  auto* poison = Equip<StaffActivatedAbilityPoison>(
      "{type:StaffActivatedAbilityPoison,abilityId:p,buffBerserkPrefab:Mods/"
      "Berserk,superAttack:{castTime:2,perfTime:1,cooldown:9}}");
  // Fires the ability and jumps to the end of its super attack, which is the moment the flash
  // starts.
  auto ends = [&] {
    (void)poison->ActivateAbility();
    weapon->SetState(Weapon::State::Cooldown);
  };
  ends();
  ASSERT_TRUE(poison->flash.Registered());
  // Pretends the fade is well under way, so that a restart can be told from a flash that just goes
  // on.
  poison->flash._flashPercent = 0.3f;
  ends();
  EXPECT_FLOAT_EQ(poison->flash._flashPercent, 1) << "a second end restarts it at full strength";

  // One registration: one frame takes off one frame's fade.
  AsciiCellProcedural* cell = grid->GetCell(0, 0);
  ASSERT_NE(cell, nullptr);
  // The letter starts black, so any red found in it afterwards comes from the flash.
  cell->SetForeground(engine::Color{0, 0, 0, 1});
  grid->ApplyPostEffects();
  // The strength falls by 2.5 a second. If the second end had registered the flash again, one
  // frame would take off twice as much.
  EXPECT_NEAR(poison->flash._flashPercent, 1 - engine::Time::deltaTime() * 2.5f, 1e-5);
  EXPECT_FLOAT_EQ(cell->GetForeground().r, AdditionalSettings::isScreenFlash() ? 1.0f : 0.5f);

  // Leaving play doesn't need a call to the flash: the next ApplyPostEffects is enough for it to
  // take itself out.
  states.SetState(GameStates::State::QuestScreen);
  grid->ApplyPostEffects();
  EXPECT_FALSE(poison->flash.Registered()) << "out of play, gone";

  struct Case {
    engine::Color colour;
    float offScale;
    engine::Color off;
  } cases[] = {
      {ColorConstants::red, 0.5f, {0.5f, 0, 0, 0.5f}},
      {ColorConstants::rewardGreen, 0.25f, ColorConstants::rewardGreen * 0.25f},
  };
  // The setting is shared by the whole program, so it is remembered here and put back at the end.
  const bool was = AdditionalSettings::isScreenFlash();
  AdditionalSettings::SetIsScreenFlash(false);
  for (const Case& c : cases) {
    ScreenFlash f;
    f.flashColour = c.colour;
    f.settingOffScale = c.offScale;
    EXPECT_FLOAT_EQ(f.Target().g, c.off.g);
    EXPECT_FLOAT_EQ(f.Target().a, c.off.a) << "alpha too";
  }
  AdditionalSettings::SetIsScreenFlash(was);
}

TEST_F(StaffWandTest, AFoeIsInReachAlivesAndLessThan55Ahead) {
  struct Case {
    int32_t x;
    // The limit applies ahead only: 54 is in and 55 is out, while a foe 20 behind counts. A dead
    // foe doesn't, however near it is.
    bool alive, inReach;
  } cases[] = {{54, true, true}, {55, true, false}, {-20, true, true}, {10, false, false}};
  for (const Case& c : cases) {
    Enemy* foe = Spawn<Enemy>("Actors/Foe", 100 + c.x);
    if (!c.alive) foe->Die(Character::DeathReason::DamageTaken);
    EXPECT_EQ(WandActivatedAbility::InReach(*foe, 100, WandActivatedAbility::DEFAULT_RANGE), c.inReach)
        << c.x;
  }
}

TEST_F(StaffWandTest, TheAetherWandTakesAShareOfTheLifeEachFoeHasWhenItsAttackEnds) {
  // The two hands have different cast times, 7 and 3, so the 3 found below proves that the right
  // hand's attack was chosen.
  auto* aether = Equip<WandActivatedAbilityAether>(
      "{type:WandActivatedAbilityAether,abilityId:a,superAttackL:{castTime:7,perfTime:1,cooldown:1},"
      "superAttackR:{castTime:3,perfTime:1,cooldown:1},abilityStats:[" +
      Stat("percentage_damage", 25) + "]}");
  Enemy* full = Spawn<Enemy>("Actors/Foe", 10);
  Enemy* low = Spawn<Enemy>("Actors/Foe", 12);
  Enemy* boss = Spawn<Enemy>("Actors/Foe", 14);
  Enemy* far = Spawn<Enemy>("Actors/Foe", 60);
  boss->tags = {u"boss"};
  low->SetHitpoints(3);
  full->Armor = 10;
  (void)aether->ActivateAbility();
  EXPECT_TRUE(aether->IsCurrent(aether->superAttackR));
  EXPECT_EQ(weapon->cast, 3);
  // The boss is left out for its tag and the foe at 60 for its distance, which leaves two.
  EXPECT_EQ(aether->targets.size(), 2u);
  // Nothing is taken from the foes until here: the share is applied when the super attack ends,
  // not when the ability is fired.
  weapon->SetState(Weapon::State::Cooldown);
  EXPECT_EQ(full->Hitpoints(), 75) << "pure: past the armour";
  EXPECT_FLOAT_EQ(full->Armor, 10);
  // 25 percent of 3 is 0.75, which becomes 1, so even a foe with very little life loses something.
  EXPECT_EQ(low->Hitpoints(), 2) << "a quarter of 3, rounded up";
  EXPECT_EQ(boss->Hitpoints(), 100);
  EXPECT_EQ(far->Hitpoints(), 100);
  EXPECT_EQ(weapon->CurrentState(), Weapon::State::Waiting);
  EXPECT_TRUE(aether->IsCurrent(aether->defaultAttack));
}

TEST_F(StaffWandTest, TheFireWandExplodesRoundTheFoesCentreOr22AheadOfTheHero) {
  auto* fire = Equip<WandActivatedAbilityFire>(
      "{type:WandActivatedAbilityFire,abilityId:f,horizontalAoE:4,verticalAoE:2,superAttackR:{castTime:3,"
      "perfTime:1,"
      "cooldown:1},abilityStats:[" +
      Stat("ability_damage", 6.9f) + "]}");
  hero->PositionZ = 2;
  fire->FindTargets();
  EXPECT_EQ(fire->averagedPosX, 22) << "no foe: 22 ahead";
  EXPECT_EQ(fire->averagedPosZ, 2);
  EXPECT_TRUE(fire->targets.empty());

  Enemy* a = Spawn<Enemy>("Actors/Foe", 10, 2);
  Enemy* b = Spawn<Enemy>("Actors/Foe", 13, 2);
  Enemy* boss = Spawn<Enemy>("Actors/Foe", 40, 2);
  boss->tags = {u"boss"};
  fire->FindTargets();
  EXPECT_EQ(fire->averagedPosX, 11) << "23 / 2, bosses left out";
  EXPECT_EQ(fire->targets.size(), 2u);

  // Far off in its lane but close in columns, so it pulls the average without ending up inside the
  // blast.
  Enemy* lane = Spawn<Enemy>("Actors/Foe", 11, 9);
  (void)fire->ActivateAbility();
  EXPECT_EQ(fire->averagedPosX, 11) << "34 / 3";
  EXPECT_EQ(fire->averagedPosZ, 4) << "13 / 3";
  // The box is centred on column 11 and lane 4 and reaches 2 lanes. Foes a and b stand in lane 2,
  // exactly at the edge, and still count; the one in lane 9 is 5 away.
  ASSERT_EQ(fire->targets.size(), 2u) << "the one five lanes off leaves the box";
  weapon->SetState(Weapon::State::Cooldown);
  EXPECT_EQ(a->Hitpoints(), 94) << "floor(6.9)";
  EXPECT_EQ(b->Hitpoints(), 94);
  EXPECT_EQ(lane->Hitpoints(), 100);
  EXPECT_EQ(boss->Hitpoints(), 100);
}

TEST_F(StaffWandTest, TheIceWandStunsEveryFoeInReachBossesToo) {
  auto* ice = Equip<WandActivatedAbilityIce>(
      "{type:WandActivatedAbilityIce,abilityId:i,debuffStunPrefab:Mods/FrostStun,windVfxPrefab:Decorations/"
      "Tree,"
      "windChainVfxPrefab:Decorations/Tree,superAttackR:{castTime:3,perfTime:1,"
      "cooldown:1},abilityStats:[" +
      Stat("ability_duration", 1.5f) + "]}");
  Enemy* foe = Spawn<Enemy>("Actors/Foe", 10);
  Enemy* boss = Spawn<Enemy>("Actors/Foe", 20);
  Enemy* far = Spawn<Enemy>("Actors/Foe", 70);
  boss->tags = {u"boss"};
  (void)ice->ActivateAbility();
  for (Enemy* e : {foe, boss}) {
    // The modifier is found under the ability's own id, not the template's "whatever", so code
    // that looks for this stun can rely on the name whatever asset is used.
    StatModifier* stun = ModOn(*e, u"debuff_frost_stun");
    ASSERT_NE(stun, nullptr);
    EXPECT_TRUE(stun->isPositiveBuff) << "marked positive, as stated";
    EXPECT_EQ(stun->ticDuration, 45);
    EXPECT_EQ(stun->element, ItemData::Element::Ice);
  }
  // At 70 it is beyond the reach of 55, so it isn't stunned.
  EXPECT_EQ(ModOn(*far, u"debuff_frost_stun"), nullptr);
  // The gust at the hero and ten chained ones 3 to 29 ahead, in the walkable lanes.
  ASSERT_EQ(level->decorations.size(), 11u);
  // Starts at 1 because the first decoration is the gust at the hero, which lies outside the range
  // checked here.
  for (size_t i = 1; i < level->decorations.size(); ++i) {
    const Decoration* gust = level->decorations[i].get();
    ASSERT_NE(gust, nullptr);
    EXPECT_GE(gust->PositionX, 3);
    EXPECT_LE(gust->PositionX, 29);
    EXPECT_GE(gust->PositionZ, 0);
    EXPECT_LE(gust->PositionZ, 4);
  }
  ice->debuffStunPrefab = "Mods/Missing";
  // Called directly, so the missing asset is met without firing the wand again.
  ice->ApplyStun();
  EXPECT_TRUE(Logged("Could not instantiate debuff Mods/Missing for super ability"));
}

TEST_F(StaffWandTest, ThePlagueBulletLeavesFromTheOwnersSideAndWeakensEachFoeItHits) {
  auto* plague = Equip<WandActivatedAbilityPoison>(
      "{type:WandActivatedAbilityPoison,abilityId:p,debuffToApply:Mods/"
      "Weak,superAttack:{bulletPrefab:Bullets/Plague},"
      "abilityStats:[" +
      Stat("weaken_strength", 20) + "," + Stat("weaken_duration", 2) + "]}");
  hero->PositionX = 40;
  hero->lookDirection = Character::LookDirection::Left;
  Bullet* bullet = plague->MakeBullet();
  ASSERT_NE(bullet, nullptr);
  // Three columns from the hero on the side he faces: 40 - 3 = 37 when he looks left.
  EXPECT_EQ(bullet->PositionX, 37);
  EXPECT_EQ(bullet->damageAmount, 1);
  EXPECT_TRUE(bullet->tags.Contains(u"plague_wand"));
  Enemy* foe = Spawn<Enemy>("Actors/Foe", 37);
  // The same bullet hits twice and leaves a modifier both times. Nothing remembers which bullet
  // has already weakened the foe, and the template is marked as stacking.
  for (int hit = 0; hit < 2; ++hit) {
    Damage d = Hit(hero, 1);
    d.bullet = engine::Handle<Bullet>(bullet);
    foe->InflictDamage(d);
  }
  StatModifier* weak = ModOn(*foe, u"weak");
  ASSERT_NE(weak, nullptr);
  EXPECT_FLOAT_EQ(weak->statData->baseValue, 20);
  // 2 seconds x 30 = 60 tics; the strength of 20 is taken from the stat as it is.
  EXPECT_EQ(weak->ticDuration, 60);
  EXPECT_EQ(foe->statModController->statModifiers.size(), 2u) << "one per hit";
  Damage plain = Hit(hero, 1);
  Enemy* other = Spawn<Enemy>("Actors/Foe", 38);
  other->InflictDamage(plain);
  EXPECT_EQ(ModOn(*other, u"weak"), nullptr) << "not a plague bullet";
}

TEST_F(StaffWandTest, TheStoneWandPullsThePushableAndTheVigorWandCleanses) {
  auto* stone = Equip<WandActivatedAbilityStone>("{type:WandActivatedAbilityStone,abilityId:s}");
  hero->PositionZ = 3;
  Enemy* pushable = Spawn<Enemy>("Actors/Foe", 10, 0);
  Enemy* rooted = Spawn<Enemy>("Actors/Foe", 12, 1);
  Enemy* far = Spawn<Enemy>("Actors/Foe", 55, 0);
  rooted->tags = {u"unpushable"};
  (void)stone->ActivateAbility();
  // Pulled from lane 0 to the hero's lane 3. The tagged foe keeps its lane, and so does the one at
  // 55, the first column out of reach.
  EXPECT_EQ(pushable->PositionZ, 3);
  EXPECT_EQ(rooted->PositionZ, 1);
  EXPECT_EQ(far->PositionZ, 0);

  auto* vigor = Equip<WandActivatedAbilityVigor>("{type:WandActivatedAbilityVigor,abilityId:v}");
  // A positive modifier is used on purpose: the vigor wand ends what helps the foes. The one on
  // the far foe shows that the reach limit holds here too.
  auto* near = AttachTemplate(*pushable, "Mods/Buff");
  auto* away = AttachTemplate(*far, "Mods/Buff");
  hero->Armor = 5;
  (void)vigor->ActivateAbility();
  EXPECT_TRUE(near->done);
  EXPECT_FALSE(away->done);
}

TEST_F(StaffWandTest, ALeftHandWandUnequippedMidSuperAttackGetsItsOwnHandBack) {
  auto* aether = Equip<WandActivatedAbilityAether>(
      "{type:WandActivatedAbilityAether,abilityId:a,superAttackL:{castTime:7,perfTime:1,cooldown:1},"
      "superAttackR:{castTime:3,perfTime:1,cooldown:1}}",
      true);
  ASSERT_EQ(hero->LeftHand(), weapon);
  // Taken before firing, so that the count can show whether the swap ever touched the other hand.
  const auto rightBefore = weapon->rightHandSprites.size();
  (void)aether->ActivateAbility();
  ASSERT_TRUE(aether->IsCurrent(aether->superAttackL));
  EXPECT_EQ(weapon->cast, 7);
  // Raises the event without taking the weapon out of the hand, so what is tested is the ability's
  // own answer to being unequipped. In the middle of a super attack it must restore the normal
  // attack itself, as the swing will not reach its end.
  Character::FireUnequippedWeapon(hero, weapon);
  ASSERT_NE(aether->defaultAttackLeft, nullptr);
  EXPECT_TRUE(aether->IsCurrent(*aether->defaultAttackLeft)) << "the left hand's own, not the right's";
  // Back from the super attack's 7 to the 2 written in the weapon's asset.
  EXPECT_EQ(weapon->cast, 2);
  EXPECT_EQ(weapon->leftHandSprites.size(), aether->defaultAttackLeft->sprites.size());
  EXPECT_EQ(weapon->rightHandSprites.size(), rightBefore) << "the right hand untouched";
}

}  // namespace
}  // namespace glyphrun
