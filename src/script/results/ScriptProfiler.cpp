// The per-line profiler's sampling.
#include "script/results/ScriptProfiler.h"

#include "script/compile/Script.h"

namespace Runeweave {

// Sums the samples of a line with unsigned arithmetic so that overflow wraps, then recomputes the
// average, which is 0 once the count has wrapped negative.
void ScriptProfiler::Sample(int line, int64_t time) {
  if (line < 0 || line >= LINES) return;
  const auto i = static_cast<size_t>(line);
  times[i] = static_cast<int64_t>(static_cast<uint64_t>(times[i]) + static_cast<uint64_t>(time));
  counts[i] = static_cast<int32_t>(static_cast<uint32_t>(counts[i]) + 1u);
  avgTime[i] = counts[i] > 0 ? times[i] / counts[i] : 0;
}

}  // namespace Runeweave
