// Screen flashes fired by animation time and by sprite frames, their countdown and their end,
// and the camera-shake and big-head hooks.
#include <gtest/gtest.h>

#include "SpriteTestSupport.h"
#include "actors/AnimationTimeBigHeadBoss.h"
#include "actors/BigHead.h"
#include "foundation/AdditionalSettings.h"
#include "render/effects/CameraShake.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AnimationTimeCameraShake.h"
#include "render/sprites/AnimationTimeFlashScreen.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/SpriteFrameFlashScreen.h"
#include "support/Preferences.h"

namespace glyphrun {
namespace {

// Red on black makes the two results easy to tell apart: a plain cell keeps its black background,
// while a flashed one has a white background and a glyph in the former black.
const engine::Color RED{1, 0, 0, 1};
const engine::Color BLACK{0, 0, 0, 1};

// Sprite, animation and effects share one game object, and a test can either let a draw fire an
// effect or call ExecuteEffect itself. The pointers are borrowed from the world and never deleted
// here.
class ScreenFlashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Clock::UseFake();
    r_ = spritetest::MakeGrid(12, 6);
    object_ = engine::World::Get().CreateGameObject("Boss");
    sprite_ = object_->AddComponent<AsciiSprite>();
    // The %% lines split the text into three frames, ab, cd and ef, so the tests can step from
    // frame 0 to frame 1.
    sprite_->Load(u"ab\n%%\ncd\n%%\nef");
    animation_ = object_->AddComponent<AsciiAnimation>();
  }
  // Puts 'A' in red on black at (4, 2), applies the renderer's post effects, and tells
  // whether the cell came out flashed.
  [[nodiscard]] bool Flashes() {
    // The cell is written anew on each call because the post effects change it in place; otherwise
    // a second call would read what the last flash left. It lies outside the two columns that the
    // sprite covers at (0, 0).
    r_->GetCell(4, 2)->SetValue('A', RED, BLACK);
    r_->ApplyPostEffects();
    const AsciiCellProcedural* c = r_->GetCell(4, 2);
    return ColorConstants::Equal(c->GetBackground(), ColorConstants::white);
  }
  template <class E>
  E* AddEffect() {
    E* e = object_->AddComponent<E>();
    engine::World::Get().Frame(1.0f / 60);  // effects join the sprite's draw on their first frame
    return e;
  }

  ScopedPreferences prefs_;
  AsciiRenderProcedural* r_ = nullptr;
  engine::GameObject* object_ = nullptr;
  AsciiSprite* sprite_ = nullptr;
  AsciiAnimation* animation_ = nullptr;
};

TEST_F(ScreenFlashTest, AFlashTurnsTheScreenWhiteWithGlyphsInTheirBackgroundColour) {
  auto* flash = AddEffect<AnimationTimeFlashScreen>();
  // The two draws lie on either side of the trigger time: the first comes before any time is
  // added, the second after 0.2 s, which is past 0.1.
  flash->timeToTrigger = 0.1f;
  animation_->Play();
  sprite_->Draw(*r_, 0, 0);
  EXPECT_FALSE(Flashes());
  animation_->UpdateWithDeltaTime(0.2f);
  sprite_->Draw(*r_, 0, 0);
  // This must be an ASSERT, because the checks below read the cell as this call left it.
  ASSERT_TRUE(Flashes());
  const AsciiCellProcedural* c = r_->GetCell(4, 2);
  EXPECT_EQ(c->GetValue(), 'A');
  EXPECT_TRUE(ColorConstants::Equal(c->GetForeground(), BLACK));
  EXPECT_EQ(flash->lastRenderer.get(), r_);
}

TEST_F(ScreenFlashTest, TheScreenFlashSettingOffRegistersNothing) {
  AdditionalSettings::SetIsScreenFlash(false);
  auto* timed = AddEffect<AnimationTimeFlashScreen>();
  auto* framed = AddEffect<SpriteFrameFlashScreen>();
  framed->frameToTrigger = 1;
  // The timed effect is fired by hand and the framed one by the step from frame 0 to 1, so both
  // get their trigger and only the setting holds them back.
  timed->ExecuteEffect(*animation_, *sprite_, *r_);
  sprite_->Draw(*r_, 0, 0);
  sprite_->SetFrameIndex(1);
  sprite_->Draw(*r_, 0, 0);
  EXPECT_FALSE(Flashes());
  // An empty lastRenderer shows that the effect never attached itself to the renderer, which the
  // missing white alone would not prove.
  EXPECT_FALSE(timed->lastRenderer);
  EXPECT_FALSE(framed->lastRenderer);
}

