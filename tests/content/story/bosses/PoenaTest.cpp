// The crypt's mirror boss: the mirror after her entrance, its window in each attack, the debuffs
// it copies onto the hero, the buffs hits give her, the lifesteal it multiplies and the death
// of a hero who strikes it with an unmaking weapon.
#include <gtest/gtest.h>

#include <string>

#include "actors/Damage.h"
#include "actors/ModifierFixture.h"
#include "actors/StatModController.h"
#include "actors/Weapon.h"
#include "content/screens/ContentComponents.h"
#include "content/story/bosses/Poena.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "services/platform/AchievementController.h"

namespace glyphrun {
namespace {

using testing_support::ModifierFixture;

// Poena's buffs are plain templates told apart by id, so the tests can see what she did by
// counting live modifiers on her and on the hero.
class PoenaTest : public ModifierFixture {
 protected:
  void SetUp() override {
    ModifierFixture::SetUp();
    RegisterContentComponents();
    WriteAsset("Mods/Mirror", "{type:DebuffStatMod,id:mirror,isPositiveBuff:True,cleansable:False}");
    // The three buffs for hits stack, so a second helping would raise the count to 2 and not hide
    // behind the first.
    WriteAsset("Mods/CritChance", "{type:DebuffStatMod,id:crit_chance,isPositiveBuff:True,stacks:True}");
    WriteAsset("Mods/CritMult", "{type:DebuffStatMod,id:crit_mult,isPositiveBuff:True,stacks:True}");
    WriteAsset("Mods/Harder", "{type:DebuffStatMod,id:harder,isPositiveBuff:True,stacks:True}");
    WriteAsset("Mods/Poison", "{type:DebuffStatMod,id:poison,ticDuration:200}");
    // A range of 40 covers the 30 columns between her and the hero, so she can attack from where
    // she spawns.
    WriteAsset("Foes/Poena",
               "{type:Poena,id:poena,hitpoints:500,immobile:True,wakeupTics:3,mirrorBuff:Mods/Mirror,"
               "critChanceBuff:Mods/CritChance,critMultBuff:Mods/CritMult,damageBuff:Mods/Harder,children:["
               "{type:Weapon,id:shard,baseRange:40,cast:10,perf:30,cooldown:5,bulletPrefab:Actors/Shot}]}");
    WriteAsset("Weapons/Unmaker", "{type:Weapon,id:unmaker,handType:LeftOrRight,bulletPrefab:Actors/Shot}");
    engine::Assets::SetRoots(engine::Assets::Roots());
    StartRun(MakeQuest("{id:t,seconds:600}"));
    hero->PositionX = 0;
  }

  // Woken and through her entrance: the mirror stands.
  Poena* Boss(int32_t lvl = 0) {
    auto* poena = Spawn<Poena>("Foes/Poena", 30);
    // Set before she wakes, because the mirror goes up as her entrance ends.
    poena->level = lvl;
    poena->WakeUp();
    for (int i = 0; i < 10 && poena->CurrentState() == Enemy::State::WakingUp; ++i) poena->UpdateTic();
    return poena;
  }

