// The crusader shield: sanctity from the hits an attacker lands on the hero while it is worn,
// the ability enabled by sanctity, the 16 tics of the cross, the heal by cleansable timed
// debuffs, the cleanse and the pure buff after it, and the super attack that ends at rest.
#include <gtest/gtest.h>

#include <string>

#include "abilities/AbilityClock.h"
#include "abilities/CrusaderActivatedAbility.h"
#include "abilities/CrusaderActivationState.h"
#include "abilities/CrusaderShield.h"
#include "abilities/screens/AbilityComponents.h"
#include "actors/DebuffStatMod.h"
#include "actors/Enemy.h"
#include "actors/ModifierFixture.h"
#include "actors/StatModController.h"
#include "engine/Assets.h"

namespace glyphrun {
namespace {

using testing_support::ModifierFixture;

// Builds a crusader shield from template text, puts it on a hero and drives hits, activation and
// tics by hand. Shield() keeps the weapon in `shield` and hands back its ability, whose
// ActivateAbility() gives the state that the tests then tick to its end. Results are read from the
// hero's hitpoints and from his list of stat modifiers, through Count() and First(). The modifier
// templates differ in sign, duration and whether they can be cleansed, so one run shows which of
// them the heal and the cleanse take.
class CrusaderShieldTest : public ModifierFixture {
 protected:
  // The run must be started before the hero is touched. Zero armor lets a hit of 1 go straight to
  // the hitpoints.
  void SetUp() override {
    ModifierFixture::SetUp();
    RegisterAbilityComponents();
    StartRun(MakeQuest("{id:t,seconds:600}"));
    hero->MaxHitpoints = 100;
    hero->SetHitpoints(100);
    hero->Armor = 0;
    WriteAsset("Mods/Sanctity",
               "{type:DebuffStatMod,id:sanctity,stacks:True,isPositiveBuff:True,cleansable:False}");
    WriteAsset("Mods/Pure",
               "{type:DebuffStatMod,id:pure,isPositiveBuff:True,cleansable:False,ticDuration:1}");
    WriteAsset("Mods/Timed", "{type:DebuffStatMod,id:timed,stacks:True,ticDuration:90}");
    WriteAsset("Mods/Stuck", "{type:DebuffStatMod,id:stuck,cleansable:False,ticDuration:90}");
    WriteAsset("Mods/Forever", "{type:DebuffStatMod,id:forever,ticDuration:-1}");
    WriteAsset("Mods/Blessing", "{type:DebuffStatMod,id:blessing,isPositiveBuff:True,ticDuration:90}");
  }
  void TearDown() override {
    AbilityClock::ResetForTests();
    ModifierFixture::TearDown();
  }

  // Returns the ability, or null when the template gives no object, so callers assert on it before
  // use. Each call writes under a new path, numbered by `made`. A `purePath` that was never
  // written, such as Mods/Missing, makes only the pure buff fail, not the shield.
  CrusaderActivatedAbility* Shield(const std::string& purePath = "Mods/Pure", bool equip = true) {
    const std::string path = "W/Shield" + std::to_string(++made);
    WriteAsset(path,
               "{type:CrusaderShield,id:crusader_shield,handType:LeftOnly,cast:2,perf:2,cooldown:2,"
               "bulletPrefab:Actors/Shot,sanctityBuffPrefab:Mods/"
               "Sanctity,components:[{type:CrusaderActivatedAbility,"
               "abilityId:crusader_shield,baseActivationState:Cross,abilityStats:["
               "{id:sanctity_stacks,stat:{type:Custom,baseValue:3}},{id:sanctity_duration,stat:{type:Custom,"
               "baseValue:2.5}},{id:pure_duration,stat:{type:Custom,baseValue:4}}],"
               "superAttack:{castTime:5,perfTime:5,cooldown:5}}],"
               "children:[{name:Cross,type:CrusaderActivationState,pureBuffPrefab:" +
                   purePath + "}]}");
    engine::Assets::SetRoots(engine::Assets::Roots());
    engine::GameObject* obj = engine::Templates::Instantiate(path);
    EXPECT_NE(obj, nullptr);
    if (!obj) return nullptr;
    shield = obj->GetComponent<CrusaderShield>();
    if (equip) hero->EquipLeft(shield);
    return obj->GetComponent<CrusaderActivatedAbility>();
  }

