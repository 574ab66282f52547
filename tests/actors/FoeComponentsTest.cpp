// The foes' behaviour components: the helmet that breaks once, the jump back, the two thieves,
// wasting away, debuffs put on hits and lengthened, the warning fly-up and arrow, and the timed
// immortality.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModifierFixture.h"
#include "actors/Bullet.h"
#include "actors/EnemyApplyDebuffOnHit.h"
#include "actors/EnemyHelmet.h"
#include "actors/EnemyIncreaseDebuffDuration.h"
#include "actors/EnemyJumpBack.h"
#include "actors/EnemyOnDamageFlyup.h"
#include "actors/EnemyStealsKi.h"
#include "actors/EnemyTimedImmortality.h"
#include "actors/LoseHPOverTime.h"
#include "actors/Weapon.h"
#include "items/InventoryResources.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/GlyphMap.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {
namespace {

using testing_support::ModifierFixture;
using S = Enemy::State;

class FoeComponentsTest : public ModifierFixture {
 protected:
  void SetUp() override {
    ModifierFixture::SetUp();
    // The components under test fetch these modifiers by path, while the controller lists them by
    // id: the file buff_stability is found again as "stability". Values left out or set
    // differently here are filled in by the components, which is what the tests look at.
    WriteAsset("Weapons/StatModifiers/debuff_damage",
               "{type:DebuffStatMod,id:debuff_damage,replacementStat:{type:Damage,baseValue:-1}}");
    WriteAsset("Weapons/StatModifiers/buff_stability",
               "{type:DebuffStatMod,id:stability,isPositiveBuff:True,replacementStat:{type:UnmakeResist}}");
    WriteAsset("Weapons/StatModifiers/buff_immortal", "{type:DebuffStatMod,id:immortal,isPositiveBuff:True}");
    // The helmet component finds its two pictures through the names of the child objects, so
    // Helmet and Broken must match in both places.
    WriteAsset(
        "Foes/Helmeted",
        "{type:Enemy,id:helmeted,hitpoints:20,components:[{type:AsciiSprite},{type:EnemyHelmet,"
        "helmetAnm:Helmet,brokenAnm:Broken}],children:[{type:AsciiSprite,name:Helmet,components:[{type:"
        "AsciiAnimation}]},{type:AsciiSprite,name:Broken,components:[{type:AsciiAnimation}]}]}");
    WriteAsset("Foes/Armed",
               "{type:Enemy,id:armed,hitpoints:100,floatingTextPrefab:Texts/Floating,children:[{type:Weapon,"
               "id:claw}]}");
    // The starting column 4 is the limit for jumps to the left.
    StartRun(MakeQuest("{id:t,seconds:600,initialHeroX:4}"));
    hero->PositionX = 0;
  }

