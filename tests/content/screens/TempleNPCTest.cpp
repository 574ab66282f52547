// The temple's sweeper from its shipped template: the hero's approach, the lines waiting for the
// player, both answers to the chant, verses on time only, and a question closed too soon.
#include "actors/Hero.h"
#include "content/screens/ContentComponents.h"
#include "content/screens/NPCDialogBubble.h"
#include "content/screens/TempleNPC.h"
#include "game/GameStates.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

using S = TempleNPC::State;
using BubbleState = NPCDialogBubble::NPCDialogState;

class TempleNPCTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterContentComponents();
    LoadEnglish();
    hero = Make<Hero>("Hero");
    states.hero = engine::Handle<Hero>(hero);
    GameStates::SetSingleton(&states);
    states.SetState(GameStates::State::Playing);
    states.stateElapsedTics = 100;
    sweeper = FromTemplate<TempleNPC>("Level/Story/TempleNPC");
    sweeper->PositionX = 60;
    hero->PositionX = 10;
    Frame();  // Start
  }
  void TearDown() override {
    GameStates::SetSingleton(nullptr);
    UiTest::TearDown();
  }
  // The machine counts its state's tics as the loop would.
  void Tic() {
    Pointer(0, 0, Phase::None);
    sweeper->UpdateTic();
    ++states.stateElapsedTics;
  }
  void Tap() {
    Pointer(0, 0, Phase::Down);
    sweeper->UpdateTic();
    ++states.stateElapsedTics;
  }
  // Tics until the sweeper is in `s`; -1 after 2000.
  int TicsUntil(S s, bool tapping = false) {
    for (int i = 1; i <= 2000; ++i) {
      if (tapping && i % 15 == 0) {
        Tap();
      } else {
        Tic();
      }
      if (sweeper->currentState == s) return i;
    }
    return -1;
  }
  void ToTheQuestion() {
    hero->PositionX = 55;
    Tic();
    ASSERT_EQ(sweeper->currentState, S::StopSweeping);
    ASSERT_NE(TicsUntil(S::ChantYesNo, true), -1);
  }

  Hero* hero = nullptr;
  TempleNPC* sweeper = nullptr;
  GameStates states;
};

TEST_F(TempleNPCTest, ItSweepsUntilTheHeroComesWithinFiveColumns) {
  EXPECT_EQ(sweeper->currentState, S::Waiting);
  hero->PositionX = 54;
  for (int i = 0; i < 30; ++i) Tic();
  EXPECT_EQ(sweeper->currentState, S::Waiting);
  hero->PositionX = 55;
  Tic();
  EXPECT_EQ(sweeper->currentState, S::StopSweeping);
  EXPECT_EQ(TicsUntil(S::Hello), 50);
  for (int i = 0; i < 300; ++i) Tic();
  EXPECT_EQ(sweeper->currentState, S::Hello) << "a line waits for the player";
  EXPECT_EQ(sweeper->dialogBubble->npcDialogState(), BubbleState::WaitingForSkip);
}

TEST_F(TempleNPCTest, PausedItCountsNothing) {
  hero->PositionX = 60;
  Tic();
  states.SetState(GameStates::State::PlayPaused);
  for (int i = 0; i < 80; ++i) Tic();
  EXPECT_EQ(sweeper->stateElapsedTics, 0);
  EXPECT_EQ(sweeper->currentState, S::StopSweeping);
}

TEST_F(TempleNPCTest, NoEndsTheSceneWithOneLine) {
  ToTheQuestion();
  sweeper->HandleButton2(nullptr);
  EXPECT_EQ(states.CurrentState(), GameStates::State::Playing);
  EXPECT_EQ(sweeper->currentState, S::MuchToClean);
  EXPECT_NE(TicsUntil(S::Done, true), -1);
  EXPECT_EQ(sweeper->currentAnim.get(), sweeper->sweepingWithMaskAnm.get());
}

TEST_F(TempleNPCTest, YesChantsTwelveVersesOnTimeWhateverThePlayerTaps) {
  ToTheQuestion();
  sweeper->HandleButton1(nullptr);
  EXPECT_EQ(sweeper->currentState, S::ClearsThroat);
  EXPECT_EQ(TicsUntil(S::PoemLeadUsToNewWorld, true), 60);
  for (int verse = 0; verse < 11; ++verse) {
    SCOPED_TRACE(verse);
    const S next = static_cast<S>(static_cast<int>(S::PoemLeadUsToNewWorld) + verse + 1);
    EXPECT_EQ(TicsUntil(next, true), TempleNPC::CHANT_AUTO_SKIP_DURATION) << "taps do not shorten a verse";
  }
  // No chant plays in the test, so the last verse lasts its least.
  EXPECT_EQ(TicsUntil(S::SeeTheSacrifice), TempleNPC::LAST_VERSE_MIN_TICS);
  EXPECT_NE(TicsUntil(S::Done, true), -1);
}

TEST_F(TempleNPCTest, AQuestionClosedInItsFirstTicsStillLeadsToTheChoice) {
  hero->PositionX = 55;
  Tic();
  while (sweeper->currentState != S::ThoughtsOfTravel) {
    if (sweeper->dialogBubble->npcDialogState() == BubbleState::WaitingForSkip) {
      Tap();
    } else {
      Tic();
    }
  }
  // Skipped and closed at once: the bubble is Out well before the fifth tic.
  sweeper->dialogBubble->TryToSkip();
  sweeper->dialogBubble->TryToSkip();
  EXPECT_EQ(TicsUntil(S::ChantYesNo), 5);
}

}  // namespace
}  // namespace glyphrun::uitest