  // Counts only modifiers still in force: an ended one can stay in the list with `done` set, and a
  // hero who never had a modifier may have no controller, which counts as 0.
  size_t Count(std::u16string_view id) const {
    size_t n = 0;
    if (const StatModController* c = hero->statModController.get()) {
      for (const auto& h : c->statModifiers) n += h && h->id == id && !h->done ? 1 : 0;
    }
    return n;
  }
  // Gives the first live modifier in list order, or null. It passes over ended ones as Count()
  // does, so ending the result and asking again moves on to the next.
  const StatModifier* First(std::u16string_view id) const {
    if (const StatModController* c = hero->statModController.get()) {
      for (const auto& h : c->statModifiers) {
        if (h && h->id == id && !h->done) return h.get();
      }
    }
    return nullptr;
  }

  CrusaderShield* shield = nullptr;
  int made = 0;
};

TEST_F(CrusaderShieldTest, HitsOfOneOrMoreFromAnAttackerOnTheHeroGiveSanctityWhileWorn) {
  auto* ability = Shield();
  ASSERT_NE(ability, nullptr);
  EXPECT_FALSE(ability->IsEnabled()) << "no sanctity yet";
  Enemy* foe = Spawn<Enemy>("Actors/Foe", 3);
  // The cases share one hero, so their order matters: `stacks` is the running total after the hit,
  // going 0, 0, 0, 1, 2, 3, 3.
  struct Case {
    Character* attacker;
    Character* target;
    int32_t amount;
    size_t stacks;
  } cases[] = {
      {foe, hero, 0, 0},      // nothing landed
      {nullptr, hero, 2, 0},  // no attacker
      {hero, foe, 2, 0},      // not the hero
      {foe, hero, 1, 1},     {foe, hero, 1, 2},
      {foe, hero, 1, 3},     {foe, hero, 1, 3},  // at sanctity_stacks the oldest is refreshed instead
  };
  for (const Case& c : cases) {
    // A new Damage for each hit, so nothing a former hit may have changed in it carries over.
    Damage d = Hit(c.attacker, c.amount);
    c.target->InflictDamage(d);
    EXPECT_EQ(Count(u"sanctity"), c.stacks);
  }
  EXPECT_TRUE(ability->IsEnabled());
  const StatModifier* stack = First(u"sanctity");
  ASSERT_NE(stack, nullptr);
  // The template of sanctity gives no duration; it comes from the ability's sanctity_duration, 2.5
  // s at 30 tics a second. The limit of 3 below likewise comes from sanctity_stacks.
  EXPECT_EQ(stack->ticDuration, 75) << "2.5 s";
  EXPECT_EQ(stack->maxStack, 3);
  EXPECT_EQ(stack->element, ItemData::Element::Vigor);
  EXPECT_EQ(stack->sourceItem.get(), shield);

  hero->Unequip(shield);
  Damage after = Hit(foe, 1);
  // Sanctity is marked cleansable:False, so the loop after this ends the stacks one at a time; it
  // stops because First() skips those already done.
  hero->Cleanse();
  while (auto* held = const_cast<StatModifier*>(First(u"sanctity"))) held->End();
  hero->InflictDamage(after);
  EXPECT_EQ(Count(u"sanctity"), 0u) << "taken off, it gathers nothing";
  // Put on twice on purpose: if the shield listened for hits once per equip, the single hit below
  // would give 2 stacks instead of 1.
  hero->EquipLeft(shield);
  hero->EquipLeft(shield);
  Damage again = Hit(foe, 1);
  hero->InflictDamage(again);
  EXPECT_EQ(Count(u"sanctity"), 1u) << "one stack per hit, however often it was put on";
}

TEST_F(CrusaderShieldTest, TheCrossTakes16TicsThenHealsByCleansableTimedDebuffsCleansesAndMakesPure) {
  auto* ability = Shield();
  ASSERT_NE(ability, nullptr);
  // The 10 missing hitpoints leave room for the heal. Even if all six modifiers attached below and
  // the sanctity stack were counted, 7 would fit, so a wrong count shows up rather than being cut
  // off at the maximum.
  hero->SetHitpoints(hero->MaxHitpoints - 10);
  for (int i = 0; i < 3; ++i) AttachTemplate(*hero, "Mods/Timed");
  AttachTemplate(*hero, "Mods/Forever");
  AttachTemplate(*hero, "Mods/Stuck");
  AttachTemplate(*hero, "Mods/Blessing");
  Enemy* foe = Spawn<Enemy>("Actors/Foe", 3);
  // This hit gives the sanctity that enables the ability. It also costs hitpoints, so `hurt` is
  // read after it.
  Damage hit = Hit(foe, 1);
  hero->InflictDamage(hit);
  ASSERT_TRUE(ability->IsEnabled());
  const int32_t hurt = hero->Hitpoints();

  // Activating makes the super attack current and starts its cast, but the state itself still has
  // to be started by Activate() and moved on by UpdateTic().
  SuperAbilityActivationState* state = ability->ActivateAbility();
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(ability->IsCurrent(ability->superAttack));
  EXPECT_EQ(shield->CurrentState(), Weapon::State::Casting) << "the super attack swings at once";
  ASSERT_TRUE(state->CanActivate());
  state->Activate();
  int tics = 0;
  // The limit of 100 ends the loop if the state never finishes; the count of 16 below then fails
  // instead of the test hanging.
  while (!state->IsDone() && tics < 100) {
    state->UpdateTic();
    ++tics;
    if (tics == 1) {
      EXPECT_EQ(state->currentState, &CrusaderActivationState::CrusaderState::Cross);
    }
    // Holds for tics 1 to 15. On the 16th the state is done, and the heal, the cleanse and the
    // pure buff have all happened within that tic.
    if (!state->IsDone()) {
      EXPECT_EQ(hero->Hitpoints(), hurt) << "nothing before the cross ends";
    }
  }
  EXPECT_EQ(tics, 16);
  EXPECT_EQ(hero->Hitpoints(), hurt + 3)
      << "three timed cleansable debuffs; the permanent, fixed and positive ones "
         "do not count";
  EXPECT_EQ(Count(u"timed"), 0u);
  EXPECT_EQ(Count(u"forever"), 0u) << "the cleanse ends it although the heal did not count it";
  EXPECT_EQ(Count(u"stuck"), 1u);
  EXPECT_EQ(Count(u"sanctity"), 1u) << "the cross does not spend sanctity";
  const StatModifier* pure = First(u"pure");
  ASSERT_NE(pure, nullptr) << "put on after the cleanse";
  // The template says 1 tic; pure_duration replaces it with 4 s, which is 4 x 30 = 120.
  EXPECT_EQ(pure->ticDuration, 120);
  EXPECT_EQ(pure->element, ItemData::Element::Vigor);

  // The weapon is moved to its cooldown by hand, since only the state was ticked here and not the
  // shield.
  shield->SetState(Weapon::State::Cooldown);
  EXPECT_TRUE(ability->IsCurrent(ability->defaultAttack)) << "the shield's own attack once it rests";
}

TEST_F(CrusaderShieldTest, WithNoDebuffsTheHealIsNothingAndAMissingPureTemplateSkipsOnlyTheBuff) {
  auto* ability = Shield("Mods/Missing");
  ASSERT_NE(ability, nullptr);
  hero->SetHitpoints(hero->MaxHitpoints - 4);
  int heals = 0;
  // The subscription lasts as long as `sub`, so the handler cannot outlive the counter it refers
  // to.
  auto sub = Character::OnCharacterWasHealed.SubscribeScoped([&](Character*, const Damage&) { ++heals; });
  // Called directly on a hero without modifiers: the count is 0, and no heal event may be raised
  // for it.
  CrusaderActivationState::CountDebuffsAndHeal(*hero);
  EXPECT_EQ(heals, 0) << "a heal of 0 heals nothing";
  AttachTemplate(*hero, "Mods/Timed");
  // The hero was not hit here and has no sanctity, yet the state is still handed out:
  // ActivateAbility() does not itself ask IsEnabled().
  SuperAbilityActivationState* state = ability->ActivateAbility();
  ASSERT_NE(state, nullptr);
  state->Activate();
  for (int i = 0; i < 16; ++i) state->UpdateTic();
  EXPECT_TRUE(state->IsDone());
  // One timed debuff heals 1, so 4 missing hitpoints become 3.
  EXPECT_EQ(hero->Hitpoints(), hero->MaxHitpoints - 3);
  EXPECT_EQ(Count(u"timed"), 0u) << "cleansed all the same";
  EXPECT_EQ(Count(u"pure"), 0u);
  bool logged = false;
  // A result of 0 from find means the message starts with this text, not merely holds it.
  for (const std::string& e : errors)
    logged |= e.find("Could not instantiate debuff Mods/Missing for super ability") == 0;
  EXPECT_TRUE(logged);
  // The template named next does exist, so the null can only come from the hero having no
  // hitpoints.
  hero->SetHitpoints(0);
  EXPECT_EQ(shield->AddBuff(*hero, "Mods/Sanctity"), nullptr) << "a dead hero gets none";
}

}  // namespace
}  // namespace glyphrun
