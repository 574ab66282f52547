// The news carousel as shipped: one page without buttons or dots, automatic paging that wraps
// and slides back, presses during a slide, the highlighted next button's mark across restarts,
// the slide's easing, a language change, and a golden page.
#include <cmath>

#include "EventScreensFixture.h"
#include "engine/PreferenceStore.h"
#include "events/screens/EventInfoDialog.h"
#include "foundation/Te.h"
#include "ui/DialogButton.h"
#include "ui/ScrollContainer.h"

namespace glyphrun::uitest {
namespace {

const std::u16string ALPHA = u"{id:alpha,sD:10,sM:12,eD:31,eM:12,sY:2025}";
const std::u16string BETA = u"{id:beta,sD:24,sM:12,eD:28,eM:12,sY:2025}";
const std::u16string ALPHA_RECORD =
    u"{id:alpha,na:Alpha,info:[\"title:tid_event_winter_name\",\"First line of alpha.\",start_date]}";
const std::u16string BETA_RECORD =
    u"{id:beta,na:Beta,sTR:False,info:[\"title:tid_event_summer_name\",\"Beta line.\"],preI:[\"title:tid_event_summer_name\",\"Soon.\",start_date]}";

class EventInfoDialogTest : public EventScreensTest {
 protected:
  EventInfoDialog* MakeDialog() {
    dialog = FromTemplate<EventInfoDialog>("UI/Events/EventInfo");
    Frame();
    return dialog;
  }
  void Step(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) dialog->FrameStep(1.0f / 60);
  }
  // Drawn about the grid's centre, as the main menu draws it.
  void DrawIt() {
    r->Clear();
    dialog->Draw(*r, r->width / 2, r->height / 2);
  }
  EventInfoDialog* dialog = nullptr;
};

TEST_F(EventInfoDialogTest, OnePageHasNoButtonsNoDotsAndNoPaging) {
  Build({ALPHA}, {ALPHA_RECORD});
  MakeDialog();
  dialog->UpdateContents();
  ASSERT_TRUE(dialog->hasPage);
  EXPECT_EQ(dialog->totalPages, 1);
  Step(20);
  EXPECT_EQ(dialog->pageIndex, 0);
  DrawIt();
  const std::string text = Dump();
  EXPECT_NE(text.find("\u25B6 Winter Festival \u25C0"), std::string::npos) << text;
  EXPECT_NE(text.find("Comes on December 10."), std::string::npos) << text;
  EXPECT_EQ(text.find(">>"), std::string::npos);
  EXPECT_EQ(text.find("\u2022"), std::string::npos);
}

TEST_F(EventInfoDialogTest, PagesTurnByThemselvesWrapAroundAndIgnorePressesMidSlide) {
  Build({ALPHA, BETA}, {ALPHA_RECORD, BETA_RECORD});
  MakeDialog();
  dialog->UpdateContents();
  ASSERT_EQ(dialog->totalPages, 2);
  // A running event's page stays 8 s, a coming one's 5 s.
  const float first = dialog->isActiveEvent ? 8.0f : 5.0f;
  Step(first - 0.1f);
  EXPECT_EQ(dialog->pageIndex, 0);
  Step(0.2f);
  EXPECT_EQ(dialog->pageIndex, 1);
  EXPECT_TRUE(dialog->IsTransitioning());
  dialog->HandlePagePrev();
  EXPECT_EQ(dialog->pageIndex, 1);
  Step(0.6f);
  EXPECT_FALSE(dialog->IsTransitioning());
  EXPECT_NE(dialog->isActiveEvent, first == 8.0f);
  // After the last page the first again, sliding backward.
  const float second = dialog->isActiveEvent ? 8.0f : 5.0f;
  float waited = 0.1f;  // the part of the step above after the slide
  while (dialog->pageIndex == 1 && waited < 20) {
    dialog->FrameStep(1.0f / 60);
    waited += 1.0f / 60;
  }
  EXPECT_EQ(dialog->pageIndex, 0);
  EXPECT_NEAR(waited, second, 0.1f);
  EXPECT_TRUE(dialog->IsTransitioning());
  Step(0.1f);
  EXPECT_GT(dialog->transitionTimer, 0.0f);
  DrawIt();
  Step(0.6f);
  // A page button switches automatic paging off for good.
  dialog->HandlePageNext();
  EXPECT_EQ(dialog->pageIndex, 1);
  EXPECT_FALSE(dialog->automaticTransitionEnabled);
}

TEST_F(EventInfoDialogTest, TheHighlightedNextButtonIsUsedOnceForGood) {
  Build({ALPHA, BETA}, {ALPHA_RECORD, BETA_RECORD});
  MakeDialog();
  dialog->UpdateContents();
  EXPECT_TRUE(dialog->showNextButtonFTUE);
  dialog->nextButtonFTUE->OnPressed.Raise(dialog->nextButtonFTUE.get());
  EXPECT_FALSE(dialog->showNextButtonFTUE);
  EXPECT_EQ(dialog->pageIndex, 1);
  EXPECT_EQ(engine::PreferenceStore::Instance().GetInt(EventInfoDialog::NEXT_PRESSED_KEY, 0), 1);
  // A restart keeps the mark.
  MakeDialog();
  EXPECT_FALSE(dialog->showNextButtonFTUE);
}

TEST_F(EventInfoDialogTest, NoEntriesNoBoxAndALanguageChangeRebuilds) {
  Build({ALPHA}, {u"{id:alpha,na:Alpha}"});
  MakeDialog();
  dialog->UpdateTic();
  EXPECT_FALSE(dialog->hasPage);
  DrawIt();
  EXPECT_EQ(Dump().find_first_not_of(" \n"), std::string::npos);

  Build({ALPHA}, {ALPHA_RECORD});
  MakeDialog();
  dialog->UpdateTic();
  ASSERT_TRUE(dialog->hasPage);
  const std::u16string before = dialog->lastLanguage;
  Te::id = u"de";
  dialog->UpdateTic();
  EXPECT_EQ(dialog->lastLanguage, u"de");
  Te::id = before;
}

TEST_F(EventInfoDialogTest, SheenFollowsItsFormula) {
  Build({ALPHA}, {ALPHA_RECORD});
  MakeDialog();
  dialog->sheenElapsedTime = 1.5f;
  const double angle = 1.5 * 4.1 - 2.1 + 0.125 * 10 - 0.08 * 3 - 2 * 3.14159265358979;
  const double s = angle >= 0 && angle <= 3.14159265358979 ? std::pow(std::sin(angle), 15.0) : 0.0;
  EXPECT_NEAR(dialog->SheenStrength(10, 3), 1.2 * s, 1e-4);
  dialog->sheenElapsedTime = -0.5f;
  EXPECT_EQ(dialog->SheenStrength(10, 3), 0.0f);
}

TEST_F(EventInfoDialogTest, GoldenPage) {
  Build({ALPHA, BETA}, {ALPHA_RECORD, BETA_RECORD});
  MakeDialog();
  dialog->UpdateContents();
  dialog->sheenElapsedTime = 99;
  Step(0.1f);
  DrawIt();
  ExpectGolden("event_carousel_page", Dump());
}

}  // namespace
}  // namespace glyphrun::uitest
