// The engine room's spray: the turning angle and the spawn velocities, positions drawn halves to
// even, the cull at the margin, the per-path pools, a missing icon, the preload and the clean-up.
#include <cmath>
#include <memory>

#include "content/act2/AsciiEjector.h"
#include "engine/GameObject.h"
#include "game/GameComponents.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

constexpr const char* kSword = "Weapons/Sword/sword_icon";  // 3 x 3, pivot at its middle

class AsciiEjectorTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterGameComponents();  // the no-sprite case is a backdrop
  }
  AsciiEjector ejector;
  // The grid of the culling tests: 46 x 25, so the edges are 23 + 4 and 12 + 4 from the origin.
  void Tic() { ejector.UpdateTic(46, 25); }
};

TEST_F(AsciiEjectorTest, TheFirstSpriteLeavesAt24DegreesAndEachNext24FurtherFifteenToATurn) {
  ejector.sequence.assign(16, kSword);
  Tic();  // the angle turns while idle; Play sets it back to 0
  EXPECT_FLOAT_EQ(ejector.currentAngleDeg, 24);
  ejector.Play();
  for (int i = 0; i < 16; ++i) Tic();
  // Sprites leave the screen after a few tics; the survivors are the last few, newest last.
  ASSERT_FALSE(ejector.activeSprites.empty());
  const auto& newest = ejector.activeSprites.back();
  const float theta = 16 * 24 * 0.017453292f;
  EXPECT_NEAR(newest.velX, std::cos(theta) * 1.8f, 1e-4f);
  EXPECT_NEAR(newest.velY, -std::sin(theta) * 1.8f, 1e-4f);
  EXPECT_FALSE(ejector.running) << "no looping: the run ends with its last path";

  AsciiEjector turn;
  turn.sequence.assign(15, kSword);
  turn.Play();
  std::vector<std::pair<float, float>> velocities;
  for (int i = 0; i < 15; ++i) {
    turn.UpdateTic(1000, 1000);
    velocities.emplace_back(turn.activeSprites.back().velX, turn.activeSprites.back().velY);
  }
  EXPECT_NEAR(velocities[0].first, std::cos(24 * 0.017453292f) * 1.8f, 1e-4f);
  EXPECT_LT(velocities[0].second, 0) << "up the screen";
  EXPECT_NEAR(velocities[14].first, 1.8f, 1e-3f) << "the 15th closes the turn at 360 degrees";
  EXPECT_NEAR(velocities[14].second, 0, 1e-3f);
  for (int i = 0; i < 30; ++i) turn.UpdateTic(1000, 1000);
  EXPECT_EQ(turn.activeSprites.size(), 15u) << "sprites out keep flying after the run ends";
  EXPECT_TRUE(errors.empty());
}

