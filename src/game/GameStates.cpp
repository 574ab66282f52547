// The state machine's edition-dependent answers.
#include "game/GameStates.h"

#include "game/GameConfig.h"

namespace glyphrun {

Data::Resource GameStates::GetResourceByGameScene() {
  const GameConfig* config = GameConfig::singleton();
  return config != nullptr && config->IsTidemark() ? Data::Resource::Coin : Data::Resource::Xi;
}

}  // namespace glyphrun
