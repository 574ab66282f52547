// The exploding foe: the countdown and the blast's reach, the lethal hit that sets it off at
// once, hits on a bomb that is going off, the hero's evasion, fire debuffs anywhere, and a
// missing explosion template.
#include <gtest/gtest.h>

#include <vector>

#include "ModifierFixture.h"
#include "actors/EnemySuicider.h"

namespace glyphrun {
namespace {

using testing_support::ModifierFixture;
using StatType = ItemData::Stat::Type;

class ExplodingFoeTest : public ModifierFixture {
 protected:
  // The base fixture runs first because everything after it uses the world and hero it makes. Both
  // bombs name an ordinary tree as their explosion template, as the tests judge the blast by its
  // damage and not by what it draws. With 100 hitpoints the hero outlives the blasts of 10 that
  // are dealt here.
  void SetUp() override {
    ModifierFixture::SetUp();
    WriteAsset("Foes/Bomb",
               "{type:Enemy,id:bomb,hitpoints:5,money:3,components:[{type:EnemySuicider,explosionPrefab:"
               "Decorations/Tree}]}");
    WriteAsset("Foes/FireBomb",
               "{type:Enemy,id:fire_bomb,hitpoints:5,components:[{type:EnemySuiciderOnFire,explosionPrefab:"
               "Decorations/Tree}]}");
    StartRun(MakeQuest("{id:t,seconds:600}"));
    hero->SetHitpoints(100);
    hero->MaxHitpoints = 100;
    // The event is raised for every character that takes damage, so hits on the bombs are filtered
    // out. The owner is kept as a raw pointer read during the hit, so that it can still be
    // compared with the bomb once the bomb has died.
    Character::OnCharacterTookDamage.Subscribe(hero, [this](Character* c, const Damage& d) {
      if (c != hero) return;
      blasts.push_back(d);
      owners.push_back(d.Owner.get());
    });
  }

