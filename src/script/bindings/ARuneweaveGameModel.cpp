// The two operations of the game model interface that have a body of their own.
#include "script/bindings/ARuneweaveGameModel.h"

#include "foundation/records/Quest.h"
#include "game/GameStates.h"
#include "game/level/Level.h"

namespace glyphrun {

bool ARuneweaveGameModel::GetLocationIsTwoWay() {
  const GameStates* states = GameStates::Singleton();
  const Level* level = states ? states->level.get() : nullptr;
  return level && level->questData && level->questData->twoWay;
}

Runeweave::Value ARuneweaveGameModel::FaireNewScore(Args& /*args*/, Ctx& /*ctx*/) {
  return Value();
}

}  // namespace glyphrun
