// The tools: the Tab overlay's messages, status lines and report text; the balance sampler's
// sampling and once-a-day submission; the credits' chat slide; the dormant cheat menu; the
// slide transition.
#include <memory>
#include <string>
#include <vector>

#include "actors/Weapon.h"
#include "foundation/ExceptionHandlingUI.h"
#include "services/screens/CommunityChatSlide.h"
#include "services/screens/DiagnosticsUI.h"
#include "services/screens/HorizontalScreenSlideTransition.h"
#include "content/screens/ContentComponents.h"
#include "services/screens/QuickCheats.h"
#include "services/screens/ServiceComponents.h"
#include "services/tools/BalanceAnalytics.h"
#include "ui/DialogButton.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

// Drives on-screen tools by hand, with frames, tics, draws and input events, and reads the results
// from the character grid, from public fields or from a replaced callback. Drawing and ticking are
// separate calls, so a test can tell what was shown from what advanced. Input, the exception
// report and the balance submission are static state shared by tests, which is why they are reset
// or assigned anew around their use.
class DiagnosticsTest : public UiTest {
 protected:
  DiagnosticsUI* ui = nullptr;
  void SetUp() override {
    UiTest::SetUp();
    ui = Make<DiagnosticsUI>("Diagnostics");
  }
  std::string Text(int y) { return engine::Utf16ToUtf8(Row(y)); }
  // BeginFrame opens a new input frame before the key event, and Frame lets the overlay notice it.
  // The grid is then cleared and drawn again, so Text and Cell show this draw and no leftovers.
  void HoldTab(bool held) {
    engine::Input::BeginFrame();
    engine::Input::KeyEvent(engine::KeyCode::Tab, held);
    Frame();
    r->Clear();
    ui->Draw(*r);
  }
};

TEST_F(DiagnosticsTest, AFifthMessagePushesOutTheOldestAndTheFourFadeDownward) {
  ui->AddRuneweaveError(u"one");
  ui->AddRuneweaveWarning(u"two");
  ui->AddRuneweaveError(u"three");
  ui->AddRuneweaveError(u"four");
  ui->AddRuneweaveWarning(u"five");
  // Four is the cap: the newest message goes to the front, so the fifth drops "one" from the back.
  ASSERT_EQ(ui->runeweaveErrors.size(), 4u);
  EXPECT_EQ(ui->runeweaveErrors.front()->text, u"five");
  EXPECT_EQ(ui->runeweaveErrors.back()->text, u"two");
  HoldTab(false);
  EXPECT_EQ(Text(0).substr(0, 4), "    ") << "without Tab nothing shows";
  HoldTab(true);
  EXPECT_EQ(Text(0).substr(0, 4), "five");
  EXPECT_EQ(Text(3).substr(0, 3), "two");
  // Rows 0 and 3 hold "five" and "two", both warnings of the same base colour. Their greens
  // therefore differ by the fade alone: 0.92156863 x 0.4 is about 0.369.
  const engine::Color warning = Cell(0, 0).foregroundColor;
  EXPECT_FLOAT_EQ(warning.g, 0.92156863f);
  const engine::Color fourth = Cell(0, 3).foregroundColor;
  EXPECT_NEAR(fourth.g, 0.92156863f * 0.4f, 1e-5) << "the fourth line at 0.4";
  // Row 1 holds "four", an error, so its red is checked here instead of the warnings' green.
  EXPECT_NEAR(Cell(0, 1).foregroundColor.r, 0.8f, 1e-5);
  EXPECT_EQ(Text(r->height - 1).substr(0, 6), " Res: ") << "the status lines end at the bottom";
  // The status block fills the bottom nine rows, from the version at height - 9 down to the
  // resolution at height - 1.
  EXPECT_EQ(Text(r->height - 9).substr(0, 10), " v4.33.0 a");
  ui->ClearRuneweaveErrors();
  EXPECT_TRUE(ui->runeweaveErrors.empty());
  // Input outlives the test, so Tab is let go here; otherwise a later test would start with it
  // held.
  HoldTab(false);
  engine::Input::ReleaseAll();
}

