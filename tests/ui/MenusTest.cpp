// The title logo, the main menu (clock check, moon burst, closing circle), the offline farm
// card and rewards dialog, the reward progress cards and the star strings, on the shipped
// templates where the game has them.
#include <algorithm>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "foundation/Features.h"
#include "game/GameConfig.h"
#include "game/quests/OfflineFarmController.h"
#include "events/screens/EventComponents.h"
#include "items/Item.h"
#include "persistence/PersistenceComponents.h"
#include "services/screens/ServiceComponents.h"
#include "persistence/GameSave.h"
#include "foundation/ColorConstants.h"
#include "services/web/RemoteTimeCheckController.h"
#include "ui/FilledProgressBar.h"
#include "ui/TwoChoiceDialog.h"
#include "ui/UiFields.h"
#include "ui/UiFixture.h"
#include "ui/screens/LogoLogic.h"
#include "ui/screens/MainMenu.h"
#include "ui/screens/OfflineFarmMainMenuCard.h"
#include "ui/screens/OfflineFarmRewards.h"
#include "ui/screens/QuestRowStarString.h"
#include "ui/screens/RewardProgressCard.h"
#include "ui/screens/UpgradeRelicScreen.h"

namespace glyphrun::uitest {
namespace {

using LS = LogoLogic::State;
using MS = MainMenu::State;
using RS = RewardProgressCard::RewardCardState;

// Drives the title and reward screens by hand and checks their states, timing and text. Two kinds
// of time are kept apart: Frame moves frame time, which the logo and the closing circle follow,
// while UpdateTic steps the tic counters of the menu and cards. Tests that depend on the date or
// on press gaps move the fixture's clock instead. Server time and the codes switch are static and
// outlive a test, so the fixture resets them at the end.
class MenusTest : public UiTest {
 protected:
  // The component groups are registered after the base setup and before a test builds its first
  // template.
  void SetUp() override {
    UiTest::SetUp();
    RegisterPersistenceComponents();
    RegisterEventComponents();
    RegisterServiceComponents();
  }
  // The clock test leaves a server time 36 hours off and the moon test leaves the codes button on;
  // without these resets the next test would start with them.
  void TearDown() override {
    RemoteTimeCheckController::timestamp = 0;
    Features::CODES_SCREEN_ENABLED = false;
    UiTest::TearDown();
  }
  // Frames of 1/60 s until the logo is in the state (at most 10 s); the seconds it took.
  float FramesUntil(LogoLogic& logo, LS state) {
    // A state that never comes gives about 10 s and no failure, so a caller that ignores the
    // result carries on in whatever state the logo has. A logo already in the state gives 0.
    float t = 0;
    for (int i = 0; i < 600 && logo.currentState() != state; ++i, t += 1.0f / 60) Frame();
    return t;
  }
  // Counts by clip name among the recorded plays, so audio must have been opened with the
  // Recording output first.
  [[nodiscard]] int LogoPlays() const {
    const auto& plays = engine::Audio::Recording()->plays();
    return static_cast<int>(std::count_if(plays.begin(), plays.end(),
                                          [](const engine::RecordedPlay& p) { return p.clip == "audio/logo_full"; }));
  }
  [[nodiscard]] static bool Same(const engine::Color& a, const engine::Color& b) { return ColorConstants::Equal(a, b); }
};

TEST_F(MenusTest, StarStringsLightTheStarsOfTheBandInItsColour) {
  // Five difficulties make one band: 5 is the last of level 1 and 6 the first of level 2.
  EXPECT_EQ(UpgradeRelicScreen::GetRelicLevelForDifficulty(0), 0);
  EXPECT_EQ(UpgradeRelicScreen::GetRelicLevelForDifficulty(5), 1);
  EXPECT_EQ(UpgradeRelicScreen::GetRelicLevelForDifficulty(6), 2);
  const int star = SpecialSymbols::Map(u'☆');
  // Difficulty 7 is 2 into the second band, so two of the five stars are lit. They stand two cells
  // apart, at columns 10 to 18, and the unlit ones keep the band's colour darkened by grey.
  QuestRowStarString::Draw(*r, 10, 5, 7);
  EXPECT_EQ(Glyph(10, 5), star);
  EXPECT_EQ(Glyph(18, 5), star);
  EXPECT_TRUE(Same(Cell(10, 5).GetForeground(), ColorConstants::rarityUncommon));
  EXPECT_TRUE(Same(Cell(12, 5).GetForeground(), ColorConstants::rarityUncommon));
  EXPECT_TRUE(Same(Cell(14, 5).GetForeground(), ColorConstants::rarityUncommon * ColorConstants::darkGrey));

  QuestRowStarString::Draw(*r, 10, 7, 31);
  // 31 is 6 * 5 + 1, the first star of the seventh band. Its colour is not one fixed constant
  // here, so brightness is compared with the unlit neighbour.
  EXPECT_GT(Luminance(Cell(10, 7).GetForeground()), Luminance(Cell(12, 7).GetForeground()) + 0.3f)
      << "one lit star of the rainbow band";
  EXPECT_FALSE(Same(Cell(10, 7).GetForeground(), ColorConstants::white));

  // Neither value draws a star, but the two differ in reporting: one error in all means that a
  // plain 0 is accepted silently.
  for (const int d : {0, -3}) QuestRowStarString::Draw(*r, 10, 9, d);
  EXPECT_NE(Glyph(10, 9), star);
  EXPECT_EQ(errors.size(), 1U) << "a negative difficulty is a damaged save";
}

TEST_F(MenusTest, APressInTheLogosFirstSecondEndsItAndItsSoundNeverPlays) {
  engine::Audio::Open(engine::Audio::Output::Recording);
  ASSERT_NE(engine::Templates::Instantiate("audio/SfxController"), nullptr);
  LogoLogic* logo = FromTemplate<LogoLogic>("UI/Screens/Logo");
  logo->ResetLogo();
  // 30 frames are half a second, still inside the wait before the logo starts to draw. The 120
  // frames after the skip cover the moment at which the sound would have come.
  for (int i = 0; i < 30; ++i) Frame();
  logo->Skip();
  EXPECT_TRUE(logo->IsDone());
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_EQ(LogoPlays(), 0);

  LogoLogic* unskipped = FromTemplate<LogoLogic>("UI/Screens/Logo");
  unskipped->ResetLogo();
  // Two seconds run well past the one-second wait, so a second play started by the other waiting
  // call would be counted too.
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_EQ(LogoPlays(), 1) << "the reset and the first frame both wait; only one plays";
  engine::Audio::Close();
}

TEST_F(MenusTest, TheLogoRunsItsStatesOnFrameTimeWithTheSubtitleInItsWindow) {
  LogoLogic* logo = FromTemplate<LogoLogic>("UI/Screens/Logo");
  logo->ResetLogo();
  Frame();
  // Written after the first frame, by which time the logo has its edition's own subtitle, empty
  // here.
  logo->subtitle.SetValue(u"ALPHA");
  EXPECT_NEAR(FramesUntil(*logo, LS::Drawing), 1.0f, 0.05f);
  FramesUntil(*logo, LS::DrawnPause);
  // Clears the grid before it draws, so text left from an earlier call cannot be found again.
  const auto subtitleShown = [&] {
    r->Clear();
    logo->Draw(*r, 0, 0);
    return Row(r->height / 2 + 8).find(u"ALPHA") != std::u16string::npos;
  };
  // The subtitle appears partway through the pause: still hidden at 30 frames (0.5 s), visible at
  // 34 (0.567 s). With the 0.55 s measured next, the whole pause lasts about 1.1 s.
  for (int i = 0; i < 30; ++i) Frame();  // 0.5 s
  EXPECT_FALSE(subtitleShown());
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_TRUE(subtitleShown()) << "0.55 s into the pause";
  EXPECT_NEAR(FramesUntil(*logo, LS::PreBurning), 0.55f, 0.05f);
  EXPECT_TRUE(subtitleShown());
  // Skip works by state: PreBurning ignores it, while the same call in Burning ends the logo at
  // once.
  logo->Skip();
  EXPECT_EQ(logo->currentState(), LS::PreBurning) << "a press while the sweep gathers is ignored";
  FramesUntil(*logo, LS::Burning);
  EXPECT_FALSE(subtitleShown());
  logo->Skip();
  EXPECT_TRUE(logo->IsDone());
}

TEST_F(MenusTest, TheLogosSubtitleBelongsToTheLaterEditions) {
  GameConfig* config = Make<GameConfig>("Config");
  LogoLogic* logo = FromTemplate<LogoLogic>("UI/Screens/Logo");
  Frame();
  EXPECT_EQ(logo->subtitle.Value(), u"") << "the first edition";
  // The edition is switched before the second logo is built, and each logo gets a frame before its
  // subtitle is read.
  config->sequelType = GameConfig::SequelType::Tidemark;
  LogoLogic* second = FromTemplate<LogoLogic>("UI/Screens/TidemarkLogo");
  Frame();
  EXPECT_EQ(second->subtitle.Value(), u"ALPHA");
}

TEST_F(MenusTest, TheClockCheckAcceptsThirtySixHoursEitherWayAndAsksOnlyOnce) {
  MainMenu* menu = FromTemplate<MainMenu>("UI/Screens/MainMenu");
  Frame();
  menu->Activate(false);
  // Ticks are 100 ns, so dividing by 10,000 gives Unix time in milliseconds, the unit of the
  // server time.
  const int64_t now = (engine::Clock::Get().UtcNow().Ticks() - engine::DateTime::UnixEpochTicks) / 10'000;
  // A reference to the static itself, so each assignment below changes what the menu compares
  // with.
  int64_t& server = RemoteTimeCheckController::timestamp;
  EXPECT_TRUE(menu->ClockCheckPasses()) << "no server time yet";
  server = -5;
  EXPECT_TRUE(menu->ClockCheckPasses()) << "a negative server time is none";
  // 36 * 3,600,000 ms is 129,600,000. Exactly that much still passes; one millisecond more fails
  // in both directions.
  server = now - 129'600'000;
  EXPECT_TRUE(menu->ClockCheckPasses()) << "the device 36 h ahead";
  for (const int64_t off : {129'600'001LL, -129'600'001LL}) {
    server = now - off;
    EXPECT_FALSE(menu->ClockCheckPasses()) << off;
  }
  // The loop left the server time just over 36 h ahead, so Play meets a failing check and opens
  // the warning.
  menu->HandlePlayPressed(nullptr);
  EXPECT_EQ(menu->currentState(), MS::TimeTravelWarning);
  for (int i = 0; i < 20; ++i) menu->UpdateTic();
  menu->timeTravelWarningDialog->okButton->FireOnPressed();
  EXPECT_EQ(menu->currentState(), MS::TransitionToContinue) << "OK plays on";
  // The server time is still out of range here. Play goes straight on because the menu remembers
  // the answer even through a new Activate.
  menu->Activate(false);
  menu->HandlePlayPressed(nullptr);
  EXPECT_EQ(menu->currentState(), MS::TransitionToContinue) << "not asked again";
}

TEST_F(MenusTest, FiveMoonPressesWithinASecondSwitchTheCodesButtonOn) {
  MainMenu* menu = FromTemplate<MainMenu>("UI/Screens/MainMenu");
  Frame();
  menu->Draw(*r, r->width / 2, r->height / 2);
  menu->Activate(false);
  const int moonX = r->width / 2 + 6;
  // The gap is added before the press, and down and up each get a tic of their own so that the
  // menu sees both phases.
  const auto press = [&](float gap) {
    clock->SetRealtime(clock->RealtimeSinceStartup() + gap);
    Pointer(moonX, 3, Phase::Down);
    menu->UpdateTic();
    Pointer(moonX, 3, Phase::Up);
    menu->UpdateTic();
  };
  for (int i = 0; i < 4; ++i) press(0.2f);
  EXPECT_FALSE(Features::CODES_SCREEN_ENABLED) << "four presses";
  // The late press drops the earlier four and counts as the first of a new burst. Three more make
  // four, which is still too few, and the next one is the fifth.
  press(1.1f);
  for (int i = 0; i < 3; ++i) press(0.2f);
  EXPECT_FALSE(Features::CODES_SCREEN_ENABLED) << "a gap over a second starts a new burst";
  press(0.2f);
  EXPECT_TRUE(Features::CODES_SCREEN_ENABLED);
}

TEST_F(MenusTest, PlayClosesTheCircleThenPausesFiveTicsBeforeDone) {
  MainMenu* menu = FromTemplate<MainMenu>("UI/Screens/MainMenu");
  Frame();
  for (const bool newGame : {true, false}) {
    // An empty display name marks a save without a hero and leads to a new game; a named one
    // continues.
    GameSave::selectedSaveFile = std::make_shared<SaveFiles::SaveFileMeta>();
    if (!newGame) GameSave::selectedSaveFile->displayName = u"Hero";
    menu->Activate(false);
    menu->HandlePlayPressed(nullptr);
    ASSERT_EQ(menu->currentState(), newGame ? MS::TransitionToNewGame : MS::TransitionToContinue);
    float t = 0;
    // The frame moves the time and the tic lets the menu notice it. The 3 s limit stops the loop
    // if the state never comes.
    while (menu->currentState() != MS::SmallBlankPause && t < 3) {
      Frame(0.05f);
      t += 0.05f;
      menu->UpdateTic();
    }
    // The circle takes twice as long for a new game. The tolerance is a little over one 0.05 s
    // step.
    EXPECT_NEAR(t, newGame ? 1.0f : 0.5f, 0.06f);
    int tics = 0;
    while (menu->currentState() != MS::Done && tics < 20) ++tics, menu->UpdateTic();
    EXPECT_EQ(tics, 5);
  }
}

TEST_F(MenusTest, TheOfflineCardCountsTreasuresAsTheRunGoes) {
  LoadEnglish();
  MainMenu* menu = FromTemplate<MainMenu>("UI/Screens/MainMenu");
  OfflineFarmMainMenuCard* card = menu->offlineFarmCard.get();
  ASSERT_NE(card, nullptr);
  OfflineFarmController::OfflineRunSummary run;
  run.locationName = u"Caustic Caves";
  run.treasureCount = 10;
  run.secondsPerTreasure = 60;
  run.treasuresPerLoop = 1;
  run.startTime = OfflineFarmController::GetDateTimeNow();
  run.totalSeconds = 600;
  card->Show(run);
  // 150 s at 60 s a treasure is 2.5, and only whole treasures count. At 601 s, one second past the
  // end, the counter stays at 10.
  clock->Advance(engine::TimeSpan::FromSeconds(150));
  card->UpdateTic();
  EXPECT_EQ(card->treasureCounter.Value(), u"2/10");
  clock->Advance(engine::TimeSpan::FromSeconds(451));
  card->UpdateTic();
  EXPECT_EQ(card->treasureCounter.Value(), u"10/10");
  EXPECT_EQ(card->timeRemaining.Value(), Te::xt(u"tid_location_complete_m"));
  // If the lookup merely returned its id, the check above would compare the id with itself; this
  // one proves that a real text was found.
  EXPECT_NE(card->timeRemaining.Value(), u"tid_location_complete_m");
}

TEST_F(MenusTest, RewardsWithNothingGainedOrSpentMakeTheDialogSixRowsShorter) {
  OfflineFarmRewards* dialog = FromTemplate<OfflineFarmRewards>("UI/Popups/OfflineFarmRewards");
  const int y = dialog->PositionY;
  const int h = dialog->Height;
  OfflineFarmController::RewardsInfo info;
  info.treasuresCount[1] = 3;
  dialog->Setup(info);
  // The position moves down by half of the lost height, so the dialog's centre stays where it was.
  EXPECT_EQ(dialog->Height, h - 6);
  EXPECT_EQ(dialog->PositionY, y + 3);
  info.kiGained = 5;
  info.resGainedAmount = 4;
  info.resGainedType = Data::Resource::Coin;
  info.resSpentAmountA = 2;
  info.resSpentTypeA = Data::Resource::Stone;
  info.resSpentAmountB = 1;
  info.resSpentTypeB = Data::Resource::Coin;
  // The second Setup must return to the template's own size; a dialog that shrank from its current
  // height would not get the six rows back.
  dialog->Setup(info);
  EXPECT_EQ(dialog->Height, h);
  EXPECT_NE(dialog->resourcesValues.Value().find(u"  "), std::u16string::npos) << "gains two spaces apart";
  EXPECT_NE(dialog->resSpentValues.Value().find(u"   "), std::u16string::npos) << "costs three apart";
}

TEST_F(MenusTest, CardBarsWidenWithTheDigitsAndALevelUpSwapsTheRewardMidway) {
  RewardProgressCard* card = FromTemplate<RewardProgressCard>("UI/RewardProgressCard");
  // The width is 5 plus 2 for each digit of the maximum: 7, 9 and 11.
  for (const auto& [max, width] : {std::pair{5, 7}, {50, 9}, {500, 11}}) {
    card->Setup(nullptr, 0, 0, max, 0);
    EXPECT_EQ(card->progressBar->Width, width) << max;
  }
  card->currentRewardCardState = RS::Hidden;
  card->Setup(Make<Item>("Reward"), 3, 5, 5, 7);
  card->SetupNext(Make<Item>("Next"), 0, 10);
  int tics = 0;
  // Counts tics in the shared counter and returns the running total, so a phase length is the
  // difference of two results. The cap of 400 is for the whole test.
  const auto until = [&](RS state) {
    while (card->currentRewardCardState != state && tics < 400) {
      card->UpdateTic();
      Frame(0.2f);
      ++tics;
    }
    return tics;
  };
  until(RS::Incrementing);
  EXPECT_EQ(tics, 30) << "the entry";
  const int levelUp = until(RS::LevelUp1);
  for (int i = 0; i < 7; ++i) card->UpdateTic();
  EXPECT_EQ(card->maxProgress, 5) << "before tic 7 of the second phase";
  until(RS::LevelUp2);
  for (int i = 0; i < 7; ++i) card->UpdateTic();
  EXPECT_EQ(card->maxProgress, 10);
  EXPECT_EQ(card->currentProgress, 10) << "a full bar of the next threshold";
  EXPECT_EQ(card->progressBar->Width, 9);
  // The two loops of seven called UpdateTic directly and were not fully counted, so the counter is
  // set by hand: 15 tics for the first phase plus 7 of the second. Idle then follows 23 tics
  // later, 45 after the level-up began.
  tics = levelUp + 15 + 7;
  until(RS::Idle);
  EXPECT_EQ(tics - levelUp, 45);
}

}  // namespace
}  // namespace glyphrun::uitest
