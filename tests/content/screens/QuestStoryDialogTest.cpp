// A quest's story page as shipped: its letters a tic, the least time before it ends by itself,
// the skips, the fade after the last page, and how a page lies between its frames.
#include <string>

#include "content/screens/ContentComponents.h"
#include "content/screens/CustomQuestsStoryDialog.h"
#include "ui/ModalFade.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

using StoryState = CustomQuestsStoryDialog::State;

class QuestStoryDialogTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterContentComponents();
    story = FromTemplate<CustomQuestsStoryDialog>("UI/QuestBoard/StoryDialog");
    (void)story->OnDone.Subscribe([this](CustomQuestsStoryDialog*) { ++done; });
    (void)story->OnOut.Subscribe([this](CustomQuestsStoryDialog*) { ++out; });
  }
  CustomQuestsStoryDialog* story = nullptr;
  int done = 0;
  int out = 0;
};

TEST_F(QuestStoryDialogTest, APageEndsAtTheFirstTicAfterItsRevealOnceItsLeastTimeHasPassed) {
  struct Case {
    int letters;
    int revealedOn;
    int doneOn;
  };
  // An empty page has nothing to reveal and waits from its first tic.
  for (const Case c : {Case{10, 10, 30}, Case{40, 40, 41}, Case{0, 1, 30}}) {
    SCOPED_TRACE(c.letters);
    done = 0;
    story->SetMessage(std::u16string(static_cast<size_t>(c.letters), u'a'));
    EXPECT_EQ(story->totalLetters, c.letters);
    int revealedOn = -1;
    int doneOn = -1;
    for (int tic = 1; tic <= 100 && doneOn < 0; ++tic) {
      story->UpdateTic();
      if (revealedOn < 0 && story->currentState != StoryState::RevealingLetters) revealedOn = tic;
      if (story->IsDone()) doneOn = tic;
    }
    EXPECT_EQ(revealedOn, c.revealedOn);
    EXPECT_EQ(doneOn, c.doneOn);
    EXPECT_EQ(story->lettersRemaining, c.letters);
    EXPECT_EQ(done, 1);
  }
}

TEST_F(QuestStoryDialogTest, ASkipRevealsThePageAndTheNextEndsItAndOneBeforeThePageIsForgotten) {
  story->skipBuffered = true;
  story->SetMessage(u"A long page of story text for the skip.");
  EXPECT_FALSE(story->skipBuffered) << "a skip before the page starts is forgotten";
  story->UpdateTic();
  EXPECT_EQ(story->lettersRemaining, 1);
  story->skipBuffered = true;
  story->UpdateTic();
  EXPECT_EQ(story->currentState, StoryState::WaitingForSkip);
  EXPECT_EQ(story->lettersRemaining, story->totalLetters);
  story->UpdateTic();
  EXPECT_EQ(story->currentState, StoryState::WaitingForSkip) << "only a new skip or the least time ends it";
  story->skipBuffered = true;
  story->UpdateTic();
  EXPECT_TRUE(story->IsDone());
  EXPECT_EQ(done, 1);
}

TEST_F(QuestStoryDialogTest, TheFadeOutEndsWhenTheFadeHasGone) {
  story->SetMessage(u"Bye.");
  ASSERT_NE(story->modalFade.get(), nullptr);
  story->modalFade->JumpToTargetOpacity();
  story->FadeOut();
  story->UpdateTic();
  EXPECT_EQ(out, 0) << "still dark";
  story->modalFade->JumpToTargetOpacity();
  story->UpdateTic();
  EXPECT_EQ(out, 1);
  EXPECT_FALSE(story->FadingOut());
}

// The page half revealed: the frames two rows around three lines, blanks behind them.
TEST_F(QuestStoryDialogTest, AHalfRevealedPageBetweenItsFrames) {
  story->SetMessage(u"The frogs of the valley\nsing of a crown lost\nin the reeds.");
  ASSERT_EQ(story->lineCount, 3);
  for (int i = 0; i < 30; ++i) story->UpdateTic();
  r->Clear();
  story->modalFade->SetActive(false);
  story->modalFade->JumpToTargetOpacity();
  story->Draw(*r, 46, 13);
  ExpectGolden("quest_story_page", Dump(6, 20));
}

}  // namespace
}  // namespace glyphrun::uitest
