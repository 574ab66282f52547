// A storage back end of the save slots: it loads asynchronously and reports how that went,
// and serves the scripts as a small file system.
#pragma once

#include <cstdint>

#include "script/AStorage.h"

namespace glyphrun {

class AStorage : public Runeweave::AStorage {
 public:
  enum class State : int32_t {
    Uninitialized = 0,
    Initializing = 1,
    Success = 2,
    ConnectionError = 3,
    LoadingError = 4,
    StorageMerge = 5,
  };

  [[nodiscard]] State GetState() const { return state_; }
  // Starts loading; GetState reports the outcome (at once or on a later frame).
  virtual void Load() = 0;

 protected:
  void SetState(State state) { state_ = state; }

 private:
  State state_ = State::Uninitialized;
};

}  // namespace glyphrun
