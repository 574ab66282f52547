// The language's log hook.
#include "script/HostLog.h"

#include <mutex>
#include <utility>

namespace Runeweave {

namespace {
// Sends each entry to one process-wide sink, or to the engine log while that is empty.
// Function-local statics make the mutex and sink ready at first use.
std::mutex& SinkMutex() {
  static std::mutex m;
  return m;
}
HostLog::Sink& CurrentSink() {
  static HostLog::Sink sink;
  return sink;
}
}  // namespace

void HostLog::SetSink(Sink sink) {
  std::lock_guard lock(SinkMutex());
  CurrentSink() = std::move(sink);
}

void HostLog::Write(engine::LogSeverity severity, std::string_view utf8) {
  // Held while the sink runs, so a sink must not call Write or SetSink itself.
  std::lock_guard lock(SinkMutex());
  if (CurrentSink()) {
    CurrentSink()(severity, utf8);
  } else {
    engine::Log::Write(severity, utf8);
  }
}

}  // namespace Runeweave
