// Heat per grid cell, fed each frame by the cells of flame-shaded sprites: flames rise from
// them with flicker and wind and are painted into the cell backgrounds just before the push.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "render/grid/IAsciiObject.h"
#include "render/sprites/CellGrid.h"
#include "render/sprites/ColorGradient.h"

namespace glyphrun {

class AsciiRenderProcedural;

class FireSimulation : public engine::Component, public IPostAsciiRendererEffect {
 public:
  struct Cell {
    int x = 0;
    int y = 0;
  };

  CellGrid<engine::Color> cellColors;
  float growthSpeed = 2;
  float decaySpeed = 2;
  float flickerSpeed = 1;
  float flickerMagnitude = 0.3f;
  float wind = -0.5f;
  float verticalScale = 1;
  int maxFlameHeight = 5;
  CellGrid<float> intensity;
  CellGrid<float> noiseOffset;

  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] int Height() const { return height_; }

  void ReadFields(const engine::TemplateFields& fields) override;
  void Update() override;
  void OnDestroy() override;

  void Initialize(int width, int height);
  // Cells outside the simulated grid are ignored.
  void SetFireEmitter(Cell cell);
  void SetFireEmitters(const std::vector<Cell>& cells);
  // Whether the cell emits in the coming step.
  [[nodiscard]] bool IsEmitter(int x, int y) const;
  // One step over dt seconds at game time t; the frame's step uses the engine's.
  void Step(float dt, float t);
  void ApplyPostEffect(AsciiRenderProcedural& r) override;
  // Adds the simulation to the renderer's post effects and remembers the renderer, so that
  // destroying the simulation takes it out again.
  void RegisterWith(AsciiRenderProcedural& r);

  [[nodiscard]] static const ColorGradient& FireGradient();

 private:
  int width_ = 0;
  int height_ = 0;
  bool initialized_ = false;
  // The emitter set as one flag per cell, emptied by every step.
  std::vector<bool> emitterSet_;
  std::vector<engine::Handle<AsciiRenderProcedural>> renderers_;
};

}  // namespace glyphrun
