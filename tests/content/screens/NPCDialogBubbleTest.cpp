// The speech bubble: its tic-exact life (grow, type, wait, shrink, Done), the player's skips and
// what holds them back, the master switch, the layout, the tail towards the mouth, and the
// members scripts reach.
#include <string>

#include "content/screens/ContentComponents.h"
#include "content/screens/NPCDialogBubble.h"
#include "game/GameStates.h"
#include "script/types/RuneweaveRuntimeException.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

using BubbleState = NPCDialogBubble::NPCDialogState;

// Each test steps one bubble by hand through its template's shipped settings. Say sets a message
// and shows it, Tic feeds one pointer sample and advances the bubble one tic, and TicsUntil counts
// tics to a state. Two subscriptions count raised events in done and displayed, so a test can tell
// a state reached from an event raised. The bubble reads the game state through a singleton, which
// tests fill through Machine.
class BubbleTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterContentComponents();
    bubble = FromTemplate<NPCDialogBubble>(NPCDialogBubble::TEMPLATE_PATH);
    (void)bubble->OnDone.Subscribe([this] { ++done; });
    (void)bubble->OnTextDisplayed.Subscribe([this] { ++displayed; });
  }
  void TearDown() override {
    // Machine points the singleton at this fixture's own states member, so it is cleared before
    // the fixture goes away and the pointer would dangle.
    GameStates::SetSingleton(nullptr);
    UiTest::TearDown();
  }
  void Say(const std::u16string& text) {
    bubble->SetMessage(text);
    bubble->Show();
  }
  // Tics until the bubble reads `state`; -1 if it never does in 200.
  int TicsUntil(BubbleState state) {
    // The state is read after each tic, so the smallest answer is 1 even when the bubble already
    // stood in that state. Successive calls therefore add up to tics since Say.
    for (int i = 1; i <= 200; ++i) {
      Tic();
      if (bubble->npcDialogState() == state) return i;
    }
    return -1;
  }
  // The pointer is fed before UpdateTic, so a tap counts in the very tic that carries it.
  void Tic(UiTest::Phase phase = Phase::None) {
    Pointer(0, 0, phase);
    bubble->UpdateTic();
  }
  void Tap() { Tic(Phase::Down); }
  void Draw() {
    r->Clear();
    bubble->Draw(*r, 0, 0);
  }
  // A machine whose state is `s`, entered `age` tics ago.
  void Machine(GameStates::State s, int32_t age) {
    GameStates::SetSingleton(&states);
    states.SetState(s);
    // Written after SetState, so the age asked for stands whatever SetState does to the counter.
    states.stateElapsedTics = age;
  }

  NPCDialogBubble* bubble = nullptr;
  GameStates states;
  int done = 0;
  int displayed = 0;
};

TEST_F(BubbleTest, ALineGrowsTypesWaitsAndIsDoneOnTheTenthTicOfShrinking) {
  struct Case {
    std::u16string text;
    int typingTics;
  };
  // N letters type in N + 1 tics: the first full-size tic types nothing.
  for (const Case& c : {Case{u"Hello", 6}, Case{u"", 2}, Case{u"Two words", 10}}) {
    SCOPED_TRACE(engine::Utf16ToUtf8(c.text));
    // One bubble speaks all the lines in turn, so the counts start again for each.
    done = displayed = 0;
    Say(c.text);
    EXPECT_EQ(bubble->npcDialogState(), BubbleState::Done) << "nothing changes before the first tic";
    EXPECT_EQ(TicsUntil(BubbleState::WritingMessage), 10);
    // The tenth growth tic is also the first full-size tic and already counts as typing, hence the
    // minus one. "Hello" has 5 letters and 6 typing tics, so it waits 10 + 5 = 15 tics after Say.
    EXPECT_EQ(TicsUntil(BubbleState::WaitingForSkip), c.typingTics - 1);
    EXPECT_EQ(displayed, 1);
    // Despite its name, lettersRemaining counts upwards: a fully typed line has reached
    // totalLetters.
    EXPECT_GE(bubble->lettersRemaining, bubble->totalLetters);
    for (int i = 0; i < 50; ++i) Tic();
    EXPECT_EQ(bubble->npcDialogState(), BubbleState::WaitingForSkip) << "waits for the player";
    bubble->Hide();
    EXPECT_EQ(TicsUntil(BubbleState::Done), 10);
    EXPECT_EQ(done, 1);
    for (int i = 0; i < 5; ++i) Tic();
    EXPECT_EQ(done, 1) << "Done is raised once per line";
  }
}

