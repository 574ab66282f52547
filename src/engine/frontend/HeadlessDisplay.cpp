// Headless front end: scripted input in, grid dumps out.
#include "engine/frontend/HeadlessDisplay.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/KeyCode.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/frontend/GridImage.h"
#include "engine/frontend/Gui.h"

namespace engine {

namespace {

// Plays timed input from a script into the engine and records the result instead of showing it.
// Open parses the script into a list sorted by frame, and PollEvents walks it with a cursor that
// moves forward as frames pass. Present keeps the view, because the next PollEvents needs it to
// turn a scripted cell into a pointer position, and logs overlay labels when they change. Finish
// writes the dumps.
void ScriptError(int line, const std::string& what) {
  Log::Write(LogSeverity::Error, "Input script line " + std::to_string(line) + ": " + what);
}

}  // namespace

HeadlessDisplay::HeadlessDisplay(Options options) : options_(std::move(options)) {}

bool HeadlessDisplay::Open() {
  Screen::SetSize(options_.screenWidth, options_.screenHeight);
  if (!options_.inputFile.empty()) {
    const auto text = Files::ReadAll(options_.inputFile);
    if (!text) {
      Log::Write(LogSeverity::Error, "Could not read the input script " + options_.inputFile);
    } else {
      // An unreadable script leaves this list empty, and the run goes on without input because
      // Open still succeeds.
      script_ = ParseScript(*text);
    }
  }
  return true;
}

std::vector<HeadlessDisplay::ScriptEvent> HeadlessDisplay::ParseScript(const std::string& text) {
  std::vector<ScriptEvent> events;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // Drops the carriage return of a CRLF file, which would otherwise end up in typed text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream in(line);
    ScriptEvent e;
    std::string kind;
    // Frames start at 1 because PollEvents raises its counter before comparing, so the first poll
    // is frame 1.
    if (!(in >> e.frame >> kind) || e.frame < 1) {
      ScriptError(number, "expected a frame number (from 1) and an event");
      continue;
    }
    if (kind == "key") {
      std::string direction, name;
      in >> direction >> name;
      const auto code = KeyCodeFromName(name);
      if ((direction != "down" && direction != "up") || code == KeyCode::None) {
        ScriptError(number, "expected key down|up NAME");
        continue;
      }
      e.kind = direction == "down" ? ScriptEvent::Kind::KeyDown : ScriptEvent::Kind::KeyUp;
      e.key = static_cast<int>(code);
    } else if (kind == "text") {
      std::string rest;
      std::getline(in, rest);
      // Removes just the separating space: "5 text" followed by two spaces and "hi" types " hi"
      // with one leading space.
      if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
      e.kind = ScriptEvent::Kind::Text;
      e.text = Utf8ToUtf16(rest);
    } else if (kind == "pointer") {
      e.kind = ScriptEvent::Kind::Pointer;
      if (!(in >> e.column >> e.row)) {
        ScriptError(number, "expected pointer COLUMN ROW [BUTTONS]");
        continue;
      }
      // Leaving the buttons out means none are held, so such a line also releases any that an
      // earlier pointer event pressed.
      if (!(in >> e.buttons)) e.buttons = 0;
    } else if (kind == "wheel") {
      e.kind = ScriptEvent::Kind::Wheel;
      if (!(in >> e.wheel) || !std::isfinite(e.wheel)) {
        ScriptError(number, "expected wheel NOTCHES (positive up)");
        continue;
      }
    } else {
      ScriptError(number, "unknown event '" + kind + "'");
      continue;
    }
    events.push_back(std::move(e));
  }
  // Events run in frame order; equal frames keep their order in the file.
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return events;
}

void HeadlessDisplay::PollEvents() {
  ++frame_;
  Input::BeginFrame();
  // Stops at the first event of a later frame, which is why the list must be sorted. Events that
  // share a frame run together in this one poll.
  while (nextEvent_ < script_.size() && script_[nextEvent_].frame <= frame_) {
    const ScriptEvent& e = script_[nextEvent_++];
    switch (e.kind) {
      case ScriptEvent::Kind::KeyDown: {
        const auto key = static_cast<KeyCode>(e.key);
        Input::KeyEvent(key, true);
        // The text a window types for these keys.
        const int mods = Input::modifiers() & (MOD_CONTROL | MOD_ALT);
        // A scripted key press types text for these few keys alone; letters need a text event of
        // their own. Tab types nothing while Ctrl or Alt is held.
        if (key == KeyCode::Tab && mods == 0) Input::Text(u"\t");
        if (key == KeyCode::Return || key == KeyCode::KeypadEnter) Input::Text(u"\n");
        if (key == KeyCode::Backspace) Input::Text(u"\b");
        break;
      }
      case ScriptEvent::Kind::KeyUp:
        Input::KeyEvent(static_cast<KeyCode>(e.key), false);
        break;
      case ScriptEvent::Kind::Text:
        Input::Text(e.text);
        break;
      case ScriptEvent::Kind::Pointer: {
        // The centre of the cell, as the last frame placed the grid on the virtual screen.
        const Vector2 p =
            lastView_.CellToPixel(static_cast<float>(e.column) + 0.5f, static_cast<float>(e.row) + 0.5f,
                                  Screen::width(), Screen::height());
        // CellToPixel counts y from the top and Input from the bottom: on a screen 720 high, 36 is
        // sent as 684.
        Input::MouseMove(p.x, static_cast<float>(Screen::height()) - p.y);
        for (int b = 0; b < 2; ++b) {
          const bool now = (e.buttons >> b) & 1;
          const bool before = (buttons_ >> b) & 1;
          // A button sends an event when its bit changes and not otherwise: going from 1 to 3
          // presses button 1 and leaves button 0 held. Higher bits are ignored.
          if (now != before) Input::MouseButtonEvent(b, now);
        }
        buttons_ = e.buttons;
        break;
      }
      case ScriptEvent::Kind::Wheel:
        // At the pointer's place, as a wheel turns where the pointer stands.
        Input::Scroll(0, e.wheel);
        break;
    }
  }
}

void HeadlessDisplay::Present(const FrameView& view) {
  // Copies the view's values, while mesh, overlay and glyph table remain pointers to the caller's
  // data. Here the copy serves to place the pointer.
  lastView_ = view;
  // No screen: overlay labels go to the log, once each time they change.
  std::vector<std::u16string> labels;
  for (const GuiLabel& l : Gui::Labels()) labels.push_back(l.text);
  // Compares texts and their order, not position or colour, so a label that merely moves is not
  // logged again. Any difference logs the whole list. An empty list prints nothing but is
  // remembered, so a label that vanishes and returns is logged anew.
  if (labels != lastLabels_) {
    for (const auto& text : labels) Log::Write(LogSeverity::Info, Utf16ToUtf8(text));
    lastLabels_ = std::move(labels);
  }
  // Comes after the labels are read; without it they would pile up from frame to frame.
  Gui::Clear();
}

void HeadlessDisplay::Finish(const FrameView& view) {
  WriteGridDumps(view, options_.dumpGridFile, options_.dumpPngFile);
}

}  // namespace engine
