// The level bar's fill time and amounts, and the experience scroll's states: waiting, filling,
// a skip key forgotten at a state change, a level-up raising the bar, the replay stone's
// self-closing, and the dialog as drawn while filling and after a level-up.
#include <string>
#include <vector>

#include "actors/OuroborosWeapon.h"
#include <algorithm>

#include "engine/Input.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "persistence/progress/XPController.h"
#include "ui/UiFixture.h"
#include "ui/XPBar.h"
#include "ui/XpGainedDialog.h"

namespace glyphrun::uitest {
namespace {

using XS = XpGainedDialog::XpDialogState;

// Drives the experience dialog, made from its template, with a controller whose level and
// experience the tests set by hand. Grant plays the hand-over of one run and shows the dialog, Tic
// then moves it on with or without the skip key, TicsUntil repeats Tic up to a wanted state, and
// Drawn reads the rows the dialog covers. The two bar tests work on the dialog's bar directly and
// never show the dialog.
class XpDialogTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    LoadEnglish();
    controller = engine::World::Get().CreateGameObject("XP")->AddComponent<XPController>();
    dialog = FromTemplate<XpGainedDialog>("UI/XpGainedDialog");
    Frame();
    ASSERT_TRUE(dialog->xpBar);
    // The message is evaluated only when the assertion fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(errors.empty()) << errors.front();
  }
  void TearDown() override {
    // The flag is static and one test sets it, so it is cleared before the next test can see it.
    OuroborosWeapon::enabled = false;
    UiTest::TearDown();
  }
  // A run's experience as the game loop hands it over: before, added, after, shown.
  void Grant(int32_t level, int32_t xp, int32_t gained, int32_t levelAfter) {
    controller->currentLevel = level;
    controller->currentXP = xp;
    dialog->Setup_Pre();
    // The level changes between the two calls while currentXP stays: Setup_Pre finds the old
    // level, Setup_Post the new one, with the gain passed apart. Grant(3, 10, 40, 3) thus leaves
    // the bar's endXP at 50.
    controller->currentLevel = levelAfter;
    dialog->Setup_Post(gained);
    dialog->Show();
  }
  // One tic of the game loop and two frames at 60 per second.
  void Tic(bool press = false) {
    engine::Input::BeginFrame();
    // The key goes down after BeginFrame and stays down over both frames, so UpdateTic runs while
    // it is held.
    if (press) engine::Input::KeyEvent(engine::KeyCode::Space, true);
    Frame();
    dialog->UpdateTic();
    Frame();
    if (press) engine::Input::KeyEvent(engine::KeyCode::Space, false);
  }
  XPController* controller = nullptr;
  void TicsUntil(XS state, int limit = 200) {
    for (int i = 0; i < limit && dialog->currentXpDialogState != state; ++i) Tic();
    // A failed assertion returns from this helper only, so the calling test still runs its next
    // lines.
    ASSERT_EQ(dialog->currentXpDialogState, state);
  }
  std::string Drawn() {
    r->Clear();
    dialog->Draw(*r, 46, 13);
    return Dump(8, 18);
  }
  XpGainedDialog* dialog = nullptr;
};

TEST_F(XpDialogTest, FillTimeFollowsTheSpan) {
  XPBar& bar = *dialog->xpBar;
  // The expected times fit 0.2 s plus 0.02 s per point, capped at fillDuration: 10 points give
  // 0.4, 20 give 0.6, and 90 would give 2.0 but stop at 1. A span of 0 takes the 0.22 of a span of
  // 1.
  const std::vector<std::pair<int, float>> spans{{10, 0.4f}, {1, 0.22f}, {0, 0.22f}, {40, 1}, {90, 1}, {20, 0.6f}};
  for (const auto& [span, seconds] : spans) {
    bar.fillDuration = 1;
    bar.startXP = 5;
    bar.endXP = 5 + span;
    // The threshold lies above the largest end used here, 95, because the bar cuts endXP down to
    // totalXP.
    bar.totalXP = 200;
    bar.ProcomputeVariables();
    EXPECT_FLOAT_EQ(bar.calculatedFillDuration, seconds) << span;
  }
  bar.fillDuration = 0.1f;
  bar.ProcomputeVariables();
  EXPECT_FLOAT_EQ(bar.calculatedFillDuration, 0.2f) << "never below 0.2 s";
  bar.totalXP = 0;
  bar.endXP = 50;
  // A threshold of 0 is raised to 1, and the end of 50 is cut to that same 1.
  bar.ProcomputeVariables();
  EXPECT_EQ(bar.totalXP, 1);
  EXPECT_EQ(bar.endXP, 1);
}

