// Bytes a terminal sends: the input cut into reads (each read's length from one byte of it), a
// few reads a frame and time going on between frames, so escape sequences split over reads
// and left unfinished at a frame's end are both met. Each frame starts the engine's input frame
// as the game's poll does, so what one input typed is gone before the next.
#include <string>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "engine/Input.h"
#include "engine/frontend/TerminalDisplay.h"

namespace glyphrun::fuzz {

void Terminal(std::span<const uint8_t> input) {
  engine::TerminalDisplay display;
  display.SetTerminalSize(80, 25);
  double now = 0;
  size_t at = 0;
  while (at < input.size()) {
    display.BeginInputFrame();
    engine::Input::BeginFrame();
    for (int read = 0; read < 3 && at < input.size(); ++read) {
      const size_t length = std::min<size_t>(1 + input[at] % 16, input.size() - at - 1);
      ++at;
      display.Feed(std::string(Bytes(input.subspan(at, length))), now);
      at += length;
    }
    now += 0.03;
    display.EndOfInput(now);
  }
  display.EndOfInput(now + 1.0);
  engine::Input::Reset();
}

}  // namespace glyphrun::fuzz
