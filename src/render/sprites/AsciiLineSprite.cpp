// Sampling a line once per column and picking each sample's glyph by its height in the cell.
#include "render/sprites/AsciiLineSprite.h"

#include <cmath>
#include <cstdint>

#include "engine/TemplateFields.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/grid/GlyphMap.h"

namespace glyphrun {

namespace {

using engine::Vector2;

// Samples left of the grid are walked one by one (so a dissolving line draws its random
// numbers in order) unless there are more than this; then they are skipped at once.
constexpr double MAX_SKIPPED_SAMPLES = 4096;

int Wrap(int64_t v) {
  return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

}  // namespace

void AsciiLineSprite::ReadFields(const engine::TemplateFields& f) {
  AsciiSprite::ReadFields(f);
  start.x = f.Float("startX", start.x);
  start.y = f.Float("startY", start.y);
  end.x = f.Float("endX", end.x);
  end.y = f.Float("endY", end.y);
  dissolve = f.Float("dissolve", dissolve);
  thickness = f.Float("thickness", thickness);
  verticalScale = f.Float("verticalScale", verticalScale);
  debugBG = f.Bool("debugBG", debugBG);
  thresholdA = f.Float("thresholdA", thresholdA);
  stepThreshA = f.Float("stepThreshA", stepThreshA);
  thresholdB = f.Float("thresholdB", thresholdB);
  thresholdC = f.Float("thresholdC", thresholdC);
  stepThreshC = f.Float("stepThreshC", stepThreshC);
  thresholdD = f.Float("thresholdD", thresholdD);
  thresholdE = f.Float("thresholdE", thresholdE);
  thresholdF = f.Float("thresholdF", thresholdF);
  stepThreshF = f.Float("stepThreshF", stepThreshF);
}

void AsciiLineSprite::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  Draw(r, offsetX, offsetY, 1.0f, ColorConstants::white);
}

void AsciiLineSprite::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float colorMultiply,
                           const engine::Color& tint) {
  if (thickness > 0) {
    const float dx = end.x - start.x;
    const float dy = (end.y - start.y) * verticalScale;
    const float length = std::sqrt(dx * dx + dy * dy);
    const Vector2 n = length > 1e-5f ? Vector2{dx / length, dy / length} : Vector2{0, 0};
    const Vector2 o{n.y * thickness, -n.x * thickness / verticalScale};
    DrawSegment(r, offsetX, offsetY, start + o, end + o, colorMultiply, tint);
    DrawSegment(r, offsetX, offsetY, start - o, end - o, colorMultiply, tint);
  } else {
    DrawSegment(r, offsetX, offsetY, start, end, colorMultiply, tint);
  }
}

int AsciiLineSprite::GlyphFor(float v, float slope, bool descending) const {
  if (v < thresholdA && slope < stepThreshA && slope < stepThreshF) return SpecialSymbols::Map(u'\u00AF');
  if (v > thresholdF && slope < stepThreshF) return '_';
  if (v < thresholdB) return descending ? '`' : SpecialSymbols::Map(u'\u00B4');
  if (v < thresholdC && slope < stepThreshC) return '\'';
  if (v > thresholdE && slope < stepThreshC) return ',';
  if (v > thresholdD) return '.';
  return '-';
}

void AsciiLineSprite::DrawSegment(AsciiRenderProcedural& r, int offsetX, int offsetY, Vector2 p, Vector2 q,
                                  float multiplier, const engine::Color& tint) {
  const Vector2 pp{static_cast<float>(offsetX) + p.x, static_cast<float>(offsetY) + p.y};
  const Vector2 qq{static_cast<float>(offsetX) + q.x, static_cast<float>(offsetY) + q.y};
  const Vector2 a = pp.x > qq.x ? qq : pp;
  const Vector2 b = pp.x > qq.x ? pp : qq;
  const float len = b.x - a.x;
  // Also false for NaN ends: such a line draws nothing.
  if (!(len > 1)) return;
  const float frac = engine::Mathf::Clamp01(a.x - std::floor(a.x));
  const float t0 = frac > 0.5f ? frac : -frac;
  const float slope = a.y == b.y ? 0.0f : std::fabs(a.y - b.y) / len;

  rnd = std::make_unique<engine::SubtractiveRandom>(
      Wrap(static_cast<int64_t>(offsetX) + 32 * static_cast<int64_t>(offsetY)));
  const engine::Color color = tint * (colorOverride * multiplier);

  float t = t0;
  // Far left of the grid: jump to just before its edge instead of walking every sample.
  const double skipped = std::floor(-2.0 - static_cast<double>(a.x) - static_cast<double>(t0));
  if (skipped > MAX_SKIPPED_SAMPLES) t = static_cast<float>(static_cast<double>(t0) + skipped);

  // Past 2^24 a step of one no longer moves the sample; the walk ends there.
  for (float previous = std::nanf(""); t < len && t != previous; previous = t, t += 1) {
    if (dissolve > 0 && !(rnd->NextDouble() <= 1.0 - static_cast<double>(dissolve))) continue;
    const int column = engine::Mathf::RoundToInt(a.x + t);
    // Columns only grow from here on.
    if (column >= r.width) break;
    const float y = a.y + (b.y - a.y) * engine::Mathf::Clamp01(t / len);
    const int row = engine::Mathf::FloorToInt(y);
    AsciiCellProcedural* cell = r.GetCell(column, row);
    if (cell) {
      const float v = engine::Mathf::Clamp01(y - static_cast<float>(row));
      cell->SetValue(GlyphFor(v, slope, b.y > a.y), color);
      cell->unicodeValue = 0;
      if (debugBG) cell->SetBackground(ColorConstants::darkGrey);
    }
  }
}

}  // namespace glyphrun