TEST_F(DiagnosticsTest, ALineOneLongerThanTheGridBreaksAtItsLastSpace) {
  // The width is set by hand because nothing has been drawn yet that could supply it.
  ui->lastWidth = 10;
  ui->AddLine(u"abcd efgh ij");  // 12 units, the last space within 10 at 9
  ASSERT_EQ(ui->asciiStrings.size(), 2u);
  // The first piece keeps the space at index 9 and so fills exactly 10 units. The rest, "ij",
  // comes out with a space added at its end.
  EXPECT_EQ(ui->asciiStrings[0]->text, u"abcd efgh ");
  EXPECT_EQ(ui->asciiStrings[1]->text, u"ij ");
}

TEST_F(DiagnosticsTest, AnErrorReportCarriesTheStatusTextOnlyAboveState10) {
  ExceptionHandlingUI::ResetForTests();
  int state = 10;
  // The callback refers to the local state, so it has to be taken away before the test returns.
  ExceptionHandlingUI::runningState = [&] { return state; };
  ExceptionHandlingUI::Report(u"at the logo");
  // The limit is exclusive: at 10 the report stands alone, and at 11 the status text follows it
  // after a line break.
  EXPECT_EQ(ExceptionHandlingUI::fullMessage.find(u" v4.33.0 a"), std::u16string::npos);
  state = 11;
  ExceptionHandlingUI::Report(u"in the menu");
  EXPECT_NE(ExceptionHandlingUI::fullMessage.find(u"in the menu\n v4.33.0 a"), std::u16string::npos);
  ExceptionHandlingUI::runningState = nullptr;
  ExceptionHandlingUI::ResetForTests();
  errors.clear();
}

class BalanceTest : public UiTest {
 protected:
  BalanceAnalytics* balance = nullptr;
  struct Sent {
    int time, power, quasi;
  };
  std::vector<Sent> sent;
  void SetUp() override {
    UiTest::SetUp();
    balance = Make<BalanceAnalytics>("Balance");
    // Submissions land in the list instead of going out. The level name and number are dropped,
    // since the tests compare the averages and the quasi value. The member is static while the
    // fixture is new for each test, so it is assigned in every SetUp.
    BalanceAnalytics::send = [this](std::u16string_view, int32_t, int32_t t, int32_t p, int32_t q) {
      sent.push_back({t, p, q});
    };
  }
  // One lap of the time with one power sample.
  void Lap(int time, uint32_t power) {
    // The sample goes in before the completion, so that the lap has a power to go with its time.
    balance->AddPower(power);
    balance->QuestCompleted(u"rocky_plateau", 3, time);
  }
};

TEST_F(BalanceTest, SamplesNeedPowerAndANearFoe) {
  balance->AddPower(0);
  EXPECT_EQ(balance->work_powerSampleCount, 0u) << "a gear sum of 0 is no sample";
  EXPECT_EQ(BalanceAnalytics::ComputeGearPower(nullptr), 0u);
  struct Case {
    int foeX;
    bool near;
  };
  // The difference is signed: a foe 23 to the right is near and one 24 to the right is not, yet
  // one 40 to the left still counts.
  for (const Case c : {Case{124, false}, Case{123, true}, Case{60, true}}) {
    EXPECT_EQ(BalanceAnalytics::IsNear(100, c.foeX), c.near) << c.foeX;
  }
}

