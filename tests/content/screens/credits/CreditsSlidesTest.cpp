// The credits' hand-over from slide to slide, the text slide's reveal, its colour mark-up and
// looked-up lines, the picture slide's press, and the engine room's centred foreground.
#include <string>
#include <vector>

#include "content/act2/AsciiEjector.h"
#include "content/screens/ContentComponents.h"
#include "content/screens/EngineRoomFgEjector.h"
#include "content/screens/credits/CreditsEmptySlide.h"
#include "content/screens/credits/CreditsScreen.h"
#include "content/screens/credits/CreditsSpriteSlide.h"
#include "content/screens/credits/CreditsTextSlide.h"
#include "foundation/ColorConstants.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

using TextState = CreditsTextSlide::State;
// Drives the credits slides by hand, one UpdateTic at a time, and checks their state after chosen
// tics. The screen test lets CreditsScreen start and reset its slides; the other slide tests call
// ResetSlide themselves first, since that call works out the message, lines, colour mask and
// letter count that the tics then reveal. Complaints about bad input are read from the fixture's
// errors list. The last test leaves the slides and records where the engine room draws its
// ejector.
const engine::Color RED{1, 0, 0, 1};
const engine::Color GREEN{0, 1, 0, 1};

class CreditsSlidesTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterContentComponents();
  }
  // The slide ends on the tic that brings its elapsed count to tics, so Pause(2) takes two tics
  // after its reset.
  CreditsEmptySlide* Pause(int tics) {
    auto* slide = Make<CreditsEmptySlide>("Pause");
    slide->ticDuration = tics;
    return slide;
  }
  // Resetting is left to the caller, so a test can still change the slide first, as the mark-up
  // test does with the label's colour.
  CreditsTextSlide* Text(std::u16string message, int ticDuration = 30) {
    auto* slide = Make<CreditsTextSlide>("Text");
    slide->ticDuration = ticDuration;
    slide->message = std::move(message);
    return slide;
  }
  static bool Same(const engine::Color& a, const engine::Color& b) { return ColorConstants::Equal(a, b); }
};

TEST_F(CreditsSlidesTest, TheFirstTicStartsSlideZeroUntickedAndAFinishedSlideHandsOverInTheSameTic) {
  auto* screen = Make<CreditsScreen>("Credits");
  CreditsEmptySlide* first = Pause(2);
  CreditsEmptySlide* last = Pause(1);
  screen->slides = {engine::Handle<CreditsASlide>(first), engine::Handle<CreditsASlide>(last)};
  screen->Activate();
  screen->UpdateTic();
  EXPECT_EQ(screen->slideIndex, 0);
  EXPECT_EQ(first->elapsedTics, 0) << "reset, not ticked";
  // Brings slide 0 to 1 of 2, so it stays current; the next tic ends it and only resets its
  // successor, which therefore still stands at 0.
  screen->UpdateTic();
  EXPECT_EQ(screen->currentSlide.get(), first);
  screen->UpdateTic();
  EXPECT_EQ(screen->currentSlide.get(), last) << "slide 0 ended on its second tic and handed over";
  EXPECT_EQ(last->elapsedTics, 0);
  EXPECT_FALSE(screen->isDone);
  screen->UpdateTic();
  EXPECT_TRUE(screen->isDone);
  EXPECT_EQ(screen->currentSlide.get(), last) << "the last stays current";
  // Ticking a finished screen must not step past the end of slides; the last slide's count goes
  // from 1 to 2.
  screen->UpdateTic();
  EXPECT_EQ(last->elapsedTics, 2) << "and is still ticked";

  auto* none = Make<CreditsScreen>("Empty credits");
  none->Activate();
  none->UpdateTic();
  EXPECT_TRUE(none->isDone) << "no slides: done after one tic";
}

