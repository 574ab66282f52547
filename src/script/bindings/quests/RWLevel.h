// `level` of the quest scripts: the running location as they act on it (spawning, removing and
// finding characters and sprites, per-tic callbacks, the completion test, leaving), and the
// global objects through which they make sprites and items and clear particles.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/Assets.h"
#include "engine/Handle.h"
#include "script/expose/ScriptCallback.h"
#include "script/types/RuneweaveObject.h"

namespace Runeweave {
class Machine;
}

namespace glyphrun {

class ARuneweaveGameModel;
class Item;
class Level;

class RWLevel : public Runeweave::RuneweaveObject {
 public:
  engine::Handle<Level> level;
  std::vector<ScriptCallback> updateCallbacks;
  // The board's game model, through which `Draw` prints.
  std::shared_ptr<ARuneweaveGameModel> gameModel;

  RWLevel(Level& runningLevel, Runeweave::Value locationObject);

  // Each simulation tic: every registered function, in order; one added meanwhile runs too.
  void UpdateTic();

  // A path a script gives names an asset only when it is relative and has no ".." step.
  [[nodiscard]] static bool IsSafeAssetPath(std::string_view path) {
    return engine::Assets::IsSafeAssetPath(path);
  }
  // `decoration`, `neutral`, `sprite`, `loadout`, `Item`, `Pickups` and `Particle`, as the
  // board registers them on its machine.
  static void RegisterStatics(Runeweave::Machine& machine);
  // `Item.New`: (id, record text) or (id, [element], [level], [bonus], [count]); null for an
  // unknown id.
  [[nodiscard]] static Item* NewItem(Runeweave::ValueList& a);
  // A game object named "Decoration" with a decoration, a multilayer sprite and a binding.
  [[nodiscard]] Runeweave::Value SpawnDecoration();

 private:
  Level& Running() const;
  Runeweave::Value Preload(Runeweave::ValueList& a);
  Runeweave::Value Spawn(Runeweave::ValueList& a);
  Runeweave::Value SpawnFromData(Runeweave::RuneweaveObject& spawnData);
  Runeweave::Value Draw(Runeweave::ValueList& a);
  Runeweave::Value Remove(Runeweave::ValueList& a);
  Runeweave::Value RegisterUpdate(Runeweave::ValueList& a, Runeweave::InvocationContext& c);
  Runeweave::Value FindCharacter(Runeweave::ValueList& a);
  Runeweave::Value FindAllEnemies();
  Runeweave::Value SetCompletable(Runeweave::ValueList& a, Runeweave::InvocationContext& c);
};

}  // namespace glyphrun
