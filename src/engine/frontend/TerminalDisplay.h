// The terminal front end: truecolor ANSI in the alternate screen, one terminal cell per
// grid cell, keyboard (the kitty keyboard protocol where offered) and SGR mouse, resize,
// and only changed cells redrawn. The terminal is restored on exit, on fatal signals and
// on Ctrl+Z, and taken again on fg; the clipboard goes through the terminal (OSC 52).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/KeyCode.h"
#include "engine/frontend/Display.h"

namespace engine {

class TerminalDisplay : public Display {
 public:
  static constexpr int CELL_WIDTH = 12;
  static constexpr int CELL_HEIGHT = 24;
  static constexpr int MIN_COLUMNS = 58;
  static constexpr int MIN_ROWS = 25;
  // How long a terminal one row short says that the grid's top row is left out.
  static constexpr float SHORT_NOTICE_SECONDS = 4;

  TerminalDisplay();
  ~TerminalDisplay() override;

  [[nodiscard]] bool Open() override;
  void PollEvents() override;
  void Present(const FrameView& view) override;
  void Close() override;

  // Input parsing, separate from the terminal so tests can feed bytes: each frame is
  // BeginInputFrame, the reads (Feed), then EndOfInput.
  void BeginInputFrame() { ++frame_; }
  void Feed(const std::string& bytes, double now);
  void EndOfInput(double now);
  [[nodiscard]] bool kittyKeyboard() const { return kitty_; }
  void SetTerminalSize(int columns, int rows);
  // What the last Present sent (or would have sent, with no terminal open).
  [[nodiscard]] const std::string& lastOutput() const { return out_; }

  // Job control, apart from stopping the process: Suspend gives the terminal back as it was
  // (Ctrl+Z), Resume takes it again and has the next frame redraw everything (fg). The
  // SIGTSTP and SIGCONT handlers call them; both are async-signal-safe.
  static void Suspend();
  static void Resume();
  // The bytes that put text on the terminal's clipboard (OSC 52); empty when the text is
  // longer than terminals take.
  [[nodiscard]] static std::string ClipboardSequence(const std::u16string& text);

 private:
  struct Cell {
    char32_t ch = U' ';
    std::u32string marks;  // combining marks printed after ch, in the same cell
    uint32_t fg = 0xFFFFFF;
    uint32_t bg = 0;
    bool continuation = false;  // right half of a wide character
    bool operator==(const Cell&) const = default;
  };
  struct HeldKey {
    int lastFrame = 0;
    double lastTime = 0;
    bool repeating = false;
  };

  void ParseBuffer(double now, bool final);
  size_t ParseEscape(size_t i, double now, bool final);
  void HandleCsi(const std::string& params, char final, double now);
  void HandleKittyKey(int code, int modifiers, int event, const std::string& text, double now);
  // Modifiers go with the press (engine bits); the key's own press is held until stale.
  void LegacyPress(KeyCode code, double now, int modifiers);
  void LegacyChar(char32_t c, double now);
  void ReleaseStaleKeys(double now);
  void Mouse(int button, int column, int row, bool release);
  void Put(std::vector<Cell>& frame, int x, int y, char32_t ch, uint32_t fg, uint32_t bg) const;
  // The overlay's characters over the grid, with their display width.
  void PutOverlay(std::vector<Cell>& frame, const FrameView& view, int col0, int row0) const;
  // Clears halves of wide characters that later cells overwrote.
  void MendWideCharacters(std::vector<Cell>& frame) const;

  // Pixels from where the grid is drawn, on whole terminal cells, to where it lies.
  Vector2 gridOffset_;
  int columns_ = 80;
  int rows_ = 24;
  bool open_ = false;
  bool kitty_ = false;
  bool fullRedraw_ = true;
  double sizeSetAt_ = -1;  // real time the terminal took its size
  int frame_ = 0;
  std::string input_;
  std::map<KeyCode, HeldKey> held_;
  std::vector<Cell> shown_;
  std::string out_;
};

}  // namespace engine
