// Sprite animation: time to frame, end and wrap, frame rates, the two hold switches, start
// positions, and chains of animations played one after another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SpriteTestSupport.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiAnimationChain.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/AsciiSpriteChain.h"
#include "render/sprites/ColorAnimation.h"

namespace glyphrun {
namespace {

using spritetest::LogCapture;

// Builds n pages of one character each, joined by separator lines: Pages(3) holds 0, 1 and 2. The
// character equals the page index, so a drawn grid shows which frame is current. Digits reach only
// up to ten pages.
std::u16string Pages(int n) {
  std::u16string text;
  for (int i = 0; i < n; ++i)
    text += (i ? u"\n%%\n" : u"") + std::u16string(1, static_cast<char16_t>(u'0' + i));
  return text;
}

class AsciiAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Clock::UseFake();
    AsciiAnimation::allAnimationsEnabled = true;
    AsciiAnimation::gameplayPaused = false;
  }
  // The switches are static, so a test that stops halfway with one of them changed must not affect
  // those that follow.
  void TearDown() override {
    AsciiAnimation::allAnimationsEnabled = true;
    AsciiAnimation::gameplayPaused = false;
  }

  // The start frame is set before the animation is added, because the animation takes the sprite's
  // frame at that time as its initial frame.
  template <class A = AsciiAnimation>
  A* Make(int pages, int startFrame = 0, engine::GameObject* parent = nullptr) {
    engine::GameObject* go = engine::World::Get().CreateGameObject("Anim");
    if (parent) go->transform().SetParent(&parent->transform());
    auto* sprite = go->AddComponent<AsciiSprite>();
    sprite->Load(Pages(pages));
    sprite->SetFrameIndex(startFrame);
    return go->AddComponent<A>();
  }
  static void Frame(float dt) { engine::World::Get().Frame(dt); }
};

TEST_F(AsciiAnimationTest, ElapsedTimeMapsOntoFrames) {
  AsciiAnimation* a = Make(4);
  // Four pages share one second, so the frame is the time multiplied by 4, rounded down and held
  // at 3. For example 0.74 gives 2.96 and so frame 2, while 1.5 gives 6 and is held at 3.
  const std::vector<std::pair<float, int>> cases = {{0, 0},     {0.24f, 0}, {0.25f, 1}, {0.5f, 2},
                                                    {0.74f, 2}, {0.75f, 3}, {1, 3},     {1.5f, 3}};
  for (auto [time, frame] : cases) {
    SCOPED_TRACE(time);
    a->SetElapsedTime(time);  // also while stopped
    EXPECT_EQ(a->Sprite->GetFrameIndex(), frame);
  }
}

TEST_F(AsciiAnimationTest, NonLoopingPassEndsOnItsLastFrameOnce) {
  AsciiAnimation* a = Make(4);
  int ended = 0;
  a->OnEnded.Subscribe([&](AsciiAnimation&) { ++ended; });
  a->Play();
  a->UpdateWithDeltaTime(0.5f);
  EXPECT_EQ(a->Sprite->GetFrameIndex(), 2);
  // The sum of 1.1 passes the end, so the time is set back to exactly 1 and playback stops on the
  // last frame.
  a->UpdateWithDeltaTime(0.6f);
  EXPECT_EQ(a->Sprite->GetFrameIndex(), 3);
  EXPECT_FLOAT_EQ(a->ElapsedTime(), 1);
  EXPECT_FALSE(a->Playing());
  // More frames after the end must not raise OnEnded again.
  Frame(0.5f);
  Frame(0.5f);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(a->Sprite->GetFrameIndex(), 3);
}

TEST_F(AsciiAnimationTest, LoopingWrapsAtMostOncePerStep) {
  AsciiAnimation* a = Make(4);
  a->looping = true;
  // Raised before the new time and frame are stored: the frame seen is the one before.
  std::vector<int> framesAtLoop;
  a->OnLoop.Subscribe([&](AsciiAnimation& self) { framesAtLoop.push_back(self.Sprite->GetFrameIndex()); });
  a->Play();
  // One step takes off the duration once: 2.5 becomes 1.5, which is still beyond the end and
  // therefore shows the last frame.
  a->UpdateWithDeltaTime(2.5f);
  EXPECT_EQ(framesAtLoop, std::vector<int>{0});
  EXPECT_FLOAT_EQ(a->ElapsedTime(), 1.5f);
  EXPECT_EQ(a->Sprite->GetFrameIndex(), 3);  // still past the end
  // The time 1.625 wraps to 0.625, and 0.625 times 4 is 2.5, which is frame 2. The handler still
  // saw frame 3 from the step before.
  a->UpdateWithDeltaTime(0.125f);
  EXPECT_EQ(framesAtLoop, (std::vector<int>{0, 3}));
  EXPECT_EQ(a->Sprite->GetFrameIndex(), 2);
  EXPECT_TRUE(a->Playing());
}

