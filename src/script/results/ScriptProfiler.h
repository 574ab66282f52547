// The per-line profiler that the `profile` command attaches to a script: totals, sample counts
// and averages for line numbers 0 to 999, on an engine object of its own.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/Component.h"

namespace Runeweave {

namespace Compiler {
class Script;
}

class ScriptProfiler : public engine::Component {
 public:
  static constexpr int LINES = 1000;

  // Adds one sample of a duration in the caller's stopwatch units; a line outside 0 to 999 has
  // no entry and is ignored.
  void Sample(int line, int64_t time);

  std::shared_ptr<Compiler::Script> script;
  std::array<int64_t, LINES> times{};
  std::array<int32_t, LINES> counts{};
  std::array<int64_t, LINES> avgTime{};
};

}  // namespace Runeweave
