// A straight flight of ticDuration tics from a scattered start to a scattered end, in float
// cells truncated to the grid.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "render/sprites/IntPosition.h"

namespace glyphrun {

class Character;

class ConeMovement : public engine::Component {
 public:
  bool useStartPosition = true;
  IntPosition startPosition;
  IntPosition startOffset;
  // The whole displacement, not an end point.
  IntPosition endOffset;
  IntPosition randomStartRegion;
  IntPosition randomEndRegion;
  int32_t ticDuration = 10;
  float fPosX = 0, fPosY = 0, fPosZ = 0;
  float fMovX = 0, fMovY = 0, fMovZ = 0;
  int32_t elapsedTics = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

 private:
  void HandleAdded();
  void HandleTic();
  engine::Handle<Character> character_;
};

}  // namespace glyphrun
