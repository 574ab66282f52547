// The script editor: the power toggle's dimming, the import links and their addresses, the
// equip preview, the caret's shift, the copy check, line numbers, and the lines it hands back
// to the host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Weapon.h"
#include "engine/Application.h"
#include "engine/Clipboard.h"
#include "engine/Input.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "script/bindings/PlayFixture.h"
#include "script/bindings/ZidaRaderScreen.h"
#include "services/platform/AchievementController.h"
#include "ui/HyperlinkButton.h"
#include "ui/text/AsciiTextInputBox.h"
#include "ui/text/UUInputField.h"

namespace glyphrun::testing_bindings {
namespace {

using Dim = ZidaRaderScreen::DimState;

class EditorTest : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    engine::GameObject* object = engine::Templates::Instantiate("UI/ZidaRaderScreen");
    ASSERT_NE(object, nullptr);
    editor = object->GetComponent<ZidaRaderScreen>();
    ASSERT_NE(editor, nullptr);
    box = editor->inputBox.get();
    ASSERT_NE(box, nullptr);
  }
  // Frames of 1/16 second: exact in single precision.
  void Sixteenths(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().Frame(1.0f / 16);
  }
  std::vector<float> Rows(int n) {
    std::vector<float> factors;
    for (int row = 0; row < n; ++row) factors.push_back(editor->RowFactor(row));
    return factors;
  }

  ZidaRaderScreen* editor = nullptr;
  AsciiTextInputBox* box = nullptr;
};

TEST_F(EditorTest, SwitchingOnBrightensRowByRowAndSwitchingOffFadesTogether) {
  host->SetEnabled(false);
  editor->Show();
  EXPECT_EQ(editor->dimState(), Dim::Off);
  EXPECT_EQ(Rows(3), (std::vector<float>{0.5f, 0.5f, 0.5f}));
  editor->PowerTogglePressed(true);
  EXPECT_TRUE(host->enabled());
  Sixteenths(8);  // 0.5 s: row 0 starts now
  EXPECT_EQ(Rows(3), (std::vector<float>{0.5f, 0.5f, 0.5f}));
  Sixteenths(1);
  EXPECT_EQ(Rows(3), (std::vector<float>{0.75f, 0.5f, 0.5f}));
  Sixteenths(1);  // row 0 full 1/8 s after its start; row 1 half way
  EXPECT_EQ(Rows(3), (std::vector<float>{1.0f, 0.75f, 0.5f}));
  // Off half a second into a switch-on: the fade starts with 1.5 s of its 2 already gone.
  editor->SetDimState(Dim::Off);
  editor->PowerTogglePressed(true);
  Sixteenths(8);
  editor->PowerTogglePressed(false);
  EXPECT_FALSE(host->enabled());
  EXPECT_FLOAT_EQ(editor->dimElapsedTime(), 1.5f);
  EXPECT_EQ(Rows(2), (std::vector<float>{0.625f, 0.625f}));
  Sixteenths(8);
  EXPECT_EQ(editor->dimState(), Dim::Off);
}

TEST_F(EditorTest, ImportLinesWithSafePathsGetLinksThatOpenTheirPlace) {
  editor->Show();
  box->SetText({u"import Fishing/Tools", u"import a.b", u"import c:d", u"import x//y", u"import a\\\\b",
                u"  import x ", u"import", u"importx y"});
  Sixteenths(1);
  const std::vector<std::u16string> expected = {
      u"import Fishing/Tools", u"", u"", u"", u"", u"import x", u"", u""};
  EXPECT_EQ(editor->ImportLinkNames(), expected);
  // Links are pooled: a rebuild reuses them, and an edited line loses its link.
  const HyperlinkButton* first = editor->importButtons()[0].get();
  const HyperlinkButton* sixth = editor->importButtons()[5].get();
  box->SetText({u"", u"import Fishing/Tools"});
  Sixteenths(1);
  EXPECT_EQ(editor->ImportLinkNames(), (std::vector<std::u16string>{u"", u"import Fishing/Tools"}));
  const HyperlinkButton* reused = editor->importButtons()[1].get();
  EXPECT_TRUE(reused == first || reused == sixth);
  // A web location opens the importable script's page, when one is configured.
  RWSystemProperties::ResetFileURL();
  EXPECT_EQ(editor->LinkAddress(u"import Fishing/Tools"), "");
  editor->importPageBase = u"https://scripts.example";
  EXPECT_EQ(editor->LinkAddress(u"import Fishing/Tools"),
            "https://scripts.example/runeweave/Fishing/Tools.txt");
  editor->PressLink(1);
  ASSERT_FALSE(engine::Application::openedUrls().empty());
  EXPECT_EQ(engine::Application::openedUrls().back(), "https://scripts.example/runeweave/Fishing/Tools.txt");
}