  // Adds the component to a foe that is already spawned and returns both, so one template serves
  // for many behaviours. The default template has a weapon child, which the debuff tests need as
  // the source of the debuff.
  template <class T>
  std::pair<Enemy*, T*> FoeWith(int32_t x, const std::string& path = "Foes/Armed") {
    Enemy* foe = Spawn<Enemy>(path, x);
    return {foe, foe->gameObject().AddComponent<T>()};
  }
};

TEST_F(FoeComponentsTest, TheFirstHitOnAHelmetWithoutArmourHealsTheFoeAndBreaksIt) {
  Enemy* foe = Spawn<Enemy>("Foes/Helmeted", 10);
  auto* helmet = foe->GetComponent<EnemyHelmet>();
  ASSERT_NE(helmet, nullptr);
  foe->idleSprite->Load(u"%%\n@\no");
  helmet->helmetAnm->GetComponent<AsciiSprite>()->Load(u"%%\nn");
  helmet->brokenAnm->GetComponent<AsciiSprite>()->Load(u"%%\nv");
  // Half of the 20 hitpoints, so that the healing can be seen.
  foe->SetHitpoints(10);

  AsciiRenderProcedural* grid = MakeGrid();
  // Drawing the foe alone is not enough: the post-draw event must follow, as a component's overlay
  // comes on top of the finished sprite. The grid is cleared first so that no glyph of an earlier
  // call is read.
  auto drawnAt = [&](int x, int y) {
    grid->Clear();
    foe->Draw(*grid, 0, 0);
    foe->FireOnPostDraw(*grid, 0, 0);
    return grid->GetCell(x, y)->Value();
  };
  const int x = foe->idleSprite->lastDrawX();
  (void)drawnAt(0, 0);
  // The draw position is only known after a draw, hence the call whose result is thrown away. From
  // here on the head's cell can be read with the helmet over it.
  const int headX = foe->idleSprite->lastDrawX();
  const int headY = foe->idleSprite->lastDrawY();
  EXPECT_EQ(drawnAt(headX, headY), SpecialSymbols::Map(u'n')) << x;

  Damage first = Hit(hero, 3);
  foe->InflictDamage(first);
  EXPECT_EQ(helmet->currentState, EnemyHelmet::State::Broken);
  // The hit of 3 takes nothing and the foe goes from 10 to its full 20. The second hit finds the
  // helmet broken and leaves 20 - 3 = 17.
  EXPECT_EQ(foe->Hitpoints(), 20);
  EXPECT_EQ(drawnAt(headX, headY), SpecialSymbols::Map(u'v'));
  Damage second = Hit(hero, 3);
  foe->InflictDamage(second);
  EXPECT_EQ(foe->Hitpoints(), 17) << "later hits harm it";
}

TEST_F(FoeComponentsTest, AJumpBackStopsAtThePushLimitOrWhereTheHeroStarted) {
  struct Case {
    int32_t amount;
    int32_t x;
    int32_t landed;
  };
  // This is the limit on the right. The cases work out as 10 + 5 = 15, 20 + 5 = 25 cut to 22, 12 -
  // 5 = 7, and 6 - 5 = 1 raised to the starting column 4.
  level->heroLimitX = 22;
  for (const Case c : {Case{5, 10, 15}, Case{5, 20, 22}, Case{-5, 12, 7}, Case{-5, 6, 4}}) {
    auto [foe, jump] = FoeWith<EnemyJumpBack>(c.x);
    jump->jumpAmount = c.amount;
    // The jump is set off by the change from Attacking to Engaging, so both states must be entered
    // in this order.
    foe->SetState(S::Attacking);
    foe->SetState(S::Engaging);
    EXPECT_EQ(foe->PositionX, c.landed) << c.amount << " from " << c.x;
  }
}

TEST_F(FoeComponentsTest, ThievesTakeXiOnEachHit) {
  InventoryResources& resources = InventoryResources::singleton();
  resources.AddResourceOfType(Data::Resource::Xi, 100);
  auto [thief, plain] = FoeWith<EnemyStealsKi>(10);
  // The plain thief takes 1 for a hit of 2: its theft does not grow with the damage.
  Damage one = Hit(thief, 2);
  hero->InflictDamage(one);
  EXPECT_EQ(resources.GetResourceOfType(Data::Resource::Xi), 99);
  // The first thief's component is removed so that the next figures come from the second thief
  // alone.
  engine::World::Get().Destroy(plain);

  auto [healer, steals] = FoeWith<EnemyStealsKiAndHeal>(12);
  healer->SetHitpoints(10);
  Damage seven = Hit(healer, 7);
  hero->InflictDamage(seven);
  // This thief takes as much as the hit deals, 99 - 7 = 92, and heals four times that: 10 + 4 * 7
  // = 38.
  EXPECT_EQ(resources.GetResourceOfType(Data::Resource::Xi), 92);
  EXPECT_EQ(healer->Hitpoints(), 38);
  const std::vector<std::u16string> texts = FloatingTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), u"-@1"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), u"-@7"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), u"+28"), texts.end());
  (void)steals;
}

