// Lobbed bullets and the two bullet pictures: the arc's height and arrival, homing, falling
// after a miss or when the target is gone, the beam without a target and its dissolve, and the
// sprite frame that follows the columns moved.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ActorFixture.h"
#include "actors/ArchingBullet.h"
#include "actors/BulletLaserRenderer.h"
#include "actors/BulletSpriteRenderer.h"
#include "actors/Enemy.h"
#include "engine/World.h"

namespace glyphrun {
namespace {

using testing_support::ActorFixture;

// Holds a bullet template with nothing but a type and an id, so the arcs measured below come from
// ArchingBullet's default values.
class ArchingBulletTest : public ActorFixture {
 protected:
  void SetUp() override {
    ActorFixture::SetUp();
    WriteAsset("Actors/Lob", "{type:ArchingBullet,id:lob}");
  }
  ArchingBullet* Lob(Character* aim) {
    // Direction, damage and target are all set before AddCharacter, so the bullet enters the level
    // already aimed.
    auto* bullet = Spawn<ArchingBullet>("Actors/Lob", 0, 0, false);
    bullet->lookDirection = Character::LookDirection::Right;
    bullet->SetDamage(10);
    bullet->target = engine::Handle<Character>(aim);
    level->AddCharacter(bullet);
    return bullet;
  }
};

TEST_F(ArchingBulletTest, ReachesAStillTargetOnTic20AndTestsContactOnTic21) {
  Enemy* foe = Spawn<Enemy>("Actors/Foe", 20);
  ArchingBullet* bullet = Lob(foe);
  int hitTic = 0;
  int tic = 0;
  // The lambda captures tic by reference, so hitTic takes the loop's value at the moment of
  // damage. The subscription lasts as long as took, which therefore has to outlive the loop.
  auto took =
      Character::OnCharacterTookDamage.SubscribeScoped([&](Character*, const Damage&) { hitTic = tic; });
  std::vector<int32_t> heights;
  for (tic = 1; tic <= 21; ++tic) {
    bullet->UpdateTic();
    heights.push_back(bullet->PositionY);
    // Arrival and contact are separate tics: on tic 20 the bullet is at the target's place, yet no
    // damage has been dealt.
    if (tic == 20) {
      EXPECT_EQ(bullet->PositionX, 20);
      EXPECT_EQ(bullet->PositionY, 0);
      EXPECT_EQ(hitTic, 0);
    }
  }
  // Index 9 is tic 10, halfway through a flight of 20.
  EXPECT_EQ(heights[9], 6) << "highest at t = 0.5";
  EXPECT_EQ(*std::max_element(heights.begin(), heights.end()), 6);
  EXPECT_EQ(hitTic, 21);
  EXPECT_FALSE(bullet->Alive());
}

TEST_F(ArchingBulletTest, AWalkingTargetIsFollowedSlowlySoTheBulletFallsShort) {
  Enemy* foe = Spawn<Enemy>("Actors/Foe", 20);
  foe->PositionY = 4;
  ArchingBullet* bullet = Lob(foe);
  for (int tic = 1; tic <= 21; ++tic) {
    // The bullet moves before the foe does, so tic 1 still sees column 20 and the aim shifts on
    // tics 2 to 21: 20 + 20 x 0.35 = 27. The foe is at column 40 by then, far from the bullet.
    bullet->UpdateTic();
    foe->PositionX += 1;
  }
  EXPECT_NEAR(bullet->aimedX, 27, 0.01f) << "20 columns + 20 x 0.35 from the second tic";
  EXPECT_TRUE(bullet->Alive());
  EXPECT_TRUE(bullet->missed);
  // The arc ends on the target's row, 4, not on the ground. From there the fall takes 2 rows a
  // tic, so the bullet ends two tics later.
  EXPECT_EQ(bullet->PositionY, 4);
  bullet->UpdateTic();
  EXPECT_EQ(bullet->PositionY, 2);
  bullet->UpdateTic();
  EXPECT_FALSE(bullet->Alive());
  EXPECT_EQ(bullet->deathReason, Character::DeathReason::LifetimeEnded);
  EXPECT_EQ(foe->Hitpoints(), 100);
}

TEST_F(ArchingBulletTest, ATargetThatLeavesMakesItFallWhereItIs) {
  Enemy* foe = Spawn<Enemy>("Actors/Foe", 20);
  ArchingBullet* bullet = Lob(foe);
  // Ten tics bring the bullet to the top of its arc, where the fall is easiest to read.
  for (int tic = 0; tic < 10; ++tic) bullet->UpdateTic();
  ASSERT_EQ(bullet->PositionY, 6);
  const int32_t x = bullet->PositionX;
  engine::World::Get().Destroy(&foe->gameObject());
  std::vector<int32_t> heights;
  // The limit of 10 keeps the test from hanging if the bullet never lands.
  while (bullet->Alive() && heights.size() < 10) {
    bullet->UpdateTic();
    heights.push_back(bullet->PositionY);
  }
  // From 6 the fall goes 2 rows a tic and ends at 0. Three entries also show that the bullet died
  // on landing.
  EXPECT_EQ(heights, (std::vector<int32_t>{4, 2, 0}));
  EXPECT_EQ(bullet->PositionX, x);
}

TEST_F(ArchingBulletTest, ADeadTargetStillInTheLevelIsFollowedAndMissed) {
  Enemy* foe = Spawn<Enemy>("Actors/Foe", 20);
  // Longer than the 21 tics flown here, so the dead foe is still in the level when the bullet
  // arrives.
  foe->deathDurationTics = 100;
  foe->Die(Character::DeathReason::Custom);
  ArchingBullet* bullet = Lob(foe);
  for (int tic = 0; tic < 20; ++tic) bullet->UpdateTic();
  EXPECT_EQ(bullet->PositionX, 20);
  bullet->UpdateTic();
  EXPECT_TRUE(bullet->missed);
}

TEST_F(ArchingBulletTest, TheBeamDrawsNothingWithoutATargetAndDissolvesAfterItsSolidTime) {
  WriteAsset("Actors/Laser", "{type:Bullet,id:laser,components:[{type:BulletLaserRenderer}]}");
  AsciiRenderProcedural* grid = MakeGrid();
  auto* bullet = Spawn<Bullet>("Actors/Laser", 5, 3, false);
  auto* beam = bullet->GetComponent<BulletLaserRenderer>();
  ASSERT_NE(beam, nullptr);
  grid->Clear();
  beam->Draw(*grid, 5, 3);
  EXPECT_EQ(beam->end.x, 0) << "no target: nothing was laid out";

  Enemy* foe = Spawn<Enemy>("Actors/Foe", 15, 3);
  foe->headPivotX = 1;
  foe->headPivotY = -4;
  bullet->target = engine::Handle<Character>(foe);
  beam->Draw(*grid, 5, 3);
  EXPECT_EQ(beam->start.y, 0.5f);
  // The ends are relative to the bullet: 15 - 5 = 10 columns, plus 1. For the row, -4 x 2/3 =
  // -2.67 truncates to -2, and the half-row offset gives -1.5; rounding down would give -2.5.
  EXPECT_EQ(beam->end.x, 11);
  EXPECT_EQ(beam->end.y, -1.5f) << "two thirds of the head pivot, truncated toward zero";

  struct Step {
    float seconds, dissolve;
  };
  // The times add up. The beam is solid for 0.07 seconds and dissolves over the next 0.23, so
  // 0.115 more is half and another 0.115 completes it.
  for (const Step& s : std::vector<Step>{{0.07f, 0}, {0.115f, 0.5f}, {0.115f, 1}}) {
    beam->Advance(s.seconds);
    EXPECT_NEAR(beam->dissolve, s.dissolve, 1e-5f);
  }
}

TEST_F(ArchingBulletTest, TheSpriteFrameFollowsTheColumnsMoved) {
  WriteAsset("Actors/Spinner",
             "{type:Bullet,id:spinner,components:[{type:BulletSpriteRenderer,syncFrameAndMovementX:true}]}");
  AsciiRenderProcedural* grid = MakeGrid();
  auto* bullet = Spawn<Bullet>("Actors/Spinner", 0, 0, false);
  auto* sprite = bullet->GetComponent<BulletSpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  // Lines of %% separate the frames, giving four with indexes 0 to 3.
  sprite->Load(u"a\n%%\nb\n%%\nc\n%%\nd");
  std::vector<int> frames;
  // The first draw sets the starting column. After that the frame shifts by the columns moved,
  // wrapping at 4: +1 gives 1, +2 gives 3, -1 gives 2, and -8 is two full turns back to 2.
  for (int column : {10, 11, 13, 12, 4}) {
    sprite->Draw(*grid, column, 5);
    frames.push_back(sprite->GetFrameIndex());
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 3, 2, 2}));
}

}  // namespace
}  // namespace glyphrun
