// The headless front end: no output, a fixed frame time, a virtual screen, scripted input
// read from a file, and at the end a dump of the grid as text and, on request, as PNG.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/frontend/Display.h"

namespace engine {

class HeadlessDisplay : public Display {
 public:
  struct Options {
    int screenWidth = 1280;
    int screenHeight = 720;
    float frameTime = 1.0f / 60.0f;
    std::string inputFile;
    std::string dumpGridFile;
    std::string dumpPngFile;
  };

  // One scripted event: at the start of frame `frame` (counted from 1).
  struct ScriptEvent {
    enum class Kind { KeyDown, KeyUp, Text, Pointer, Wheel };
    int frame = 0;
    Kind kind = Kind::KeyDown;
    int key = 0;  // KeyCode
    std::u16string text;
    int column = 0;
    int row = 0;
    int buttons = 0;  // bit 0: button 0, bit 1: button 1
    float wheel = 0;  // notches, positive away from the user (up)
  };

  explicit HeadlessDisplay(Options options);

  [[nodiscard]] bool Open() override;
  void PollEvents() override;
  void Present(const FrameView& view) override;
  [[nodiscard]] float FixedFrameTime() const override { return options_.frameTime; }
  [[nodiscard]] bool ReadsMeshEveryFrame() const override { return false; }
  void Finish(const FrameView& view) override;

  // Parses the input script; bad lines are logged (with their line number) and skipped.
  [[nodiscard]] static std::vector<ScriptEvent> ParseScript(const std::string& text);

 private:
  Options options_;
  std::vector<ScriptEvent> script_;
  size_t nextEvent_ = 0;
  int frame_ = 0;
  int buttons_ = 0;
  FrameView lastView_;
  std::vector<std::u16string> lastLabels_;
};

}  // namespace engine
