// The language's own errors: a message and a level. Warnings are reported and the work goes
// on; errors stop what raised them.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace Runeweave {

class RuneweaveException : public std::runtime_error {
 public:
  enum class Level { Warning = 1, Error = 2 };

  RuneweaveException(const std::u16string& message, Level level);
  // The inner error's message.
  RuneweaveException(std::exception_ptr innerException, Level level);
  RuneweaveException(const std::u16string& message, std::exception_ptr innerException, Level level);

  // The text the player sees; what() is the same in UTF-8.
  [[nodiscard]] const std::u16string& Message() const { return message_; }
  [[nodiscard]] Level GetLevel() const { return level_; }
  [[nodiscard]] bool IsWarning() const { return level_ <= Level::Warning; }
  [[nodiscard]] const std::exception_ptr& InnerException() const { return innerException_; }

  // The message of any error: Message() of ours, what() of others; empty for none.
  [[nodiscard]] static std::u16string MessageOf(const std::exception_ptr& error);
  [[nodiscard]] static std::u16string MessageOf(const std::exception& error);

 private:
  std::u16string message_;
  Level level_;
  std::exception_ptr innerException_;
};

}  // namespace Runeweave
