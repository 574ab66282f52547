// Time and frame effects judged at each draw of a sprite, the hero and animation frame
// effects, and restarting an animation when a character dies.
#include <gtest/gtest.h>

#include <vector>

#include "SpriteTestSupport.h"
#include "actors/AsciiOnCharacterDeathPlayAnimation.h"
#include "actors/AsciiOnFrameHideHero.h"
#include "actors/AsciiOnFrameShowHero.h"
#include "actors/Character.h"
#include "actors/Hero.h"
#include "game/GameStates.h"
#include "render/sprites/AAnimationTimeEffect.h"
#include "render/sprites/ASpriteFrameEffect.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiOnFramePlayAnimation.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {
namespace {

// Stores the animation's time at each firing, so a test can check when it fired as well as how
// often.
struct CountingTimeEffect : AAnimationTimeEffect {
  std::vector<float> firedAt;
  void ExecuteEffect(AsciiAnimation& a, AsciiSprite&, AsciiRenderProcedural&) override {
    firedAt.push_back(a.ElapsedTime());
  }
};

// Stores the frame on show at each firing, which can lie past the trigger frame when frames are
// skipped.
struct CountingFrameEffect : ASpriteFrameEffect {
  std::vector<int> firedAt;
  void ExecuteEffect(AsciiSprite& s, AsciiRenderProcedural&) override {
    firedAt.push_back(s.GetFrameIndex());
  }
};

class AnimationEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fake clock and the two static switches are shared by the whole process, so each test
    // sets them to a known state.
    engine::Clock::UseFake();
    AsciiAnimation::allAnimationsEnabled = true;
    AsciiAnimation::gameplayPaused = false;
    r_ = spritetest::MakeGrid(20, 10);
    object_ = engine::World::Get().CreateGameObject("Animated");
    sprite_ = object_->AddComponent<AsciiSprite>();
    // Eight pages over the default duration of one second give 0.125 seconds a frame, the step
    // most tests here use.
    sprite_->Load(u"0\n%%\n1\n%%\n2\n%%\n3\n%%\n4\n%%\n5\n%%\n6\n%%\n7");
    animation_ = object_->AddComponent<AsciiAnimation>();
  }
  template <class E>
  E* AddEffect() {
    E* e = object_->AddComponent<E>();
    // The frame is kept tiny so that an animation already playing hardly moves.
    engine::World::Get().Frame(0.0001f);  // the effect subscribes on its first frame
    return e;
  }
  // Steps the animation by dt and draws its sprite at (x, y), as a frame would.
  void Step(float dt, int x = 0, int y = 0) {
    // The time moves before the draw, so the effects judge the new time in the same step.
    animation_->UpdateWithDeltaTime(dt);
    sprite_->Draw(*r_, x, y);
  }

  AsciiRenderProcedural* r_ = nullptr;
  engine::GameObject* object_ = nullptr;
  AsciiSprite* sprite_ = nullptr;
  AsciiAnimation* animation_ = nullptr;
};

TEST_F(AnimationEffectsTest, TimeEffectFiresOncePerPassWhenItsMomentIsReached) {
  auto* e = AddEffect<CountingTimeEffect>();
  e->timeToTrigger = 0.5f;
  animation_->looping = true;
  animation_->Play();
  // A draw at time zero gives the effect a starting point before the first step.
  sprite_->Draw(*r_, 0, 0);
  // Sixteen steps of 0.125 make two seconds, or two passes, with 0.5 reached once in each. The
  // steps are exact in binary, so the times can be compared for equality.
  for (int i = 0; i < 16; ++i) Step(0.125f);
  EXPECT_EQ(e->firedAt, (std::vector<float>{0.5f, 0.5f}));
}

TEST_F(AnimationEffectsTest, TimeEffectOffScreen) {
  for (bool onlyOnScreen : {true, false}) {
    SCOPED_TRACE(onlyOnScreen);
    auto* e = AddEffect<CountingTimeEffect>();
    e->timeToTrigger = 0.25f;
    e->triggerOnlyIfOnScreen = onlyOnScreen;
    // Play leaves the time alone while an animation is running, so Stop is needed for the second
    // round to start from zero.
    animation_->Stop();
    animation_->Play();
    // Column 40 lies outside the 20-column grid, and the second of the four steps reaches 0.25.
    for (int i = 0; i < 4; ++i) Step(0.125f, 40, 0);
    EXPECT_EQ(e->firedAt.size(), onlyOnScreen ? 0u : 1u);
    // The first effect would otherwise stay attached during the second round.
    engine::World::Get().DestroyImmediate(e);
  }
}

TEST_F(AnimationEffectsTest, TimeEffectAtZeroFiresAtTheStartAndAfterEachWrap) {
  auto* e = AddEffect<CountingTimeEffect>();
  animation_->looping = true;
  animation_->Play();
  sprite_->Draw(*r_, 0, 0);
  // Twenty steps cover 2.5 seconds: one firing at the start and one after each of two wraps make
  // three.
  for (int i = 0; i < 20; ++i) Step(0.125f);
  EXPECT_EQ(e->firedAt.size(), 3u);
}

TEST_F(AnimationEffectsTest, StoppedAnimationFiresNothingAfterTheDrawThatSawItStop) {
  auto* e = AddEffect<CountingTimeEffect>();
  e->timeToTrigger = 0.9f;
  animation_->Play();
  Step(0.5f);
  animation_->Stop();
  Step(0.0f);  // the draw that sees it stop still judges the span it covered
  // This carries the time past 0.9 by hand. With the animation stopped and that already seen by a
  // draw, the crossing must not count.
  animation_->SetElapsedTime(0.95f);
  sprite_->Draw(*r_, 0, 0);
  EXPECT_TRUE(e->firedAt.empty());
}