TEST_F(EditorTest, TheCaretsEquipLinePreviewsItsWeapon) {
  const std::u16string sword = Give(u"sword")->GetName();
  const std::u16string bow = Give(u"bow")->GetName();
  editor->Show();
  const std::vector<std::pair<std::u16string, std::u16string>> cases = {
      {u"equipR bow", bow},    {u"equipL bow", u""},     {u"  EQUIP sword // best", sword},
      {u"equip a", u""},       {u"equip ab", u""},       {u"equip r sword", sword},
      {u"//equip sword", u""}, {u"activate sword", u""},
  };
  auto preview = [this] {
    const Weapon* weapon = editor->equipPreviewWeapon();
    return weapon ? weapon->GetName() : std::u16string();
  };
  for (const auto& [line, expected] : cases) {
    box->SetText({u"", line});
    box->PlaceCaret(0, 0);  // the caret moves onto the line
    Sixteenths(1);
    box->PlaceCaret(0, 1);
    Sixteenths(1);
    EXPECT_EQ(preview(), expected) << engine::U8(line);
  }
  box->SelectAll();
  Sixteenths(1);
  EXPECT_EQ(preview(), u"");
}

TEST_F(EditorTest, TheScreenShiftsUpToKeepTheCaretsRowClear) {
  editor->Show();
  while (editor->currentState != PopUpModalScreen::State::Idle) editor->UpdateTic();
  box->SetText(std::vector<std::u16string>(20, u"x"));
  for (const auto& [row, shift] : std::vector<std::pair<int, float>>{{9, -9}, {3, -6}, {0, -6}, {12, -12}}) {
    box->PlaceCaret(0, row);
    Sixteenths(1);
    editor->UpdateTic();
    EXPECT_EQ(editor->targetOffsetY(), shift) << row;
  }
  box->DeactivateInput();
  editor->UpdateTic();
  EXPECT_EQ(editor->targetOffsetY(), 0);
  EXPECT_EQ(ZidaRaderScreen::LineNumberLabel(9), u"  9");
  EXPECT_EQ(ZidaRaderScreen::LineNumberLabel(10), u" 10");
}

TEST_F(EditorTest, TypedBracesReachTheLanguageAsItsOwn) {
  Play({">x"});
  editor->Show();
  box->SetText({u"var o = {a: 1, b: [2]}", u">@o.a@ \"q\""});
  editor->Hide();
  EXPECT_FALSE(box->HasFocus()) << "a closed editor takes no more keys";
  const std::vector<std::u16string>& program = host->program();
  ASSERT_EQ(program.size(), 2u);
  EXPECT_EQ(program[0], u"var o = \uFF5Ba: 1, b: \uFF3B2\uFF3D\uFF5D");
  host->Activate();
  ASSERT_NE(host->main(), nullptr);
  EXPECT_EQ(Tic(), (std::vector<std::string>{"Print 1 \uFF02q\uFF02"}));
}

TEST_F(EditorTest, ACopyOfTheWholeTextReportsOnceFiveFramesLater) {
  editor->Show();
  while (editor->currentState != PopUpModalScreen::State::Idle) editor->UpdateTic();
  box->SetText({u"equip sword", u">hi"});
  AchievementController& achievements = AchievementController::singleton();
  const int before = achievements.copiedAllReports;
  // The text area copies its selection, and the editor looks at the clipboard some frames
  // later. (This fixture's main menu copies the game state on the same keys: the area's copy
  // is made again after it.)
  auto copyShortcut = [this] {
    engine::Input::BeginFrame();
    engine::Input::KeyEvent(engine::KeyCode::LeftControl, true);
    engine::Input::KeyEvent(engine::KeyCode::C, true);
    Sixteenths(1);
    box->Copy();
    engine::Input::BeginFrame();
    engine::Input::KeyEvent(engine::KeyCode::C, false);
    engine::Input::KeyEvent(engine::KeyCode::LeftControl, false);
  };
  box->SelectAll();
  copyShortcut();
  EXPECT_EQ(engine::Clipboard::Get(), u"equip sword\n>hi");
  EXPECT_EQ(editor->checkClipboard(), ZidaRaderScreen::CLIPBOARD_CHECK_FRAMES);
  Sixteenths(4);
  EXPECT_EQ(achievements.copiedAllReports, before);
  Sixteenths(1);
  EXPECT_EQ(achievements.copiedAllReports, before + 1);
  Sixteenths(10);
  EXPECT_EQ(achievements.copiedAllReports, before + 1) << "once";
  // Part of the text copied is no copy of it all.
  box->inputBox()->SetSelectionAnchorPosition(0);
  box->inputBox()->SetSelectionFocusPosition(5);
  copyShortcut();
  EXPECT_EQ(engine::Clipboard::Get(), u"equip");
  Sixteenths(6);
  EXPECT_EQ(achievements.copiedAllReports, before + 1);
}

}  // namespace
}  // namespace glyphrun::testing_bindings