TEST_F(FoeComponentsTest, AWastingFoeLosesAPointEveryThirtyAwakeTicsThenDies) {
  auto [foe, loss] = FoeWith<LoseHPOverTime>(10);
  foe->SetHitpoints(2);
  foe->MaxHitpoints = 2;
  foe->DefaultHitpoints = 2;
  // Forty tics are more than one whole period, so a foe that lost hitpoints asleep would show it
  // here. They are not saved up either, since the first loss comes on tic 30 after waking.
  for (int t = 0; t < 40; ++t) foe->OnUpdateTic.Raise(foe);
  EXPECT_EQ(foe->Hitpoints(), 2) << "asleep";
  foe->SetState(S::Engaging);
  std::vector<int> losses;
  for (int t = 1; t <= 70 && losses.size() < 2; ++t) {
    const int before = foe->MaxHitpoints;
    foe->OnUpdateTic.Raise(foe);
    // A loss is recognised by the maximum, which shrinks along with the hitpoints. The loop ends
    // at the second loss, so the state checked below is that of tic 60.
    if (foe->MaxHitpoints < before) losses.push_back(t);
  }
  ASSERT_EQ(losses.size(), 2u);
  EXPECT_EQ(losses[0], 30);
  EXPECT_EQ(losses[1], 60);
  EXPECT_EQ(foe->DefaultHitpoints, 0);
  // With its last point gone the foe still stands; the check that ends its life comes on the
  // following tic.
  EXPECT_TRUE(foe->Alive());
  foe->OnUpdateTic.Raise(foe);
  EXPECT_FALSE(foe->Alive());
  EXPECT_EQ(foe->deathReason, Character::DeathReason::LifetimeEnded);
  (void)loss;
}

TEST_F(FoeComponentsTest, DebuffsOnHitAreLengthenedOnlyWhenTheFoesOwnWeaponGaveThem) {
  auto [foe, onHit] = FoeWith<EnemyApplyDebuffOnHit>(10);
  // Two components work together here: one puts the debuff on the hero, the other reacts to it and
  // adds 1800 tics to its 60.
  foe->gameObject().AddComponent<EnemyIncreaseDebuffDuration>();
  Damage bite = Hit(foe, 1);
  hero->InflictDamage(bite);
  ASSERT_EQ(Listed(*hero), 1u);
  const StatModifier* debuff = hero->statModController->statModifiers[0].get();
  EXPECT_EQ(debuff->id, u"debuff_damage");
  // The lengthened debuff shows an infinity sign in place of its own symbol, and its value is -2
  // although the template says -1.
  EXPECT_EQ(debuff->ticDuration, 60 + 1800);
  EXPECT_EQ(debuff->customHudSymbol, u"\u221E");
  ASSERT_TRUE(debuff->statData);
  EXPECT_FLOAT_EQ(debuff->statData->baseValue, -2);
  // The source is what ties the debuff to this foe: it must be the foe's own weapon for the longer
  // duration to apply.
  EXPECT_EQ(debuff->sourceItem.get(), foe->weapon.get());

  auto [other, whenHit] = FoeWith<EnemyApplyDebuffWhenHit>(14);
  Damage punch = Hit(hero, 1);
  // The direction is reversed: the hero hits, and the foe that was hit gives the debuff back to
  // the attacker. The same id does not stack, so the list keeps one entry and the pointer taken
  // above stays in use.
  other->InflictDamage(punch);
  ASSERT_EQ(hero->statModController->statModifierDict.at(u"debuff_damage")->size(), 1u);
  EXPECT_EQ(debuff->ElapsedTics, 0) << "refreshed by the second foe";
  // A hit without an owner leaves nobody to put the debuff on, and must simply pass.
  Damage ownerless = Hit(nullptr, 1);
  other->InflictDamage(ownerless);
  (void)onHit;
  (void)whenHit;
}

TEST_F(FoeComponentsTest, AHurtFoeWarnsWithAFlyUpAndABobbingArrow) {
  auto [foe, flyup] = FoeWith<EnemyOnDamageFlyup>(10);
  AsciiRenderProcedural* grid = MakeGrid();
  foe->FireOnPostDraw(*grid, 0, 0);
  // The foe stands at column 10 and the arrow is looked for at column 11, in the three rows from
  // height - 4 to height - 2. Because it bobs, its row is not fixed, so the rows are counted
  // together.
  for (int row = grid->height - 4; row < grid->height - 1; ++row)
    EXPECT_NE(grid->GetCell(11, row)->Value(), SpecialSymbols::Map(u'\u2193'));
  Damage hit = Hit(hero, 1);
  foe->InflictDamage(hit);
  EXPECT_TRUE(flyup->doArrow);
  EXPECT_FALSE(FloatingTexts().empty());
  foe->FireOnPostDraw(*grid, 0, 0);
  int arrows = 0;
  for (int row = grid->height - 4; row < grid->height - 1; ++row)
    arrows += grid->GetCell(11, row)->Value() == SpecialSymbols::Map(u'\u2193');
  EXPECT_EQ(arrows, 1);
}

