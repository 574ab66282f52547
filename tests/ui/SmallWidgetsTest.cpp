// The small widgets: the badge's pop-in, the timed bar (also with a duration of 0), the filled
// bar, the typewriter, the countdown, the slot row and the dotted rectangle's corners.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "foundation/DateWrapper.h"
#include "foundation/Utils.h"
#include "render/audio/SfxController.h"
#include "foundation/ColorConstants.h"
#include "ui/AsciiBadge.h"
#include "ui/AsciiDottedRect.h"
#include "ui/CountdownClockUI.h"
#include "ui/FilledProgressBar.h"
#include "ui/MultiSlotRow.h"
#include "ui/ProgressBar.h"
#include "ui/RollingMessage.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

// Each test builds one widget, directly or from its template, and reads the outcome back from the
// render buffer r or from the widget's own fields. The tests move time themselves, by advancing
// clock, by running Frame() or by setting a widget's elapsed time, so the expected glyphs and
// colours can be exact. Drawing only adds to the buffer, so a test that draws again and compares
// cells clears r first.
class SmallWidgetsTest : public UiTest {};

TEST_F(SmallWidgetsTest, ABadgePopsInThroughThreeGlyphsAndShrinksBack) {
  AsciiBadge badge;
  badge.UpdateString();
  // One animation step returns the single character at column 10. The buffer is cleared before
  // each draw, so a step in which the badge shows nothing reads as a space and not as the last
  // step's glyph.
  auto step = [&] {
    clock->Advance(engine::TimeSpan::FromSeconds(0.051));
    r->Clear();
    badge.Draw(*r, 10, 3);
    return Row(3).substr(10, 1);
  };
  badge.SetNumber(3);
  std::vector<std::u16string> shown;
  for (int i = 0; i < 6; ++i) shown.push_back(step());
  EXPECT_EQ(shown, (std::vector<std::u16string>{u" ", u"·", u"•", u"◘", u"3", u"3"}));
  // Going back to 0 runs the three glyphs in reverse and then stays blank; the 3 itself is not
  // shown again.
  badge.SetNumber(0);
  shown.clear();
  for (int i = 0; i < 5; ++i) shown.push_back(step());
  EXPECT_EQ(shown, (std::vector<std::u16string>{u"◘", u"•", u"·", u" ", u" "}));
  // The timing is the same on white: the digit still comes at the fifth step, but the steps before
  // it stay blank.
  badge.backgroundColor = ColorConstants::white;
  badge.SetNumber(5);
  shown.clear();
  for (int i = 0; i < 5; ++i) shown.push_back(step());
  EXPECT_EQ(shown, (std::vector<std::u16string>{u" ", u" ", u" ", u" ", u"5"})) << "no pop-in on white";
}

TEST_F(SmallWidgetsTest, ATimedBarShowsWholeCellsThenAPartOneAndSoundsEachNewCellOnce) {
  // The recording output keeps the list of clips played, which is compared below.
  engine::Audio::Open(engine::Audio::Output::Recording);
  ASSERT_NE(engine::Templates::Instantiate("audio/SfxController"), nullptr);
  for (int i = 0; i < 3; ++i) Frame();
  auto* bar = FromTemplate<ProgressBar>("UI/Widgets/TimedBar");
  // 450 of 1000 over ten inner cells is 4.5 cells: four whole ones and a part glyph.
  bar->SetTimeData(std::make_shared<Data::TimeProgress>(Data::TimeProgress{1000, 450, true, 0}));
  // The same progress is drawn three times, yet the fourth cell may sound only once.
  for (int i = 0; i < 3; ++i) {
    r->Clear();
    bar->Draw(*r, 10, 4);
    Frame();
  }
  EXPECT_EQ(Cells(10, 4, 12), "(oooo•     )");
  std::vector<std::string> played;
  for (const auto& p : engine::Audio::Recording()->plays()) played.push_back(p.clip);
  EXPECT_EQ(played, (std::vector<std::string>{"audio/progress_4"}));
  engine::Audio::Close();
}

TEST_F(SmallWidgetsTest, ATimedBarWithoutADurationIsFull) {
  auto* bar = FromTemplate<ProgressBar>("UI/Widgets/TimedBar");
  // Neither a zero nor a negative duration gives a usable share, so both count as finished.
  for (int duration : {0, -5}) {
    bar->SetTimeData(std::make_shared<Data::TimeProgress>(Data::TimeProgress{duration, 0, true, 0}));
    r->Clear();
    bar->Draw(*r, 10, 4);
    EXPECT_EQ(Cells(10, 4, 12), "(oooooooooo)") << duration;
  }
  // The share is clamped to 0..1: 250 of 100 would be 2.5 and -20 of 100 would be -0.2.
  EXPECT_EQ(ProgressBar::Fraction(Data::TimeProgress{100, 250, true, 0}), 1.0f);
  EXPECT_EQ(ProgressBar::Fraction(Data::TimeProgress{100, -20, true, 0}), 0.0f);
}

TEST_F(SmallWidgetsTest, AFilledBarFillsWholeCellsAndThePartOneAtItsShare) {
  auto* bar = FromTemplate<FilledProgressBar>("UI/Widgets/FilledBar");
  bar->barFillColor = engine::Color{0.2f, 0.2f, 0.8f, 1};
  // 0.55 of ten cells is 5.5. Column 0 is the border, so columns 1 to 5 are full, 6 is half filled
  // and 7 is untouched.
  bar->percent = 0.55f;
  bar->Draw(*r, 0, 0);
  for (int x = 1; x <= 5; ++x) {
    EXPECT_EQ(Cell(x, 1).backgroundColor.b, 0.8f) << x;
    EXPECT_TRUE(ColorConstants::Equal(Cell(x, 1).foregroundColor, ColorConstants::white))
        << "dark fill, white text";
  }
  // Half a cell is a blend: 0.8 blue at a share of 0.5 over black gives 0.4.
  EXPECT_NEAR(Cell(6, 1).backgroundColor.b, 0.4f, 1e-5f);
  EXPECT_TRUE(ColorConstants::Equal(Cell(7, 1).backgroundColor, ColorConstants::black));
  // The fill lives in the background colours alone, so the characters show just the frame.
  EXPECT_EQ(Cells(0, 0, 12), " __________ ");
  EXPECT_EQ(Cells(0, 1, 12), "|          |");
}

