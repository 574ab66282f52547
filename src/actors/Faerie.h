// The hero's companion: a third weapon slot, and a hover model round the hero that nothing
// drives yet (its tic, draw and run start do nothing, so it stays inactive and unseen).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiRenderProcedural;
class AsciiSprite;
class Weapon;

class Faerie : public engine::Component {
 public:
  enum class State : int32_t { Inactive = 0, ApproachPlayer = 1, Stationary = 2, Moving = 3 };
  using Offset = std::pair<int32_t, int32_t>;
  using Sequence = std::vector<Offset>;

  engine::Handle<Weapon> weapon;

  // ---- Hover model (set on the template).
  float lerpSpeed = 0.4f;
  int32_t scale = 2;
  int32_t stationaryTics = 18;
  int32_t movementTics = 8;
  int32_t baseOffsetX = -4;
  int32_t baseOffsetY = 3;
  Offset topLeft{-2, 1};
  Offset topRight{0, 1};
  Offset botLeft{-2, 0};
  Offset botRight{0, 0};

  // ---- Live.
  std::vector<Sequence> sequences;
  int32_t currentSequence = -1;
  int32_t sequenceIndex = 0;
  Offset currentPos{0, 0};
  int32_t targetPosX = 0;
  int32_t targetPosY = 0;
  int32_t targetPosZ = 0;
  float x = 0, y = 0, z = 0;
  engine::Handle<AsciiSprite> sprite;
  State currentState = State::Inactive;
  int32_t stateTics = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void UpdateTic() {}
  void Draw(AsciiRenderProcedural& /*r*/, int /*offsetX*/, int /*offsetY*/) {}
  void StartQuest() {}

  void SetState(State state);
  void ComputeTargetPos();
  void ResetPos();
  void UpdatePosition();
  [[nodiscard]] float Lerp(float current, float target) const;
  void NextStep();
  void NextSequence();
  void AddSequence(Offset first, Offset second, Offset third, Offset fourth);
};

}  // namespace glyphrun
