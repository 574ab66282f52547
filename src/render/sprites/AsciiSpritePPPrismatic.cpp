// The prismatic colour: period steps on real time, the shared random target and the approach.
#include "render/sprites/AsciiSpritePPPrismatic.h"

#include "engine/Random.h"
#include "engine/TemplateFields.h"
#include "engine/Time.h"
#include "foundation/Utils.h"
#include "render/grid/AsciiCellProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/SpriteFields.h"

namespace glyphrun {

void AsciiSpritePPPrismatic::ReadFields(const engine::TemplateFields& f) {
  ReadColorField(f, "tint", tint);
  period = f.Float("period", period);
  lerpSpeed = f.Float("lerpSpeed", lerpSpeed);
  isEffectEnabled = f.Bool("isEffectEnabled", isEffectEnabled);
}

void AsciiSpritePPPrismatic::ResetShared() {
  lastTime = 0;
  targetColor = {0, 0, 0, 0};
}

engine::Color AsciiSpritePPPrismatic::RandomColor() {
  engine::EngineRandom& random = engine::EngineRandom::Shared();
  const float h = random.value();
  const float s = 1.1f - 0.1f / (random.value() + 0.11f);
  const float v = 1.1f - 0.1f / (random.value() + 0.11f);
  // Not clamped: the value may pass 1 slightly.
  return engine::Color::HSVToRGB(h, s, v);
}

void AsciiSpritePPPrismatic::Update() {
  if (!isEffectEnabled) return;
  if (!ColorConstants::Equal(tint, {0, 0, 0, 1})) {
    currentColor = tint;
    return;
  }
  const float now = engine::Time::realtimeSinceStartup();
  if (now - lastTime >= 4 * period) {
    lastTime = engine::Time::realtimeSinceStartup();
    targetColor = RandomColor();
  } else if (now - lastTime >= period) {
    while (engine::Time::realtimeSinceStartup() - lastTime >= period) {
      const float next = lastTime + period;
      // A period below the float step of the time would never get there.
      if (next == lastTime) {
        lastTime = engine::Time::realtimeSinceStartup();
        break;
      }
      lastTime = next;
    }
    targetColor = RandomColor();
  }
  currentColor =
      engine::Color::Lerp(currentColor, targetColor, engine::Mathf::Clamp01(Utils::deltaTime() * lerpSpeed));
}

void AsciiSpritePPPrismatic::ApplyShading(AsciiCellProcedural& cell, AsciiData::Page& /*page*/,
                                          const CellGrid<int>& /*data*/, int /*i*/, int /*j*/, int /*x*/,
                                          int /*y*/) {
  if (isEffectEnabled) cell.SetForeground(currentColor);
}

}  // namespace glyphrun
