// The crypt gate's skull game from its shipped template: rounds that stop for the guess, the
// score of a guess, Scotty's one swap, the skulls' hit boxes, the treasure hand-over, no prize
// for a bad count, the referral offer only while the service says it is on, and a typed
// code redeemed as cleaned.
#include <chrono>
#include <thread>

#include "actors/Hero.h"
#include "content/UndeadCryptIntro.h"
#include "content/screens/ContentComponents.h"
#include "content/screens/NPCDialogBubble.h"
#include "content/screens/UndeadCryptIntroScene.h"
#include "content/screens/UndeadCryptIntroSkull.h"
#include "foundation/DateWrapper.h"
#include "game/GameStates.h"
#include "game/quests/QuestController.h"
#include "foundation/HeroSettings.h"
#include "foundation/ServerConfig.h"
#include "services/screens/ReferralCodeInputDialog.h"
#include "services/screens/ServiceComponents.h"
#include "services/web/ReferralController.h"
#include "support/LoopbackHttpServer.h"
#include "support/StandInReplies.h"
#include "ui/text/AsciiTextInputField.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

using S = UndeadCryptIntroScene::State;
using BubbleState = NPCDialogBubble::NPCDialogState;

// Plays the scene by hand: Tic sets the pointer, updates the scene and advances the game's tic
// count, while the tests often write the scene's fields and call SetState to begin in the middle
// of the game. Play count, quest availability and the service's answer are set before MakeScene,
// because its Frame starts the scene, which picks its treasure and referral setting from them.
// Progress, the player's name, the server address and the GameStates singleton are shared beyond
// one test, so each has to be put back afterwards.
class UndeadCryptIntroSceneTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterContentComponents();
    LoadEnglish();
    quests = Make<QuestController>("Quests");
    Frame();
    quests->LoadQuestData(u"{quests:[{id:undead_crypt_intro},{id:undead_crypt}]}", u"{quests:[]}", {});
    // Progress is static, so it is cleared here as well as in TearDown; a count left over would
    // change which treasure the scene picks.
    UndeadCryptIntro::ClearProgress();
    hero = Make<Hero>("Hero");
    states.hero = engine::Handle<Hero>(hero);
    GameStates::SetSingleton(&states);
    states.SetState(GameStates::State::Playing);
    states.stateElapsedTics = 100;
  }
  void TearDown() override {
    // The singleton points at a member of this fixture and would dangle once the fixture is gone.
    GameStates::SetSingleton(nullptr);
    UndeadCryptIntro::ClearProgress();
    HeroSettings::name = std::u16string(HeroSettings::DEFAULT_NAME);
    UiTest::TearDown();
  }
  // The scene placed so that its slots draw on the test grid.
  void MakeScene() {
    scene = FromTemplate<UndeadCryptIntroScene>("Level/Story/UndeadCryptIntro");
    scene->PositionX = 0;
    scene->PositionZ = 20;
    // Left of the scene at column 0, so the approach does not go on until a test moves the hero
    // closer.
    hero->PositionX = -20;
    Frame();  // Start: Approach1
  }
  void Tic(bool tap = false, int x = 0, int y = 0) {
    // The pointer is set anew on each tic, so a tap lasts exactly one tic and the next plain Tic
    // releases it.
    Pointer(x, y, tap ? Phase::Down : Phase::None);
    scene->UpdateTic();
    ++states.stateElapsedTics;
  }
  // Counts from 1 and looks only after a tic, so a scene already in `s` still spends one. Gives -1
  // when the limit runs out.
  int TicsUntil(S s, int limit = 2000) {
    for (int i = 1; i <= limit; ++i) {
      Tic();
      if (scene->currentState == s) return i;
    }
    return -1;
  }
  // Closes whatever Scotty says until the scene leaves Talking.
  void CloseLines() {
    for (int i = 0; i < 2000 && scene->currentState == S::Talking; ++i) {
      // Taps only when the bubble waits for one, so the lines run through their own reveal first.
      const bool waiting = scene->dialogBubble->npcDialogState() == BubbleState::WaitingForSkip;
      Tic(waiting);
    }
  }
  void Draw() {
    r->Clear();
    scene->Draw(*r, 0, 0);
  }

  QuestController* quests = nullptr;
  Hero* hero = nullptr;
  UndeadCryptIntroScene* scene = nullptr;
  GameStates states;
};

