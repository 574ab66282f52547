// The ouroboros stone, which repeats a completed location. It is not enabled until the stone
// exists; the quest to replay is kept here for the state machine's loop scene.
#pragma once

#include <memory>

#include "persistence/KeptSection.h"

namespace glyphrun {

namespace Data {
struct Quest;
}

// Its section of the progress data is written back as it was read, until it keeps its own.
class OuroborosWeapon : public StaticKeptSection<OuroborosWeapon> {
 public:
  static inline bool enabled = false;
  static inline std::shared_ptr<Data::Quest> questToReplay;
  // The stone was tapped on its soulstone screen once.
  static inline bool hasBeenTapped = false;

  [[nodiscard]] static bool IsEnabled() { return enabled; }
};

}  // namespace glyphrun
