// The aura's samples along the ring and the dot glyphs they leave.
#include "render/sprites/AuraCircleSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/TemplateFields.h"
#include "engine/Time.h"
#include "render/grid/AsciiRenderProcedural.h"

namespace glyphrun {

namespace {

float Sin(float v) {
  return static_cast<float>(std::sin(static_cast<double>(v)));
}
float Cos(float v) {
  return static_cast<float>(std::cos(static_cast<double>(v)));
}
int Wrap(int64_t v) {
  return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

}  // namespace

void AuraCircleSprite::ReadFields(const engine::TemplateFields& f) {
  AsciiSprite::ReadFields(f);
  radius = f.Float("radius", radius);
  walkX = f.Float("walkX", walkX);
  minWalk = f.Float("minWalk", minWalk);
  verticalScale = f.Float("verticalScale", verticalScale);
  funcAmplitude = f.Float("funcAmplitude", funcAmplitude);
  funcFrequency = f.Float("funcFrequency", funcFrequency);
  waveVel = f.Float("waveVel", waveVel);
  velocity = f.Float("velocity", velocity);
  animVerticalOffset = f.Float("animVerticalOffset", animVerticalOffset);
  angle = f.Float("angle", angle);
  finalYOffset = f.Float("finalYOffset", finalYOffset);
}

void AuraCircleSprite::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  const float step = std::max(minWalk, walkX);
  // A step of zero or less (or not a number) would never reach the far side.
  if (!(step > 0)) return;
  const float s = Sin(angle * 0.017453292f);
  const float c = Cos(angle * 0.017453292f);
  const float bound = std::ceil(radius);
  const float r2 = radius * radius;
  const float now = engine::Time::realtimeSinceStartup();

  // The sweep is the same for every sample of the draw.
  const float sweep = now * velocity;
  const float ph = sweep - 2 * std::floor(sweep / 2);
  const float p = engine::Mathf::Clamp(ph, 0.0f, 2.0f) - 1;
  const float d = Sin(p * engine::Mathf::PI * -0.5f);

  int samples = 0;
  for (float x = -bound; x <= bound && samples < MAX_SAMPLES; x += step, ++samples) {
    const float u = x / radius;
    const float wave = Cos(funcFrequency * (u + now * waveVel));
    const float shape = Cos(1.5f * u * Sin(6.3f * u));
    const float k = Cos(3 * u);
    const float y =
        (k + 3) * shape * funcAmplitude * wave +
        radius * static_cast<float>(std::sqrt(static_cast<double>(1 - u * u))) * (d - animVerticalOffset * p);

    const float py = finalYOffset + verticalScale * (s * x + c * y);
    const float px = c * x - s * y;
    const int iy = engine::Mathf::RoundToInt(py);
    const int ix = engine::Mathf::RoundToInt(px);
    AsciiCellProcedural* cell = r.GetCell(Wrap(static_cast<int64_t>(offsetX) + ix - pivotX),
                                          Wrap(static_cast<int64_t>(offsetY) + iy - pivotY));
    if (!cell || !(x * x + y * y <= r2)) continue;
    cell->SetForeground(colorOverride);
    const int glyph = cell->GetValue();
    if (glyph == ':') continue;
    // Upper half of the row: an apostrophe, or a colon over a dot; lower half the other way.
    if (py < static_cast<float>(iy)) {
      cell->SetValue(glyph == '.' ? ':' : '\'');
    } else {
      cell->SetValue(glyph == '\'' ? ':' : '.');
    }
    cell->unicodeValue = 0;
  }
}

}  // namespace glyphrun
