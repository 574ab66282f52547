// Where the language writes its log entries: a hook the host may replace (the game keeps the
// default, the engine log; tests and tools capture or silence it). Never standard output.
#pragma once

#include <functional>
#include <string_view>

#include "engine/Log.h"

namespace Runeweave {

class HostLog {
 public:
  using Sink = std::function<void(engine::LogSeverity, std::string_view utf8)>;
  // An empty sink restores the default, engine::Log::Write. Thread-safe.
  static void SetSink(Sink sink);
  // Thread-safe: worker compiles log too.
  static void Write(engine::LogSeverity severity, std::string_view utf8);
};

}  // namespace Runeweave