TEST_F(AsciiAnimationTest, FramesPerSecondSetsTheDurationAtPlay) {
  AsciiAnimation* a = Make(5);
  a->framesPerSecond = 10;
  a->Play();
  // Five pages at ten a second last half a second, replacing the default duration.
  EXPECT_FLOAT_EQ(a->duration, 0.5f);
}

TEST_F(AsciiAnimationTest, PlayStartsAtTheInitialFrame) {
  AsciiAnimation* a = Make(4, 2);
  // Moving the sprite afterwards does not change the remembered initial frame, 2. Play goes back
  // to it, and 2 of 4 pages is 0.5 seconds.
  a->Sprite->SetFrameIndex(0);
  a->Play();
  EXPECT_FLOAT_EQ(a->ElapsedTime(), 0.5f);
  EXPECT_EQ(a->Sprite->GetFrameIndex(), 2);
  a->UpdateWithDeltaTime(0.25f);
  a->Play();  // already playing: the time stays
  EXPECT_FLOAT_EQ(a->ElapsedTime(), 0.75f);
}

TEST_F(AsciiAnimationTest, HoldSwitches) {
  AsciiAnimation* held = Make(4);
  AsciiAnimation* free = Make(4);
  // Only this animation obeys the gameplay pause; the other one ignores it.
  held->pauseWithGameplay = true;
  held->Play();
  free->Play();
  AsciiAnimation::gameplayPaused = true;
  Frame(0.25f);
  EXPECT_FLOAT_EQ(held->ElapsedTime(), 0);
  EXPECT_FLOAT_EQ(free->ElapsedTime(), 0.25f);
  AsciiAnimation::gameplayPaused = false;
  // This switch stops both, whatever their pauseWithGameplay says.
  AsciiAnimation::allAnimationsEnabled = false;
  Frame(0.25f);
  EXPECT_FLOAT_EQ(held->ElapsedTime(), 0);
  EXPECT_FLOAT_EQ(free->ElapsedTime(), 0.25f);
  AsciiAnimation::allAnimationsEnabled = true;
  // Pause acts on one animation alone, so the held one now gets its first 0.25 seconds while the
  // free one waits.
  free->Pause();
  Frame(0.25f);
  EXPECT_FLOAT_EQ(held->ElapsedTime(), 0.25f);
  EXPECT_FLOAT_EQ(free->ElapsedTime(), 0.25f);
  free->Play();  // resumes where it was
  Frame(0.25f);
  EXPECT_FLOAT_EQ(free->ElapsedTime(), 0.5f);
}

TEST_F(AsciiAnimationTest, PlayOnStartAndInvalidDuration) {
  AsciiAnimation* a = Make(4);
  a->playOnStart = true;
  // A zero duration cannot be mapped onto frames, so the animation has to stop and not compute a
  // position.
  a->duration = 0;
  a->Sprite->SetFrameIndex(3);
  // The capture must exist before the frame that logs.
  LogCapture log;
  Frame(0.1f);  // plays, then stops at its first step
  EXPECT_FALSE(a->Playing());
  // Playback went back to the initial frame, 0, although the sprite had been moved to 3.
  EXPECT_EQ(a->Sprite->GetFrameIndex(), 0);
  ASSERT_FALSE(log.Warnings().empty());
  // The number of warnings is left open, but each must carry exactly this text with the object's
  // name.
  for (const std::string& w : log.Warnings())
    EXPECT_EQ(w, "Invalid duration for animation on Anim. Stopping playback.");
}

TEST_F(AsciiAnimationTest, ColorAnimationRunsFromBlackToWhite) {
  auto* c = Make<ColorAnimation>(2);
  c->Play();
  // Play applies the starting colour at once, before any time has passed.
  EXPECT_TRUE(ColorConstants::Equal(c->Sprite->colorOverride, ColorConstants::black));
  c->UpdateWithDeltaTime(0.5f);
  EXPECT_TRUE(ColorConstants::Equal(c->Sprite->colorOverride, engine::Color(0.5f, 0.5f, 0.5f, 1)));
  EXPECT_EQ(c->Sprite->GetFrameIndex(), 1);  // the frames step as well
  c->UpdateWithDeltaTime(0.5f);
  EXPECT_TRUE(ColorConstants::Equal(c->Sprite->colorOverride, ColorConstants::white));
}

TEST_F(AsciiAnimationTest, ColorAnimationCanEndOnTheSpritesOwnColour) {
  engine::GameObject* go = engine::World::Get().CreateGameObject("Tinted");
  auto* sprite = go->AddComponent<AsciiSprite>();
  sprite->Load(u"x");
  // The sprite's own colour must be in place before Play, since the animation overwrites
  // colourOverride while it runs.
  sprite->colorOverride = ColorConstants::red;
  auto* c = go->AddComponent<ColorAnimation>();
  c->endWithSpriteColorInstead = true;
  // The curve rises from 0 to 1 over the first half. At 0.25 seconds it gives 0.5, so the sprite
  // is halfway from black to red; at 0.75 it is past its last key and stays at full red.
  c->curve.keys = {{0, 0}, {0.5f, 1}};
  c->Play();
  c->UpdateWithDeltaTime(0.25f);
  EXPECT_TRUE(ColorConstants::Equal(sprite->colorOverride, engine::Color(0.5f, 0, 0, 1)));
  c->UpdateWithDeltaTime(0.5f);
  EXPECT_TRUE(ColorConstants::Equal(sprite->colorOverride, ColorConstants::red));
}

