// The language's base error.
#include "script/runtime/RuneweaveException.h"

#include "engine/Text.h"
#include "script/types/RunLimits.h"
#include "script/types/RuneweaveRuntimeException.h"

namespace Runeweave {

// An exception_ptr can be inspected only by rethrowing and catching it. Rethrowing a null one is
// undefined, so that case returns an empty text first.
std::u16string RuneweaveException::MessageOf(const std::exception_ptr& error) {
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return MessageOf(e);
  } catch (...) {
    // Reached for a thrown value that does not derive from std::exception and so carries no text
    // to read.
    return u"Unknown error";
  }
}

std::u16string RuneweaveException::MessageOf(const std::exception& error) {
  // The language's error types hold their text in UTF-16 and return it unconverted; what() of
  // anything else is converted.
  if (const auto* e = dynamic_cast<const RuneweaveException*>(&error)) return e->Message();
  if (const auto* e = dynamic_cast<const RuneweaveRuntimeException*>(&error)) return e->Message();
  if (const auto* e = dynamic_cast<const RunLimitError*>(&error)) return e->Message();
  return engine::U16(error.what());
}

RuneweaveException::RuneweaveException(const std::u16string& message, Level level)
    : RuneweaveException(message, nullptr, level) {}

// The inner error is copied, not moved: MessageOf reads it in the same argument list, whose
// evaluation order is unspecified.
RuneweaveException::RuneweaveException(std::exception_ptr innerException, Level level)
    : RuneweaveException(MessageOf(innerException), innerException, level) {}

RuneweaveException::RuneweaveException(const std::u16string& message, std::exception_ptr innerException,
                                       Level level)
    : std::runtime_error(engine::U8(message)),
      message_(message),
      level_(level),
      innerException_(std::move(innerException)) {}

}  // namespace Runeweave
