// The shine of one cell: dark bands from one sine, the shine from a sharpened second one.
#include "render/sprites/AsciiSpritePPShiny.h"

#include <cmath>

#include "engine/TemplateFields.h"
#include "foundation/Utils.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/sprites/SpriteFields.h"

namespace glyphrun {

namespace {

using engine::Color;

// The shine is computed in double precision and kept as single-precision results.
float Sin(float v) {
  return static_cast<float>(std::sin(static_cast<double>(v)));
}

Color Blend(const Color& a, const Color& b, float t) {
  return engine::Color::LerpUnclamped(a, b, t);
}

}  // namespace

void AsciiSpritePPShiny::ReadFields(const engine::TemplateFields& f) {
  ReadColorField(f, "tint", tint);
  velocity = f.Float("velocity", velocity);
  power = f.Float("power", power);
  amplitude = f.Float("amplitude", amplitude);
  frequency = f.Float("frequency", frequency);
  darken = f.Float("darken", darken);
  shineWhiteness = f.Float("shineWhiteness", shineWhiteness);
  isEffectEnabled = f.Bool("isEffectEnabled", isEffectEnabled);
}

void AsciiSpritePPShiny::Update() {
  if (isEffectEnabled) elapsedTime += Utils::deltaTime() * velocity;
}

void AsciiSpritePPShiny::ApplyShading(AsciiCellProcedural& cell, AsciiData::Page& page,
                                      const CellGrid<int>& /*data*/, int i, int j, int /*x*/, int /*y*/) {
  const Color base = cell.GetForeground() * tint;
  if (!isEffectEnabled) {
    cell.SetForeground(base);
    return;
  }
  const float w = frequency * static_cast<float>(page.width);
  const float h = frequency * static_cast<float>(page.height);
  const float t = elapsedTime;
  const float fi = static_cast<float>(i);
  const float fj = static_cast<float>(j);

  const float band = engine::Mathf::Clamp01((Sin(3 * fi / w + 0.5f * t + 3 * fj / h) + 1) * 0.5f);
  const Color dark = base + (base * darken - base) * band;

  float s =
      static_cast<float>(std::pow(static_cast<double>(Sin(t + fi / w - fj / h)), static_cast<double>(power)));
  // A negative sine under a fractional power has no real result: no shine there.
  if (std::isnan(s)) s = 0;
  s *= amplitude;

  const Color bright = dark * (1 + s);
  const Color target = Blend(bright, {1, 1, 1, 1}, engine::Mathf::Clamp01(shineWhiteness));
  cell.SetForeground(Blend(dark, target, engine::Mathf::Clamp01(s)));
}

}  // namespace glyphrun
