// Plays the object's animation when its periodic spawner's count reaches a set tic, such as a
// wind-up before each spawn. Looked at once per frame, so tics passed within one frame can
// be missed.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiAnimation;
class CharacterPeriodicSpawner;

class PlayAnimationOnPeriodicSpawn : public engine::Component {
 public:
  int32_t playOnTic = 0;
  int32_t lastTics = -1;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Update() override;

 private:
  engine::Handle<AsciiAnimation> animation_;
  engine::Handle<CharacterPeriodicSpawner> spawner_;
};

}  // namespace glyphrun
