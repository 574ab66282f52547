// The buff and debuff family: strength's armour formula and stun, healing when hit, adaptive
// defence stacks, the one-shot members (stoic, rebirth, potency), the ones that act on other
// modifiers (tenacious, pure, mirror), and that an ended member hears no more events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModifierFixture.h"
#include "actors/AdaptiveDefenseStatMod.h"
#include "actors/BuffMirror.h"
#include "actors/BuffPotency.h"
#include "actors/BuffRebirth.h"
#include "actors/BuffStrengthStatMod.h"
#include "actors/BuffTenacious.h"
#include "actors/BuffVampiricStatMod.h"
#include "actors/HealWhenHitStatMod.h"
#include "actors/MultiplyDamageFromMagic.h"
#include "actors/PreventHealingStatModifier.h"
#include "actors/PureStatMod.h"
#include "actors/StatModRenderer.h"
#include "actors/StoicStatMod.h"
#include "actors/Weapon.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {
namespace {

using testing_support::ModifierFixture;
using StatType = ItemData::Stat::Type;

// Runs buffs and debuffs through real hits in a started run and checks what they do to the damage,
// the bearer and other modifiers. SetUp adds two assets to those of the base fixture, then spawns
// an attacker at column 10 and a target at column 12. A test makes a modifier, attaches it to one
// of them and sends a hit, since many members act from the class-wide damage events. Those events
// are static, so a member that is still attached goes on reacting to later hits in the same test.
class BuffFamilyTest : public ModifierFixture {
 protected:
  void SetUp() override {
    ModifierFixture::SetUp();
    // The weapon child gives the potency test a cooldown to shorten; its 100 tics leave room for
    // the cut of 30.
    WriteAsset("Foes/Armed",
               "{type:Enemy,id:armed,hitpoints:50,children:[{type:Weapon,id:claw,cooldown:100}]}");
    // The renderer component is here so that the tenacity test can show that an ended modifier
    // does not reach the controller's list of renderers.
    WriteAsset(
        "Mods/Marked",
        "{type:DebuffStatMod,id:marked,ticDuration:60,isPositiveBuff:True,components:[{type:StatModRenderer},"
        "{type:AsciiSprite}]}");
    StartRun(MakeQuest("{id:t,seconds:600}"));
    attacker = Spawn("Actors/Dummy", 10);
    target = Spawn("Actors/Dummy", 12);
  }

