// The camera shake: the preference, adding requests, the longer duration, the decay back to
// no rotation, tilts about x and y only, seeded repeatability, and the window's pixel offset.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/frontend/Display.h"
#include "foundation/AdditionalSettings.h"
#include "render/effects/CameraShake.h"
#include "support/Preferences.h"

namespace glyphrun {
namespace {

constexpr float DT = 1.0f / 50;

class CameraShakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Clock::UseFake();
    engine::EngineRandom::ResetShared(9);
    shake_ = engine::World::Get().CreateGameObject("Main Camera")->AddComponent<CameraShake>();
    Frame();
  }
  static void Frame() { engine::World::Get().Frame(DT); }
  [[nodiscard]] engine::Quaternion Rotation() const { return shake_->transform().localRotation; }

  ScopedPreferences prefs_;
  CameraShake* shake_ = nullptr;
};

TEST_F(CameraShakeTest, WithThePreferenceOffRequestsChangeNothing) {
  AdditionalSettings::SetIsCameraShake(false);
  CameraShake::ShakeCamera(10, 0.5f);
  Frame();
  EXPECT_EQ(shake_->shakeAmount, 0);
  EXPECT_EQ(shake_->shakeDuration, 0);
  EXPECT_FALSE(shake_->isRunning);
  EXPECT_EQ(Rotation(), engine::Quaternion::identity());
}

TEST_F(CameraShakeTest, TheSameAmountTwiceInAFrameCountsOnce) {
  struct Case {
    float first;
    float second;
    float want;
  };
  for (const Case& c : std::vector<Case>{{3, 3, 3}, {3, 4, 7}}) {
    shake_->shakeAmount = 0;
    shake_->shakeDuration = 0;
    Frame();
    CameraShake::ShakeCamera(c.first, 0.3f);
    CameraShake::ShakeCamera(c.second, 0.3f);
    EXPECT_FLOAT_EQ(shake_->startAmount, c.want) << c.first << "+" << c.second;
  }
  // In the next frame the same amount counts again.
  Frame();
  const float before = shake_->shakeAmount;
  CameraShake::ShakeCamera(4, 0.3f);
  EXPECT_FLOAT_EQ(shake_->startAmount, before + 4);
}

TEST_F(CameraShakeTest, AShorterRequestKeepsTheLongerTimeLeft) {
  CameraShake::ShakeCamera(5, 0.52f);
  Frame();
  const float left = shake_->shakeDuration;
  ASSERT_NEAR(left, 0.48f, 1e-5f);
  CameraShake::ShakeCamera(3, 0.3f);
  EXPECT_FLOAT_EQ(shake_->shakeDuration, left);
  EXPECT_FLOAT_EQ(shake_->startDuration, left);
  EXPECT_FLOAT_EQ(shake_->startAmount, shake_->shakeAmount);
}

TEST_F(CameraShakeTest, TiltsAboutXAndYWhileTheSizeDecaysThenLevelsTheCamera) {
  CameraShake::ShakeCamera(20, 0.2f);
  std::vector<float> sizes;
  bool tilted = false;
  for (int i = 0; i < 20 && shake_->isRunning; ++i) {
    sizes.push_back(shake_->shakeAmount);
    const engine::Quaternion q = Rotation();
    tilted = tilted || !(q == engine::Quaternion::identity());
    // A rotation with no z angle: (x, y, 0) Euler degrees.
    const engine::Vector3 e = q.eulerAngles();
    EXPECT_TRUE(std::fabs(e.z) < 1e-3f || std::fabs(e.z - 360) < 1e-3f) << e.z;
    Frame();
  }
  EXPECT_TRUE(tilted);
  EXPECT_FALSE(shake_->isRunning);
  EXPECT_EQ(Rotation(), engine::Quaternion::identity());
  // One step per frame: 0.2 s of 0.02 s frames, each size the square of the share left.
  ASSERT_EQ(sizes.size(), 10u);
  EXPECT_NEAR(sizes[1], 20 * 0.81f, 1e-3f);
  EXPECT_NEAR(sizes[5], 20 * 0.25f, 1e-3f);
  for (size_t i = 1; i < sizes.size(); ++i) EXPECT_LT(sizes[i], sizes[i - 1]);
}

TEST_F(CameraShakeTest, ASeededRunShakesAlikeAndSmoothingMovesTowardTheTarget) {
  auto run = [this](bool smooth, float smoothAmount) {
    engine::EngineRandom::ResetShared(42);
    shake_->shakeAmount = 0;
    shake_->shakeDuration = 0;
    shake_->smooth = smooth;
    shake_->smoothAmount = smoothAmount;
    std::vector<engine::Quaternion> seen;
    CameraShake::ShakeCamera(8, 0.1f);
    while (shake_->isRunning) {
      seen.push_back(Rotation());
      Frame();
    }
    return seen;
  };
  const auto first = run(false, 5);
  ASSERT_GT(first.size(), 2u);
  EXPECT_EQ(run(false, 5), first);
  // A blend of the whole frame reaches the target; one of nothing never leaves the level.
  const auto blended = run(true, 1 / DT);
  ASSERT_EQ(blended.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_NEAR(blended[i].x, first[i].x, 1e-6f);
    EXPECT_NEAR(blended[i].y, first[i].y, 1e-6f);
    EXPECT_NEAR(blended[i].w, first[i].w, 1e-6f);
  }
  for (const engine::Quaternion& q : run(true, 0)) EXPECT_EQ(q, engine::Quaternion::identity());
}

TEST(CameraTiltOffsetTest, TheWindowMovesTheGridByThreeCellHeightsTimesTheSine) {
  struct Case {
    engine::Vector3 euler;
    engine::Vector2 want;
  };
  // 72 px at 24 px cells: sin(10 deg) x 72 = 12.5.
  const std::vector<Case> cases = {
      {{0, 0, 0}, {0, 0}},
      {{0, 10, 0}, {-13, 0}},  // turning right moves the grid left
      {{10, 0, 0}, {0, -13}},  // tilting down moves it up
      {{0, -30, 0}, {36, 0}},
  };
  for (const Case& c : cases) {
    engine::FrameView view;
    view.cameraRotation = engine::Quaternion::Euler(c.euler);
    EXPECT_EQ(view.TiltOffset(24), c.want) << c.euler.x << "," << c.euler.y;
  }
}

}  // namespace
}  // namespace glyphrun