TEST_F(ScreenFlashTest, CountdownEndsTheFlashInTheFrameItRunsOut) {
  auto* flash = AddEffect<AnimationTimeFlashScreen>();
  flash->effectDuration = 0.25f;
  flash->ExecuteEffect(*animation_, *sprite_, *r_);
  // The time left goes 0.25, 0.15, 0.05, -0.05, so the third frame already shows no flash.
  for (bool flashing : {true, true, false}) {
    engine::World::Get().Frame(0.1f);
    EXPECT_EQ(Flashes(), flashing);
  }
  // A new trigger restarts the countdown; with no duration it never runs out.
  flash->effectDuration = 0;
  flash->ExecuteEffect(*animation_, *sprite_, *r_);
  for (int i = 0; i < 5; ++i) engine::World::Get().Frame(0.1f);
  EXPECT_TRUE(Flashes());
  // The endless flash has to go with its component, with no further frame in between.
  engine::World::Get().DestroyImmediate(flash);
  EXPECT_FALSE(Flashes());
}

TEST_F(ScreenFlashTest, DisablingOrDestroyingASpriteFrameFlashEndsItAtOnce) {
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy);
    auto* flash = AddEffect<SpriteFrameFlashScreen>();
    flash->frameToTrigger = 1;
    // Two seconds is far more than the 0.1 s that passes below, so the countdown cannot be what
    // ends the flash.
    flash->effectDuration = 2;
    // Going back to frame 0 matters in the second pass, since the first leaves the sprite on frame
    // 1 and the flash is fired by the change to that frame.
    sprite_->SetFrameIndex(0);
    sprite_->Draw(*r_, 0, 0);
    sprite_->SetFrameIndex(1);
    sprite_->Draw(*r_, 0, 0);
    ASSERT_TRUE(Flashes());
    if (destroy) {
      engine::World::Get().Destroy(flash);
    } else {
      flash->SetEnabled(false);
      sprite_->SetFrameIndex(0);
      sprite_->Draw(*r_, 0, 0);
      sprite_->SetFrameIndex(1);
      sprite_->Draw(*r_, 0, 0);  // a disabled flash does not fire
    }
    EXPECT_FALSE(Flashes());
    // A frame lets the pending Destroy finish, and the flash must not come back with it.
    engine::World::Get().Frame(0.1f);
    EXPECT_FALSE(Flashes());
    // The disabled flash is removed so that the second pass tests its own component alone.
    if (!destroy) engine::World::Get().DestroyImmediate(flash);
  }
}

TEST_F(ScreenFlashTest, ShakeAndBigHeadHooks) {
  auto* shake = engine::World::Get().CreateGameObject("Main Camera")->AddComponent<CameraShake>();
  auto* shakeHook = AddEffect<AnimationTimeCameraShake>();
  auto* headHook = AddEffect<AnimationTimeBigHeadBoss>();
  headHook->seeingBossDuration = 3;
  // The time is static and outlives this test, so it is set to zero here and again after the
  // checks.
  BigHead::seeingBossTime = 0;
  shakeHook->ExecuteEffect(*animation_, *sprite_, *r_);
  headHook->ExecuteEffect(*animation_, *sprite_, *r_);
  // The amount 2 and duration 0.2 are not set in this test: they are the hook's own defaults,
  // handed to the shake found in the scene.
  EXPECT_FLOAT_EQ(shake->startAmount, 2);
  EXPECT_FLOAT_EQ(shake->startDuration, 0.2f);
  EXPECT_FLOAT_EQ(BigHead::seeingBossTime, 3);
  BigHead::seeingBossTime = 0;

  engine::World::Get().DestroyImmediate(shake);
  shakeHook->ExecuteEffect(*animation_, *sprite_, *r_);  // no shake in the scene: nothing to do
}

}  // namespace
}  // namespace glyphrun
