// An actor that, once the location is clear, walks the hero to itself and then completes the
// quest (or removes itself). It is drawn with the actors, never ticked nor counted by the level.
#pragma once

#include <cstdint>

#include "actors/Character.h"

namespace glyphrun {

class LevelEndPoint : public Character {
 public:
  enum class State : int32_t { NormalGame = 0, ApproachingPoint = 1, AtPoint = 2 };

  bool destroyIfPassedByHero = true;
  bool completeLevel = true;
  State currentState = State::NormalGame;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Update() override { UpdateFrame(); }
  // The once-per-frame step (also callable directly).
  void UpdateFrame();
  void SetState(State newState) { currentState = newState; }

 private:
  // No foe, no pickup and no harvestable whose tool is equipped, wherever it stands.
  [[nodiscard]] static bool IsLocationClear();
};

}  // namespace glyphrun
