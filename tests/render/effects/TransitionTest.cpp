// Screen transitions: tic counts of fade-out, blank and fade-in, the completion notice, the
// cover they draw, and the manager that chooses and relays them.
#include <string>
#include <vector>

#include "EffectsTestSupport.h"
#include "render/effects/FadeTransition.h"
#include "render/effects/TransitionManager.h"
#include "render/effects/WhiteToBlackTransition.h"
#include "foundation/ColorConstants.h"

namespace glyphrun {
namespace {

using State = Transition::State;

// Runs fades on a single game object and counts tics, because a transition moves through Out,
// Blank, In and Disabled by UpdateTic alone and not by elapsed time. SetUp builds a plain fade, a
// white-to-black one and a slow one and hands them to the manager. Tests then start a transition
// through the manager or directly, step it, and look at its state, the completion notices or the
// colours drawn over a painted grid. Paint must come before Draw, since the cover is worked out
// from the colours already in the cells.
class TransitionTest : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    auto* go = engine::World::Get().CreateGameObject("Transitions");
    fade_ = go->AddComponent<FadeTransition>();
    whiteToBlack_ = go->AddComponent<WhiteToBlackTransition>();
    slow_ = go->AddComponent<FadeTransition>();
    // Differs from the plain fade's length, so the two FadeTransition objects can be told apart by
    // duration as well as by address.
    slow_->ticDuration = 30;
    manager_ = go->AddComponent<TransitionManager>();
    manager_->SetTransitions(fade_, whiteToBlack_, slow_);
  }

  // Every cell: white glyph on a mid-grey background.
  void Paint() {
    for (const auto& column : renderer_->GetAllCells()) {
      for (AsciiCellProcedural* cell : column)
        cell->SetValue('A', ColorConstants::white, engine::Color(0.5f, 0.5f, 0.5f, 1));
    }
  }
  // The grid is stored by column, so this is column 3, row 4. One cell can stand for the grid
  // because Paint gives every cell the same content.
  [[nodiscard]] const AsciiCellProcedural& Cell() const { return *renderer_->GetAllCells()[3][4]; }

  FadeTransition* fade_ = nullptr;
  WhiteToBlackTransition* whiteToBlack_ = nullptr;
  FadeTransition* slow_ = nullptr;
  TransitionManager* manager_ = nullptr;
};

TEST_F(TransitionTest, AFullChangeTakesElevenOutThreeBlankElevenIn) {
  int notices = 0;
  manager_->OnTransitionComplete.Subscribe([&](Transition*) { ++notices; });
  Transition* t = manager_->FadeOut(TransitionManager::Type::Fade);
  ASSERT_EQ(t, fade_);
  // The reading before the first tic is kept too. Ten further readings follow while the state is
  // still Out, and the eleventh tic turns it Blank, which is why the loop body checks the state
  // again before it records.
  std::vector<float> percents{t->GetPercent()};
  int outTics = 0;
  while (t->CurrentState() == State::Out) {
    manager_->UpdateTic();
    ++outTics;
    if (t->CurrentState() == State::Out) percents.push_back(t->GetPercent());
  }
  EXPECT_EQ(outTics, 11);
  ASSERT_EQ(percents.size(), 11u);
  // The steps are tenths: 0, 0.1 and so on up to 1.0. Full cover is therefore reached on the tenth
  // tic and held for one tic before the state changes.
  for (size_t i = 0; i < percents.size(); ++i) EXPECT_FLOAT_EQ(percents[i], static_cast<float>(i) / 10) << i;
  // As the state machine polls: blank for more than two tics, then the fade-in.
  int blankTics = 0;
  // The elapsed tics are compared together with the state because the count alone could belong to
  // the fade-out. The test is "more than 2", so it takes three tics.
  while (!(t->CurrentState() == State::Blank && t->stateElapsedTics() > 2)) {
    manager_->UpdateTic();
    ++blankTics;
    if (blankTics == 1) {
      EXPECT_EQ(notices, 0);
    }
  }
  EXPECT_EQ(blankTics, 3);
  EXPECT_EQ(notices, 1);  // two tics after turning blank
  // No type is passed: the manager reveals with the transition it last faded out.
  EXPECT_EQ(manager_->FadeIn(), fade_);
  int inTics = 0;
  while (t->CurrentState() != State::Disabled) {
    manager_->UpdateTic();
    ++inTics;
  }
  EXPECT_EQ(inTics, 11);
  // A disabled transition gets no tics, so its notice is held until it runs again.
  for (int i = 0; i < 5; ++i) manager_->UpdateTic();
  // Still the one notice from the fade-out; the finished fade-in has not added a second.
  EXPECT_EQ(notices, 1);
}

TEST_F(TransitionTest, ZeroDurationCoversAtOnceAndBlanksOnItsFirstTic) {
  fade_->ticDuration = 0;
  manager_->FadeOut(TransitionManager::Type::Fade);
  // Painted after FadeOut and drawn before any tic, so the cover seen here comes from the zero
  // duration alone.
  Paint();
  manager_->Draw(*renderer_, 0, 0);
  EXPECT_TRUE(ColorConstants::Equal(Cell().GetForeground(), renderer_->defaultBackgroundColor));
  EXPECT_TRUE(ColorConstants::Equal(Cell().GetBackground(), renderer_->defaultBackgroundColor));
  // The cover changes colours and leaves the glyph in place; text disappears because its
  // foreground equals its background.
  EXPECT_EQ(Cell().GetValue(), 'A');
  manager_->UpdateTic();
  EXPECT_EQ(fade_->CurrentState(), State::Blank);
}