TEST_F(AnimationEffectsTest, FrameEffectFiresWhenTheFrameReachesOrPassesIt) {
  auto* e = AddEffect<CountingFrameEffect>();
  e->frameToTrigger = 3;
  // The effect fires when the drawn frame goes from below 3 to 3 or more. Here 2 to 3 fires, the
  // repeated 3 does not, dropping to 1 arms it again, 1 to 4 fires with frame 4, and 0 to 3 fires
  // last.
  for (int frame : {0, 2, 3, 3, 1, 4, 4, 0, 3}) {
    sprite_->SetFrameIndex(frame);
    sprite_->Draw(*r_, 0, 0);
  }
  EXPECT_EQ(e->firedAt, (std::vector<int>{3, 4, 3}));
}

TEST_F(AnimationEffectsTest, FrameEffectOnAFirstDrawPastItsFrame) {
  auto* e = AddEffect<CountingFrameEffect>();
  e->frameToTrigger = 3;
  // There is no earlier draw to compare with, so a first draw beyond the trigger frame counts as
  // having passed it.
  sprite_->SetFrameIndex(5);
  sprite_->Draw(*r_, 0, 0);
  EXPECT_EQ(e->firedAt, std::vector<int>{5});
}

TEST_F(AnimationEffectsTest, FrameEffectNeedsTheSpriteDrawnOnScreen) {
  auto* e = AddEffect<CountingFrameEffect>();
  e->frameToTrigger = 3;
  sprite_->SetFrameIndex(4);  // never drawn
  sprite_->SetFrameIndex(1);
  sprite_->Draw(*r_, 0, 0);
  sprite_->SetFrameIndex(4);
  // This draw uses up the crossing from 1 to 4 without firing. The next one goes from 4 to 5,
  // which does not cross 3, so nothing fires there either.
  sprite_->Draw(*r_, -5, 0);  // off screen: the frame is remembered all the same
  sprite_->SetFrameIndex(5);
  sprite_->Draw(*r_, 0, 0);
  EXPECT_TRUE(e->firedAt.empty());
}

TEST_F(AnimationEffectsTest, HeroFrameEffectsHideAndShowTheRunningHero) {
  GameStates states;
  GameStates::SetSingleton(&states);
  Hero* hero = engine::World::Get().CreateGameObject("Hero")->AddComponent<Hero>();
  states.hero = engine::Handle<Hero>(hero);
  auto* hide = AddEffect<AsciiOnFrameHideHero>();
  auto* show = AddEffect<AsciiOnFrameShowHero>();
  hide->frameToTrigger = 2;
  show->frameToTrigger = 5;
  // Hidden at frame 2, the hero stays hidden through 4, since neither effect crosses its own frame
  // there, and is shown again at 5.
  const std::vector<std::pair<int, bool>> steps = {{1, false}, {2, true}, {4, true}, {5, false}};
  for (auto [frame, hidden] : steps) {
    sprite_->SetFrameIndex(frame);
    sprite_->Draw(*r_, 0, 0);
    EXPECT_EQ(hero->hidden, hidden) << frame;
  }
  // The state object lives on this test's stack, so the singleton must let go of it before the
  // test returns.
  GameStates::SetSingleton(nullptr);
  sprite_->SetFrameIndex(2);  // without a state machine nothing happens
  sprite_->Draw(*r_, 0, 0);
}

TEST_F(AnimationEffectsTest, FramePlaysAnotherAnimation) {
  engine::GameObject* child = engine::World::Get().CreateGameObject("Puff");
  child->transform().SetParent(&object_->transform());
  child->AddComponent<AsciiSprite>()->Load(u"a\n%%\nb");
  auto* puff = child->AddComponent<AsciiAnimation>();
  auto* e = AddEffect<AsciiOnFramePlayAnimation>();
  e->frameToTrigger = 1;
  // The member has the same name as its type: after the arrow it is the handle, inside the angle
  // brackets it is the class.
  e->AsciiAnimation = engine::Handle<AsciiAnimation>(puff);
  sprite_->SetFrameIndex(1);
  sprite_->Draw(*r_, 0, 0);
  // The test never calls Play on this animation, so only the effect can have started it.
  EXPECT_TRUE(puff->Playing());
}

TEST_F(AnimationEffectsTest, DeathOfTheNamedCharacterRestartsTheAnimation) {
  auto* e = AddEffect<AsciiOnCharacterDeathPlayAnimation>();
  e->characterId = u"slime_boss";
  animation_->Play();
  // Moving away from zero makes a restart visible. Play alone would not do, as it keeps the time
  // of a running animation.
  animation_->UpdateWithDeltaTime(0.75f);
  Character* other = engine::World::Get().CreateGameObject("Other")->AddComponent<Character>();
  other->id = u"bat";
  // A death with another id must leave the time untouched.
  Character::OnCharacterDied.Raise(other, Character::DeathReason::DamageTaken, nullptr);
  EXPECT_FLOAT_EQ(animation_->ElapsedTime(), 0.75f);
  Character* boss = engine::World::Get().CreateGameObject("Boss")->AddComponent<Character>();
  // The boss is matched through its instanceId; its id is not set here.
  boss->instanceId = u"slime_boss";
  Character::OnCharacterDied.Raise(boss, Character::DeathReason::DamageTaken, nullptr);
  EXPECT_FLOAT_EQ(animation_->ElapsedTime(), 0);
  EXPECT_TRUE(animation_->Playing());
  engine::World::Get().DestroyImmediate(e);
  // The event is static and outlives the component, so destroying the effect has to end its
  // subscription.
  EXPECT_NO_THROW(Character::OnCharacterDied.Raise(boss, Character::DeathReason::Custom, nullptr));
}

}  // namespace
}  // namespace glyphrun