TEST_F(AsciiEjectorTest, PositionsDrawHalvesToEvenAndTheMarginCellStays) {
  ejector.sequence = {kSword};
  ejector.speed = 0;
  ejector.Play();
  Tic();
  ASSERT_EQ(ejector.activeSprites.size(), 1u);
  auto& a = ejector.activeSprites.front();
  const int sword = a.sprite->width;
  struct Case {
    float x;
    int drawn;
  };
  for (const Case c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{-2.5f, -2}}) {
    a.posX = c.x;
    a.posY = 0;
    r->Clear();
    ejector.Draw(*r, 40, 10);
    // The sword's tip is the top row's right cell: origin + x - pivot 1 + 2.
    EXPECT_EQ(Glyph(40 + c.drawn + 1, 9), '/') << c.x;
  }
  struct Cull {
    float x, y;
    bool kept;
  };
  const Cull culls[] = {{27, 0, true},
                        {28, 0, false},
                        {-27 - static_cast<float>(sword), 0, true},
                        {-28 - static_cast<float>(sword), 0, false},
                        {0, 16, true},
                        {0, 17, false},
                        {0, -16 - static_cast<float>(a.sprite->height), true},
                        {0, -17 - static_cast<float>(a.sprite->height), false}};
  for (const Cull& c : culls) {
    ejector.Cleanup();
    ejector.Play();
    Tic();
    ASSERT_EQ(ejector.activeSprites.size(), 1u);
    ejector.activeSprites[0].posX = c.x;
    ejector.activeSprites[0].posY = c.y;
    Tic();
    EXPECT_EQ(ejector.activeSprites.size(), c.kept ? 1u : 0u) << c.x << ", " << c.y;
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(AsciiEjectorTest, PoolsReuseSpritesPerPathAndCleanupDestroysThem) {
  ejector.sequence = {kSword, "", kSword};
  ejector.loopSequence = true;
  ejector.speed = 40;  // off screen on the tic after its spawn
  ejector.Play();
  Tic();
  ASSERT_EQ(ejector.activeSprites.size(), 0u) << "culled in its own tic";
  ASSERT_EQ(ejector.pool[kSword].size(), 1u);
  AsciiSprite* first = ejector.pool[kSword].back().get();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->gameObject().activeSelf());
  first->SetFrameIndex(1);
  ejector.speed = 0;
  Tic();  // the empty entry takes its turn
  EXPECT_TRUE(ejector.activeSprites.empty());
  Tic();
  ASSERT_EQ(ejector.activeSprites.size(), 1u);
  EXPECT_EQ(ejector.activeSprites[0].sprite.get(), first) << "taken back from the pool";
  EXPECT_TRUE(first->gameObject().activeSelf());
  EXPECT_EQ(first->GetFrameIndex(), 0);
  EXPECT_EQ(ejector.loadedTemplates.size(), 1u);

  const engine::Handle<AsciiSprite> kept = ejector.activeSprites[0].sprite;
  ejector.Cleanup();
  EXPECT_TRUE(ejector.activeSprites.empty());
  EXPECT_TRUE(ejector.pool.empty());
  EXPECT_TRUE(ejector.loadedTemplates.empty());
  EXPECT_EQ(kept.get(), nullptr) << "destroyed";
  EXPECT_TRUE(errors.empty());
}

TEST_F(AsciiEjectorTest, AMissingIconIsLoggedOnEverySpawnAndNothingIsStored) {
  ejector.sequence = {"Weapons/Nothing/here_icon"};
  ejector.loopSequence = true;
  ejector.Play();
  Tic();
  const size_t once = errors.size();
  ASSERT_GT(once, 0u);
  EXPECT_NE(errors.back().find("Weapons/Nothing/here_icon"), std::string::npos) << errors.back();
  Tic();
  EXPECT_EQ(errors.size(), 2 * once) << "tried again, logged again";
  EXPECT_TRUE(ejector.activeSprites.empty());
  EXPECT_TRUE(ejector.loadedTemplates.empty());

  // A template without a sprite is the same.
  errors.clear();
  AsciiEjector noSprite;
  noSprite.sequence = {"Quests/_Act2/Tidemark/fg_tidem_0_blank"};
  noSprite.loopSequence = true;
  noSprite.Play();
  noSprite.UpdateTic(46, 25);
  noSprite.UpdateTic(46, 25);
  ASSERT_EQ(errors.size(), 2u) << errors.front();
  EXPECT_NE(errors[1].find("fg_tidem_0_blank has no sprite"), std::string::npos) << errors[1];
  EXPECT_TRUE(noSprite.activeSprites.empty());
  EXPECT_TRUE(noSprite.loadedTemplates.empty());
}

TEST_F(AsciiEjectorTest, PreloadNextAnswersWhetherPathsRemain) {
  EXPECT_FALSE(ejector.PreloadNext()) << "no sequence";
  ejector.sequence = {kSword, "", "Weapons/Wands/wand_icon"};
  EXPECT_TRUE(ejector.PreloadNext());
  EXPECT_TRUE(ejector.PreloadNext());
  EXPECT_FALSE(ejector.PreloadNext());
  EXPECT_FALSE(ejector.PreloadNext());
  EXPECT_EQ(ejector.preloadIndex, 3);
}

}  // namespace
}  // namespace glyphrun::uitest
