// The RodeDevuvor bridge to an outside program on this device. This build has no bridge yet:
// it never listens and is never connected, and its turns do nothing.
#pragma once

#include <cstdint>
#include <string_view>

namespace Runeweave {
class Machine;
}

namespace glyphrun {

class ARuneweaveGameModel;

class ZuveRudazedad {
 public:
  [[nodiscard]] bool IsConnected() const { return false; }
  void Start(Runeweave::Machine& /*machine*/, ARuneweaveGameModel& /*gameModel*/, int32_t /*port*/) {}
  void Step(std::u16string_view /*phase*/) {}
  void StepAsync() {}
  void Stop() {}
};

}  // namespace glyphrun