TEST_F(BubbleTest, TapsSkipTheTypingThenClose) {
  Say(u"A long line to type");
  bubble->TryToSkip();
  EXPECT_EQ(bubble->npcDialogState(), BubbleState::Done) << "a skip before the first tic finds a Done bubble";
  // This tap is also the first tic after Show. The bubble starts growing and takes the skip within
  // the same tic, jumping to full size with all letters shown.
  Tap();
  EXPECT_EQ(bubble->npcDialogState(), BubbleState::WaitingForSkip) << "a tap while growing shows it all";
  EXPECT_EQ(bubble->CurrentState(), DialogNineSlice::State::Idle);
  EXPECT_EQ(bubble->lettersRemaining, bubble->totalLetters);
  EXPECT_EQ(displayed, 1);
  Tap();
  EXPECT_EQ(bubble->CurrentState(), DialogNineSlice::State::Out);
  EXPECT_EQ(TicsUntil(BubbleState::Done), 10);
  EXPECT_EQ(done, 1);

  // With closing forbidden the first tap still completes the typing; the next two would close the
  // bubble and must change nothing.
  bubble->playerCanClose = false;
  Say(u"Stay");
  Tap();
  Tap();
  Tap();
  EXPECT_EQ(bubble->npcDialogState(), BubbleState::WaitingForSkip) << "typed, but it cannot be closed";
  bubble->playerCanSkip = false;
  // Closing is allowed again, so playerCanSkip alone can be what holds these taps back. In after
  // two tics also shows that a new line grows again although the last one was still standing.
  bubble->playerCanClose = true;
  Say(u"No skipping");
  Tap();
  Tap();
  EXPECT_EQ(bubble->npcDialogState(), BubbleState::In);
}

TEST_F(BubbleTest, TheGameStateHoldsSkipsBack) {
  struct Case {
    GameStates::State state;
    int32_t age;
    bool skips;
  };
  // The first two cases are 100 tics old, so the state itself blocks the skip, not its age. The
  // last two set the boundary: 5 tics after a change is too early, 6 is enough.
  const Case cases[] = {
      {GameStates::State::PlayPaused, 100, false},
      {GameStates::State::SequentialPopupRewards, 100, false},
      {GameStates::State::Playing, 5, false},  // the tap that changed the state
      {GameStates::State::Playing, 6, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state) * 1000 + c.age);
    Say(u"Hi");
    // One tic takes the bubble out of Done, in which a skip would do nothing in any game state.
    Tic();
    Machine(c.state, c.age);
    bubble->TryToSkip();
    EXPECT_EQ(bubble->npcDialogState() == BubbleState::WaitingForSkip, c.skips);
    GameStates::SetSingleton(nullptr);
    bubble->SetState(DialogNineSlice::State::Disabled);
    Tic();
  }
}

TEST_F(BubbleTest, CloseWhileGrowingFinishesTheGrowthThenVanishes) {
  Say(u"Bye");
  for (int i = 0; i < 4; ++i) Tic();
  bubble->Hide();
  // Four of the ten growth tics have passed, so six remain. A shrink would add ten more before
  // Done.
  EXPECT_EQ(TicsUntil(BubbleState::Done), 6) << "no shrink after the growth";
  EXPECT_EQ(done, 1);
}

TEST_F(BubbleTest, AShowDuringTheShrinkGrowsAgainWithoutADone) {
  Say(u"One");
  Tap();
  Tap();
  // Each tic changes the size by a tenth. The second tap only starts the shrink, then three tics
  // bring it to 0.7; after Say, one tic gives 0.8 and two more reach full size. The shrink never
  // ends, so Done is not raised.
  for (int i = 0; i < 3; ++i) Tic();
  Say(u"Two");
  Tic();
  EXPECT_EQ(bubble->npcDialogState(), BubbleState::In);
  EXPECT_EQ(TicsUntil(BubbleState::WritingMessage), 2) << "back from 0.7 of its size in three tics";
  EXPECT_EQ(done, 0);
}

