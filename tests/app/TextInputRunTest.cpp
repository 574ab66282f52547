// The text input sample run headless from an input script as a player types: a line typed,
// cut with Shift+Home and Ctrl+X, pasted above with Ctrl+V, then undone and redone.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/GameRun.h"

namespace {

using namespace gamerun;

// Key down at frame f, up one frame later; modifiers held around it.
std::string Chord(int& f, const std::string& key, const std::string& modifiers = "") {
  std::string s;
  std::string mods[2];
  int n = 0;
  size_t start = 0;
  while (start < modifiers.size() && n < 2) {
    const size_t plus = modifiers.find('+', start);
    mods[n++] = modifiers.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
    if (plus == std::string::npos) break;
    start = plus + 1;
  }
  for (int i = 0; i < n; ++i) s += std::to_string(f++) + " key down " + mods[i] + "\n";
  s += std::to_string(f++) + " key down " + key + "\n";
  s += std::to_string(f++) + " key up " + key + "\n";
  for (int i = n - 1; i >= 0; --i) s += std::to_string(f++) + " key up " + mods[i] + "\n";
  return s;
}

TEST(TextInputRunTest, CutPasteUndoAndRedoInTheEditorArea) {
  TempDir dir;
  int f = 10;
  std::string script = std::to_string(f++) + " text abc\n";
  script += Chord(f, "Return");
  script += std::to_string(f++) + " text def\n";
  script += Chord(f, "Home", "LeftShift");
  script += Chord(f, "X", "LeftControl");
  script += Chord(f, "UpArrow");
  script += Chord(f, "V", "LeftControl");
  const int afterPaste = f + 2;
  std::string undo = Chord(f, "Z", "LeftControl");
  const int afterUndo = f + 2;
  std::string redo = Chord(f, "Z", "LeftControl+LeftShift");
  const int afterRedo = f + 2;
  struct Step {
    std::string script;
    int frames;
    std::u16string shown;
  };
  const Step steps[] = {
      {script, afterPaste, u"\u2502defabc      |\u2502            "},
      {script + undo, afterUndo, u"\u2502abc         |\u2502            "},
      {script + undo + redo, afterRedo, u"\u2502defabc      |\u2502            "},
  };
  for (const Step& step : steps) {
    const fs::path in = dir.path / "in.txt";
    const fs::path out = dir.path / "out.txt";
    std::ofstream(in) << step.script;
    ASSERT_EQ(Shell(Quote(GameBinary()) + " --headless --text-input-sample --frames " +
                    std::to_string(step.frames) + " --data-dir " + Quote(dir.path) + " --input " + Quote(in) +
                    " --dump-grid " + Quote(out)),
              0);
    const auto lines = Lines(out);
    // Column 1 is the frame; the text starts at column 2.
    std::u16string shown;
    if (lines.size() > 3) shown = lines[2].substr(1, 13) + u"|" + lines[3].substr(1, 13);
    EXPECT_EQ(shown, step.shown) << step.frames;
  }
}

}  // namespace
