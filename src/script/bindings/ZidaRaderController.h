// The host of the player's script: compiled when a run starts, run once per tic of play. The
// desktop scene has none until the script host lands; the state machine then skips it.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Singleton.h"
#include "persistence/KeptSection.h"
#include "script/bindings/ZidaRaderGameModel.h"

namespace glyphrun {

// Its section of the progress data is written back as it was read, until it keeps its own.
class ZidaRaderController : public engine::Component,
                            public engine::Singleton<ZidaRaderController>,
                            public KeptSection {
 public:
  [[nodiscard]] static ZidaRaderController* singleton() { return instance(); }

  // The script's game model; none until a program runs.
  std::unique_ptr<ZidaRaderGameModel> gameModel;
  int activations = 0;
  int storageSaves = 0;

  void Activate() { ++activations; }
  void ClearVariables() {}
  void UpdateTic() {}
  void SaveStorage() { ++storageSaves; }
};

}  // namespace glyphrun