TEST_F(BubbleTest, AutoHideClosesOnTheFirstFullyTypedTic) {
  bubble->autoHideTime = 5;
  Say(u"Auto");
  // The time of 5 runs out during growth, but the bubble closes no earlier than its text is
  // complete: 10 tics of growth, the last shared with typing, and 4 more for four letters.
  EXPECT_EQ(TicsUntil(BubbleState::WaitingForSkip), 10 + 4);
  EXPECT_EQ(bubble->CurrentState(), DialogNineSlice::State::Out) << "past its time already";
  bubble->autoHideTime = 30;
  // A second Show starts the count afresh, and 30 is now later than the 14 tics the line needs to
  // be typed.
  Say(u"Auto");
  for (int i = 0; i < 29; ++i) Tic();
  EXPECT_EQ(bubble->CurrentState(), DialogNineSlice::State::Idle);
  Tic();
  EXPECT_EQ(bubble->CurrentState(), DialogNineSlice::State::Out) << "on the 30th tic after Show";
}

TEST_F(BubbleTest, SwitchedOffItDrawsNothingAndALinePassesWithoutThePlayer) {
  // The switch is static and shared by all bubbles, so it must be set back at the end or later
  // tests would draw nothing.
  NPCDialogBubble::dialogEnabled = false;
  Say(u"Quiet");
  int tics = 0;
  // The body runs before the check because the state still reads Done until the first tic. The
  // pass that ends the loop does not reach ++tics, hence the plus one below.
  do {
    Tic();
    bubble->Update();
    Draw();
    EXPECT_EQ(Dump(), std::string(27, '\n')) << "nothing drawn, tic " << tics;
  } while (bubble->npcDialogState() != BubbleState::Done && ++tics < 100);
  // Typed at once on the first tic, closed on the next frame, then the 10-tic shrink.
  EXPECT_EQ(tics + 1, 12);
  EXPECT_EQ(done, 1);
  NPCDialogBubble::dialogEnabled = true;
}

TEST_F(BubbleTest, TheFrameFitsTheWrappedMessage) {
  bubble->SetMessage(u"Hi");
  // Two letters and the padding need 2 + 4 = 6 columns, less than the preferred 20. The height is
  // the line count plus two: 3 for one line, 5 for three.
  EXPECT_EQ(bubble->Width, 20) << "the preferred width at least";
  EXPECT_EQ(bubble->Height, 3);
  bubble->SetMessage(u"A line of twenty-two c");
  EXPECT_EQ(bubble->Width, 22 + 2 * 2) << "a longer line widens it by its padding";
  bubble->SetMessage(u"[color=#00ffff]Blue[/color] sky");
  EXPECT_EQ(bubble->totalLetters, 8) << "mark-up is not typed";
  bubble->SetMessage(u"one\ntwo\nthree");
  EXPECT_EQ(bubble->lineCount(), 3);
  EXPECT_EQ(bubble->Height, 5);
  // Line breaks are not letters: 3 + 3 + 5 = 11. The space in "Blue sky" does count, giving 8.
  EXPECT_EQ(bubble->totalLetters, 11);
}

TEST_F(BubbleTest, TheTextTypesInPlaceCentredAndTheTailPointsAtTheMouth) {
  bubble->PositionX = 10;
  bubble->PositionY = 5;
  bubble->SetNPCMouthPosition(20, 12);
  Say(u"Hello there");
  // Stops in mid-typing: 11 letters are complete after 10 + 11 = 21 tics and 14 have passed. The
  // 20 tics that follow go beyond the end.
  for (int i = 0; i < 10 + 1 + 3; ++i) Tic();
  Draw();
  ExpectGolden("npc_bubble_typing", Dump(4, 9));
  for (int i = 0; i < 20; ++i) Tic();
  Draw();
  ExpectGolden("npc_bubble_typed", Dump(4, 9));
}