TEST_F(CreditsSlidesTest, LettersComeOneATicAndTheSlideEndsAtItsLeastTimeOrTheTicAfterTheLastLetter) {
  struct Case {
    int letters;
    int ticDuration;
    int allShownOn;
    int doneOn;  // -1: not within 200 tics
  };
  // The end comes at the later of ticDuration and the tic after the last letter: 10 letters wait
  // for tic 30, 50 letters end at 51. An empty message still needs one tic to reach
  // WaitingForSkip, and a ticDuration of 0 means no timed end rather than an immediate one.
  for (const Case c : {Case{10, 30, 10, 30}, Case{50, 30, 50, 51}, Case{0, 30, 1, 30}, Case{10, 0, 10, -1}}) {
    SCOPED_TRACE(testing::Message() << c.letters << " letters, ticDuration " << c.ticDuration);
    CreditsTextSlide* slide = Text(std::u16string(static_cast<size_t>(c.letters), u'a'), c.ticDuration);
    int doneEvents = 0;
    (void)slide->OnDone.Subscribe([&](CreditsTextSlide*) { ++doneEvents; });
    slide->ResetSlide();
    EXPECT_EQ(slide->totalLetters, c.letters);
    int allShownOn = -1;
    int doneOn = -1;
    for (int tic = 1; tic <= 200 && doneOn < 0; ++tic) {
      slide->UpdateTic();
      if (allShownOn < 0 && slide->currentState == TextState::WaitingForSkip) allShownOn = tic;
      if (slide->IsDone()) doneOn = tic;
    }
    EXPECT_EQ(allShownOn, c.allShownOn);
    EXPECT_EQ(doneOn, c.doneOn);
    // Counted before the press below, so the untimed case must not have raised the event yet.
    EXPECT_EQ(doneEvents, doneOn < 0 ? 0 : 1);
    if (doneOn < 0) {
      slide->skipBuffered = true;
      slide->UpdateTic();
      EXPECT_TRUE(slide->IsDone()) << "only a press ends it";
    }
  }
}

TEST_F(CreditsSlidesTest, APressShowsEveryLetterAndASecondEndsTheSlide) {
  // With 38 letters and the default 30 tics the slide would end by itself on tic 39; being done on
  // tic 4 shows that the presses cut both the reveal and the least time short.
  CreditsTextSlide* slide = Text(u"A long line of thanks to every tester.");
  slide->ResetSlide();
  slide->UpdateTic();
  slide->skipBuffered = true;
  slide->UpdateTic();
  EXPECT_EQ(slide->lettersRemaining, slide->totalLetters);
  EXPECT_EQ(slide->currentState, TextState::WaitingForSkip);
  // A tic without a new press: had the first one stayed buffered, it would end the slide here.
  slide->UpdateTic();
  EXPECT_FALSE(slide->IsDone());
  slide->skipBuffered = true;
  slide->UpdateTic();
  EXPECT_TRUE(slide->IsDone());
}

TEST_F(CreditsSlidesTest, MarkUpLeavesTheMessageAndColoursItsLettersCountingEachBreakOnce) {
  CreditsTextSlide* slide = Text(u"ab[color=#FF0000]cde[/color]fg");
  slide->messageLabel.color = GREEN;
  slide->ResetSlide();
  EXPECT_EQ(slide->message, u"abcdefg");
  ASSERT_EQ(slide->colorMask->size(), 5u) << "letters after the range have no entry: their line's colour";
  EXPECT_TRUE(Same((*slide->colorMask)[0], GREEN));
  EXPECT_TRUE(Same((*slide->colorMask)[1], GREEN)) << "before the range: the label's colour at the reset";
  for (int p = 2; p <= 4; ++p) EXPECT_TRUE(Same((*slide->colorMask)[static_cast<size_t>(p)], RED)) << p;

  // The doubled backslash puts a backslash and an n into the message, two characters that the
  // reset turns into one line break. The break takes a single mask entry, index 2, so c and d sit
  // at 3 and 4.
  CreditsTextSlide* broken = Text(u"ab\\n[color=#FF0000]cd[/color]");
  broken->ResetSlide();
  ASSERT_EQ(broken->_messageLines, (std::vector<std::u16string>{u"ab", u"cd"}));
  ASSERT_EQ(broken->colorMask->size(), 5u);
  EXPECT_TRUE(Same((*broken->colorMask)[3], RED)) << "line 1 starts at 2 + 1";
  EXPECT_TRUE(Same((*broken->colorMask)[4], RED));
  EXPECT_FALSE(Same((*broken->colorMask)[2], RED));
  EXPECT_TRUE(errors.empty());
}