TEST_F(UndeadCryptIntroSceneTest, ARoundStopsForTheGuessAtItsCountWithALineOnlyBeforeTheFirstGuess) {
  MakeScene();
  // For score 1, ten shuffles of four 2-tic moves with 3-tic pauses make 10 × 11 = 110, less the
  // pause that the last shuffle does not get: 107 tics. Score 2 gives 15 × 6 - 2 = 88 and score 0
  // gives 5 × 21 - 5 = 100.
  struct Case {
    int score;
    bool guessedBefore;
    int tics;    // 5 × score + 5 shuffles of 4 moves, a pause between shuffles
    int pauses;  // one fewer than the shuffles
  };
  // The round before any guess last: its line leaves the bubble open.
  for (const Case c : {Case{1, true, 10 * (4 * 2 + 3) - 3, 9}, Case{2, true, 15 * (4 * 1 + 2) - 2, 14},
                       Case{0, false, 5 * (4 * 4 + 5) - 5, 4}}) {
    SCOPED_TRACE(c.score);
    scene->score = c.score;
    scene->hasGuessedBefore = c.guessedBefore;
    scene->SetState(S::Shuffling);
    int pauses = 0, tics = 0;
    S last = scene->currentState;
    while (scene->currentState != S::WaitingForInput && tics < 1000) {
      Tic();
      ++tics;
      // A pause lasts several tics, so only the step into it is counted; without `last` each of
      // its tics would count as a pause.
      if (scene->currentState == S::ShufflingPause && last != S::ShufflingPause) ++pauses;
      last = scene->currentState;
    }
    EXPECT_EQ(tics, c.tics);
    EXPECT_EQ(pauses, c.pauses);
    EXPECT_EQ(scene->shuffleCount, 5 * c.score + 5) << "the pause keeps the count";
    Tic();  // a shown bubble reads Done until its first tic
    EXPECT_EQ(scene->dialogBubble->npcDialogState() != BubbleState::Done, !c.guessedBefore)
        << "a line opens the guess only before the first one";
    for (int i = 0; i < 100; ++i) Tic();
    EXPECT_EQ(scene->currentState, S::WaitingForInput) << "the skulls stay still until the guess";
  }
}

TEST_F(UndeadCryptIntroSceneTest, AGuessScoresOnePointUpOrDownNeverBelowZero) {
  MakeScene();
  struct Case {
    int score;
    bool right;
    int after;
  };
  for (const Case c : {Case{0, false, 0}, Case{0, true, 1}, Case{2, false, 1}, Case{2, true, 3}}) {
    SCOPED_TRACE(::testing::Message() << c.score << (c.right ? " right" : " wrong"));
    scene->score = c.score;
    // The guess is right when the chosen slot equals the prize's slot, so 1 against 1 is right and
    // 2 against 1 is wrong.
    scene->itemPosIndex = 1;
    scene->inputChoice = c.right ? 1 : 2;
    scene->SetState(S::RevealingChoicePause1);
    EXPECT_EQ(TicsUntil(S::RevealingChoicePause2), UndeadCryptIntroScene::revealingPause1Tics);
    // The score moves only once the first pause has run out. A wrong guess at 0 leaves it at 0,
    // yet scoreWorsened below is still set.
    EXPECT_EQ(scene->score, c.after);
    EXPECT_EQ(scene->scoreImproved, c.right);
    EXPECT_EQ(scene->scoreWorsened, !c.right);
  }
}

TEST_F(UndeadCryptIntroSceneTest, TheFirstPointMakesScottySwapOnceAndThePrizeStays) {
  MakeScene();
  scene->score = 1;
  scene->itemPosIndex = 0;
  scene->SetState(S::Talking);
  CloseLines();
  ASSERT_EQ(scene->currentState, S::SwappingSkulls);
  const int before = scene->bigSkullPosIndex;
  // Four moves of five tics each, the same pace as a shuffle at score 0.
  EXPECT_EQ(TicsUntil(S::Talking), 4 * 5);
  EXPECT_EQ(std::abs(scene->bigSkullPosIndex - before), 1) << "with a neighbour";
  EXPECT_EQ(scene->itemPosIndex, 0);
  EXPECT_TRUE(scene->hasSwapped);
  CloseLines();
  // The score is still 1 here, so it is hasSwapped that sends the scene on to the reveal.
  EXPECT_EQ(scene->currentState, S::RevealingItemUp) << "no second swap";
}

