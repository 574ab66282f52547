// Command-line parsing.
#include "app/Options.h"

#include <charconv>

#include "engine/DateTime.h"
#include "engine/Text.h"
#include "game/GameConfig.h"
#include "services/tools/DevTools.h"

namespace glyphrun {

namespace {

// Accepts the text just when the whole of it is one decimal number within min and max. Empty text,
// a leading space or plus sign, and a number too large for 64 bits all fail. A number outside the
// range has already been written to `out` by then, so callers use it only after a true result.
bool ParseInt(const std::string& s, int64_t min, int64_t max, int64_t& out) {
  const char* end = s.data() + s.size();
  const auto r = std::from_chars(s.data(), end, out);
  // The end check refuses trailing text: "12x" parses as 12 but stops one character early.
  return r.ec == std::errc() && r.ptr == end && out >= min && out <= max;
}

}  // namespace

// Returns year, month, day, hour, minute and second in that order, so "2024-02-29T08:30" gives
// {2024, 2, 29, 8, 30, 0}.
std::optional<std::array<int, 6>> ParseStartDate(const std::string& text) {
  // YYYY-MM-DD, then optionally THH:MM and :SS, every part with its exact digit count.
  const auto digits = [&](size_t at, size_t count, int64_t min, int64_t max, int& out) {
    if (at + count > text.size()) return false;
    int64_t n = 0;
    if (!ParseInt(text.substr(at, count), min, max, n)) return false;
    out = static_cast<int>(n);
    return true;
  };
  // Starts as zeros, so a date without a time means midnight and a time without seconds means
  // second 0.
  std::array<int, 6> p{};
  // The three lengths are those of the date alone, with THH:MM and with :SS. Checking them first
  // keeps the fixed positions read below, such as text[4] and text[13], inside the string.
  if (text.size() != 10 && text.size() != 16 && text.size() != 19) return std::nullopt;
  if (!digits(0, 4, 1, 9999, p[0]) || text[4] != '-' || !digits(5, 2, 1, 12, p[1]) || text[7] != '-' ||
      !digits(8, 2, 1, 31, p[2]))
    return std::nullopt;
  // Needs the year and month already parsed and in range, so it follows the checks above. It turns
  // down days such as 2023-02-30, which pass the plain 1 to 31 test.
  if (p[2] > engine::DateTime::DaysInMonth(p[0], p[1])) return std::nullopt;
  // A text of 19 characters passes through here as well, and then has its seconds checked below.
  if (text.size() >= 16 &&
      (text[10] != 'T' || !digits(11, 2, 0, 23, p[3]) || text[13] != ':' || !digits(14, 2, 0, 59, p[4])))
    return std::nullopt;
  if (text.size() == 19 && (text[16] != ':' || !digits(17, 2, 0, 59, p[5]))) return std::nullopt;
  return p;
}

// This text is kept by hand apart from ParseOptions, so a change to an option or its limits has to
// be made in both.
std::string UsageText() {
  return "Usage: glyphrun [options]\n"
         "\n"
         "Front end (default: a window when a display is present, else the terminal):\n"
         "  --window            show the game in a window\n"
         "  --terminal          play in this terminal (truecolor, keyboard and mouse)\n"
         "  --headless          no output; fixed frame time, scripted input, grid dumps\n"
         "\n"
         "Runs and tests:\n"
         "  --frames N          stop after N frames\n"
         "  --screen WxH        screen size in pixels (headless: the virtual screen; window: its size)\n"
         "  --input FILE        headless input script: lines of 'FRAME key down|up NAME',\n"
         "                      'FRAME text TEXT' or 'FRAME pointer COLUMN ROW [BUTTONS]'\n"
         "  --dump-grid FILE    at the end, write the grid as text (one line per row)\n"
         "  --dump-png FILE     at the end, write the grid as PNG (window: a screenshot)\n"
         "  --data-dir DIR      keep preferences and saves in DIR\n"
         "  --storage file|cloud  where the save slots live: the data folder's files (default), or\n"
         "                      the phone platform's cloud, which this desktop lacks (a connection\n"
         "                      error; Escape then plays on slots kept in the preferences)\n"
         "  --seed N            seed the random sources\n"
         "  --edition NAME      run as the edition VLRPG, Tidemark or Hollowdeep\n"
         "  --date YYYY-MM-DD[THH:MM[:SS]]  the local clock starts there (headless: and runs with\n"
         "                      the frame time; window and terminal: the system clock shifted)\n"
         "  --trace-states      print each change of the application state (terminal: to the log)\n"
         "  --trace-items       print each chest dropped, pickup collected and item added (terminal:\n"
         "                      to the log)\n"
         "  --trace-abilities   print each ability fired, long activation ended, potion drunk,\n"
         "                      summon that appears, elite section made ('elite SECTION MODIFIER')\n"
         "                      and elite group wiped out (terminal: to the log)\n"
         "  --trace-events      print each change of the current event, event part, activation,\n"
         "                      objective, claim and collection (terminal: to the log)\n"
         "  --quest ID          start location ID as if picked on the location screen, stop when the\n"
         "                      run has ended, and print whether it completed, the hero died, or it\n"
         "                      still runs\n"
         "  --stars N           with --quest: play it at star difficulty N, as if reached\n"
         "  --program FILE      once progress has loaded, FILE's lines are the player's program,\n"
         "                      switched on, with the program editor's workstation unlocked\n"
         "  --trace-script      print each result the player's program applies (terminal: to\n"
         "                      the log) as 'script tic N: ' and its text form\n"
         "  --dev-overlays      show the developer overlays: frame rate and script time, screen\n"
         "                      size and resolutions (headless: their labels go to the log)\n"
         "  --autoplay          headless: play the first edition as a player would, only through\n"
         "                      keys and taps on what the screens draw (seeded by --seed), until\n"
         "                      the epilogue or --frames\n"
         "  --trace-reach FILE  at exit, write every registered component type and template path\n"
         "                      the run created and every screen state it entered, one a line\n"
         "  --help              show this text\n";
}

// Reads the arguments from left to right and stops at the first bad one. A repeated option
// overwrites its earlier value. The list must not hold the program's name, which would be reported
// as an unknown option. On success `error` is left as it was.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the option and moves `i` onto it, so the loop doesn't read it as an
    // option itself. Whatever comes next is taken, even if it starts with dashes: "--data-dir
    // --window" names a directory "--window". It fails when the option is the last argument.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    // Parsing goes on after this, so a bad argument later in the list still gives an error instead
    // of the help.
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--dev-overlays") {
      o.devOverlays = true;
#if GLYPHRUN_DEV_TOOLS
    } else if (a == "--dev-scene") {
      // Not in the usage text: the developers' test scenes.
      if (!value(o.devScene)) return std::nullopt;
#endif
    } else if (a == "--window") {
      // The front-end options share one field, so the last one given wins.
      o.frontEnd = FrontEnd::Window;
    } else if (a == "--terminal") {
      o.frontEnd = FrontEnd::Terminal;
    } else if (a == "--headless") {
      o.frontEnd = FrontEnd::Headless;
    } else if (a == "--frames") {
      int64_t n = 0;
      if (!value(v)) return std::nullopt;
      // Zero is refused because in Options it stands for running until the player quits.
      if (!ParseInt(v, 1, INT32_MAX, n)) {
        error = "--frames needs a positive number";
        return std::nullopt;
      }
      o.frames = static_cast<int>(n);
    } else if (a == "--screen") {
      if (!value(v)) return std::nullopt;
      const size_t x = v.find('x');
      int64_t w = 0, h = 0;
      // Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails because
      // "720x2" is not a whole number. Each side must lie between 16 and 16384.
      if (x == std::string::npos || !ParseInt(v.substr(0, x), 16, 16384, w) ||
          !ParseInt(v.substr(x + 1), 16, 16384, h)) {
        error = "--screen needs WIDTHxHEIGHT in pixels, such as 1280x720";
        return std::nullopt;
      }
      o.screenWidth = static_cast<int>(w);
      o.screenHeight = static_cast<int>(h);
    } else if (a == "--input") {
      if (!value(o.inputFile)) return std::nullopt;
    } else if (a == "--dump-grid") {
      if (!value(o.dumpGridFile)) return std::nullopt;
    } else if (a == "--dump-png") {
      if (!value(o.dumpPngFile)) return std::nullopt;
    } else if (a == "--text-sample") {
      o.textSample = true;  // a developer screen, so not in the usage text
    } else if (a == "--triskelion-sample") {
      o.triskelionSample = true;  // a developer screen, so not in the usage text
    } else if (a == "--cosmetic-set-sample") {
      o.cosmeticSetSample = true;  // a developer screen, so not in the usage text
    } else if (a == "--shop-sample") {
      // a developer screen, so not in the usage text
      if (!value(o.shopSampleId)) return std::nullopt;
      // A shell can pass an empty argument, which value() accepts; refused here, since an empty id
      // could not be told from the option not being given.
      if (o.shopSampleId.empty()) {
        error = "--shop-sample needs a shop id";
        return std::nullopt;
      }
    } else if (a == "--text-input-sample") {
      o.textInputSample = true;  // a developer screen, so not in the usage text
    } else if (a == "--glyph-chart") {
      o.glyphChart = true;  // a developer screen, so not in the usage text
    } else if (a == "--trace-states") {
      o.traceStates = true;
    } else if (a == "--date") {
      if (!value(v)) return std::nullopt;
      o.startDate = ParseStartDate(v);
      // An unreadable date ends the parsing, so a startDate that is set in the result has passed
      // every check.
      if (!o.startDate) {
        error = "--date needs YYYY-MM-DD[THH:MM[:SS]]";
        return std::nullopt;
      }
    } else if (a == "--trace-events") {
      o.traceEvents = true;
    } else if (a == "--trace-items") {
      o.traceItems = true;
    } else if (a == "--trace-abilities") {
      o.traceAbilities = true;
    } else if (a == "--quest") {
      if (!value(o.questId)) return std::nullopt;
      // An empty id would mean the usual boot, silently dropping the request.
      if (o.questId.empty()) {
        error = "--quest needs a quest id";
        return std::nullopt;
      }
    } else if (a == "--stars") {
      int64_t n = 0;
      if (!value(v)) return std::nullopt;
      // Zero is a real difficulty here, which is why the field is optional: unset and 0 differ.
      if (!ParseInt(v, 0, INT32_MAX, n)) {
        error = "--stars needs a star difficulty, 0 or more";
        return std::nullopt;
      }
      o.stars = static_cast<int32_t>(n);
    } else if (a == "--storage") {
      if (!value(v)) return std::nullopt;
      if (v != "file" && v != "cloud") {
        error = "--storage needs file or cloud";
        return std::nullopt;
      }
      // Assigned both ways, so a later "--storage file" undoes an earlier "--storage cloud".
      o.cloudStorage = v == "cloud";
    } else if (a == "--program") {
      if (!value(o.programFile)) return std::nullopt;
      if (o.programFile.empty()) {
        error = "--program needs a file";
        return std::nullopt;
      }
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--trace-reach") {
      if (!value(o.traceReachFile)) return std::nullopt;
      if (o.traceReachFile.empty()) {
        error = "--trace-reach needs a file";
        return std::nullopt;
      }
    } else if (a == "--trace-script") {
      o.traceScript = true;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--seed") {
      int64_t n = 0;
      if (!value(v)) return std::nullopt;
      // Negative seeds are allowed, and the range check makes the narrowing to 32 bits lossless.
      if (!ParseInt(v, INT32_MIN, INT32_MAX, n)) {
        error = "--seed needs a 32-bit integer";
        return std::nullopt;
      }
      o.seed = static_cast<int32_t>(n);
    } else if (a == "--edition") {
      if (!value(o.edition)) return std::nullopt;
      // The name is looked up just to check it; the option keeps the text as typed.
      if (!GameConfig::SequelTypeFromName(engine::Utf8ToUtf16(o.edition))) {
        error = "--edition needs VLRPG, Tidemark or Hollowdeep";
        return std::nullopt;
      }
    } else {
      // Also reached by stray words and by the "--frames=10" form, as a value has to be its own
      // argument.
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
  // Rules between options wait until the whole list is read, so "--autoplay --headless" works in
  // either order. With "--headless --autoplay --window" the window wins and this fails.
  if (o.autoplay && o.frontEnd != FrontEnd::Headless) {
    error = "--autoplay needs --headless";
    return std::nullopt;
  }
  // Tests whether a difficulty was given, not its value, so "--stars 0" without a quest is refused
  // too.
  if (o.stars && o.questId.empty()) {
    error = "--stars needs --quest";
    return std::nullopt;
  }
  return o;
}

}  // namespace glyphrun
