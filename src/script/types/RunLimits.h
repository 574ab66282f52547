// The size caps that keep a runaway script from exhausting memory: a text or an array that
// would grow past its cap, or a run that queues too many results, ends the whole run with one
// error (RunLimitError passes through the per-statement failure boundary).
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

#include "engine/Text.h"

namespace Runeweave {

class RunLimitError : public std::runtime_error {
 public:
  explicit RunLimitError(const std::u16string& message)
      : std::runtime_error(engine::U8(message)), message_(message) {}
  [[nodiscard]] const std::u16string& Message() const { return message_; }

 private:
  std::u16string message_;
};

struct RunLimits {
  // UTF-16 units of one text.
  static constexpr std::size_t MAX_TEXT_LENGTH = std::size_t{1} << 20;
  // Elements of one array.
  static constexpr std::size_t MAX_ARRAY_LENGTH = std::size_t{1} << 20;
  // Results (commands and errors) queued by one run.
  static constexpr std::size_t MAX_RESULTS = 10000;

  static void CheckTextLength(std::size_t length) {
    if (length > MAX_TEXT_LENGTH) throw RunLimitError(u"Text is too long.");
  }
  static void CheckArrayLength(std::size_t length) {
    if (length > MAX_ARRAY_LENGTH) throw RunLimitError(u"Array is too long.");
  }
};

}  // namespace Runeweave