  // A finished modifier can still be in the list, so those marked done are left out. A character
  // without a controller counts as 0.
  static int Count(const Character& c, std::u16string_view id) {
    int n = 0;
    if (const StatModController* controller = c.statModController.get())
      for (const auto& h : controller->statModifiers) n += h && !h->done && h->id == id;
    return n;
  }
};

TEST_F(PoenaTest, TheMirrorDropsOnTheFifthAttackingTicAndReturnsBeforeThePerformanceEnds) {
  Poena* poena = Boss();
  ASSERT_EQ(poena->CurrentState(), Enemy::State::Engaging);
  EXPECT_TRUE(poena->HasMirror()) << "put up as the entrance ends";
  Weapon* w = poena->weapon.get();
  // Sped up: 20 performing tics for a perf of 30, so q = 6 x 20 / 30 = 4.
  w->computedPerf = 20;
  for (int i = 0; i < 5 && poena->CurrentState() != Enemy::State::Attacking; ++i) poena->UpdateTic();
  ASSERT_EQ(poena->CurrentState(), Enemy::State::Attacking);
  while (poena->stateElapsedTics < poena->removeMirrorFrame - 1) poena->UpdateTic();
  EXPECT_TRUE(poena->HasMirror());
  // The mirror is still up one tic before removeMirrorFrame, so this is the tic that takes it
  // down.
  poena->UpdateTic();
  EXPECT_FALSE(poena->HasMirror()) << "down at tic 5";
  // Given to her after the mirror has dropped, so that its end below can be put down to the
  // mirror's return.
  auto* buff = Attach(*poena, Make<StatModifier>(u"gained"));
  buff->isPositiveBuff = true;
  while (!w->IsPerforming()) poena->UpdateTic();
  // The mirror has to stay down through 15 performing tics and return on the next: 20 - 4 = 16.
  while (w->StateElapsedTics() < 15) {
    EXPECT_FALSE(poena->HasMirror()) << w->StateElapsedTics();
    poena->UpdateTic();
  }
  poena->UpdateTic();
  EXPECT_EQ(w->StateElapsedTics(), 16);
  EXPECT_TRUE(poena->HasMirror()) << "back after 16 performing tics";
  EXPECT_TRUE(buff->done) << "her positive buffs end as it returns";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PoenaTest, UnderTheMirrorDebuffsGoOntoTheHeroAndHitsStrengthenHer) {
  Poena* poena = Boss();
  ASSERT_TRUE(poena->HasMirror());
  // She is named as the target, yet the poison is counted on the hero, with the same duration and
  // element. The result is not null even though the debuff went elsewhere.
  StatModifier* poison = poena->ApplyDebuff("Mods/Poison", *poena, 200);
  ASSERT_NE(poison, nullptr);
  ASSERT_EQ(Count(*hero, u"poison"), 1);
  const StatModController* heroMods = hero->statModController.get();
  for (const auto& h : heroMods->statModifiers)
    if (h && h->id == u"poison") {
      EXPECT_EQ(h->ticDuration, 200);
      EXPECT_EQ(h->element, poison->element);
    }

  // A critical hit brings all three buffs at once: chance, multiplier and damage.
  Damage critical = Hit(hero, 1);
  critical.isCritical = true;
  poena->InflictDamage(critical);
  EXPECT_EQ(Count(*poena, u"crit_chance"), 1);
  EXPECT_EQ(Count(*poena, u"crit_mult"), 1);
  EXPECT_EQ(Count(*poena, u"harder"), 1);
  Damage dot = Hit(hero, 1);
  dot.type = Damage::Type::Dot;
  poena->InflictDamage(dot);
  EXPECT_EQ(Count(*poena, u"harder"), 1) << "damage over time adds no damage buff";

  // In the window nothing is mirrored.
  poena->RemoveMirror();
  // Takes away the poison copied earlier, so that a count of 0 below shows that no new one
  // arrived.
  hero->Cleanse();
  (void)poena->ApplyDebuff("Mods/Poison", *poena, 200);
  EXPECT_EQ(Count(*hero, u"poison"), 0);
  Damage plain = Hit(hero, 1);
  poena->InflictDamage(plain);
  // The 1 is left from the critical hit; with the mirror down, this hit adds nothing.
  EXPECT_EQ(Count(*poena, u"harder"), 1);
}

TEST_F(PoenaTest, TheHerosLifestealHealsHerByTheMirrorsFactor) {
  Poena* poena = Boss(5);
  // Leaves room below her 500 hit points, so the heal of 140 is seen in full.
  poena->SetHitpoints(100);
  Damage heal;
  heal.amount = 10;
  heal.tags = TagList{u"lifesteal"};
  hero->SetHitpoints(50);
  hero->ApplyHeal(heal);
  // The factor is 9 plus her level: at level 5 a lifesteal of 10 heals her by 140, from 100 to
  // 240.
  EXPECT_EQ(poena->Hitpoints(), 100 + 10 * (9 + 5));
  Damage plain;
  plain.amount = 10;
  hero->ApplyHeal(plain);
  EXPECT_EQ(poena->Hitpoints(), 240) << "only lifesteal is mirrored";
}

TEST_F(PoenaTest, StrikingTheMirrorWithAnUnmakingWeaponInEitherHandKillsTheHero) {
  for (const bool left : {false, true}) {
    SCOPED_TRACE(left);
    // The hero dies in the first pass, so the second hand needs a run and a hero of its own.
    StartRun(MakeQuest("{id:t,seconds:600}"));
    hero->PositionX = 0;
    hero->SetHitpoints(hero->MaxHitpoints);
    // The weapon is made an unmaking one by a modifier on its own controller, recognised by the id
    // insta_kill, and not by its template.
    auto* unmaker = engine::Templates::Instantiate("Weapons/Unmaker")->GetComponent<Weapon>();
    unmaker->gameObject().AddComponent<StatModController>()->AddStatModifier(
        Make<StatModifier>(u"insta_kill"));
    if (left) {
      hero->EquipLeft(unmaker);
    } else {
      hero->EquipRight(unmaker);
    }
    Poena* poena = Boss();
    const int before = AchievementController::singleton().selfUnmakeMirrorReports;
    Damage hit = Hit(hero, 1);
    poena->InflictDamage(hit);
    EXPECT_LE(hero->Hitpoints(), 0) << "the hero's death is a hit past every hit point";
    EXPECT_EQ(AchievementController::singleton().selfUnmakeMirrorReports, before + 1);
    // The killing reflection takes the place of the usual answer to a hit, so she gains no damage
    // buff from it.
    EXPECT_EQ(Count(*poena, u"harder"), 0) << "nothing else";
  }
}

}  // namespace
}  // namespace glyphrun
