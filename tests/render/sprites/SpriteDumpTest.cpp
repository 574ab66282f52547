// The sprite dump: the pace of the throws, the weighted choice of sprite, flights drawn by
// their share of the travel time, the record limit, and stopping in mid-flight.
#include <gtest/gtest.h>

#include <vector>

#include "SpriteTestSupport.h"
#include "engine/Random.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/SpriteDump.h"

namespace glyphrun {
namespace {

// Frames of 1/64 s add up exactly in float.
constexpr float DT = 1.0f / 64;

class SpriteDumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EngineRandom::ResetShared(5);
    r_ = spritetest::MakeGrid(40, 30);
    dump_ = engine::World::Get().CreateGameObject("Dump")->AddComponent<SpriteDump>();
    a_ = MakeSprite("A");
    b_ = MakeSprite("B");
  }
  static AsciiSprite* MakeSprite(const char* name) {
    auto* s = engine::World::Get().CreateGameObject(name)->AddComponent<AsciiSprite>();
    s->Load(engine::Utf8ToUtf16(name));
    return s;
  }
  static void Frame(float dt = DT) { engine::World::Get().Frame(dt); }

  AsciiRenderProcedural* r_ = nullptr;
  SpriteDump* dump_ = nullptr;
  AsciiSprite* a_ = nullptr;
  AsciiSprite* b_ = nullptr;
};

TEST_F(SpriteDumpTest, TenCopiesLeaveEvenlyAndTheLastLandsATravelTimeLater) {
  dump_->AddSprite(*a_, 10);
  Frame();
  EXPECT_EQ(dump_->amountSpawned, 0);  // idle until played
  dump_->Play();
  std::vector<int> leftAt;
  int lastLanded = -1;
  for (int frame = 1; frame <= 130; ++frame) {
    const int before = dump_->amountSpawned;
    Frame();
    for (int k = before; k < dump_->amountSpawned; ++k) leftAt.push_back(frame);
    if (lastLanded < 0 && dump_->amountSpawned == 10 && dump_->travelSprites.back().timeRemaining <= 0) {
      lastLanded = frame;
    }
  }
  // Copy k leaves in the first frame past 0.18 (k - 1) seconds: 11.52 (k - 1) frames.
  EXPECT_EQ(leftAt, (std::vector<int>{1, 12, 24, 35, 47, 58, 70, 81, 93, 104}));
  EXPECT_EQ(lastLanded, 104 + 13);  // 0.2 s is 12.8 frames
}

TEST_F(SpriteDumpTest, EachQueuedCopyIsEquallyLikelyToGoFirst) {
  int bFirst = 0;
  const int trials = 4000;
  for (int i = 0; i < trials; ++i) {
    dump_->Clear();
    dump_->AddSprite(*a_, 3);
    dump_->AddSprite(*b_, 1);
    dump_->SpawnOne();
    if (dump_->travelSprites.front().sprite == b_) ++bFirst;
  }
  EXPECT_NEAR(static_cast<double>(bFirst) / trials, 0.25, 0.03);
  // The counts go down as copies are thrown; an emptied entry leaves the queue.
  dump_->Clear();
  dump_->AddSprite(*a_, 1);
  dump_->AddSprite(*b_, 2);
  dump_->AddSprite(*a_, 0);
  EXPECT_EQ(dump_->amountTotal, 3);
  ASSERT_EQ(dump_->spritesRemaining.size(), 2u);
  for (int i = 0; i < 3; ++i) {
    dump_->SpawnOne();
    ++dump_->amountSpawned;
  }
  EXPECT_TRUE(dump_->spritesRemaining.empty());
}

TEST_F(SpriteDumpTest, FlightsAreDrawnAtTheRoundedShareOfTheWayThenAtRest) {
  dump_->PositionX = 10;
  dump_->PositionY = 1;
  SpriteDump::TravelSprite t;
  t.sprite = engine::Handle<AsciiSprite>(a_);
  t.start = {0, 0};
  t.end = {5, 3.4f};
  t.endX = 5;
  t.endY = 3;
  t.timeRemaining = 0.1f;  // halfway: (2.5, 1.7) rounds to (2, 2)
  dump_->travelSprites.push_back(t);
  dump_->Draw(*r_, 1, 2);
  EXPECT_EQ(spritetest::GridRow(*r_, 5, 13, 13), "A");
  t.timeRemaining = 0;
  dump_->travelSprites[0] = t;
  r_->Clear();
  dump_->Draw(*r_, 1, 2);
  EXPECT_EQ(spritetest::GridRow(*r_, 6, 16, 16), "A");
}

TEST_F(SpriteDumpTest, TheOldestRecordGoesPastTheLimit) {
  dump_->AddSprite(*a_, 200);
  dump_->Play();
  Frame(3);  // the whole span has passed: everything queued leaves at once
  ASSERT_EQ(dump_->travelSprites.size(), 200u);
  const engine::Vector2 second = dump_->travelSprites[1].start;
  dump_->AddSprite(*b_, 1);
  Frame();
  ASSERT_EQ(dump_->travelSprites.size(), 200u);
  EXPECT_EQ(dump_->travelSprites.front().start, second);
  EXPECT_EQ(dump_->travelSprites.back().sprite, b_);
}

TEST_F(SpriteDumpTest, StopFreezesFlightsAndPlayWaitsForTheShareAlreadyThrown) {
  dump_->AddSprite(*a_, 10);
  dump_->Play();
  for (int i = 0; i < 30; ++i) Frame();  // 0.47 s: three copies out, the third in flight
  ASSERT_EQ(dump_->amountSpawned, 3);
  const float flying = dump_->travelSprites.back().timeRemaining;
  ASSERT_GT(flying, 0);
  dump_->Stop();
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(dump_->amountSpawned, 3);
  EXPECT_FLOAT_EQ(dump_->travelSprites.back().timeRemaining, flying);
  dump_->Play();
  for (int i = 0; i < 34; ++i) Frame();  // 0.53 s: the fourth copy waits for 0.54 s
  EXPECT_EQ(dump_->amountSpawned, 3);
  EXPECT_LT(dump_->travelSprites.back().timeRemaining, flying);
  Frame();
  EXPECT_EQ(dump_->amountSpawned, 4);
}

TEST_F(SpriteDumpTest, ASpanOfNoTimeThrowsEverythingAtOnce) {
  dump_->totalTime = 0.1f;
  dump_->AddSprite(*a_, 5);
  dump_->Play();
  Frame();
  EXPECT_EQ(dump_->amountSpawned, 5);
}

}  // namespace
}  // namespace glyphrun
