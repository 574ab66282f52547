// Command-line options of the game.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glyphrun {

enum class FrontEnd { Auto, Window, Terminal, Headless };

struct Options {
  FrontEnd frontEnd = FrontEnd::Auto;
  int frames = 0;  // 0: until the player quits
  int screenWidth = 0;
  int screenHeight = 0;
  std::string inputFile;
  std::string dumpGridFile;
  std::string dumpPngFile;
  std::string dataDir;
  std::optional<int32_t> seed;
  // The local date and time the game's clock starts at (--date).
  std::optional<std::array<int, 6>> startDate;
  std::string edition;  // empty: the edition the configuration names
  bool help = false;
  bool textSample = false;         // developer screen of text in many scripts, in place of the game
  bool triskelionSample = false;   // developer screen of the triskelion with a fusion laid out
  bool cosmeticSetSample = false;  // developer screen of a cosmetic set's pop-up, in place of the game
  bool textInputSample = false;    // developer screen of the text input widgets, in place of the game
  bool glyphChart = false;         // developer screen of the glyph chart and palette, in place of the game
  bool traceStates = false;
  bool traceItems = false;
  bool traceAbilities = false;
  bool traceEvents = false;
  std::string questId;           // empty: the game boots as usual
  std::string shopSampleId;      // a developer screen: that shop's stock over the loaded slot
  std::optional<int32_t> stars;  // with questId: that star difficulty as if reached
  bool cloudStorage = false;     // --storage cloud: the phone platform's cloud back end
  std::string programFile;       // empty: the player's program is the saved one
  bool traceScript = false;
  bool devOverlays = false;  // the frame-rate and screen overlays from the start
  bool autoplay = false;     // headless: the game plays itself through the screens' cells
  std::string traceReachFile;  // empty: no reach trace
  // Developer builds: the test scene Dev/NAME alone, in place of the game (--dev-scene NAME).
  std::string devScene;
};

// Parses argv; on a bad argument returns nothing and sets `error`.
// The six parts (year, month, day, hour, minute, second) of a --date text; none when it is no
// such date.
[[nodiscard]] std::optional<std::array<int, 6>> ParseStartDate(const std::string& text);
[[nodiscard]] std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
[[nodiscard]] std::string UsageText();

}  // namespace glyphrun