// A chain object with a sprite chain and three member children.
class AsciiAnimationChainTest : public AsciiAnimationTest {
 protected:
  // The members are children of the root and exist before the chain lists them. The short frame at
  // the end lets the components run their first frame, after which the members are inactive.
  void Build(bool loop) {
    root_ = engine::World::Get().CreateGameObject("Chain");
    spriteChain_ = root_->AddComponent<AsciiSpriteChain>();
    for (int i = 0; i < 3; ++i) members_.push_back(Make(2, 0, root_));
    chain_ = root_->AddComponent<AsciiAnimationChain>();
    for (AsciiAnimation* m : members_) chain_->animations.emplace_back(m);
    chain_->looping = loop;
    members_[1]->looping = true;  // refused in a chain
    Frame(0.01f);
  }
  // Which member plays after each step of half a pass.
  std::vector<int> Run(int steps) {
    // Records only changes, so a member that is current for several steps appears once. -1 stands
    // for no current animation. The state is read before each frame, so what the last step brings
    // about is not recorded.
    std::vector<int> order;
    for (int i = 0; i < steps; ++i) {
      int current = -1;
      for (int m = 0; m < 3; ++m) {
        if (chain_->currentAnimation.get() == members_[static_cast<size_t>(m)]) current = m;
      }
      if (order.empty() || order.back() != current) order.push_back(current);
      Frame(0.5f);
    }
    return order;
  }

  engine::GameObject* root_ = nullptr;
  AsciiSpriteChain* spriteChain_ = nullptr;
  std::vector<AsciiAnimation*> members_;
  AsciiAnimationChain* chain_ = nullptr;
};

TEST_F(AsciiAnimationChainTest, PlaysItsMembersInOrderAndStops) {
  Build(false);
  // A member's object is inactive until its turn comes.
  for (AsciiAnimation* m : members_) EXPECT_FALSE(m->gameObject().activeSelf());
  LogCapture log;
  chain_->Play();
  // Each member lasts one second, or about two steps, so eight steps pass through all three and
  // leave time to see the chain end.
  EXPECT_EQ(Run(8), (std::vector<int>{0, 1, 2, -1}));
  EXPECT_FALSE(chain_->Playing());
  EXPECT_FALSE(members_[1]->looping);
  // The capture began after Build, so this counts the warnings from playing alone: one for the
  // member whose looping was switched off.
  EXPECT_EQ(log.Warnings().size(), 1u);
  // The last member's sprite stays on show.
  EXPECT_EQ(spriteChain_->currentSprite.get(), members_[2]->Sprite.get());
  // The object is switched off again even though the sprite chain still refers to its sprite.
  EXPECT_FALSE(members_[2]->gameObject().activeSelf());
}

TEST_F(AsciiAnimationChainTest, LoopingChainStartsOver) {
  Build(true);
  chain_->Play();
  const std::vector<int> order = Run(8);
  // Four entries are needed before the range below may take them.
  ASSERT_GE(order.size(), 4u);
  EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 4), (std::vector<int>{0, 1, 2, 0}));
  EXPECT_TRUE(chain_->Playing());
}

TEST_F(AsciiAnimationChainTest, ChainSpriteDrawsTheCurrentMember) {
  AsciiRenderProcedural* r = spritetest::MakeGrid(10, 4);
  Build(false);
  // With the pivot at 1, drawing at column 3 places the character in column 2.
  spriteChain_->pivotX = 1;
  spriteChain_->SetFlipX(true);  // the chain's own flips do not matter
  spriteChain_->Draw(*r, 3, 0);
  // Before Play there is no current member, so the draw leaves the row blank.
  EXPECT_EQ(spritetest::GridRow(*r, 0), "          ");
  chain_->Play();
  spriteChain_->Draw(*r, 3, 0);
  EXPECT_EQ(spritetest::GridRow(*r, 0, 2, 2), "0");
  Frame(0.5f);
  // Drawing on row 1 keeps this result apart from the 0 already on row 0. Half a second into a
  // two-page member is its second page.
  spriteChain_->Draw(*r, 3, 1);
  EXPECT_EQ(spritetest::GridRow(*r, 1, 2, 2), "1");
}

TEST_F(AsciiAnimationChainTest, EmptyChainReportsAndStaysStopped) {
  auto* chain = engine::World::Get().CreateGameObject("Empty")->AddComponent<AsciiAnimationChain>();
  LogCapture log;
  // With nothing to play, the chain logs an error naming its object and does not count as playing.
  chain->Play();
  EXPECT_FALSE(chain->Playing());
  EXPECT_EQ(log.Errors(),
            std::vector<std::string>{"There are no animations in this animation chain 'Empty'"});
}

}  // namespace
}  // namespace glyphrun