  std::vector<Damage> blasts;
  std::vector<const Character*> owners;
};

TEST_F(ExplodingFoeTest, TheBlastComesOnTheFourthTicAndReachesEightColumnsEachSideOfTheBody) {
  struct Case {
    int32_t heroX;
    bool hit;
  };
  // The bomb stands at 20. Columns 12 and 29 are the last ones hit, 11 and 30 the first ones
  // spared: 20 - 8 = 12 and 29 - 8 = 21, which fits a body that covers columns 20 and 21.
  for (const Case c : {Case{12, true}, Case{11, false}, Case{29, true}, Case{30, false}, Case{20, true}}) {
    SCOPED_TRACE(c.heroX);
    blasts.clear();
    owners.clear();
    hero->PositionX = c.heroX;
    Enemy* bomb = Spawn<Enemy>("Foes/Bomb", 20);
    bomb->deathDurationTics = 10;
    auto* suicider = bomb->GetComponent<EnemySuicider>();
    suicider->BeginExplosion();
    int blastTic = 0;
    // The limit of 6 ends the loop even if no blast comes; blastTic then stays 0 and the check
    // below fails.
    for (int t = 1; t <= 6 && bomb->Alive(); ++t) {
      // Raising the event by hand gives one countdown step to this bomb alone, without running the
      // level's loop.
      bomb->OnUpdateTic.Raise(bomb);
      if (!bomb->Alive()) blastTic = t;
    }
    EXPECT_EQ(blastTic, 4);
    EXPECT_EQ(bomb->deathReason, Character::DeathReason::Custom);
    // An assertion and not an expectation, because the lines below read the first entry.
    ASSERT_EQ(blasts.size(), c.hit ? 1u : 0u);
    if (c.hit) {
      EXPECT_EQ(blasts[0].amount, 10);
      EXPECT_TRUE(blasts[0].isCritical);
      EXPECT_EQ(blasts[0].type, Damage::Type::Melee);
      EXPECT_EQ(owners[0], bomb);
    }
  }
}

TEST_F(ExplodingFoeTest, TheHeroCloseByStartsItAndALethalHitBlowsItUpAtOnceForNoMoney) {
  hero->PositionX = 18;
  // The hero is 2 columns away, and a single tic is enough to start the countdown without any call
  // to BeginExplosion.
  Enemy* near = Spawn<Enemy>("Foes/Bomb", 20);
  near->OnUpdateTic.Raise(near);
  EXPECT_TRUE(near->GetComponent<EnemySuicider>()->isExploding);
  EXPECT_EQ(near->ticsPerMove, 9999);
  // 50 is ten times the bomb's hitpoints, so its survival can only come from the hit being
  // cancelled. The amount is read back from the same object, which InflictDamage changes in place.
  Damage shrugged = Hit(hero, 50);
  near->InflictDamage(shrugged);
  EXPECT_EQ(shrugged.amount, 0) << "a bomb going off takes no damage";
  EXPECT_TRUE(near->Alive());

  hero->PositionX = 0;
  Enemy* far = Spawn<Enemy>("Foes/Bomb", 40);
  // At column 5 the hero at 0 is within the blast's reach. The hit of 5 equals the bomb's
  // hitpoints, so it is just lethal.
  far->PositionX = 5;
  Damage lethal = Hit(hero, 5);
  far->InflictDamage(lethal);
  // No tic is raised for this bomb, so the one recorded blast must have been dealt inside
  // InflictDamage.
  EXPECT_EQ(blasts.size(), 1u) << "the blast within the hit";
  EXPECT_FALSE(far->Alive());
  // The bomb dies of the hit itself, unlike one whose countdown runs out and that dies with the
  // reason Custom. The 3 money of its template is gone as well.
  EXPECT_EQ(far->deathReason, Character::DeathReason::DamageTaken);
  EXPECT_EQ(far->Money, 0);
}

TEST_F(ExplodingFoeTest, EvasionCanAvoidTheBlast) {
  hero->PositionX = 20;
  hero->AddStatModifier(Make<StatModifier>(u"nimble", StatType::EvadeChance, 50));
  struct Case {
    double roll;
    bool hit;
  };
  // An evade chance of 50 splits the draws at 0.5: 0.3 falls below it and the blast misses, 0.6
  // lies above it and the blast lands. DealBlast is called directly, so no countdown is needed.
  for (const Case c : {Case{0.3, false}, Case{0.6, true}}) {
    blasts.clear();
    Enemy* bomb = Spawn<Enemy>("Foes/Bomb", 20);
    ScriptDraws({c.roll});
    bomb->GetComponent<EnemySuicider>()->DealBlast();
    EXPECT_EQ(blasts.size(), c.hit ? 1u : 0u) << c.roll;
  }
  // The texts of both cases are collected together, so exactly one of them may be a miss.
  const std::vector<std::u16string> texts = FloatingTexts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), u"MISSED"), 1);
}

TEST_F(ExplodingFoeTest, AnyFireDebuffSetsOffEveryFireBomb) {
  Enemy* first = Spawn<Enemy>("Foes/FireBomb", 40);
  Enemy* second = Spawn<Enemy>("Foes/FireBomb", 60);
  auto* frost = Make<DebuffStatMod>(u"frost", StatType::None, 0, 30);
  // The element is set before the debuff is attached, since attaching is what the bombs react to.
  // Ice comes first to show that a debuff of another element leaves them quiet.
  frost->element = ItemData::Element::Ice;
  Attach(*hero, frost);
  EXPECT_FALSE(first->GetComponent<EnemySuicider>()->isExploding);
  auto* fire = Make<DebuffStatMod>(u"burning", StatType::None, 0, 30);
  fire->element = ItemData::Element::Fire;
  // The hero carries the debuff, not the bombs, and their distances of 40 and 60 columns play no
  // part.
  Attach(*hero, fire);
  EXPECT_TRUE(first->GetComponent<EnemySuicider>()->isExploding);
  EXPECT_TRUE(second->GetComponent<EnemySuicider>()->isExploding);
}

TEST_F(ExplodingFoeTest, WithoutAnExplosionTemplateNothingIsSpawned) {
  WriteAsset("Foes/Dud", "{type:Enemy,id:dud,components:[{type:EnemySuicider}]}");
  Enemy* dud = Spawn<Enemy>("Foes/Dud", 40);
  // Messages from spawning are dropped, so the single error counted below belongs to
  // BeginExplosion.
  errors.clear();
  const size_t actors = level->characters.size();
  dud->GetComponent<EnemySuicider>()->BeginExplosion();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Prefab is null. Cannot spawn."), std::string::npos);
  EXPECT_EQ(level->characters.size(), actors);
}

}  // namespace
}  // namespace glyphrun
