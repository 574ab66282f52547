// The level bar: the level number, the current and goal amounts (or the maximum label) and a
// row of filled cells that fills from a start to an end amount, with a tick of rising pitch
// for every change of the shown number. The sprite's frames are the bar's frame art.
#pragma once

#include <cstdint>

#include "engine/Math.h"
#include "render/grid/AsciiString.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

class XPBar : public AsciiSprite {
 public:
  int32_t levelNumber = 1;
  int32_t startXP = 0;
  int32_t endXP = 100;
  int32_t totalXP = 100;
  bool isMaxLevel = false;
  float fillDuration = 1;
  bool playing = false;
  bool loop = false;
  AsciiString numberLabel;
  AsciiString xpCurrentLabel;
  AsciiString xpNextGoalLabel;
  AsciiString maxLabel;
  engine::Color fillColor{1, 1, 1, 1};
  int barWidth = 13;
  int barOffsetX = -5;
  float calculatedFillDuration = 0;
  int32_t xpLength = 1;
  float elapsedTime = 0;
  float percent = 0;
  int32_t prevLevelNumber = -1;
  float pitchMin = 0.9f;
  float pitchMax = 1.1f;
  int32_t _lastCurrentXP = -1;

  void ReadFields(const engine::TemplateFields& fields) override;
  void PrepareToShow();
  // Clamps the amounts and sets the fill time: 0.2 s plus the rest of fillDuration in
  // proportion to the span, full from a span of 40.
  void ProcomputeVariables();
  void RefreshVisuals();
  void Play() { playing = true; }
  void SkipToEnd() { elapsedTime = calculatedFillDuration; }
  void ClearXPValues();
  void Update() override;
  // The frame time of one step; Update passes the engine's.
  void Step(float dt);
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  static void SetCellFill(AsciiRenderProcedural& r, int x, int y, const engine::Color& color);
};

}  // namespace glyphrun
