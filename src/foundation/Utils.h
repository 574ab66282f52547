// The static toolbox every subsystem calls: logging under the run's budget, lenient number
// parsing, text and number formatting, template loading, colours, digests, folder copy.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/core/LogBudget.h"

namespace glyphrun {

class Utils {
 public:
  static constexpr int32_t LOG_LIMIT = LogBudget::LOG_LIMIT;
  // The manual line break texts carry in place of a real line feed: backslash and "n".
  static constexpr std::u16string_view ManualBreak = u"\\n";

  // Logging shares one budget of LOG_LIMIT UTF-16 units per run (see LogBudget). A null
  // pointer message is neither logged nor counted.
  static void Log(std::u16string_view msg);
  static void Log(const char16_t* msg);
  static void Log(std::string_view utf8);
  static void Log(const char* utf8);
  static void LogWarning(std::u16string_view msg);
  static void LogWarning(const char16_t* msg);
  static void LogWarning(std::string_view utf8);
  static void LogWarning(const char* utf8);
  static void LogError(std::u16string_view msg);
  static void LogError(const char16_t* msg);
  static void LogError(std::string_view utf8);
  static void LogError(const char* utf8);
  // Chatty diagnostics that only the authoring tool would show: nothing in the game.
  static void LogIfEditor(std::u16string_view) {}
  static void LogWarningIfEditor(std::u16string_view) {}
  static void LogErrorIfEditor(std::u16string_view) {}
  // True when the message is not to be logged (counts it otherwise).
  [[nodiscard]] static bool CheckLogLimit(std::u16string_view msg) { return LogBudget::CheckLogLimit(msg); }

  // Lenient invariant parsing (see NumberParser); raise FormatError for text that is no
  // number or that overflows.
  [[nodiscard]] static int32_t ParseInt(std::u16string_view str);
  [[nodiscard]] static int64_t ParseLong(std::u16string_view str);
  [[nodiscard]] static float ParseFloat(std::u16string_view str);
};

}  // namespace glyphrun
