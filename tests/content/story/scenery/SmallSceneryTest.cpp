// The small scenery: the dig sign's time, blink and shovel, the shop sign's ends by the name's
// length, the drifting decoration's wrap ahead, and the temple wall's rebuilds, its reused
// bricks and a refused 0-degree arc.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "actors/Decoration.h"
#include "actors/ModifierFixture.h"
#include "actors/Weapon.h"
#include "content/screens/ContentComponents.h"
#include "content/screens/RockyDigSign.h"
#include "content/screens/ShopOutdoorSign.h"
#include "content/story/scenery/SimpleWrapAroundDeco.h"
#include "content/story/scenery/TempleEntranceSnowLogic.h"
#include "content/story/scenery/TempleWallGenerator.h"
#include "engine/Assets.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/FullScreenSnow.h"

namespace glyphrun {
namespace {

using testing_support::ModifierFixture;

// Checks small pieces of scenery, each brought to its turning point by hand. SetUp writes the
// shared templates, starts a run and puts the hero at column 0; each test then creates the piece
// it needs. Tests move the hero, the level time or a fake clock and call the piece's own draw,
// tic, update or rebuild directly. Values are mostly taken in pairs, one on each side of a limit.
class SmallSceneryTest : public ModifierFixture {
 protected:
  void SetUp() override {
    ModifierFixture::SetUp();
    RegisterContentComponents();
    WriteAsset("Scenery/Dig",
               "{type:RockyDigSign,label:{text:DIG,width:3,height:1},components:[{type:AsciiSprite}]}");
    WriteAsset("Scenery/Drift", "{type:SimpleWrapAroundDeco,id:cloud,ticsPerMove:2}");
    WriteAsset("Scenery/Wall",
               "{type:TempleWallGenerator,cubePrototype:Brick,children:[{type:AsciiSprite,name:Brick}]}");
    WriteAsset("Weapons/Shovel", "{type:Weapon,id:shovel_lv1,handType:LeftOrRight,bulletPrefab:Actors/Shot}");
    engine::Assets::SetRoots(engine::Assets::Roots());
    StartRun(MakeQuest("{id:t,seconds:600}"));
    hero->PositionX = 0;
  }
};

TEST_F(SmallSceneryTest, TheDigSignShowsFrom871TicsBlinkingAndHidesForAShovel) {
  AsciiRenderProcedural& r = *MakeGrid();
  engine::FakeClock& clock = engine::Clock::UseFake();
  auto* sign = engine::Templates::Instantiate("Scenery/Dig")->GetComponent<RockyDigSign>();
  ASSERT_NE(sign, nullptr);
  // Tells whether the sign drew by marking one cell, three rows from the draw position, and
  // looking for a change. The mark is written again on every call, as a label left from the call
  // before would otherwise count as drawn.
  auto drawn = [&](int32_t tic, double realtime) {
    level->SetTime(tic);
    clock.SetRealtime(realtime);
    r.SetCell(10, 7, static_cast<int>(u'.'));
    sign->HandleDraw(*sign->mySprite, r, 10, 10);
    return r.GetCell(10, 7)->Value() != static_cast<int>(u'.');
  };
  EXPECT_FALSE(drawn(870, 3.2));
  EXPECT_TRUE(drawn(871, 3.2));
  // Only the fraction of the real time matters for the blink: 3.49 is still in the first half of
  // its second, 3.5 is not.
  EXPECT_TRUE(drawn(2000, 3.49));
  EXPECT_FALSE(drawn(2000, 3.5)) << "the second half of each second is off";
  auto* shovel = engine::Templates::Instantiate("Weapons/Shovel")->GetComponent<Weapon>();
  hero->EquipLeft(shovel);
  EXPECT_TRUE(drawn(2000, 3.2)) << "a left-hand shovel does not count";
  hero->EquipRight(shovel);
  // Same tic and real time as the check before, so the right hand is the only difference.
  EXPECT_FALSE(drawn(2000, 3.2));
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SmallSceneryTest, TheShopSignsEndsFitTheName) {
  struct Case {
    int32_t n, shift;
  };
  // Names of 9 to 13 characters need no shift. Outside that, the cases fit one step per two
  // characters, rounded away from zero: 8 is one short and gives -1, 3 is six short and gives -3,
  // 17 is four over and gives 2.
  for (const Case c : {Case{8, -1}, Case{9, 0}, Case{13, 0}, Case{14, 1}, Case{3, -3}, Case{17, 2}}) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(ShopOutdoorSign::EndShift(c.n), c.shift);
  }
}

TEST_F(SmallSceneryTest, ADriftingDecorationLeftBehindJumpsAheadAndKeepsDrifting) {
  auto* cloud = Spawn<SimpleWrapAroundDeco>("Scenery/Drift", 20);
  cloud->UpdateTic();
  EXPECT_EQ(cloud->PositionX, 20);
  cloud->UpdateTic();
  EXPECT_EQ(cloud->PositionX, 19) << "a column every ticsPerMove tics";
  // Puts the hero 61 columns past the decoration, which stands at 19.
  hero->PositionX = 80;
  cloud->UpdateTic();
  EXPECT_TRUE(cloud->Alive());
  // The jump adds 100 to the old column, 19 + 100 = 119. This third tic is not a moving one; the
  // fourth is, which gives 118, so the jump does not upset the rhythm.
  EXPECT_EQ(cloud->PositionX, 119) << "100 columns ahead instead of the cleanup";
  cloud->UpdateTic();
  EXPECT_EQ(cloud->PositionX, 118);
}

TEST_F(SmallSceneryTest, TheWallRebuildsOnceASecondWithItsOwnBricksAndRefusesAZeroArc) {
  engine::FakeClock& clock = engine::Clock::UseFake();
  clock.SetRealtime(10);
  auto* wall = engine::Templates::Instantiate("Scenery/Wall")->GetComponent<TempleWallGenerator>();
  ASSERT_NE(wall, nullptr);
  ASSERT_TRUE(wall->RebuildIfChanged());
  // A half ring of 180 degrees in steps of 5 has 180 / 5 + 1 = 37 bricks, as both ends get one.
  // There are 8 rows by default.
  EXPECT_EQ(wall->cubes.size(), 8u * 37u) << "37 bricks a row at 5 degrees";
  // Keeps the identity of the first 8 * 37 = 296 bricks, to tell reused ones from new ones later.
  const std::set<engine::GameObject*> firstBricks(wall->cubes.begin(), wall->cubes.end());
  // A half ring of radius 10: every brick 10 from the axis.
  for (const engine::GameObject* brick : wall->cubes) {
    const engine::Vector3 p = brick->transform().position();
    EXPECT_NEAR(p.x * p.x + p.z * p.z, 100.0f, 0.01f);
  }

  wall->radius = 12;
  wall->rowCount = 4;
  // Half a second after the build at 10 is too soon. The changes stay pending and are picked up at
  // 11.01.
  clock.SetRealtime(10.5);
  EXPECT_FALSE(wall->RebuildIfChanged()) << "within a second of the last build";
  clock.SetRealtime(11.01);
  ASSERT_TRUE(wall->RebuildIfChanged());
  EXPECT_EQ(wall->builds, 2) << "both changes in one build";
  EXPECT_EQ(wall->cubes.size(), 4u * 37u);
  for (engine::GameObject* brick : wall->cubes)
    EXPECT_TRUE(firstBricks.contains(brick)) << "bricks come back from the pool";
  // The smaller wall uses 148 of the 296 bricks; the other 148 wait in the pool.
  EXPECT_EQ(wall->cubePool.size(), 4u * 37u);

  wall->brickArc = 0;
  // Three seconds on, so the one-second limit cannot be the reason for the refusal.
  clock.SetRealtime(13);
  EXPECT_FALSE(wall->RebuildIfChanged());
  EXPECT_EQ(wall->cubes.size(), 4u * 37u) << "the old wall is kept";
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors.front().find("brickArc"), std::string::npos);
  clock.SetRealtime(15);
  EXPECT_FALSE(wall->RebuildIfChanged()) << "said once, not every second";
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(SmallSceneryTest, TheTemplesGateStopsTheSnowOnceAndWithoutSnowDoesNothing) {
  WriteAsset("Scenery/Gate", "{type:Decoration,id:gate,components:[{type:TempleEntranceSnowLogic}]}");
  WriteAsset("Scenery/Snow", "{type:FullScreenSnow,name:SnowLayer}");
  engine::Assets::SetRoots(engine::Assets::Roots());
  // Without the snow first: the one made for the second case stays in the scene.
  for (const bool withSnow : {false, true}) {
    SCOPED_TRACE(withSnow);
    FullScreenSnow* snow =
        withSnow ? engine::Templates::Instantiate("Scenery/Snow")->GetComponent<FullScreenSnow>() : nullptr;
    auto* gate = Spawn<Decoration>("Scenery/Gate", 20);
    auto* logic = gate->GetComponent<TempleEntranceSnowLogic>();
    // One column short of the gate at 20, where nothing may change yet; reaching column 20 itself
    // is enough.
    hero->PositionX = 19;
    logic->Update();
    EXPECT_TRUE(logic->foregroundEnabled);
    hero->PositionX = 20;
    logic->Update();
    // The flag falls even when there is no snow to stop.
    EXPECT_FALSE(logic->foregroundEnabled);
    if (snow) {
      EXPECT_FALSE(snow->simulating) << "stopped as the hero reaches the gate's column";
      // Turned on again by hand, because a second stop could not be seen on snow that is already
      // still.
      snow->simulating = true;
      logic->Update();
      EXPECT_TRUE(snow->simulating) << "once a visit";
    }
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace glyphrun