TEST_F(XpDialogTest, EveryChangedNumberTicksOnceAtARisingPitch) {
  engine::Audio::Open(engine::Audio::Output::Recording);
  ASSERT_NE(engine::Templates::Instantiate("audio/SfxController"), nullptr);
  for (int i = 0; i < 3; ++i) Frame();
  XPBar& bar = *dialog->xpBar;
  bar.startXP = 20;
  bar.endXP = 30;
  bar.totalXP = 100;
  bar.PrepareToShow();
  bar.Play();
  std::vector<std::u16string> shown;
  std::vector<float> pitches;
  for (int i = 0; i < 40 && bar.playing; ++i) {
    Frame();
    if (shown.empty() || shown.back() != bar.xpCurrentLabel.Value()) shown.push_back(bar.xpCurrentLabel.Value());
    for (const engine::RecordedVoice& v : engine::Audio::Recording()->Voices()) {
      // A voice that still sounds is met again on the next frame, so a pitch is stored only when
      // it differs from the last one. The number of ticks is therefore taken from plays() and not
      // from this list.
      if (v.clip == "audio/xp_tick" && (pitches.empty() || pitches.back() != v.pitch)) pitches.push_back(v.pitch);
    }
  }
  EXPECT_EQ(shown.back(), u"30");
  int ticks = 0;
  for (const auto& p : engine::Audio::Recording()->plays()) ticks += p.clip == "audio/xp_tick" ? 1 : 0;
  EXPECT_EQ(ticks, 10) << "one per number from 21 to 30";
  // If no tick had sounded, front() and back() below would read an empty vector.
  ASSERT_FALSE(pitches.empty());
  EXPECT_TRUE(std::is_sorted(pitches.begin(), pitches.end()));
  EXPECT_GE(pitches.front(), 0.9f);
  EXPECT_LE(pitches.back(), 1.1f);
  engine::Audio::Close();
}

TEST_F(XpDialogTest, AGainWithoutANewLevelFillsThenASkipKeyInTheLastStateCloses) {
  Grant(3, 10, 40, 3);  // threshold 45 x 4 = 180
  EXPECT_EQ(dialog->xpBar->totalXP, 180);
  EXPECT_EQ(dialog->xpBar->endXP, 50);
  EXPECT_EQ(dialog->xpGainedLabel.Value(), u"+40 Experience");
  EXPECT_EQ(dialog->x3_Label.Value(), u"");
  // The dialog still waits after 19 tics, and the 20th starts the filling.
  for (int i = 0; i < 19; ++i) Tic();
  EXPECT_EQ(dialog->currentXpDialogState, XS::Waiting);
  Tic();
  EXPECT_EQ(dialog->currentXpDialogState, XS::FillingBar);
  // A key pressed during the filling is kept in skipBuffered. The change to NoLevelUpDone drops
  // it, so the dialog needs a fresh press to close.
  Tic(true);
  EXPECT_TRUE(dialog->skipBuffered);
  ExpectGolden("xp_dialog_filling", Drawn());
  TicsUntil(XS::NoLevelUpDone);
  EXPECT_FALSE(dialog->skipBuffered) << "forgotten at the state change";
  EXPECT_EQ(dialog->xpBar->xpCurrentLabel.Value(), u"50");
  EXPECT_EQ(dialog->xpBar->xpNextGoalLabel.Value(), u"/180");
  for (int i = 0; i < 100; ++i) Tic();
  EXPECT_EQ(dialog->CurrentState(), DialogNineSlice::State::Idle) << "waits for the player";
  Tic(true);
  EXPECT_EQ(dialog->CurrentState(), DialogNineSlice::State::Out);
}

TEST_F(XpDialogTest, AGainReachingTheThresholdFillsTheBarAndRaisesItWithTheNewLevel) {
  // 170 + 10 meets the threshold of 180 exactly, which is enough for the new level.
  Grant(3, 170, 10, 4);
  TicsUntil(XS::FillingBar);
  TicsUntil(XS::LevelUp);
  XPBar& bar = *dialog->xpBar;
  EXPECT_TRUE(bar.isMaxLevel) << "a full bar shows the maximum label from then on";
  EXPECT_EQ(bar.percent, 1.0f);
  EXPECT_EQ(bar.levelNumber, 4);
  EXPECT_EQ(bar.xpCurrentLabel.Value(), u"");
  std::vector<int> rows;
  // The bar has moved by the end of the first of these tics and stays put over the other five.
  for (int i = 0; i < 6; ++i) {
    Tic();
    rows.push_back(dialog->currentBarY);
  }
  EXPECT_EQ(rows, (std::vector<int>{-1, -1, -1, -1, -1, -1})) << "up one row on the first odd tic, to -1";
  TicsUntil(XS::LevelUpDone);
  ExpectGolden("xp_dialog_level_up", Drawn());
}

TEST_F(XpDialogTest, TheReplayStoneClosesTheDialogAfter55TicsOr900AtTheTop) {
  OuroborosWeapon::enabled = true;
  Grant(3, 10, 5, 3);
  int tics = 0;
  // The cap ends the loop if the dialog stays open, and the count below then fails.
  while (dialog->CurrentState() != DialogNineSlice::State::Out && tics < 2000) {
    Tic();
    ++tics;
  }
  EXPECT_EQ(tics, 55 + 10) << "55 tics after the scroll finished opening";
  // The closing has to run out to Disabled before the same dialog is shown a second time.
  for (int i = 0; i < 20; ++i) Tic();
  ASSERT_EQ(dialog->CurrentState(), DialogNineSlice::State::Disabled);
  Grant(60, 0, 0, 60);
  int open = 0;
  while (dialog->CurrentState() != DialogNineSlice::State::Out && open < 2000) {
    Tic();
    ++open;
  }
  EXPECT_EQ(open, 900 + 10);
}

}  // namespace
}  // namespace glyphrun::uitest
