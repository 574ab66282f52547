// The language's base error.
#include "script/runtime/RuneweaveException.h"

#include "engine/Text.h"

namespace Runeweave {

std::u16string RuneweaveException::MessageOf(const std::exception_ptr& error) {
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const RuneweaveException& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return engine::U16(e.what());
  } catch (...) {
    return u"Unknown error";
  }
}

RuneweaveException::RuneweaveException(const std::u16string& message, Level level)
    : RuneweaveException(message, nullptr, level) {}

RuneweaveException::RuneweaveException(std::exception_ptr innerException, Level level)
    : RuneweaveException(MessageOf(innerException), innerException, level) {}

RuneweaveException::RuneweaveException(const std::u16string& message, std::exception_ptr innerException,
                                       Level level)
    : std::runtime_error(engine::U8(message)),
      message_(message),
      level_(level),
      innerException_(std::move(innerException)) {}

}  // namespace Runeweave