TEST_F(FoeComponentsTest, ATimedImmortalFoeDies150TicsAfterWakingWithStunsAndPushesDoubled) {
  auto [foe, immortality] = FoeWith<EnemyTimedImmortality>(10);
  level->SetTime(100);
  foe->OnUpdateTic.Raise(foe);
  // -1 means that no time of death has been set. It is set on the first tic awake, to the level's
  // time plus 150: 100 + 150 = 250.
  EXPECT_EQ(immortality->DeathTime, -1) << "asleep";
  foe->SetState(S::Engaging);
  foe->OnUpdateTic.Raise(foe);
  EXPECT_EQ(immortality->DeathTime, 250);
  const StatModController& controller = *foe->statModController;
  ASSERT_TRUE(controller.statModifierDict.contains(u"stability"));
  // The template gives no value for this modifier; the component sets 100. The immortal buff lasts
  // the same 150 tics as the foe.
  EXPECT_FLOAT_EQ(controller.statModifierDict.at(u"stability")->front()->statData->baseValue, 100);
  EXPECT_EQ(controller.statModifierDict.at(u"immortal")->front()->ticDuration, 150);

  auto* stun = AttachTemplate<DebuffStatMod>(*foe, "Mods/Stun");
  EXPECT_EQ(stun->ticDuration, 60);
  Bullet* push = Spawn<Bullet>("Actors/Shot", 9);
  // The handlers find out through the target whether the bullet concerns them, so it is set before
  // the event is raised. They change the bullet itself, from 3 to 6.
  push->target = engine::Handle<Character>(foe);
  push->pushback = 3;
  Bullet::OnAboutToApplyKnockback.Raise(push);
  EXPECT_EQ(push->pushback, 6);

  // The end depends on the level's time and not on the number of tics seen, so the clock can jump.
  // At 249 the foe lives, at 250 it dies.
  level->SetTime(249);
  foe->OnUpdateTic.Raise(foe);
  EXPECT_TRUE(foe->Alive());
  level->SetTime(250);
  foe->OnUpdateTic.Raise(foe);
  EXPECT_FALSE(foe->Alive());
  EXPECT_EQ(foe->deathReason, Character::DeathReason::LifetimeEnded);
}

TEST_F(FoeComponentsTest, ADestroyedFoeTakesItsComponentsSubscriptionsAlong) {
  // These events are static and outlive any foe. A subscription left behind would call into a
  // destroyed component, so the counts must return to their values from before the foe was
  // spawned.
  const size_t took = Character::OnCharacterTookDamage.Count();
  const size_t going = Character::OnCharacterGoingToTakeDamage.Count();
  const size_t added = StatModController::OnDebuffAdded.Count();
  const size_t knock = Bullet::OnAboutToApplyKnockback.Count();
  Enemy* foe = Spawn<Enemy>("Foes/Armed", 10);
  // The unary plus turns each lambda into a plain function pointer; without it the elements would
  // have different types and the list could not be deduced.
  for (auto add : {+[](engine::GameObject& o) { o.AddComponent<EnemyStealsKiAndHeal>(); },
                   +[](engine::GameObject& o) { o.AddComponent<EnemyApplyDebuffWhenHit>(); },
                   +[](engine::GameObject& o) { o.AddComponent<EnemyIncreaseDebuffDuration>(); },
                   +[](engine::GameObject& o) { o.AddComponent<EnemyTimedImmortality>(); },
                   +[](engine::GameObject& o) { o.AddComponent<EnemyOnDamageFlyup>(); }})
    add(foe->gameObject());
  // Shows that the components really subscribed, as otherwise the equal counts at the end would
  // prove nothing.
  EXPECT_GT(Character::OnCharacterTookDamage.Count(), took);
  EXPECT_GT(StatModController::OnDebuffAdded.Count(), added);
  engine::World::Get().Destroy(&foe->gameObject());
  EXPECT_EQ(Character::OnCharacterTookDamage.Count(), took);
  EXPECT_EQ(Character::OnCharacterGoingToTakeDamage.Count(), going);
  EXPECT_EQ(StatModController::OnDebuffAdded.Count(), added);
  EXPECT_EQ(Bullet::OnAboutToApplyKnockback.Count(), knock);
}

}  // namespace
}  // namespace glyphrun
