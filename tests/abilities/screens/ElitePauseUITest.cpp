// The elite panel: its text and sizes from a modifier, which calls open and close it, its
// drawing centred on the grid and clipped while it scales.
#include <gtest/gtest.h>

#include <string>

#include "abilities/EliteModifierBase.h"
#include "abilities/screens/ElitePauseUI.h"
#include "foundation/Te.h"
#include "ui/DialogNineSlice.h"
#include "ui/UiFixture.h"

namespace glyphrun {
namespace {

using State = DialogNineSlice::State;

// Supplies fixed texts for the panel to show; Apply does nothing because these tests never put the
// modifier on a character.
class NamedModifier : public EliteModifierBase {
 public:
  NamedModifier() : EliteModifierBase(u"named", u"Ironhide", u"Their armour is thick.") {}
  void Apply(Character&) override {}
};

// Joins the UI to a real panel, so the tests can follow the panel's states: Disabled, In while
// growing, Idle when open, Out while closing.
class ElitePauseUITest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ui = Make<ElitePauseUI>("ElitePauseUI");
    panel = Make<DialogNineSlice>("Panel");
    panel->Width = 30;
    // Starting from Disabled makes an unwanted opening visible.
    panel->SetCurrentState(State::Disabled);
    ui->textBackground = engine::Handle<DialogNineSlice>(panel);
    // Two columns in, with a width of 26, leaves two free columns on the right of the 30 wide
    // panel.
    ui->textBox.positionX = 2;
    ui->textBox.positionY = 1;
    ui->textBox.width = 26;
  }

  // Ticks until the panel stops scaling.
  void Settle() {
    // The cap of 100 tics lets a panel that never settles fail an assertion instead of hanging the
    // run.
    for (int i = 0; i < 100 && (panel->CurrentState() == State::In || panel->CurrentState() == State::Out);
         ++i)
      ui->UpdateTic();
  }

  ElitePauseUI* ui = nullptr;
  DialogNineSlice* panel = nullptr;
  NamedModifier modifier;
};

TEST_F(ElitePauseUITest, TheTextIsNameHeaderAndDescriptionAndSizesThePanel) {
  ui->Setup(nullptr);
  EXPECT_FALSE(ui->hasModifier);
  ui->SetPaused();
  EXPECT_EQ(panel->CurrentState(), State::Disabled) << "without a modifier the panel stays hidden";

  ui->Setup(&modifier);
  EXPECT_TRUE(ui->hasModifier);
  const std::u16string header = Te::xt(ElitePauseUI::HEADER_TEXT_ID);
  EXPECT_EQ(ui->textBox.lines(),
            (std::vector<std::u16string>{u"Ironhide", u"", header, u"", u"Their armour is thick."}));
  EXPECT_EQ(ui->textBox.height, 6);
  // The text height of 6 plus one row above and one below.
  EXPECT_EQ(panel->Height, 8);
}

TEST_F(ElitePauseUITest, PausingOpensPlayingClosesAndClearHidesAtOnce) {
  ui->SetPlaying();
  EXPECT_EQ(panel->CurrentState(), State::Disabled);
  ui->Setup(&modifier);
  ui->SetPaused();
  EXPECT_EQ(panel->CurrentState(), State::In);
  Settle();
  EXPECT_EQ(panel->CurrentState(), State::Idle);
  ui->SetPlaying();
  EXPECT_EQ(panel->CurrentState(), State::Out);
  ui->SetPlaying();
  EXPECT_EQ(panel->CurrentState(), State::Out) << "closing again changes nothing";
  ui->SetPaused();
  ui->Clear();
  EXPECT_EQ(panel->CurrentState(), State::Disabled);
  EXPECT_FALSE(ui->hasModifier);
  // Clear also forgets the modifier, so a later pause has nothing to open.
  ui->SetPaused();
  EXPECT_EQ(panel->CurrentState(), State::Disabled);
}

TEST_F(ElitePauseUITest, ThePanelIsCentredTwoRowsUpAndClippedWhileItGrows) {
  ui->Setup(&modifier);
  ui->SetPaused();
  Settle();
  r->Clear();
  // The width passed in is five short, yet the expected position is based on the renderer's full
  // width, so the argument must not shift the centre.
  ui->Draw(*r, r->width - 5, r->height);
  const int left = (r->width - 30) / 2;
  const int top = (r->height - 8) / 2 - 2;
  EXPECT_EQ(Cells(left + 2, top + 1, 8), "Ironhide");
  EXPECT_NE(Glyph(left, top), ' ') << "the frame's corner";

  // Pausing an open panel restarts its growth, and five tics leave it partway.
  ui->SetPaused();  // grows again from nothing
  for (int i = 0; i < 5; ++i) ui->UpdateTic();
  ASSERT_EQ(panel->CurrentState(), State::In);
  // Truncated to whole cells, as the clip margins are. Equal margins left and right show that it
  // grows from its centre.
  const int w = static_cast<int>(panel->GetScaleX() * 30);
  r->Clear();
  ui->Draw(*r, r->width - 5, r->height);
  EXPECT_EQ(ui->myClip.left, (r->width - w) / 2);
  EXPECT_EQ(ui->myClip.left, ui->myClip.right);
  EXPECT_EQ(Cells(left + 2, top + 1, 8), std::string(8, ' ')) << "the title is outside the clip";
  EXPECT_EQ(r->clip(), AsciiRenderProcedural::Clip{}) << "the clip is popped";
}

}  // namespace
}  // namespace glyphrun
