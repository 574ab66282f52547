// The plain error that natives, bindings and the value types raise with a message for the
// player; the statement that was running reports it with its script name and line.
#pragma once

#include <stdexcept>
#include <string>

#include "engine/Text.h"

namespace Runeweave {

class RuneweaveRuntimeException : public std::runtime_error {
 public:
  explicit RuneweaveRuntimeException(const std::u16string& message)
      : std::runtime_error(engine::U8(message)), message_(message) {}

  [[nodiscard]] const std::u16string& Message() const { return message_; }

 private:
  std::u16string message_;
};

}  // namespace Runeweave
