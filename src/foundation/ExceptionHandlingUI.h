// Tells the player about errors while play goes on: counts reports by their text, keeps
// each distinct text, copies them all to the clipboard (or, when no clipboard takes them, to
// the log), sends the first one home and draws a red notice over the game (in headless mode
// the notice and the errors go to the log, a repeated error by its count only).
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace glyphrun {

class ExceptionHandlingUI : public engine::Component {
 public:
  // Reports an exception by its type and message.
  static void Report(const std::exception& e);
  static void Report(std::u16string_view str);
  [[nodiscard]] static bool HasErrors() { return errorCount > 0; }

  // Every report, repeated ones included.
  static inline int32_t errorCount = 0;
  // Reports per distinct text.
  static inline std::map<std::u16string, int32_t> stackTraces;
  // Each distinct text followed by two line feeds, in the order first seen.
  static inline std::u16string fullMessage;
  // Whether the last copy of fullMessage reached the clipboard. When one does not, the
  // errors go to the log instead and the notice says so.
  static inline bool copied = false;

  // The application sets this in headless mode: the notice is logged instead of drawn, and
  // each distinct error is logged in full when first reported. A repeat is not logged; its
  // count is, when it reaches 10, 100, 1000, ... and once more when the overlay goes at the
  // end of the run, so a recurring error costs the log a few lines, not one per repeat.
  static inline bool headless = false;
  // The state machine's state as its number; the machine fills it, and diagnostics are added
  // to reports only past the boot scenes.
  static inline std::function<int32_t()> runningState;
  // Ask: the diagnostics overlay's lines, none while no overlay runs; filled at start-up.
  static inline std::function<std::optional<std::u16string>()> diagnosticsText;
  // The overlay's contact lines (kept out of the code's logic so they can be set per edition).
  static inline std::u16string chatLine =
      u"Chat: the game's community server (see the store page for the invitation)";
  static inline std::u16string supportLine = u"E-mail: the support address on the store page";

  // Beyond these, reports are still counted but no new text is kept, so a flood of distinct
  // errors cannot grow memory and the clipboard copy without bound.
  static constexpr size_t MAX_DISTINCT_ERRORS = 1000;
  static constexpr size_t MAX_MESSAGE_LENGTH = 1 << 20;

  // The notice's lines, joined by line feeds.
  [[nodiscard]] static std::u16string OverlayText();

  // Each frame: copies again on Ctrl/Command + C and draws the notice.
  void Update() override;
  // Headless: the final count of every error reported more than once since its last count line.
  void OnDestroy() override;

  static void ResetForTests();

 private:
  static void LogRepeats(const std::u16string& text, int32_t count, bool runEnded);

  static inline int32_t loggedCount_ = -1;
  // How much of fullMessage a failed copy has written to the log.
  static inline size_t loggedLength_ = 0;
  // Headless: the count each repeated error was last logged with.
  static inline std::map<std::u16string, int32_t> loggedRepeats_;

  static void CopyToClipboard();
};

}  // namespace glyphrun
