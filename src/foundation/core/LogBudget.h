// The log budget shared by every log call of the game: 5,242,880 UTF-16 units in all, then
// "LOG LIMIT REACHED" once, after which the run logs nothing more. Entries go to engine::Log.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Log.h"

namespace glyphrun {

class LogBudget {
 public:
  static constexpr int32_t LOG_LIMIT = 5242880;
  static constexpr std::u16string_view LIMIT_MESSAGE = u"LOG LIMIT REACHED";

  // Writes the message with its severity while the budget lasts. The message that crosses
  // the budget is still written, right after the limit notice.
  static void Write(engine::LogSeverity severity, std::u16string_view message);
  static void Write(engine::LogSeverity severity, std::string_view utf8Message);
  // The budget test: counts the message and answers true when it is not to be written.
  [[nodiscard]] static bool CheckLogLimit(std::u16string_view message);
  // UTF-16 units counted so far in this run.
  [[nodiscard]] static int64_t LogSize();
  // Tests only: the running game never resets the budget.
  static void ResetForTests();
};

}  // namespace glyphrun