  Character* attacker = nullptr;
  Character* target = nullptr;
};

TEST_F(BuffFamilyTest, StrengthCountsTwiceAgainstArmourAndStunsWhatItHurts) {
  struct Case {
    float armor;
    int32_t dealt;
  };
  // The hit is 5. Armour 20 takes the whole hit at double strength, giving 10. Armour 4 is used up
  // by 2 of the 5 points counted twice, and the other 3 count once: 4 + 3 = 7. Without armour the
  // 5 stays 5.
  for (const Case c : {Case{20, 10}, Case{4, 7}, Case{0, 5}}) {
    SCOPED_TRACE(c.armor);
    Character* struck = Spawn("Actors/Dummy", 12);
    struck->Armor = c.armor;
    auto* strength = Make<BuffStrengthStatMod>(u"strength");
    // Set before the hit, because the stun is made from this template when the struck character is
    // hurt.
    strength->applyToEnemies = "Mods/Stun";
    Attach(*attacker, strength);
    Damage hit = Hit(attacker, 5);
    struck->InflictDamage(hit);
    EXPECT_EQ(hit.amount, c.dealt);
    EXPECT_TRUE(struck->IsStunned());
    const StatModifier* stun = struck->statModController->statModifierDict.at(u"stun")->front().get();
    EXPECT_EQ(stun->ticDuration, 30);
    EXPECT_EQ(stun->character.get(), attacker) << "the stun acts for the attacker";
    // Ends this case's copy; otherwise the same attacker would carry two strength buffs into the
    // next case and both would work on its hit.
    strength->End();
  }
  // Another owner's hits pass untouched, and nobody is stunned without the template.
  auto* bare = Attach(*attacker, Make<BuffStrengthStatMod>(u"strength"));
  target->Armor = 20;
  Damage other = Hit(target, 5);
  Character* third = Spawn("Actors/Dummy", 14);
  third->Armor = 20;
  third->InflictDamage(other);
  EXPECT_EQ(other.amount, 5);
  Damage own = Hit(attacker, 5);
  third->InflictDamage(own);
  EXPECT_EQ(own.amount, 10);
  EXPECT_FALSE(third->IsStunned());
  bare->End();
}

TEST_F(BuffFamilyTest, HealingWhenHitAbove100PercentHealsMoreOnLowRolls) {
  struct Case {
    double roll;
    int32_t healed;
  };
  // The value is 150, so the part above 100 is a chance of 50. A roll of 0.30 falls within it and
  // heals 3; 0.70 falls outside and heals 2.
  for (const Case c : {Case{0.30, 3}, Case{0.70, 2}}) {
    Character* bearer = Spawn("Actors/Dummy", 12);
    bearer->SetHitpoints(50);
    auto* heal = Make<HealWhenHitStatMod>(u"heal_when_hit", StatType::Custom, 150);
    Attach(*bearer, heal);
    ScriptDraws({c.roll});
    // A hit of 0 takes no hit points, so the change from 50 is the healing alone.
    Damage hit = Hit(attacker, 0);
    bearer->InflictDamage(hit);
    EXPECT_EQ(bearer->Hitpoints(), 50 + c.healed) << c.roll;
  }
  // A dead attacker heals nothing and draws no roll.
  Character* bearer = Spawn("Actors/Dummy", 12);
  bearer->SetHitpoints(50);
  Attach(*bearer, Make<HealWhenHitStatMod>(u"heal_when_hit", StatType::Custom, 150));
  attacker->Die(Character::DeathReason::Custom);
  auto* draws = ScriptDraws({0.1});
  Damage hit = Hit(attacker, 0);
  bearer->InflictDamage(hit);
  EXPECT_EQ(bearer->Hitpoints(), 50);
  // No draw at all shows that the dead attacker is ruled out before the roll, which keeps the
  // level's sequence of draws unchanged for whatever rolls next.
  EXPECT_EQ(draws->drawsMade, 0);
}

TEST_F(BuffFamilyTest, AdaptiveDefenceStacksMultiplyAndTheLastOneTakesTheComponentAway) {
  auto make = [this] {
    auto* m = Make<AdaptiveDefenseStatMod>(u"adaptive");
    // Set before attaching, so that the second copy with the same id is kept beside the first.
    m->stacks = true;
    return Attach(*target, m);
  };
  AdaptiveDefenseStatMod* first = make();
  AdaptiveDefenseStatMod* second = make();
  MultiplyDamageFromMagic* multiplier = first->multiplier();
  ASSERT_NE(multiplier, nullptr);
  EXPECT_EQ(second->multiplier(), multiplier) << "one component for the tag";
  EXPECT_EQ(multiplier->singleTag, u"AEther");
  // Each copy contributes a factor of 0.5, so two give 0.5 x 0.5 = 0.25. Ending one takes its
  // factor back out and leaves 0.5.
  EXPECT_FLOAT_EQ(multiplier->multiplier, 0.25f);
  // The handle turns false once the component is destroyed, which the raw pointer could not show;
  // after the last End the pointer must not be read.
  engine::Handle<MultiplyDamageFromMagic> handle(multiplier);
  first->End();
  ASSERT_TRUE(handle);
  EXPECT_FLOAT_EQ(multiplier->multiplier, 0.5f);
  second->End();
  EXPECT_FALSE(handle) << "the last copy removes the component";
}

TEST_F(BuffFamilyTest, OneShotMembersFireOnceAndEnd) {
  // Stoic: a hit of 0 is cancelled and ends it; a negative one passes untouched.
  auto* stoic = Attach(*target, Make<StoicStatMod>(u"stoic"));
  Damage negative = Hit(attacker, -3);
  target->InflictDamage(negative);
  EXPECT_EQ(negative.amount, -3);
  EXPECT_FALSE(stoic->done);
  Damage zero = Hit(attacker, 0);
  target->InflictDamage(zero);
  EXPECT_TRUE(stoic->done);
  // With stoic ended, the next hit goes through at its full 5.
  Damage later = Hit(attacker, 5);
  target->InflictDamage(later);
  EXPECT_EQ(later.amount, 5);

  // Rebirth: left at -3 of 50, it goes on with 47 and its armour plus its maximum armour.
  Character* reborn = Spawn("Actors/Dummy", 14);
  reborn->MaxHitpoints = 50;
  reborn->SetHitpoints(10);
  reborn->MaxArmor = 4;
  auto* rebirth = Attach(*reborn, Make<BuffRebirth>(u"rebirth"));
  // 10 hit points less 13 leave -3, and rebirth adds the maximum of 50 to that: 47. A larger
  // overkill would therefore leave fewer hit points.
  Damage lethal = Hit(attacker, 13);
  lethal.tags = {u"pure"};
  reborn->InflictDamage(lethal);
  EXPECT_TRUE(reborn->Alive());
  EXPECT_EQ(reborn->Hitpoints(), 47);
  EXPECT_FLOAT_EQ(reborn->Armor, 4);
  EXPECT_TRUE(rebirth->done);

  // Potency: a hit absorbed by armour does not count; the first that costs hit points cuts
  // the foe's weapon cooldown by 30 tics.
  Enemy* foe = Spawn<Enemy>("Foes/Armed", 16);
  Weapon* claw = foe->weapon.get();
  ASSERT_NE(claw, nullptr);
  claw->SetState(Weapon::State::Cooldown);
  claw->SetStateElapsedTics(5);
  auto* potency = Attach(*foe, Make<BuffPotency>(u"potency"));
  // Armour 10 covers the first hit of 3 entirely, so potency waits. The later 20 is more than the
  // armour can take, reaches the hit points and fires it.
  foe->Armor = 10;
  Damage absorbed = Hit(attacker, 3);
  foe->InflictDamage(absorbed);
  EXPECT_FALSE(potency->done);
  Damage through = Hit(attacker, 20);
  foe->InflictDamage(through);
  EXPECT_TRUE(potency->done);
  // The cut is made by moving the elapsed time forward, 5 + 30 = 35, so 65 of the 100 tics remain.
  EXPECT_EQ(claw->StateElapsedTics(), 35);
}

TEST_F(BuffFamilyTest, TenacityEndsANewCleansableModifierWhichIsThenNeitherListedNorDrawn) {
  Attach(*target, Make<BuffTenacious>(u"tenacious"));
  auto* marked = AttachTemplate<DebuffStatMod>(*target, "Mods/Marked");
  ASSERT_NE(marked, nullptr);
  EXPECT_TRUE(marked->done);
  const StatModController& controller = *target->statModController;
  // The one modifier listed is tenacity itself; the marked one was ended while it was being added.
  EXPECT_EQ(controller.statModifiers.size(), 1u);
  EXPECT_EQ(controller.debuffs.size(), 1u);
  EXPECT_TRUE(controller.statModRenderers.empty());
  auto* keeps = Make<DebuffStatMod>(u"kept", StatType::None, 0, 60);
  keeps->cleansable = false;
  Attach(*target, keeps);
  EXPECT_FALSE(keeps->done) << "a modifier that cannot be cleansed stays";
}

TEST_F(BuffFamilyTest, PurityEndsCleansableDebuffsAtTheirNextTic) {
  Attach(*target, Make<PureStatMod>(u"pure"));
  struct Case {
    int32_t duration;
    bool ends;
  };
  for (const Case c : {Case{-1, true}, Case{60, true}}) {
    // The id is built from the duration, so the two cases do not share an entry in the controller:
    // -1 gives "d0", and 60 gives '0' + 61, which is "dm".
    auto* m = Make<DebuffStatMod>(u"d" + std::u16string(1, static_cast<char16_t>(u'0' + c.duration + 1)),
                                  StatType::None, 0, c.duration);
    Attach(*target, m);
    // Purity only sets the duration to 0 on attaching. The modifier ends in the controller's next
    // tic, unlike under tenacity, where it is done as soon as it is attached.
    EXPECT_EQ(m->ticDuration, 0);
    target->statModController->UpdateTic();
    EXPECT_EQ(m->done, c.ends);
  }
}

TEST_F(BuffFamilyTest, AMirrorOnAFoeCopiesItsDebuffsToTheHeroAndOnTheHeroMirrorsNothing) {
  hero->PositionX = 0;
  Enemy* foe = Spawn<Enemy>("Actors/Foe", 20);
  Attach(*foe, Make<BuffMirror>(u"mirror"));
  auto* slow = AttachTemplate<DebuffStatMod>(*foe, "Mods/Slow");
  ASSERT_NE(slow, nullptr);
  // Asserted rather than expected, because the next lines read element 0 of the list.
  ASSERT_EQ(Listed(*hero), 1u);
  EXPECT_EQ(hero->statModController->statModifiers[0]->id, u"slow");
  EXPECT_EQ(hero->statModController->statModifiers[0]->ticDuration, 60);

  // Borne by the hero, each mirrored copy would be announced again without end: the call
  // returns with one debuff.
  auto* heroMirror = Attach(*hero, Make<BuffMirror>(u"mirror"));
  auto* again = AttachTemplate<DebuffStatMod>(*hero, "Mods/Stun");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(hero->statModController->statModifierDict.at(u"stun")->size(), 1u);
  EXPECT_EQ(Listed(*hero), 3u) << "slow, the mirror and one stun";
  heroMirror->End();
}

TEST_F(BuffFamilyTest, VampirismAndNoHealingMeetOnOneBearer) {
  attacker->SetHitpoints(50);
  Attach(*attacker, Make<BuffVampiricStatMod>(u"vampiric"));
  // 0.2 x 11 is 2.2, rounded up to 3, so 50 becomes 53. The blocked second hit adds nothing, and
  // the third, after the blocker has ended, adds 3 again for 56.
  Damage hit = Hit(attacker, 11);
  target->InflictDamage(hit);
  EXPECT_EQ(attacker->Hitpoints(), 53) << "ceil(0.2 x 11)";
  auto* blocker = Attach(*attacker, Make<PreventHealingStatModifier>(u"no_heal"));
  Damage second = Hit(attacker, 11);
  target->InflictDamage(second);
  EXPECT_EQ(attacker->Hitpoints(), 53);
  blocker->End();
  Damage third = Hit(attacker, 11);
  target->InflictDamage(third);
  EXPECT_EQ(attacker->Hitpoints(), 56);
}

TEST_F(BuffFamilyTest, AnEndedOrDestroyedMemberHearsNoClassWideEvent) {
  // The events are static and may already have other subscribers, so the test compares against
  // these starting counts instead of fixed numbers.
  const size_t goingBefore = Character::OnCharacterGoingToTakeDamage.Count();
  const size_t tookBefore = Character::OnCharacterTookDamage.Count();
  const size_t addedBefore = StatModController::OnDebuffAdded.Count();
  auto* strength = Attach(*attacker, Make<BuffStrengthStatMod>(u"strength"));
  auto* mirror = Attach(*target, Make<BuffMirror>(u"mirror"));
  EXPECT_EQ(Character::OnCharacterGoingToTakeDamage.Count(), goingBefore + 1);
  EXPECT_EQ(Character::OnCharacterTookDamage.Count(), tookBefore + 2);
  EXPECT_EQ(StatModController::OnDebuffAdded.Count(), addedBefore + 1);
  // The two ways out are tested side by side: strength ends normally, while the mirror's object is
  // destroyed without End. Both must give up their subscriptions, or a static event would call
  // into an object that is gone.
  strength->End();
  engine::World::Get().Destroy(&mirror->gameObject());
  EXPECT_EQ(Character::OnCharacterGoingToTakeDamage.Count(), goingBefore);
  EXPECT_EQ(Character::OnCharacterTookDamage.Count(), tookBefore);
  EXPECT_EQ(StatModController::OnDebuffAdded.Count(), addedBefore);
}

}  // namespace
}  // namespace glyphrun
