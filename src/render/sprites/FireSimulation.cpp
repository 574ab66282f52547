// The fire step: heat, then flames drawn upward from every warm cell, then colours.
#include "render/sprites/FireSimulation.h"

#include <algorithm>
#include <cstdint>

#include "engine/Random.h"
#include "engine/TemplateFields.h"
#include "engine/Time.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/PerlinNoise.h"

namespace glyphrun {

namespace {
// Keeps a heat value per cell and turns it into background colours. Initialize must run first,
// since Step and ApplyPostEffect do nothing before it. Emitters are marked between steps; Step
// heats or cools the cells, draws flames into a temporary grid, colours them and clears the marks.
// ApplyPostEffect then paints the stored colours into a renderer joined through RegisterWith.
constexpr engine::Color BLACK{0, 0, 0, 1};
}  // namespace

// Built once, on first use, and shared by all simulations. A strength of 0.4 lies halfway between
// the keys at 0.3 and 0.5 and gives (0.65, 0.2, 0).
const ColorGradient& FireSimulation::FireGradient() {
  static const ColorGradient gradient({{0.0f, {0, 0, 0, 1}},
                                       {0.3f, {0.3f, 0, 0, 1}},
                                       {0.5f, {1, 0.4f, 0, 1}},
                                       {0.6f, {1, 0.95f, 0, 1}},
                                       {0.84f, {1, 0.95f, 0, 1}},
                                       {0.92f, {1, 0.4f, 0, 1}},
                                       {1.0f, {0.05f, 0.15f, 0.35f, 1}}});
  return gradient;
}

void FireSimulation::ReadFields(const engine::TemplateFields& f) {
  growthSpeed = f.Float("growthSpeed", growthSpeed);
  decaySpeed = f.Float("decaySpeed", decaySpeed);
  flickerSpeed = f.Float("flickerSpeed", flickerSpeed);
  flickerMagnitude = f.Float("flickerMagnitude", flickerMagnitude);
  wind = f.Float("wind", wind);
  verticalScale = f.Float("verticalScale", verticalScale);
  maxFlameHeight = f.Int("maxFlameHeight", maxFlameHeight);
}

// Sizes every grid alike and discards earlier heat and emitters, so it also serves as a reset.
// Negative sizes become 0.
void FireSimulation::Initialize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  cellColors = CellGrid<engine::Color>(width_, height_, BLACK);
  intensity = CellGrid<float>(width_, height_, 0.0f);
  noiseOffset = CellGrid<float>(width_, height_, 0.0f);
  engine::EngineRandom& rng = engine::EngineRandom::Shared();
  for (int x = 0; x < width_; ++x) {
    // Each cell gets its own place in the noise, so neighbours do not flicker in unison.
    for (int y = 0; y < height_; ++y) noiseOffset.At(x, y) = rng.value() * 100.0f;
  }
  emitterSet_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), false);
  initialized_ = true;
}

void FireSimulation::SetFireEmitter(Cell cell) {
  if (cell.x < 0 || cell.y < 0 || cell.x >= width_ || cell.y >= height_) return;
  // Column by column, as in IsEmitter, and both must agree: with a height of 10, cell (2, 3) is
  // flag 23.
  emitterSet_[static_cast<size_t>(cell.x) * static_cast<size_t>(height_) + static_cast<size_t>(cell.y)] =
      true;
}

void FireSimulation::SetFireEmitters(const std::vector<Cell>& cells) {
  for (const Cell& c : cells) SetFireEmitter(c);
}

bool FireSimulation::IsEmitter(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  return emitterSet_[static_cast<size_t>(x) * static_cast<size_t>(height_) + static_cast<size_t>(y)];
}

void FireSimulation::Update() {
  Step(engine::Time::deltaTime(), engine::Time::time());
}

