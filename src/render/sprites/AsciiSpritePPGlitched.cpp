// The glitch: mode changes on real time, the recording walk, and the stamps of each mode.
#include "render/sprites/AsciiSpritePPGlitched.h"

#include <cmath>
#include <cstdint>

#include "engine/Clock.h"
#include "engine/TemplateFields.h"
#include "engine/Time.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

namespace {

using engine::Color;

// Milliseconds of the clock's real time, as a tick count wraps.
int ClockSeed() {
  const double ms = engine::Clock::Get().RealtimeSinceStartup() * 1000.0;
  // The remainder stays below 2^32, which keeps the cast to uint32_t defined; 4294967297 ms gives
  // seed 1.
  const double wrapped = std::fmod(ms, 4294967296.0);
  return static_cast<int>(static_cast<uint32_t>(wrapped));
}

// Projects the colour onto the axis, then clamps. White on SPLIT_AXIS_RED has a dot of about
// 1.549, giving roughly (1, 0.57, 0.47).
Color FringeOf(const Color& base, const engine::Vector3& axis) {
  const float dot = base.r * axis.x + base.g * axis.y + base.b * axis.z;
  return {engine::Mathf::Clamp01(axis.x * dot), engine::Mathf::Clamp01(axis.y * dot),
          engine::Mathf::Clamp01(axis.z * dot), base.a};
}

}  // namespace

AsciiSpritePPGlitched::AsciiSpritePPGlitched()
    : random(std::make_unique<engine::SubtractiveRandom>(ClockSeed())) {}

void AsciiSpritePPGlitched::ReadFields(const engine::TemplateFields& f) {
  isEffectEnabled = f.Bool("isEffectEnabled", isEffectEnabled);
}

std::pair<Color, Color> AsciiSpritePPGlitched::GetFringeColorsDotProduct(const Color& base) {
  return {FringeOf(base, SPLIT_AXIS_RED), FringeOf(base, SPLIT_AXIS_BLUE)};
}

void AsciiSpritePPGlitched::Update() {
  if (!isEffectEnabled) return;
  if (engine::Time::frameCount() % 50 == 0) randomNumber2 = random->Next(1, 5);
  // Dropping the mark lets ApplyShading choose a new cell the next time the number is 1.
  if (randomNumber2 != 1) randomSymbol = false;

  // None lasts at least 0.5 seconds, OffsetSprite 1 and the other modes 2. From None the draw
  // starts at 1, so None never follows itself.
  const float elapsed = engine::Time::realtimeSinceStartup() - lastRealtime;
  if (elapsed >= 2 || (elapsed >= 0.5f && glitchMode == GlitchMode::None) ||
      (elapsed >= 1 && glitchMode == GlitchMode::OffsetSprite)) {
    lastRealtime = engine::Time::realtimeSinceStartup();
    glitchMode =
        static_cast<GlitchMode>(glitchMode == GlitchMode::None ? random->Next(1, 5) : random->Next(0, 5));
  }

  switch (glitchMode) {
    case GlitchMode::SplitColor: {
      const auto [first, second] = GetFringeColorsDotProduct(lastSpriteColor);
      splitColorBlue = first;
      splitColorRed = second;
      break;
    }
    case GlitchMode::OffsetSprite:
      // The shift is picked once and held while the mode lasts; (0, 0) is drawn again because it
      // would show no shift.
      if (!offset || (cellOffsetX == 0 && cellOffsetY == 0)) {
        do {
          cellOffsetX = random->Next(-1, 2);
          cellOffsetY = random->Next(-1, 2);
        } while (cellOffsetX == 0 && cellOffsetY == 0);
        offset = true;
      }
      break;
    // OffsetCells lands here too, so its jitter starts from zero after each update.
    default:
      cellOffsetX = 0;
      cellOffsetY = 0;
      offset = false;
      break;
  }
}

void AsciiSpritePPGlitched::HandleDraw(AsciiSprite& sprite, AsciiRenderProcedural& r, int offsetX,
                                       int offsetY) {
  if (!enabled()) return;
  lastSpriteColor = sprite.colorOverride;
  // A frozen animation keeps stamping what was recorded before the mode began.
  if (glitchMode != GlitchMode::DesyncAnim) {
    // The three lists are parallel, one entry per recorded cell, and must be cleared together.
    storeValues.clear();
    storeX.clear();
    storeY.clear();
  }
  // Calls ApplyShading for the drawn cells, which fills the lists; under DesyncAnim it adds
  // nothing and the old entries remain.
  WalkPage(sprite, r, offsetX, offsetY);

  const size_t n = storeValues.size();
  // Fringes go first so that the main stamps below land on top of them. The 64-bit sums keep x + 1
  // from overflowing.
  if (glitchMode == GlitchMode::SplitColor) {
    for (size_t k = 0; k < n; ++k) {
      const int64_t x = storeX[k];
      const int64_t y = storeY[k];
      r.SetCell(static_cast<int>(x + 1), static_cast<int>(y - 1), storeValues[k], splitColorBlue);
      r.SetCell(static_cast<int>(x - 1), static_cast<int>(y + 1), storeValues[k], splitColorRed);
    }
  }
  for (size_t k = 0; k < n; ++k) {
    count = static_cast<int>(k);
    // A new shift holds for the following cells too: if cell 4 draws 1, the cells after it also
    // move right until another draw changes it.
    if (glitchMode == GlitchMode::OffsetCells && random->Next(1, 5) == 1) cellOffsetX = random->Next(-1, 2);
    r.SetCell(static_cast<int>(static_cast<int64_t>(storeX[k]) + cellOffsetX),
              static_cast<int>(static_cast<int64_t>(storeY[k]) + cellOffsetY), storeValues[k], storeColor);
  }
}

void AsciiSpritePPGlitched::ApplyShading(AsciiCellProcedural& cell, AsciiData::Page& /*page*/,
                                         const CellGrid<int>& /*data*/, int /*i*/, int /*j*/, int x, int y) {
  if (!randomSymbol && randomNumber2 == 1 && random->Next(0, 4) == 0) {
    symbolX = x;
    symbolY = y;
    randomSymbol = true;
  }
  if (glitchMode == GlitchMode::DesyncAnim) return;

  int glyph = 0;
  if (randomSymbol && x == symbolX && y == symbolY) {
    glyph = random->Next(0, 255);
  } else {
    // The sine moves n between 30 and 150, so it stays positive and random glyphs grow rarer and
    // more frequent over time.
    const float wave =
        static_cast<float>(std::sin(static_cast<double>(engine::Time::realtimeSinceStartup())));
    const int n = engine::Mathf::RoundToInt((wave + 1.5f) * 60);
    glyph = random->Next(0, n) == 0 ? random->Next(0, 255) : cell.GetValue();
  }
  // Overwritten by each recorded cell, so HandleDraw stamps the whole sprite in the last one's
  // colour.
  storeColor = cell.GetForeground();
  storeX.push_back(x);
  storeY.push_back(y);
  storeValues.push_back(glyph);
}

}  // namespace glyphrun