TEST_F(TransitionTest, CoverDrawnByState) {
  struct Case {
    const char* name;
    Transition* transition;
    bool in;
    int tics;
    engine::Color fg, bg;
  };
  const engine::Color half{0.5f, 0.5f, 0.5f, 1};
  // With ten tics to a fade, 5 tics give 0.5. The plain fade scales what is there: white 1 becomes
  // 0.5 and the 0.5 background becomes 0.25. White-to-black going out ignores the cell's colours
  // and gives foreground and background one shared grey. Ten tics of fade-in are full visibility,
  // one tic before the transition is disabled.
  const Case cases[] = {
      {"fade out halfway", fade_, false, 5, half, {0.25f, 0.25f, 0.25f, 1}},
      {"fade in halfway", fade_, true, 5, half, {0.25f, 0.25f, 0.25f, 1}},
      {"fade in done: untouched", fade_, true, 10, ColorConstants::white, half},
      {"white to black: white at the start", whiteToBlack_, false, 0, ColorConstants::white,
       ColorConstants::white},
      {"white to black: grey halfway", whiteToBlack_, false, 5, half, half},
      {"white to black: black at the end", whiteToBlack_, false, 10, {0, 0, 0, 1}, {0, 0, 0, 1}},
      {"white to black reveals like the fade", whiteToBlack_, true, 5, half, {0.25f, 0.25f, 0.25f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Several cases reuse the same object in whatever state the last case left it, so each FadeIn
    // or FadeOut has to restart the count from zero.
    Transition* t = c.transition;
    if (c.in) {
      t->FadeIn();
    } else {
      t->FadeOut();
    }
    for (int i = 0; i < c.tics; ++i) t->UpdateTic();
    Paint();
    t->Draw(*renderer_, 0, 0);
    EXPECT_TRUE(ColorConstants::Equal(Cell().GetForeground(), c.fg));
    EXPECT_TRUE(ColorConstants::Equal(Cell().GetBackground(), c.bg));
  }
}

TEST_F(TransitionTest, ManagerChoosesAndRelaysOnlyThePlainFade) {
  EXPECT_EQ(manager_->FadeIn(), fade_);  // nothing current: the plain fade
  EXPECT_EQ(manager_->GetTransition(TransitionManager::Type::SlowFadeToBlack), slow_);
  // A value outside the enumeration yields null, not a fallback to the plain fade.
  EXPECT_EQ(manager_->GetTransition(static_cast<TransitionManager::Type>(7)), nullptr);
  int notices = 0;
  manager_->OnTransitionComplete.Subscribe([&](Transition*) { ++notices; });
  manager_->FadeOut(TransitionManager::Type::WhiteToBlack);
  EXPECT_EQ(manager_->CurrentTransition(), whiteToBlack_);
  // Far more than the 13 tics after which a plain fade has given its notice, so the zero below
  // means that this type is not relayed and not that it is still pending.
  for (int i = 0; i < 40; ++i) manager_->UpdateTic();
  EXPECT_EQ(whiteToBlack_->CurrentState(), State::Blank);  // blank until told to fade in
  EXPECT_EQ(notices, 0);
  EXPECT_EQ(manager_->FadeIn(), whiteToBlack_);  // reveals with what covered the screen
}

TEST_F(TransitionTest, ManagerFromATemplateFindsItsChildren) {
  // The three fields name children by their "name" value. The slow fade gets 45 tics here, which
  // shows that the reference reached that very child and not the other FadeTransition.
  const engine::Template* t = MakeTemplate(
      "{type:TransitionManager,fadeTransition:Fade,whiteToBlackTransition:WhiteToBlack,"
      "slowFadeToBlackTransition:Slow,children:[{type:FadeTransition,name:Fade},"
      "{type:WhiteToBlackTransition,name:WhiteToBlack},{type:FadeTransition,name:Slow,ticDuration:45}]}",
      "Test/Transitions");
  engine::GameObject* go = engine::Templates::Instantiate(*t);
  auto* m = go->GetComponent<TransitionManager>();
  ASSERT_NE(m->GetTransition(TransitionManager::Type::SlowFadeToBlack), nullptr);
  EXPECT_EQ(m->GetTransition(TransitionManager::Type::SlowFadeToBlack)->ticDuration, 45);
  // The cast checks the concrete class, since GetTransition returns the base type.
  EXPECT_NE(dynamic_cast<WhiteToBlackTransition*>(m->GetTransition(TransitionManager::Type::WhiteToBlack)),
            nullptr);
  int notices = 0;
  m->OnTransitionComplete.Subscribe([&](Transition*) { ++notices; });
  m->FadeOut(TransitionManager::Type::Fade);
  // Eleven tics to turn blank and two more until the notice: 13 is the earliest count that passes.
  for (int i = 0; i < 13; ++i) m->UpdateTic();
  EXPECT_EQ(notices, 1);
}

TEST_F(TransitionTest, ShippedTemplateHoldsTheThreeFades) {
  engine::GameObject* go = engine::Templates::Instantiate("Effects/Transitions");
  ASSERT_NE(go, nullptr);
  auto* m = go->GetComponent<TransitionManager>();
  ASSERT_NE(m, nullptr);
  for (auto type : {TransitionManager::Type::Fade, TransitionManager::Type::WhiteToBlack,
                    TransitionManager::Type::SlowFadeToBlack}) {
    EXPECT_NE(m->GetTransition(type), nullptr) << static_cast<int>(type);
  }
  EXPECT_EQ(m->GetTransition(TransitionManager::Type::SlowFadeToBlack)->ticDuration, 30);
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
}  // namespace glyphrun