void FireSimulation::Step(float dt, float t) {
  if (!initialized_) return;
  for (int x = 0; x < width_; ++x) {
    for (int y = 0; y < height_; ++y) {
      float& h = intensity.At(x, y);
      // Heat stays within 0 to 1. At a growthSpeed of 2 and steps of 0.1 seconds an emitter gains
      // 0.2 a step and is full after five.
      h = IsEmitter(x, y) ? std::min(1.0f, h + dt * growthSpeed) : std::max(0.0f, h - dt * decaySpeed);
    }
  }
  // Flames go into their own grid, so they never feed back into the heat that the loop is still
  // reading.
  CellGrid<float> flame(width_, height_, 0.0f);
  for (int col = 0; col < width_; ++col) {
    for (int row = 0; row < height_; ++row) {
      const float h = intensity.At(col, row);
      if (!(h > 0)) continue;
      const float n = PerlinNoise::Sample(noiseOffset.At(col, row), t * flickerSpeed);
      // A sample of 0.5 leaves the heat unchanged; with a magnitude of 0.3, a sample of 1 scales
      // it by 1.3. The floor at 0 keeps large magnitudes from turning it negative.
      const float flicker = std::max(0.0f, flickerMagnitude * (2 * n - 1) + 1);
      const float v = std::min(1.0f, h * flicker);
      int count = engine::Mathf::RoundToInt(v * static_cast<float>(maxFlameHeight));
      // A weak but warm cell still shows one cell of flame when its height rounds to 0.
      if (count < 1 && v > 0) count = 1;
      if (count <= 0) continue;
      float drift = 0;
      for (int k = 0; k < count; ++k) {
        const int y = row - k;
        if (y < 0) break;
        drift += wind / verticalScale;
        // The drift is rounded on its own: -0.5, -1, -1.5 lean by 0, -1, -2 in every column.
        const int64_t x = static_cast<int64_t>(col) + engine::Mathf::RoundToInt(drift);
        if (x < 0 || x >= width_) break;
        float& f = flame.At(static_cast<int>(x), y);
        // Fades towards the tip: strength 1 over five cells gives 1, 0.8, 0.6, 0.4, 0.2. Where
        // flames overlap the stronger one wins, so the order of the columns does not matter.
        f = std::max(f, std::max(0.0f, v * (1.0f - static_cast<float>(k) / static_cast<float>(count))));
      }
    }
  }
  const ColorGradient& gradient = FireGradient();
  for (int x = 0; x < width_; ++x) {
    for (int y = 0; y < height_; ++y) {
      const float f = flame.At(x, y);
      cellColors.At(x, y) = f > 0 ? gradient.Evaluate(f) : BLACK;
    }
  }
  // Marks last for one step, so a cell that is not marked again starts to cool in the next.
  std::fill(emitterSet_.begin(), emitterSet_.end(), false);
}

void FireSimulation::ApplyPostEffect(AsciiRenderProcedural& r) {
  if (!initialized_ || !handle()) return;
  // Only the area shared by both grids is painted, so their sizes may differ.
  const int w = std::min(r.width, width_);
  const int h = std::min(r.height, height_);
  for (int i = 0; i < w; ++i) {
    for (int j = 0; j < h; ++j) {
      if (AsciiCellProcedural* c = r.GetCell(i, j)) c->SetBackground(cellColors.At(i, j));
    }
  }
}

void FireSimulation::RegisterWith(AsciiRenderProcedural& r) {
  r.AddPostEffect(this);
  // Each renderer is remembered once, however often it is registered.
  for (const auto& known : renderers_) {
    if (known == &r) return;
  }
  renderers_.emplace_back(&r);
}

void FireSimulation::OnDestroy() {
  // The renderer keeps plain pointers to its effects: none may outlive this component.
  for (const auto& r : renderers_) {
    // A renderer destroyed earlier yields null and is skipped.
    if (AsciiRenderProcedural* renderer = r.get()) renderer->RemovePostEffect(this);
  }
  renderers_.clear();
}

}  // namespace glyphrun