TEST_F(CreditsSlidesTest, UnclosedMarkUpStaysAsWrittenWithOneErrorAndAnUnreadableColourIsLeftOut) {
  // The first message lacks the bracket that ends the opening tag, the second the closing tag;
  // either way the tag counts as ordinary letters.
  for (const std::u16string message :
       {u"ok [color=#FF0000 never closed", u"ok [color=#FF0000]never closed"}) {
    SCOPED_TRACE(engine::Utf16ToUtf8(message));
    errors.clear();
    CreditsTextSlide* slide = Text(message);
    slide->ResetSlide();
    EXPECT_EQ(slide->message, message);
    EXPECT_TRUE(slide->colorMask->empty());
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(slide->totalLetters, static_cast<int>(message.size()));
  }
  errors.clear();
  // Unlike an unclosed tag, a complete pair with a bad value is still cut from the message; only
  // its colouring is dropped.
  CreditsTextSlide* slide = Text(u"a[color=notacolour]b[/color]c");
  slide->ResetSlide();
  EXPECT_EQ(slide->message, u"abc");
  EXPECT_TRUE(slide->colorMask->empty());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Failed to parse color from string value: notacolour");
}

TEST_F(CreditsSlidesTest, ALineThatIsATextIdShowsItsEnglishText) {
  LoadEnglish();
  CreditsTextSlide* slide = Text(u"tid_credits_thanks\\nplain");
  slide->ResetSlide();
  ASSERT_EQ(slide->_messageLines.size(), 2u);
  EXPECT_EQ(slide->_messageLines[0], u"Thanks");
  EXPECT_EQ(slide->_messageLines[1], u"plain");
  // 6 for Thanks and 5 for plain: letters are counted after the lookup, and the line break is not
  // counted, though it does take an entry in the colour mask.
  EXPECT_EQ(slide->totalLetters, 11);
}

TEST_F(CreditsSlidesTest, APressOnAPictureJumpsTwelveEntriesOrEndsTheSlideOnTheLast) {
  auto* slide = Make<CreditsSpriteSlide>("Pictures");
  slide->spriteEntries.resize(30);
  slide->ResetSlide();
  slide->UpdateTic();
  ASSERT_EQ(slide->spriteIndex, 0);
  while (slide->spriteIndex < 5) slide->UpdateTic();
  // One Down serves the three tics below, as nothing releases the pointer between them: 5 + 12 is
  // 17, 17 + 12 is 29, the last of 30 entries, and the third tic ends the slide.
  Pointer(3, 3, Phase::Down);
  slide->UpdateTic();
  EXPECT_EQ(slide->spriteIndex, 17);
  slide->UpdateTic();
  EXPECT_EQ(slide->spriteIndex, 29) << "the second jump stops at the last";
  EXPECT_FALSE(slide->IsDone());
  slide->UpdateTic();
  EXPECT_TRUE(slide->IsDone()) << "a press on the last ends it in that tic";
  Pointer(3, 3, Phase::Up);

  auto* empty = Make<CreditsSpriteSlide>("No pictures");
  empty->ResetSlide();
  empty->UpdateTic();
  empty->Draw(*r, 10, 10);
  EXPECT_TRUE(empty->IsDone());
  empty->ResetSlide();
  EXPECT_EQ(errors.size(), 1u) << "one error, however often it is played";
}

// Keeps the coordinates of each call in order and leaves the grid untouched.
class RecordingEjector : public AsciiEjector {
 public:
  void Draw(AsciiRenderProcedural& /*r*/, int x, int y) override { draws.emplace_back(x, y); }
  std::vector<std::pair<int, int>> draws;
};

TEST_F(CreditsSlidesTest, TheEngineRoomForegroundDrawsTheEjectorAtTheGridsCentreWhateverTheOffset) {
  auto* foreground = FromTemplate<AsciiSprite>("Level/Story/EngineRoom")
                         ->gameObject()
                         .GetComponentInChildren<EngineRoomFgEjector>(true);
  ASSERT_NE(foreground, nullptr);
  // Drawn once as the template leaves it, before the recorder is put in; the errors check at the
  // end covers this call too.
  foreground->Draw(*r, 3, 4);
  RecordingEjector ejector;
  foreground->ejector = engine::Handle<AsciiEjector>(&ejector);
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{-40, 17}, std::pair{500, -3}})
    foreground->Draw(*r, x, y);
  // Integer halves, so an odd size rounds down.
  const std::pair<int, int> centre{r->width / 2, r->height / 2};
  EXPECT_EQ(ejector.draws, (std::vector<std::pair<int, int>>(3, centre)));
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace glyphrun::uitest
