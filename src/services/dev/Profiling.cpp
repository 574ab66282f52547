// The timing aid's log entries.
#include "services/dev/Profiling.h"

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "foundation/core/Format.h"

namespace glyphrun {

void Profiling::BeginTest() {
  if (enabled) testTimes.push_back(engine::Clock::Get().RealtimeSinceStartup());
}

void Profiling::EndTest(std::u16string_view message) {
  if (!enabled || testTimes.empty()) return;
  const double elapsed = engine::Clock::Get().RealtimeSinceStartup() - testTimes.back();
  testTimes.pop_back();
  // Straight to the platform log: timings must not use up the budget the game's errors need.
  engine::Log::Write(engine::LogSeverity::Info,
                     engine::Utf16ToUtf8(std::u16string(message) + u" : " + ToText(elapsed)));
}

}  // namespace glyphrun
