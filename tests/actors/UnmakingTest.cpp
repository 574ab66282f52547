// Unmaking: the chance and the resistance roll from the level's source, spared bosses, the
// attacker unmade with its hit cancelled, the unstable debuff and its armour, and the ring of
// particles over the victim's picture.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ModifierFixture.h"
#include "actors/InstaKillOnHitStatMod.h"
#include "actors/InstaKillWhenHitStatMod.h"
#include "actors/UnstableStatMod.h"
#include "render/effects/AsciiParticleEmitter.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {
namespace {

using testing_support::ModifierFixture;
using StatType = ItemData::Stat::Type;
using Reason = Character::DeathReason;

class CountingEmitter : public AsciiParticleEmitter {
 public:
  void MoveTo(engine::Vector3 position) override { at = position; }
  void Emit() override { cells.push_back(at); }
  engine::Vector3 at;
  std::vector<engine::Vector3> cells;
};

class UnmakingTest : public ModifierFixture {
 protected:
  void SetUp() override {
    ModifierFixture::SetUp();
    StartRun(MakeQuest("{id:t,seconds:600}"));
    // A fresh victim is spawned for each test, and only after the run has started.
    victim = Spawn("Actors/Dummy", 8);
  }
  Character* victim = nullptr;
};

// Draws lie between 0 and 1 and are compared with percentages. The chance is rolled first, and the
// resistance only if that roll succeeds and the target has such a stat.
TEST_F(UnmakingTest, TheChanceAndTheResistanceDecide) {
  struct Case {
    float chance;
    float resistance;  // < 0: no controller
    std::vector<double> draws;
    bool unmade;
    // The number of draws is part of the contract: a chance of 0 decides without drawing, even
    // though its script offers a value.
    int drawsMade;
  };
  // At a chance of 50 a draw of 0.51 fails. At 100 even 0.99 succeeds, after which a resistance of
  // 40 meets 0.41, just misses, and the target is unmade. A resistance of 100 holds against 0.99.
  for (const Case& c :
       {Case{0, -1, {0.0}, false, 0}, Case{100, -1, {0.99}, true, 1}, Case{50, -1, {0.51}, false, 1},
        Case{100, 100, {0.5, 0.99}, false, 2}, Case{100, 40, {0.5, 0.41}, true, 2}}) {
    SCOPED_TRACE(c.chance);
    Character* target = Spawn("Actors/Dummy", 8);
    if (c.resistance >= 0)
      target->AddStatModifier(Make<StatModifier>(u"resist", StatType::UnmakeResist, c.resistance));
    StatModifier* unmaker = Make<InstaKillOnHitStatMod>(u"insta_kill", StatType::Custom, c.chance);
    // The script is installed after the target and the modifiers exist, so draws made while
    // creating them cannot be counted.
    auto* draws = ScriptDraws(c.draws);
    EXPECT_EQ(InstaKillOnHitStatMod::EvaluateInstaKill(unmaker, *target), c.unmade);
    EXPECT_EQ(draws->drawsMade, c.drawsMade);
    EXPECT_EQ(!target->Alive(), c.unmade);
    if (c.unmade) {
      EXPECT_EQ(target->deathReason, Reason::Unmake);
      // Unmaking leaves no dying phase, unlike a death that takes some tics.
      EXPECT_EQ(target->deathDurationTics, 0);
    }
  }
  // A boss outside the objective is spared, silently and without a draw.
  Character* boss = Spawn("Actors/Dummy", 8);
  // The tag alone spares this target: a chance of 100 with a draw of 0.0 would unmake it
  // otherwise.
  boss->tags.push_back(u"boss");
  auto* draws = ScriptDraws({0.0});
  EXPECT_FALSE(
      InstaKillOnHitStatMod::EvaluateInstaKill(Make<StatModifier>(u"k", StatType::Custom, 100), *boss));
  EXPECT_EQ(draws->drawsMade, 0);
  EXPECT_TRUE(errors.empty());
}

// The bearer is the hero and the foe strikes. The modifier must act before the damage lands, since
// the hit of 30 is reduced to 0 and the hero keeps all 100 hitpoints.
TEST_F(UnmakingTest, AnAttackerUnmadeByHittingTheBearerDoesNoDamage) {
  Enemy* foe = Spawn<Enemy>("Actors/Foe", 12);
  hero->SetHitpoints(100);
  Attach(*hero, Make<InstaKillWhenHitStatMod>(u"insta_kill_when_hit", StatType::Custom, 100));
  ScriptDraws({0.0});
  Damage hit = Hit(foe, 30);
  hero->InflictDamage(hit);
  EXPECT_EQ(hit.amount, 0);
  EXPECT_EQ(hero->Hitpoints(), 100);
  EXPECT_FALSE(foe->Alive());
  EXPECT_EQ(foe->deathReason, Reason::Unmake);
}

TEST_F(UnmakingTest, InstabilityIgnoresDotsOwnerlessAndEmptyHitsAndPaysArmourForItsBearer) {
  Character* attacker = Spawn("Actors/Dummy", 12);
  auto* unstable = Make<UnstableStatMod>(u"unstable", StatType::Custom, 100);
  unstable->armorToGain = 3;
  Attach(*victim, unstable);
  // The armour goes to the hero although the victim bears the modifier. A maximum of 10 leaves
  // room for the 3 to be gained in full.
  hero->MaxArmor = 10;
  hero->MaxHitpoints = 100;
  // The three hits below must each be turned away before the roll. Each lacks just one thing: the
  // first has the wrong type, the second has no attacker and the third has no damage.
  auto* draws = ScriptDraws({});
  Damage dot = Hit(attacker, 2);
  dot.type = Damage::Type::Dot;
  victim->InflictDamage(dot);
  Damage ownerless = Hit(nullptr, 2);
  victim->InflictDamage(ownerless);
  Damage empty = Hit(attacker, 0);
  victim->InflictDamage(empty);
  EXPECT_EQ(draws->drawsMade, 0);
  EXPECT_TRUE(victim->Alive());
  // A new script replaces the empty one, and its 0.0 makes the roll succeed for the first hit that
  // qualifies.
  ScriptDraws({0.0});
  Damage hit = Hit(attacker, 1);
  victim->InflictDamage(hit);
  EXPECT_EQ(victim->deathReason, Reason::Unmake);
  EXPECT_FLOAT_EQ(hero->Armor, 3);

  // An unstable hero is sent to its death (outside a run: a lethal hit).
  auto* own = Make<UnstableStatMod>(u"unstable", StatType::Custom, 100);
  own->armorToGain = 3;
  Attach(*hero, own);
  ScriptDraws({0.0});
  Damage struck = Hit(attacker, 1);
  hero->InflictDamage(struck);
  EXPECT_LT(hero->Hitpoints(), 1);
}

TEST_F(UnmakingTest, TheBurstIsARingStretchedToThePicture) {
  AsciiRenderProcedural* grid = MakeGrid();
  auto* sprite = engine::World::Get().CreateGameObject("Picture")->AddComponent<AsciiSprite>();
  sprite->Load(u"%%\nabcde\nabcde\nabcde");
  // Drawing gives the sprite its place on the grid, which the burst is centred on: column 10 plus
  // half of the 5 columns is 12.5.
  sprite->Draw(*grid, 10, 5);
  auto* emitter = engine::World::Get().CreateGameObject("Burst")->AddComponent<CountingEmitter>();
  // A fixed seed makes the random cells the same on each run.
  engine::EngineRandom::ResetShared(3);
  InstaKillOnHitStatMod::EmitParticlesFromSprite(emitter, sprite);
  // Without this check an emitter that was never called would pass the loop below.
  ASSERT_FALSE(emitter->cells.empty());
  // D = 5: the ring lies between 0.5 and 2.5 from (12.5, 6.2), with rows stretched by 5/3.
  for (const engine::Vector3& cell : emitter->cells) {
    const float dx = cell.x - 12.5f;
    // The rows are scaled up by width over height, 5 / 3, which turns the flattened ring back into
    // a circle. A cell 1.5 rows from the centre then counts as 2.5 away, the outer limit.
    const float dy = (cell.y - 6.2f) * 5.0f / 3.0f;
    const float d = std::sqrt(dx * dx + dy * dy);
    EXPECT_GE(d, 0.5f) << cell.x << "," << cell.y;
    EXPECT_LE(d, 2.5f) << cell.x << "," << cell.y;
  }
  // The cells of the first burst are removed, so anything found at the end comes from the null
  // sprite or the one without a picture.
  emitter->cells.clear();
  InstaKillOnHitStatMod::EmitParticlesFromSprite(emitter, nullptr);
  auto* blank = engine::World::Get().CreateGameObject("Blank")->AddComponent<AsciiSprite>();
  InstaKillOnHitStatMod::EmitParticlesFromSprite(emitter, blank);
  EXPECT_TRUE(emitter->cells.empty()) << "no picture, no burst";
}

}  // namespace
}  // namespace glyphrun
