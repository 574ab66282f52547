// The big head over the hero: the frame for each thing the hero does, the blink on real time,
// the search round the body for the small head glyph, and a script's face for one tic.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "actors/ActorFixture.h"
#include "actors/BigHead.h"
#include "actors/Hero.h"
#include "engine/Clock.h"
#include "foundation/HeroSettings.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun::testing_support {
namespace {

// Builds a hero with a BigHead child, an eight-frame sprite and a fake clock. Tests change the
// hero's state, the two static timers or real time, then read back the chosen frame, the face text
// or the grid cells that were drawn. The timers and the setting are static and outlive a test, so
// SetUp and TearDown both reset them.
class BigHeadTest : public ActorFixture {
 protected:
  void SetUp() override {
    ActorFixture::SetUp();
    r = MakeGrid();
    HeroSettings::bigHeadEnabled = true;
    engine::GameObject* o = engine::World::Get().CreateGameObject("BigHead");
    o->transform().SetParent(&hero->gameObject().transform(), false);
    sprite = o->AddComponent<AsciiSprite>();
    // Every frame is its own index as a digit, so a drawn cell also tells which frame was showing.
    sprite->Load(std::u16string_view(u"0\n%%\n1\n%%\n2\n%%\n3\n%%\n4\n%%\n5\n%%\n6\n%%\n7\n"));
    head = o->AddComponent<BigHead>();
    head->headGlyph = 'O';
    hero->bigHead = engine::Handle<BigHead>(head);
    BigHead::treasureTime = BigHead::seeingBossTime = 0;
    engine::Clock::UseFake().SetRealtime(1.0);
  }
  void TearDown() override {
    HeroSettings::bigHeadEnabled = false;
    BigHead::treasureTime = BigHead::seeingBossTime = 0;
    ActorFixture::TearDown();
  }
  char At(int x, int y) { return static_cast<char>(r->GetCell(x, y)->GetValue()); }

  AsciiRenderProcedural* r = nullptr;
  AsciiSprite* sprite = nullptr;
  BigHead* head = nullptr;
};

TEST_F(BigHeadTest, TheFrameFollowsWhatTheHeroDoesInOrder) {
  struct Case {
    Hero::State state;
    float treasure, boss;
    double realtime;
    int frame;
    const char16_t* face;
  };
  // Both timers run in the first case and PickingUp still wins. For Choked, a running treasure
  // timer beats the boss timer, and frame 6 appears only when both are 0. The Idle rows differ
  // only in real time: 8.1 is inside a blink, 8.3 is past it.
  for (const Case& c : {Case{Hero::State::PickingUp, 1, 1, 1.0, 1, u"( ,,)"}, {Hero::State::Choked, 1, 1, 1.0, 3, u"( ^^)"},
                        {Hero::State::Choked, 0, 1, 1.0, 4, u"('\u00B0\u00B0)"}, {Hero::State::Choked, 0, 0, 1.0, 6, u"( xx)"},
                        {Hero::State::Idle, 0, 0, 8.1, 7, u"(   )"}, {Hero::State::Idle, 0, 0, 8.3, 0, u"( '')"}}) {
    hero->currentState = c.state;
    BigHead::treasureTime = c.treasure;
    BigHead::seeingBossTime = c.boss;
    engine::Clock::UseFake().SetRealtime(c.realtime);
    head->SelectFrame();
    EXPECT_EQ(sprite->GetFrameIndex(), c.frame) << c.frame;
    EXPECT_EQ(head->GetFacialExpression(), c.face) << c.frame;
  }
  HeroSettings::bigHeadEnabled = false;
  EXPECT_EQ(head->GetFacialExpression(), u"") << "off in the settings";
}

TEST_F(BigHeadTest, TheHeadIsFoundRoundTheBodyAndDrawnWithTheScriptsFace) {
  std::vector<std::pair<int, int>> posts;
  // The scoped subscription ends with the test, so the static event keeps no handler that refers
  // to the local vector.
  auto sub = BigHead::OnPostDraw.SubscribeScoped([&](AsciiRenderProcedural&, int x, int y) { posts.emplace_back(x, y); });
  head->Draw(*r, 20, 12, engine::Color{1, 1, 1, 1});
  EXPECT_TRUE(posts.empty()) << "no head glyph, no head";
  // The small head two columns right of and one row above its usual place.
  r->SetCell(22, 9, 'O');
  head->SetFacialExpression(u"(abcd");
  head->Draw(*r, 20, 12, engine::Color{1, 1, 1, 1});
  ASSERT_EQ(posts.size(), 1u);
  // The reported position is the body's, moved by the offset of the found glyph: 20 + 2 and 12 -
  // 1.
  EXPECT_EQ(posts[0], std::pair(22, 11));
  EXPECT_EQ(At(22, 9), '0') << "the head sprite covers the small head";
  // The five face characters fill columns 20 to 24 of the row above the glyph, so 'a' is at 21 and
  // 'd' at 24.
  EXPECT_EQ(At(21, 8), 'a');
  EXPECT_EQ(At(24, 8), 'd');
  head->UpdateTic();
  EXPECT_EQ(head->GetFacialExpression(), u"( '')") << "a script face lasts one tic";
}

}  // namespace
}  // namespace glyphrun::testing_support