TEST_F(BalanceTest, FortyLapsOnOneDaySubmitOnTheFortiethAndNothingMoreThatDay) {
  // One lap short of the limit, so a submission here would mean the count is off by one.
  for (int i = 0; i < 39; ++i) Lap(3, 14);
  EXPECT_TRUE(sent.empty());
  Lap(3, 14);
  ASSERT_EQ(sent.size(), 1u);
  // Forty equal laps average to exactly 3 and 14, which keeps rounding out of the comparison.
  EXPECT_EQ(sent[0].time, 3);
  EXPECT_EQ(sent[0].power, 14);
  EXPECT_EQ(sent[0].quasi, 1) << "3 x 14 = 42: one";
  // Neither another lap nor a direct call gets past the day's submission.
  Lap(3, 14);
  balance->TrySubmit();
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(BalanceTest, AProductBelow42SendsNothingAndANewDateStartsOver) {
  Lap(3, 13);
  balance->TrySubmit();
  EXPECT_TRUE(sent.empty()) << "3 x 13 = 39";
  // The same day of the next month is a new day (the record keeps the whole date).
  clock->Advance(engine::TimeSpan::FromDays(31));
  Lap(3, 20);
  // The lap that meets the new date is not counted itself: the count reads 0 after it, not 1.
  EXPECT_EQ(balance->timeSampleCount, 0) << "cleared at the new date";
  EXPECT_FALSE(balance->HasSubmitted(u"rocky_plateau", 3, BalanceAnalytics::DayKey(balance->questTrackedDate)));
}

class ChatSlideTest : public UiTest {
 protected:
  // The component types are registered before the template is instantiated, because the template's
  // components are built from them.
  void SetUp() override {
    UiTest::SetUp();
    RegisterServiceComponents();
    RegisterContentComponents();
  }
};

TEST_F(ChatSlideTest, LinesComeOnePerTicTheButtonFromThe15thAndAnOutsideClickEndsItFromThe17th) {
  LoadEnglish();
  engine::GameObject* credits = engine::Templates::Instantiate("UI/Screens/Credits");
  ASSERT_NE(credits, nullptr);
  auto* slide = credits->GetComponentInChildren<CommunityChatSlide>(true);
  ASSERT_NE(slide, nullptr);
  slide->ResetSlide();
  // The fourteen lines set the tics checked below: 14 for the lines, the button from 14 + 1 = 15,
  // and the end by an outside click from 14 + 3 = 17.
  ASSERT_EQ(slide->asciiStrings.size(), 14u);
  EXPECT_EQ(slide->asciiStrings[0].Value(), u"Glyphrun chat");
  for (int tic = 1; tic <= 16; ++tic) {
    slide->UpdateTic();
    // A click at every tic shows that early clicks are ignored and not saved up for later.
    slide->HandleClickedOutside();
    EXPECT_FALSE(slide->IsDone()) << "tic " << tic;
    r->Clear();
    slide->Draw(*r, 0, 0);
    // A drawn height other than 0 serves as the sign that the button has been drawn; it is still 0
    // through tic 14.
    const bool buttonShown = slide->chatButton->lastDrawnY() != 0;
    EXPECT_EQ(buttonShown, tic >= 15) << "tic " << tic;
  }
  slide->UpdateTic();
  slide->HandleClickedOutside();
  EXPECT_TRUE(slide->IsDone()) << "tic 17";
  // The slide is opened again so that the button's own way of ending it can be seen apart from the
  // outside click.
  slide->ResetSlide();
  EXPECT_FALSE(slide->IsDone());
  slide->HandleButtonPressed();
  EXPECT_TRUE(slide->IsDone());
  EXPECT_TRUE(errors.empty()) << "no address: nothing opens, nothing logged";
  // An address with a scheme other than the web's is refused, and the refusal leaves one log
  // entry.
  slide->chatServerUrl = u"javascript:alert(1)";
  slide->HandleButtonPressed();
  EXPECT_EQ(errors.size(), 1u) << "only web addresses open";
  errors.clear();
}

class QuickCheatsTest : public UiTest {};

TEST_F(QuickCheatsTest, TheMenuIsDormantAndItsPrimitivesWork) {
  EXPECT_FALSE(QuickCheats::SkipAheadKeyPressed());
  EXPECT_FALSE(QuickCheats::ToggleCheatScreen());
  EXPECT_EQ(QuickCheats::lastTouchCount, 0);
  struct Case {
    engine::TimeSpan span;
    std::u16string text;
  };
  // The days are left out when they are 0, and the sign comes from the whole span. Minus 30
  // minutes has no full hour but keeps its minus, giving "-0h", while 26 hours split into 1 day
  // and 2 hours.
  for (const Case& c : {Case{engine::TimeSpan::FromParts(1, 5, 0, 0), u"+1d 5h"},
                        Case{engine::TimeSpan::FromMinutes(-30), u"-0h"},
                        Case{engine::TimeSpan::FromHours(26), u"+1d 2h"}, Case{engine::TimeSpan(), u"+0h"}}) {
    EXPECT_EQ(QuickCheats::FormatDeltaTime(c.span), c.text);
  }
  QuickCheats& menu = *Make<QuickCheats>("Menu");
  menu.SetState(QuickCheats::State::Treasures);
  menu.ToggleButton(QuickCheats::State::Leaderboards, u"Leaderboards", nullptr);
  EXPECT_EQ(menu.currentState, QuickCheats::State::Treasures) << "not pressed";
  // A press on the closed panel's button (the first flowing one, 10 pixels down) opens it,
  // and the one that was open closes.
  QuickCheats& pressed = *Make<QuickCheats>("Pressed");
  pressed.SetState(QuickCheats::State::Treasures);
  engine::Input::BeginFrame();
  // Mouse y counts up from the bottom, so height - 15 is 15 pixels below the top and lies inside
  // the button that starts at 10.
  engine::Input::MouseMove(20, static_cast<float>(engine::Screen::height()) - 15);
  engine::Input::MouseButtonEvent(0, true);
  pressed.ToggleButton(QuickCheats::State::Leaderboards, u"Leaderboards", nullptr);
  EXPECT_EQ(pressed.currentState, QuickCheats::State::Leaderboards);
  // The mouse button is still down at this point; without the reset the calls below could take it
  // for a press.
  engine::Input::Reset();
  menu.AddButton(u"one", 5);
  EXPECT_FLOAT_EQ(menu._y, 30);
  // A new column begins at the top again, with _y back at 10, and moves _x to the right.
  menu.NextColumn();
  EXPECT_FLOAT_EQ(menu._x, 170);
  EXPECT_FLOAT_EQ(menu._y, 10);
}

// Pages that count their tics and where they were drawn.
class CountingPage : public AsciiObject {
 public:
  int tics = 0;
  // -999 means not drawn. The offsets these tests produce are -16, 0 and 64, so it can't be
  // mistaken for a real position.
  int drawnAt = -999;
  void UpdateTic() override { ++tics; }
  void Draw(AsciiRenderProcedural& /*r*/, int offsetX, int /*offsetY*/) override { drawnAt = offsetX; }
};

class SlideTest : public UiTest {
 protected:
  HorizontalScreenSlideTransition slide;
  std::vector<CountingPage*> pages;
  void SetUp() override {
    UiTest::SetUp();
    for (const char* name : {"A", "B", "C"}) {
      pages.push_back(Make<CountingPage>(name));
      slide.screens.emplace_back(pages.back());
    }
    // The width is the distance a page slides, so it is set before the first page is chosen.
    slide.gridWidth = 80;
    slide.SetIndex(0);
  }
};

TEST_F(SlideTest, NeighboursDrawButOnlyTheShownPageTicksAndTheLastPageStays) {
  slide.Next();
  // The new page starts one full grid width to the right. One tic brings it to 64, which puts the
  // old page, 80 to its left, at -16.
  EXPECT_FLOAT_EQ(slide.translatedX, 80);
  slide.UpdateTic();
  EXPECT_EQ(pages[1]->tics, 1);
  EXPECT_EQ(pages[0]->tics, 0) << "the neighbour is drawn, not ticked";
  slide.Draw(*r, 0, 0);
  EXPECT_EQ(pages[1]->drawnAt, 64);
  EXPECT_EQ(pages[0]->drawnAt, 64 - 80);
  // Choosing the page already shown must not start again from 80.
  slide.SetIndex(1);
  EXPECT_FLOAT_EQ(slide.translatedX, 64) << "a page chosen twice slides once";
  // Enough tics for the slide to come to rest before the next one begins.
  for (int i = 0; i < 40; ++i) slide.UpdateTic();
  slide.Next();
  // Put at rest by hand, so that a slide started by the next call would show as 80.
  slide.translatedX = 0;
  slide.Next();
  EXPECT_EQ(slide.CurrentScreen(), pages[2]);
  EXPECT_FLOAT_EQ(slide.translatedX, 0) << "the last page's Next starts no slide";
}

TEST_F(SlideTest, AJumpSlidesInFromTheRightWithThePageBeforeItAndAStrangerIsAppended) {
  slide.SetIndex(2);
  EXPECT_FLOAT_EQ(slide.translatedX, 80);
  // At 80 the page on the left stands at 80 - 80 = 0 and fills the grid. That place goes to page 1
  // by its index, although page 0 was the one shown before the jump.
  slide.Draw(*r, 0, 0);
  EXPECT_EQ(pages[1]->drawnAt, 0) << "the page just before the new one is on its left";
  EXPECT_EQ(pages[0]->drawnAt, -999) << "not the page that was shown";
  auto* stranger = Make<CountingPage>("Stranger");
  slide.SetScreen(stranger);
  EXPECT_EQ(slide.screens.size(), 4u);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "Screen Stranger is not currently part of the collection. Adding it to the end. Revise.");
  // A transition without screens: both steps must return before they work out an index into the
  // empty list.
  HorizontalScreenSlideTransition empty;
  empty.Next();
  empty.Previous();
  EXPECT_EQ(empty.CurrentScreen(), nullptr) << "an empty list is left alone";
}

}  // namespace
}  // namespace glyphrun::uitest
