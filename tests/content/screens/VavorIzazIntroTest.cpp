// The second edition's intro: it waits on a pair without input, a tap shows the pair and the
// next advances, the lines are typed from their places, the fades are one post effect, and the
// shipped template draws its figure and the English lines.
#include <string>

#include "content/screens/ContentComponents.h"
#include "content/screens/VavorIzazIntro.h"
#include "foundation/LocalizationFile.h"
#include "foundation/Te.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

using St = VavorIzazIntro::State;

class VavorIzazIntroTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterContentComponents();
  }
  // Four pairs of a 10-letter top line and a 20-letter bottom one: L = 60.
  void TenAndTwenty() {
    LocalizationFile sheet{u"EN", u"Characters", u"English", {}};
    for (const std::u16string_view id : VavorIzazIntro::dialogs) {
      sheet.texts.emplace_back(id);
      sheet.texts.emplace_back(id.back() == u'a' ? u"Ten letter" : u"Twenty letters here.");
    }
    Te::InitEnglish(sheet);
  }
  VavorIzazIntro* Intro() {
    auto* intro = Make<VavorIzazIntro>("Intro");
    intro->UseGrid(r);
    intro->ResetIntro();
    return intro;
  }
  void Tics(VavorIzazIntro* intro, int n) {
    for (int i = 0; i < n; ++i) intro->UpdateTic();
  }
  void Tap(VavorIzazIntro* intro) {
    Pointer(1, 1, Phase::Down);
    intro->UpdateTic();
    Pointer(1, 1, Phase::None);
  }
  // The red of a white cell once the post effects ran.
  float Faded() {
    r->Clear();
    r->SetCell(0, 0, 'x', engine::Color{1, 1, 1, 1}, engine::Color{1, 1, 1, 0.5f});
    r->ApplyPostEffects();
    return Cell(0, 0).GetForeground().r;
  }
};

TEST_F(VavorIzazIntroTest, ItWaitsOnAPairUntilATapShowsItAndTheNextAdvances) {
  TenAndTwenty();
  auto* intro = Intro();
  Tics(intro, 60);
  ASSERT_EQ(intro->CurrentState(), St::Dialog);
  EXPECT_EQ(intro->RevealLength(), 60);
  Tics(intro, 1000);
  EXPECT_EQ(intro->currentPairIndex, 0) << "no advance without input";

  // Pair 2: a tap while typing shows it whole, the next advances.
  Tap(intro);
  ASSERT_EQ(intro->currentPairIndex, 1);
  Tics(intro, 5);
  Tap(intro);
  EXPECT_EQ(intro->currentPairIndex, 1);
  EXPECT_EQ(intro->stateElapsedTics, 60) << "the whole pair at once";
  Press(engine::KeyCode::Return);
  EXPECT_EQ(intro->currentPairIndex, 2);
  Press(engine::KeyCode::KeypadEnter);
  Press(engine::KeyCode::Space);
  EXPECT_EQ(intro->currentPairIndex, 3);
  // The fourth pair whole, the next skip fades out; 60 tics later the intro is done.
  Tics(intro, 60);
  Tap(intro);
  ASSERT_EQ(intro->CurrentState(), St::FadeOut);
  Tics(intro, 59);
  EXPECT_EQ(intro->CurrentState(), St::FadeOut);
  Tics(intro, 1);
  EXPECT_EQ(intro->CurrentState(), St::Done);
  EXPECT_TRUE(errors.empty());
}

TEST_F(VavorIzazIntroTest, TheBottomLineStartsAtTic41AndThePairIsWholeAt60InItsPlace) {
  TenAndTwenty();
  auto* intro = Intro();
  Tics(intro, 60);
  const int w = r->width, h = r->height;
  const auto Row = [&](int y, int x0, int n) {
    std::string s;
    for (int x = x0; x < x0 + n; ++x) s += static_cast<char>(Glyph(x, y));
    return s;
  };
  struct Case {
    int tic;
    std::string top, bottom;
  };
  for (const Case& c : {Case{4, "Ten ", ""}, Case{40, "Ten letter", ""}, Case{41, "Ten letter", "T"},
                        Case{60, "Ten letter", "Twenty letters here."}}) {
    intro->stateElapsedTics = c.tic;
    r->Clear();
    intro->Draw(*r);
    EXPECT_EQ(Row(h - 4, w / 2 - 5, static_cast<int>(c.top.size())), c.top) << c.tic;
    if (c.bottom.empty()) {
      EXPECT_NE(Glyph(w / 2 - 10, h - 3), 'T') << "nothing before its time: " << c.tic;
    } else {
      EXPECT_EQ(Row(h - 3, w / 2 - 10, static_cast<int>(c.bottom.size())), c.bottom) << c.tic;
    }
  }
}

TEST_F(VavorIzazIntroTest, TheFadesAreOnePostEffectRemovedWhenDone) {
  auto* intro = Intro();
  EXPECT_FLOAT_EQ(Faded(), 0) << "black at the start";
  Tics(intro, 30);
  EXPECT_FLOAT_EQ(Faded(), 0.5f);
  EXPECT_FLOAT_EQ(Cell(0, 0).GetBackground().a, 0.75f) << "alpha 1 + (a - 1) f";
  Press(engine::KeyCode::Escape);
  ASSERT_EQ(intro->CurrentState(), St::FadeOut);
  EXPECT_FLOAT_EQ(Faded(), 1) << "the fade out starts from full brightness";
  Tics(intro, 30);
  EXPECT_FLOAT_EQ(Faded(), 0.5f) << "applied once, though registered on entering both fades";
  Tics(intro, 30);
  ASSERT_EQ(intro->CurrentState(), St::Done);
  // Put back in a fade without entering it: a registration left behind would dim the grid.
  intro->currentState = St::FadeIn;
  EXPECT_FLOAT_EQ(Faded(), 1);
}

TEST_F(VavorIzazIntroTest, TheShippedIntroDrawsItsFigureAndTheEnglishLines) {
  LoadEnglish();
  auto* intro = FromTemplate<VavorIzazIntro>("UI/Screens/VavorIzazIntro");
  ASSERT_NE(intro->vavorIzazAnm.get(), nullptr);
  intro->UseGrid(r);
  intro->ResetIntro();
  Tics(intro, 60);
  Tap(intro);
  for (int f = 0; f < 3; ++f) Frame();
  r->Clear();
  intro->Draw(*r);
  std::string grid;
  for (int y = 0; y < r->height; ++y)
    for (int x = 0; x < r->width; ++x) grid += static_cast<char>(Glyph(x, y));
  EXPECT_NE(grid.find("Long ago, a hero woke with nothing."), std::string::npos);
  EXPECT_NE(grid.find("No sword. No name. Only a stone that saw."), std::string::npos);
  for (const std::u16string_view id : VavorIzazIntro::dialogs) EXPECT_TRUE(Te::HasTID(id));
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace glyphrun::uitest