TEST_F(UndeadCryptIntroSceneTest, ASkullIsHitFromOneColumnLeftToFiveRightOverThreeRows) {
  MakeScene();
  scene->SetState(S::WaitingForInput);
  // The hit box follows the place where the skull was last drawn, so a draw has to come before its
  // position is read.
  Draw();
  const UndeadCryptIntroSkull* skull = scene->SkullOnSlot(2);
  ASSERT_NE(skull, nullptr);
  const int x = skull->LastDrawX(), y = skull->LastDrawY();
  // The box is seven columns by three rows. (-1, 0) and (5, 2) are its opposite corners, and the
  // four misses lie one cell beyond each side.
  struct Cell {
    int dx, dy;
    bool hit;
  };
  for (const Cell c : {Cell{-1, 0, true}, Cell{5, 2, true}, Cell{2, 1, true}, Cell{-2, 0, false},
                       Cell{6, 1, false}, Cell{0, -1, false}, Cell{0, 3, false}}) {
    EXPECT_EQ(scene->SlotContains(2, x + c.dx, y + c.dy), c.hit) << c.dx << "," << c.dy;
  }
  scene->itemPosIndex = 2;
  Tic(true, x + 5, y + 2);
  EXPECT_EQ(scene->currentState, S::RevealingChoiceUp);
  EXPECT_EQ(scene->inputChoice, 2);
  EXPECT_TRUE(scene->hasGuessedBefore);
}

TEST_F(UndeadCryptIntroSceneTest, AHandOverAtThreePlaysSetsTheClockADayAheadAndCountsThePlay) {
  quests->MakeAvailable(u"undead_crypt");
  UndeadCryptIntro::timesPlayed = 3;
  int won = 0;
  // The subscription ends with `sub`, so the lambda cannot be called after the local `won` it
  // refers to is gone.
  auto sub = UndeadCryptIntro::OnSkullGameWon.SubscribeScoped([&won] { ++won; });
  MakeScene();
  EXPECT_EQ(scene->selectedTreasureId, u"bone") << "past the second treasure, the bone chest";
  scene->SetState(S::ShowingTreasure);
  // SetState alone hands over the treasure and raises the event; no tic has run yet.
  EXPECT_EQ(won, 1);
  // The clock is set 23 hours on, 82,800 seconds; the tolerance of 5 allows for time that passes
  // during the test.
  EXPECT_NEAR(UndeadCryptIntro::GetTreasureSecondsRemaining(), 23 * 3600, 5);
  Tic();
  ASSERT_EQ(scene->currentState, S::Talking);
  EXPECT_EQ(scene->dialogData->type, ScottyTheSkull::DialogType::GoodBye2);
  EXPECT_EQ(UndeadCryptIntro::timesPlayed, 3) << "counted once the goodbye is over";
}

TEST_F(UndeadCryptIntroSceneTest, ANegativeCountOffersNeitherKeyNorTreasure) {
  quests->MakeAvailable(u"undead_crypt");
  UndeadCryptIntro::timesPlayed = -4;
  MakeScene();
  // Brings the hero up to the scene, which ends the approach on the next tic.
  hero->PositionX = 6;
  Tic();
  ASSERT_EQ(scene->currentState, S::ApproachPause);
  EXPECT_NE(TicsUntil(S::Talking), -1);
  // Talking is shared by many lines, so the state it was entered from tells which branch the scene
  // took.
  EXPECT_EQ(scene->previousState, S::NoTreasureNotificationSet);
  EXPECT_EQ(scene->dialogData->type, ScottyTheSkull::DialogType::NoTreasureReminderSet);
}

