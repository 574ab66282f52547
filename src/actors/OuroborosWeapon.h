// The ouroboros stone, which repeats a completed location. It is not enabled until the stone
// exists; the quest to replay is kept here for the state machine's loop scene.
#pragma once

#include <memory>

namespace glyphrun {

namespace Data {
struct Quest;
}

class OuroborosWeapon {
 public:
  static inline bool enabled = false;
  static inline std::shared_ptr<Data::Quest> questToReplay;

  [[nodiscard]] static bool IsEnabled() { return enabled; }
};

}  // namespace glyphrun
