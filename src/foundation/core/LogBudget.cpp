// The log budget: one counter for the whole run, guarded so a worker thread may log too.
#include "foundation/core/LogBudget.h"

#include <mutex>

#include "engine/Text.h"

namespace glyphrun {

namespace {

std::mutex& BudgetMutex() {
  static std::mutex m;
  return m;
}

int64_t& Size() {
  static int64_t size = 0;
  return size;
}

// Counts and decides under the lock; the notice is written by the caller outside it.
bool Admit(size_t units, bool& writeNotice) {
  std::lock_guard lock(BudgetMutex());
  writeNotice = false;
  if (Size() >= LogBudget::LOG_LIMIT) return false;
  Size() += static_cast<int64_t>(units);
  writeNotice = Size() > LogBudget::LOG_LIMIT - 1;
  return true;
}

}  // namespace

bool LogBudget::CheckLogLimit(std::u16string_view message) {
  bool writeNotice = false;
  const bool admitted = Admit(message.size(), writeNotice);
  if (writeNotice) engine::Log::Write(engine::LogSeverity::Info, engine::Utf16ToUtf8(LIMIT_MESSAGE));
  return !admitted;
}

void LogBudget::Write(engine::LogSeverity severity, std::u16string_view message) {
  if (CheckLogLimit(message)) return;
  engine::Log::Write(severity, engine::Utf16ToUtf8(message));
}

void LogBudget::Write(engine::LogSeverity severity, std::string_view utf8Message) {
  const std::u16string message = engine::Utf8ToUtf16(utf8Message);
  if (CheckLogLimit(message)) return;
  engine::Log::Write(severity, utf8Message);
}

int64_t LogBudget::LogSize() {
  std::lock_guard lock(BudgetMutex());
  return Size();
}

void LogBudget::ResetForTests() {
  std::lock_guard lock(BudgetMutex());
  Size() = 0;
}

}  // namespace glyphrun
