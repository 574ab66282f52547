// The script editor in the shipped game: M opens it during play, typed lines run once it is
// closed, and its import links open the player's script folder.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/ShippedGameHarness.h"
#include "engine/Text.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "persistence/SaveFiles.h"
#include "script/AStorage.h"
#include "script/bindings/ZidaRaderController.h"
#include "script/bindings/ZidaRaderScreen.h"
#include "script/bindings/editor/RWSystemProperties.h"
#include "ui/text/AsciiTextInputBox.h"

namespace glyphrun {
namespace {

// Drives the running game by key presses and reads back what its script engine did. The fixture
// gives the player a one-line program and starts a location with it; the test then edits that
// program in the open editor, checks links and sounds while it is up, and closes it. A static
// trace hook collects each script result into a local list, which shows that the edited text is
// what runs.
class EditorRunTest : public ShippedGameHarness {
 protected:
  void SetUp() override {
    std::ofstream(dir_.path / "program.txt") << ">start\n";
    options.questId = "rocky_plateau";
    options.programFile = (dir_.path / "program.txt").string();
    Start();
  }
  gamerun::TempDir dir_;
};

TEST_F(EditorRunTest, MOpensTheEditorAndATypedLineRunsAfterEscape) {
  ASSERT_TRUE(RunUntil(State::Playing, 3000));
  std::vector<std::string> applied;
  ZidaRaderController::scriptTrace = [&](int32_t, const Runeweave::RuneweaveResult& result) {
    applied.push_back(engine::U8(result.ToString()));
  };
  Frame(engine::KeyCode::M);
  ASSERT_TRUE(RunUntil(State::PlayZidaRaderEdit, 10));
  ZidaRaderScreen* editor = ZidaRaderScreen::singleton();
  ASSERT_NE(editor, nullptr);
  // The editor exists before its pop-up has settled, so typing waits for Idle.
  ASSERT_TRUE(RunUntil([editor] { return editor->currentState == PopUpModalScreen::State::Idle; }, 300));
  EXPECT_TRUE(ZidaRaderScreen::IsEditing());
  Type(u"var o = {a: 7}");
  Frame(engine::KeyCode::Return);
  Type(u">o is @o.a@");
  Frame(engine::KeyCode::Return);
  ASSERT_NE(editor->inputBox.get(), nullptr);
  // Typing starts ahead of the old program, so the second Return pushes ">start" down to a third
  // line of its own.
  EXPECT_EQ(editor->inputBox->text(),
            (std::vector<std::u16string>{u"var o = {a: 7}", u">o is @o.a@", u">start"}));

  // With the player's own storage, an import's link opens its folder there.
  RWSystemProperties::UseLocalFiles();
  const std::u16string storage = SaveFiles::singleton().storage->GetStoragePath();
  ASSERT_FALSE(storage.empty());
  // The link leads to the folder that holds the script, so the last part, "Tools", is dropped.
  EXPECT_EQ(editor->LinkAddress(u"import Fishing/Tools"),
            "file://" + engine::U8(storage) + "/Runeweave/Fishing");
  RWSystemProperties::ResetFileURL();

  // The power toggle sounds its shipped clips.
  editor->PowerTogglePressed(false);
  Frame();
  editor->PowerTogglePressed(true);
  Frame();
  // The recording also holds the game's other sounds; only the editor's clips are kept, in the
  // order played.
  std::vector<std::string> clips;
  for (const engine::RecordedPlay& play : engine::Audio::Recording()->plays())
    if (play.clip.find("zidarader") != std::string::npos) clips.push_back(play.clip);
  EXPECT_EQ(clips, (std::vector<std::string>{"audio/zidarader_off", "audio/zidarader_on"}));

  // Results of the program from before the edit are dropped, so the first one seen next comes from
  // the new text, with @o.a@ replaced by 7.
  applied.clear();
  Frame(engine::KeyCode::Escape);
  ASSERT_TRUE(RunUntil(State::Playing, 300));
  ASSERT_TRUE(RunUntil([&] { return !applied.empty(); }, 60));
  EXPECT_EQ(applied.front(), "Print o is 7");
  for (const std::string& e : errors) ADD_FAILURE() << e;
  // The hook is static and its lambda refers to the local list, so it is emptied before that list
  // goes away.
  ZidaRaderController::scriptTrace = {};
}

}  // namespace
}  // namespace glyphrun