TEST_F(UndeadCryptIntroSceneTest, TheReferralQuestionComesOnlyWhileTheServiceIsOn) {
  quests->MakeAvailable(u"undead_crypt");
  UndeadCryptIntro::timesPlayed = 1;
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on);
    // The service answered a moment ago: its answer is kept for 1,200 s.
    auto* referral = Make<ReferralController>("Referral");
    HeroSettings::name = u"Ada";
    clock->SetRealtime(clock->RealtimeSinceStartup() + 1);
    // The kept answer is written by hand with the present time, so it counts as fresh when the
    // scene starts.
    referral->lastTime_IsSystemEnabled = clock->RealtimeSinceStartup();
    referral->lastValue_IsSystemEnabled = on;
    MakeScene();
    EXPECT_EQ(scene->isReferralEnabled, on);
    scene->SetState(S::RevealingItemDown);
    EXPECT_NE(TicsUntil(S::Talking, 200), -1);
    // Comparing with `on` checks both passes: the question has to come in one and stay away in the
    // other.
    EXPECT_EQ(scene->previousState == S::ReferralQuestion, on);
    EXPECT_EQ(referral->hasSeenScottyQuestion, on);
    EXPECT_EQ(scene->dialogData->type == ScottyTheSkull::DialogType::ReferralQuestion, on);
    // Everything else that the button needs holds: only the service decides.
    referral->hasSeenScottyQuestion = true;
    scene->referralButtonEnabled = true;
    EXPECT_EQ(scene->ShowReferralButton(), on);
    // Scene and controller both go before the next pass, so the new scene does not meet the old
    // controller's answer.
    engine::World::Get().Destroy(&scene->gameObject());
    engine::World::Get().Destroy(&referral->gameObject());
    Frame();
  }
}

TEST_F(UndeadCryptIntroSceneTest, TheTypedCodeIsRedeemedAsCleanedAndAGoodAnswerGivesTheGoldTreasure) {
  RegisterServiceComponents();
  testing_support::LoopbackHttpServer server(200);
  ServerConfig::SetBaseAddress(server.BaseAddress());
  auto* referral = Make<ReferralController>("Referral");
  // Must equal the last argument of RedeemReply below, which builds the scripted answer with the
  // same salt.
  referral->outputSalt = u"out";
  server.Script("/ref/redeem.php",
                testing_support::ScriptedReply{200, testing_support::RedeemReply(u"AB12CD", u"Bo", u"out"), 0});
  quests->MakeAvailable(u"undead_crypt");
  MakeScene();
  scene->SetState(S::ReferralCodeInput);
  Tic();
  ReferralCodeInputDialog* dialog = scene->codeInputDialog.get();
  ASSERT_NE(dialog, nullptr);
  // The dialog opens over some tics, so the test waits for Idle, 60 at most, before it types.
  for (int i = 0; i < 60 && dialog->CurrentState() != DialogNineSlice::State::Idle; ++i) Tic();
  // The field shows what was typed from its next frame on.
  dialog->inputField->SetText(u"a0-b");
  Frame();
  dialog->Confirm();
  EXPECT_FALSE(dialog->textToSubmit.has_value()) << "too short once cleaned";
  dialog->inputField->SetText(u"ab-12cd");
  Frame();
  dialog->Confirm();
  // The hyphen is dropped but the case is kept; the capitals appear only in the key that is sent.
  EXPECT_EQ(dialog->textToSubmit, u"ab12cd");
  for (int i = 0; i < 120 && scene->currentState == S::ReferralCodeInput; ++i) Tic();
  EXPECT_EQ(scene->currentState, S::ReferralPending);
  // The answer comes over a real connection, so the wait is measured in real time, ten seconds at
  // most, with frames to let the controller take it in.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!scene->isGoldenTreasure && std::chrono::steady_clock::now() < end) {
    Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(scene->isGoldenTreasure);
  // One request in all: the short code confirmed first never reached the server. The assertion
  // also guards the index below.
  ASSERT_EQ(server.RequestsFor("/ref/redeem.php").size(), 1u);
  EXPECT_EQ(server.RequestsFor("/ref/redeem.php")[0].Field("key"), "AB12CD") << "the cleaned code, not the typed text";
  // The address is static and this server closes with the test, so later tests must not inherit
  // it.
  ServerConfig::SetBaseAddress("");
}

}  // namespace
}  // namespace glyphrun::uitest
