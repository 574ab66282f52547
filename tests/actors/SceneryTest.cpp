// Scenery and small actor pieces: decorations left behind, way points and their wait, slow
// motion's dip and recovery, damage multiplied by tag, sorting under, and the name maps of
// child sprites and animations.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "ActorFixture.h"
#include "actors/CharacterAnimationManager.h"
#include "actors/CharacterSortUnder.h"
#include "actors/Decoration.h"
#include "actors/MultiplyDamageFromMagic.h"
#include "actors/SlowMotion.h"
#include "actors/WayPoint.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "foundation/core/Format.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {
namespace {

using testing_support::ActorFixture;

using SceneryTest = ActorFixture;

// Drives single scenery components by hand, tic by tic or frame by frame, and checks the exact
// step at which each one acts. Most tests walk a table of cases that sit on either side of a
// limit, spawning fresh objects for each case. Deaths are read from the character event or the
// actor's own state, slow motion from the engine's time scale, and damage from the hitpoints left.
TEST_F(SceneryTest, ADecorationGoesOnceItsRightEdgeIsFarBehindTheHero) {
  struct Case {
    int32_t distance, heroX;
    bool dies;
  };
  // The right edge is at 0 + 3. With the hero at 53 it is exactly 50 behind, which the limit of
  // -50 still allows; at 54 it is 51 behind and the tree goes. A limit of 0 turns the same way
  // between 3 and 4.
  const std::vector<Case> cases = {{-50, 53, false}, {-50, 54, true}, {0, 3, false}, {0, 4, true}};
  for (const Case& c : cases) {
    auto* tree = Spawn<Decoration>("Decorations/Tree", 0);
    tree->collisionWidth = 3;
    tree->distanceToCleanup = c.distance;
    tree->deathDurationTics = 5;
    hero->PositionX = c.heroX;
    int deaths = 0;
    // The event is shared by all characters, so the handler filters by this tree and this reason.
    // The scoped subscription ends with the case, before the locals it captures by reference are
    // gone.
    auto died = Character::OnCharacterDied.SubscribeScoped(
        [&](Character* who, Character::DeathReason r, const Damage*) {
          if (who == tree && r == Character::DeathReason::DecorationCleanup) ++deaths;
        });
    tree->UpdateTic();
    // The second tic reaches a tree that is already dying; a repeated test would count a second
    // death or log a warning.
    tree->UpdateTic();
    EXPECT_EQ(deaths, c.dies ? 1 : 0) << c.distance << " " << c.heroX;
    EXPECT_TRUE(warnings.empty()) << "a dead decoration is not tested again";
  }
}

TEST_F(SceneryTest, AWayPointCountsTheTicsTheHeroStandsOnIt) {
  struct Case {
    const char* name;
    bool strict;
    int32_t wait, heroX, heroZ;
    int dieOnTic;  // 0: never in 40 tics
  };
  // A wait of 30 lets thirty tics pass and ends the point on the 31st, so a wait of 0 ends it on
  // the first. Without strict, any hero column from 100 on counts; with it, only 100 itself. The
  // depth must match in both.
  const std::vector<Case> cases = {
      {"wait 0", false, 0, 100, 4, 1},         {"wait 30", false, 30, 100, 4, 31},
      {"past it", false, 0, 103, 4, 1},        {"before it", false, 0, 99, 4, 0},
      {"strict, past it", true, 0, 101, 4, 0}, {"strict, on it", true, 0, 100, 4, 1},
      {"other depth", false, 0, 100, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* point = Spawn<WayPoint>("WayPoints/Flag", 100, 4, false);
    point->strict = c.strict;
    // Longer than the 40 tics of the loop, so a point that dies is still there to be asked for its
    // state and reason.
    point->deathDurationTics = 50;
    point->ParseArguments(u"{wait:" + ToText(c.wait) + u",range:7}");
    level->AddCharacter(point);
    hero->PositionX = c.heroX;
    hero->PositionZ = c.heroZ;
    int diedOn = 0;
    for (int tic = 1; tic <= 40 && !diedOn; ++tic) {
      point->UpdateTic();
      if (!point->Alive()) diedOn = tic;
    }
    EXPECT_EQ(diedOn, c.dieOnTic);
    if (diedOn) {
      EXPECT_EQ(point->deathReason, Character::DeathReason::DecorationCleanup);
    }
  }
}

TEST_F(SceneryTest, SlowMotionDipsAtOnceAndRecoversEachFrame) {
  struct Case {
    float amount;
    std::vector<float> scales;  // after each recovery step
  };
  // Each recovery adds 0.5 and stops at 1. A dip of 3 goes to 1 - 3 = -2, so the first step reads
  // -1.5. A dip of 20 would go to -19, yet the first step already reads -5: the depth is bounded,
  // and twelve more steps bring it back to 1.
  const std::vector<Case> cases = {
      {0.25f, {1}},
      {3, {-1.5f, -1, -0.5f, 0, 0.5f, 1}},
      {20, {-5, -4.5f, -4, -3.5f, -3, -2.5f, -2, -1.5f, -1, -0.5f, 0, 0.5f, 1}},
  };
  for (const Case& c : cases) {
    auto* slow = engine::World::Get().CreateGameObject("SlowMotion")->AddComponent<SlowMotion>();
    slow->timeScale = 1;
    slow->Add(c.amount);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), std::max(0.0f, 1 - c.amount));
    for (float expected : c.scales) {
      slow->Recover();
      EXPECT_FLOAT_EQ(slow->timeScale, expected) << c.amount;
      // The component's own scale may be negative, but the engine is given no less than 0. The
      // part below zero therefore acts as a full stop: after a dip of 3, four recovery steps still
      // leave time at 0.
      EXPECT_FLOAT_EQ(engine::Time::timeScale(), std::clamp(expected, 0.0f, 1.0f));
    }
    engine::World::Get().DestroyImmediate(&slow->gameObject());
  }
  // Two hits before a recovery add up; a dip that is no number is refused.
  auto* slow = engine::World::Get().CreateGameObject("SlowMotion")->AddComponent<SlowMotion>();
  slow->timeScale = 1;
  slow->Add(0.25f);
  slow->Add(0.25f);
  // Had this been subtracted, the scale would become NaN and no later recovery could bring it
  // back.
  slow->Add(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(slow->timeScale, 0.5f);
}

TEST_F(SceneryTest, DamageFromTaggedHitsIsMultipliedForItsOwnActorOnly) {
  WriteAsset("Actors/Wraith",
             "{type:Character,id:wraith,hitpoints:100,components:[{type:MultiplyDamageFromMagic}]}");
  struct Case {
    const char* name;
    float multiplier;
    std::u16string singleTag;
    std::vector<std::u16string> multiTags;
    std::vector<std::u16string> hitTags;
    bool critical;
    int32_t amount, dealt;
  };
  // Exact halves round to the even number: 3 x 1.5 = 4.5 deals 4, and 5 x 1.5 = 7.5 deals 8. The
  // word critical is matched by the hit's isCritical, not by its tags, which are empty in that
  // case.
  const std::vector<Case> cases = {
      {"magic doubles", 2, u"magic", {}, {u"magic"}, false, 7, 14},
      {"other tags stay", 2, u"magic", {}, {u"slash"}, false, 7, 7},
      {"halves to even down", 1.5f, u"magic", {}, {u"magic"}, false, 3, 4},
      {"halves to even up", 1.5f, u"magic", {}, {u"magic"}, false, 5, 8},
      {"any of the list", 2, u"", {u"fire", u"ice"}, {u"ice"}, false, 3, 6},
      {"critical by word", 2, u"critical", {}, {}, true, 3, 6},
      {"not critical", 2, u"critical", {}, {u"magic"}, false, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Character* wraith = Spawn("Actors/Wraith", 10);
    Character* other = Spawn("Actors/Wraith", 20);
    engine::World::Get().Frame(1.0f / 60);  // the first frame hooks the components up
    auto* multiply = wraith->GetComponent<MultiplyDamageFromMagic>();
    multiply->multiplier = c.multiplier;
    multiply->singleTag = c.singleTag;
    multiply->multiTags = c.multiTags;
    // This tag matches no hit here, so if the other actor's damage changed, it could only come
    // from the first actor's multiplier.
    other->GetComponent<MultiplyDamageFromMagic>()->singleTag = u"nothing";
    Damage hit;
    hit.amount = c.amount;
    hit.tags = c.hitTags;
    hit.isCritical = c.critical;
    wraith->InflictDamage(hit);
    EXPECT_EQ(wraith->Hitpoints(), 100 - c.dealt);
    Damage onOther;
    onOther.amount = c.amount;
    onOther.tags = c.hitTags;
    other->InflictDamage(onOther);
    EXPECT_EQ(other->Hitpoints(), 100 - c.amount) << "another actor of the same kind";
    engine::World::Get().Destroy(&wraith->gameObject());
    engine::World::Get().Destroy(&other->gameObject());
  }
}

TEST_F(SceneryTest, SortUnderActsOnceAndTheAnimationManagerMapsChildrenByName) {
  // Bow carries an animation and a sprite on one object, so it appears in both maps under one
  // name. Hidden is inactive and is left out, which makes two sprites, not three.
  WriteAsset(
      "Actors/Stage",
      "{type:Character,id:stage,components:[{type:CharacterSortUnder},{type:CharacterAnimationManager}],"
      "children:[{type:AsciiSprite,name:Idle},{type:AsciiAnimation,name:Bow,components:[{type:AsciiSprite}]},"
      "{type:AsciiSprite,name:Hidden,active:False}]}");
  Character* stage = Spawn("Actors/Stage", 0);
  auto* manager = stage->GetComponent<CharacterAnimationManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->mySprites.size(), 2u);
  EXPECT_TRUE(manager->mySprites.contains("Idle"));
  EXPECT_TRUE(manager->mySprites.contains("Bow"));
  EXPECT_TRUE(manager->myAnimations.contains("Bow"));
  EXPECT_FALSE(manager->mySprites.contains("Hidden"));
  engine::World::Get().Frame(1.0f / 60);
  EXPECT_EQ(stage->sortTiebreaker, -9999);
  // A component that acted every frame would put -9999 back over this value on the next one.
  stage->sortTiebreaker = 3;
  engine::World::Get().Frame(1.0f / 60);
  EXPECT_EQ(stage->sortTiebreaker, 3) << "acts once";
}

}  // namespace
}  // namespace glyphrun
