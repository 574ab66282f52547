// A worm's crawl: it moves a column left only on chosen frames of its crawl animation, so its
// body keeps pace with the picture. A worm foe crawls while it engages; a worm decoration once
// the hero has come near.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class Character;
class Decoration;
class Enemy;

class WormTravelComponent : public engine::Component {
 public:
  // ---- Set on the template.
  int32_t awakeDistance = 70;

  // ---- Live.
  engine::Handle<Decoration> myDecoration;
  engine::Handle<Enemy> myEnemy;
  // The decoration when there is one, else the foe.
  engine::Handle<Character> myCharacter;
  int32_t lastFrame = 0;
  bool awake = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Update() override;

  // Frames 0, 10, 12, ...: even and not 2 to 9.
  [[nodiscard]] static bool IsStepFrame(int32_t frame) { return frame % 2 == 0 && (frame < 2 || frame > 9); }
};

}  // namespace glyphrun