TEST_F(SmallWidgetsTest, ATypewriterRevealsOneCharacterAStepThenHoldsAndFades) {
  auto* message = FromTemplate<RollingMessage>("UI/Widgets/RollingMessage");
  message->Show(u"Hello", ColorConstants::green, 0);
  // Show() reveals the first character at once; each one still hidden stands as '#'.
  EXPECT_EQ(message->messageLabel.Value(), u"H####");
  for (int i = 2; i <= 5; ++i) {
    // Setting the elapsed time to a full step makes the next Update() reveal exactly one
    // character, whatever the frame time.
    message->messageElapsedTime = RollingMessage::messageTimePerChar;
    message->Update();
  }
  EXPECT_EQ(message->messageLabel.Value(), u"Hello");
  EXPECT_EQ(message->messageHighlight.Value(), u"####o");
  EXPECT_FALSE(message->messageDone);
  // The message is not done when its last character appears but one step later.
  message->messageElapsedTime = RollingMessage::messageTimePerChar;
  message->Update();
  EXPECT_TRUE(message->messageDone);
  // Frames of 1/60 s (the guarded frame time of a frame without a real one).
  for (int i = 0; i < 12; ++i) message->Update();
  EXPECT_TRUE(ColorConstants::Equal(message->messageLabel.color, ColorConstants::green)) << "held for 0.2 s";
  // With the 12 frames above this makes 72 frames, or 1.2 s, past the 1.0 s that holding and
  // fading take together.
  for (int i = 0; i < 60; ++i) message->Update();
  EXPECT_EQ(message->messageLabel.Length(), 0) << "faded out after 0.8 s more";
}

TEST_F(SmallWidgetsTest, ACountdownTurnsToItsRunningOutColourAndExpires) {
  auto* countdown = FromTemplate<CountdownClockUI>("UI/Widgets/Countdown");
  // The limit for running out lies between 23 hours and 3 days; each Setup() call judges it anew.
  countdown->Setup(DateWrapper::Now() + engine::TimeSpan::FromHours(23));
  EXPECT_TRUE(countdown->isTimeRunningOut);
  EXPECT_TRUE(ColorConstants::Equal(countdown->timeRemainingLabel.color, ColorConstants::midRed));
  EXPECT_FALSE(countdown->hasExpired());
  countdown->Setup(DateWrapper::Now() + engine::TimeSpan::FromDays(3));
  EXPECT_FALSE(countdown->isTimeRunningOut);
  // A deadline of this very moment already counts as expired.
  countdown->Setup(DateWrapper::Now());
  EXPECT_TRUE(countdown->hasExpired());
  EXPECT_EQ(countdown->timeRemainingLabel.Value(), Utils::FormatTimeCasual(0, false));
}

TEST_F(SmallWidgetsTest, EqualSlotsAreCentredSharingTheirBorders) {
  auto* row = FromTemplate<MultiSlotRow>("UI/Widgets/SlotRow");
  EXPECT_FALSE(row->IsFull(1000)) << "an empty row is never full";
  std::vector<AsciiObject*> slots;
  for (int i = 0; i < 3; ++i) {
    // Any AsciiObject with a width can serve as a slot, so plain rows stand in here.
    auto* slot = Make<MultiSlotRow>("Slot");
    slot->Width = 10;
    row->AddSlot(slot);
    slots.push_back(slot);
  }
  // Neighbours overlap by one border column, so the step is 10 - 1 = 9. The three take 10 + 9 + 9
  // = 28 of 40 columns, which leaves (40 - 28) / 2 = 6 on the left.
  EXPECT_EQ(slots[0]->PositionX, 6);
  EXPECT_EQ(slots[1]->PositionX, 15);
  EXPECT_EQ(slots[2]->PositionX, 24);
  EXPECT_TRUE(row->IsFull(8)) << "3 x (10 + 1) + 8 > 40";
  // A slot of 7 gives 33 + 7 = 40, which just fits; only going over 40 makes the row full.
  EXPECT_FALSE(row->IsFull(7));
}

TEST_F(SmallWidgetsTest, TheDottedRectangleKeepsItsCornersWhileItsDashesMarch) {
  // The rectangle starts at (2, 2) and is 8 by 4, so its last column is 2 + 8 - 1 = 9 and its last
  // row 2 + 4 - 1 = 5.
  AsciiDottedRect rect(2, 2, 8, 4);
  rect.Draw(*r, 0, 0);
  EXPECT_EQ(Glyph(2, 2), AsciiDottedRect::TOP_LEFT);
  EXPECT_EQ(Glyph(9, 2), AsciiDottedRect::TOP_RIGHT);
  EXPECT_EQ(Glyph(2, 5), AsciiDottedRect::BOTTOM_LEFT);
  EXPECT_EQ(Glyph(9, 5), AsciiDottedRect::BOTTOM_RIGHT);
  const std::u16string before = Row(2);
  clock->Advance(engine::TimeSpan::FromSeconds(0.125));
  r->Clear();
  rect.Draw(*r, 0, 0);
  EXPECT_NE(Row(2), before);
}

}  // namespace
}  // namespace glyphrun::uitest