TEST_F(BubbleTest, TheTailByWhereTheMouthIs) {
  // Frame 20 x 3 at (10, 5): columns 10..29, rows 5..7.
  struct Case {
    int sx, sy;
    std::string cells;  // what (x, y) .. shows after drawing
    int x, y;
  };
  // A mouth beyond both a row and a column edge gets a diagonal in the corner. Beside the frame
  // the tail starts one column outside, as at column 9; above or below, it bends out of the border
  // and runs on in the next row. At (15, 6) the mouth lies inside the frame and the border stays
  // whole.
  const Case cases[] = {
      {5, 2, "\\", 10, 5},        {5, 9, "/", 10, 7},    {5, 6, "─'", 9, 6},   {35, 2, "/", 29, 5},
      {35, 9, "\\", 29, 7},       {35, 6, "'─", 29, 6},  {15, 2, "│", 15, 4},  {15, 2, "´'", 14, 5},
      {15, 9, ".,", 15, 7},       {15, 9, "│", 15, 8},   {15, 6, "│", 10, 6},  {10, 5, "┌", 10, 5},
      {5, 5, "─'", 9, 5},  // a corner's row takes the side tail
  };
  bubble->PositionX = 10;
  bubble->PositionY = 5;
  Say(u"Hi");
  Tap();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sx) + "," + std::to_string(c.sy));
    bubble->SetNPCMouthPosition(c.sx, c.sy);
    Draw();
    // The width is counted in UTF-16 units, one per cell here; "─'" is two cells but four bytes in
    // UTF-8.
    EXPECT_EQ(Cells(c.x, c.y, static_cast<int>(engine::Utf8ToUtf16(c.cells).size())), c.cells);
  }
}

TEST_F(BubbleTest, OffsetsKeepTheFrameOnTheGrid) {
  bubble->PositionX = 80;
  bubble->PositionY = 0;
  bubble->SetNPCMouthPosition(0, 0);
  Say(u"Edge");
  Tap();
  r->Clear();
  bubble->Draw(*r, 5, -3);
  // 80 + 5 = 85 would end at column 105 of a 92-column grid, so the frame is moved to 72. The row
  // 0 - 3 = -3 is raised to 0.
  EXPECT_EQ(bubble->lastDrawX(), 92 - 20) << "pulled back inside the right edge";
  EXPECT_EQ(bubble->lastDrawY(), 0);
}

TEST_F(BubbleTest, ScriptMembers) {
  RuneweaveMembers m;
  bubble->CollectRuneweaveMembers(m);
  // The reference returned points into m, which must outlive the call. An unknown name throws a
  // plain runtime_error and fails the test, distinct from the script exception expected below.
  auto fn = [&](const char16_t* name) -> RuneweaveMembers::Function& {
    for (auto& f : m.functions)
      if (f.name == name) return f.call;
    throw std::runtime_error("no member");
  };
  Runeweave::InvocationContext ctx;
  bubble->PositionX = 1;
  bubble->PositionY = 2;
  Runeweave::ValueList args{Runeweave::Value(), Runeweave::Value(int32_t{7})};
  (void)fn(u"SetOffset")(args, ctx);
  EXPECT_EQ(bubble->PositionX, 1) << "a null first argument keeps X";
  EXPECT_EQ(bubble->PositionY, 7);
  Runeweave::ValueList one{Runeweave::Value(int32_t{4})};
  (void)fn(u"SetOffset")(one, ctx);
  EXPECT_EQ(bubble->PositionX, 4);
  EXPECT_EQ(bubble->PositionY, 7) << "a missing second argument keeps Y";
  Runeweave::ValueList none;
  EXPECT_THROW((void)fn(u"SetOffset")(none, ctx), Runeweave::RuneweaveRuntimeException);

  for (auto& s : m.setters) {
    if (s.name == u"Duration") s.call(Runeweave::Value(int32_t{90}));
    if (s.name == u"PlayerCanClose") s.call(Runeweave::Value(false));
  }
  // Scripts set the time as Duration; it lands unchanged in autoHideTime, counted in tics.
  EXPECT_EQ(bubble->autoHideTime, 90);
  EXPECT_FALSE(bubble->playerCanClose);
  Say(u"x");
  Tic();
  Runeweave::ValueList noArgs;
  (void)fn(u"Close")(noArgs, ctx);
  // PlayerCanClose was just set to false, so a script's Close is not bound by what the player may
  // do.
  EXPECT_EQ(bubble->CurrentState(), DialogNineSlice::State::Out);
}

}  // namespace
}  // namespace glyphrun::uitest
