// One decoration that lives and dies with its owner, placed on the far side of the owner from
// the hero and facing it.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "render/sprites/IntPosition.h"

namespace engine {
struct Template;
}

namespace glyphrun {

class Character;
class Decoration;

class CharacterOwnedDecorationSpawner : public engine::Component {
 public:
  const engine::Template* decorationPrefab = nullptr;
  IntPosition positionOffset{-19, 0, 0};
  // Takes the periodic spawner's offset when the object has one.
  bool usePeriodicSpawnerOffset = true;
  engine::Handle<Decoration> spawned;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void Spawn();
  void Release();
  engine::Handle<Character> owner_;
};

}  // namespace glyphrun
