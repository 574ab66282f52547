// The orbit's points in 3D, their projection and the two passes around the figure.
#include "render/sprites/VavorIzazOrbit.h"

#include <cmath>
#include <cstdint>

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "foundation/Utils.h"
#include "foundation/core/HtmlColor.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/GlyphMap.h"

namespace glyphrun {

namespace {

// Each draw rebuilds the points of a circle, tilts them, projects them with perspective and stamps
// them as glyphs around a sprite. ReadFields only stores that sprite's path, so it has to run
// before Awake, which looks the sprite up. Draw fills the 3D and 2D lists in step, and DrawPoint
// relies on one index meaning the same point in both. All points go down first, then the figure,
// then the near ones again, so the figure covers only the far half.
float Sin(float v) {
  return static_cast<float>(std::sin(static_cast<double>(v)));
}
float Cos(float v) {
  return static_cast<float>(std::cos(static_cast<double>(v)));
}
// Keeps the low 32 bits, so a sum outside the int range wraps round: 2147483648 becomes
// -2147483648.
int Wrap(int64_t v) {
  return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

// Maps the sine from -1..1 to 0..1 before blending: between -1 and 2, a sine of 0 gives the factor
// 0.5 and the result 0.5.
float Swing(float from, float to, float time, float speed) {
  return from + (to - from) * engine::Mathf::Clamp01((Sin(time * speed) + 1) * 0.5f);
}

}  // namespace

// Draw clears and refills both lists; clearing keeps the capacity, so no draw has to allocate for
// them.
VavorIzazOrbit::VavorIzazOrbit() {
  points3D.reserve(POINT_COUNT);
  points2D.reserve(POINT_COUNT);
}

void VavorIzazOrbit::ReadFields(const engine::TemplateFields& f) {
  AsciiSprite::ReadFields(f);
  if (f.Has("pointColors")) {
    pointColors.clear();
    for (const std::u16string& text : f.Array("pointColors")) {
      const auto c = HtmlColor::TryParse(text);
      if (!c) Utils::LogError("Template " + f.source() + ": pointColors holds no colour");
      // A malformed entry still takes its place, as white, so the colours after it stay with their
      // own points.
      pointColors.push_back(c.value_or(engine::Color{1, 1, 1, 1}));
    }
  }
  radius = f.Float("radius", radius);
  diskAngle = f.Float("diskAngle", diskAngle);
  rotationSpeed = f.Float("rotationSpeed", rotationSpeed);
  fieldOfView = f.Float("fieldOfView", fieldOfView);
  cameraDistance = f.Float("cameraDistance", cameraDistance);
  ySquashFactor = f.Float("ySquashFactor", ySquashFactor);
  minBrightness = f.Float("minBrightness", minBrightness);
  maxBrightness = f.Float("maxBrightness", maxBrightness);
  animateDiskAngle = f.Bool("animateDiskAngle", animateDiskAngle);
  minDiskAngle = f.Float("minDiskAngle", minDiskAngle);
  maxDiskAngle = f.Float("maxDiskAngle", maxDiskAngle);
  animDiskAngleSpeed = f.Float("animDiskAngleSpeed", animDiskAngleSpeed);
  animateRollAngle = f.Bool("animateRollAngle", animateRollAngle);
  minRollAngle = f.Float("minRollAngle", minRollAngle);
  maxRollAngle = f.Float("maxRollAngle", maxRollAngle);
  animRollAngleSpeed = f.Float("animRollAngleSpeed", animRollAngleSpeed);
  dudePath_ = engine::Utf16ToUtf8(f.String("dudeInCenter"));
}

void VavorIzazOrbit::Awake() {
  AsciiSprite::Awake();
  soulStoneSymbol = SpecialSymbols::Map(u'\u0298');
  // A figure already assigned wins over the path from the template.
  if (!dudeInCenter && !dudePath_.empty()) {
    engine::GameObject* target = gameObject().Find(dudePath_);
    dudeInCenter = engine::Handle<AsciiSprite>(target ? target->GetComponent<AsciiSprite>() : nullptr);
    if (!dudeInCenter) Utils::LogError("Orbit '" + name() + "' finds no sprite at \"" + dudePath_ + "\"");
  }
}

float VavorIzazOrbit::ProjectionScale() const {
  // The default 40 is halved to 20 radians, whose tangent is about 2.24, giving a scale of about
  // 0.45.
  return 1.0f / static_cast<float>(std::tan(static_cast<double>(fieldOfView * 0.5f)));
}

void VavorIzazOrbit::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (!gameObject().activeInHierarchy()) return;
  const float now = engine::Time::realtimeSinceStartup();
  const float tilt =
      animateDiskAngle ? Swing(minDiskAngle, maxDiskAngle, now, animDiskAngleSpeed) : diskAngle;
  const float roll = animateRollAngle ? Swing(minRollAngle, maxRollAngle, now, animRollAngleSpeed) : 0.0f;

  points3D.clear();
  points2D.clear();
  for (int i = 0; i < POINT_COUNT; ++i) {
    const float theta = 2 * engine::Mathf::PI * static_cast<float>(i) / POINT_COUNT + now * rotationSpeed;
    const float w = radius * Cos(theta);
    // The tilt splits the cosine part between depth (x) and height (y), so each point stays at the
    // radius from the centre.
    points3D.push_back({w * Cos(tilt), w * Sin(tilt), radius * Sin(theta)});
  }

  const float scale = ProjectionScale();
  // With radius 10 and cameraDistance 1 the camera is 11 from the centre, so divisors run from 1
  // for the nearest possible point to 21 for the farthest.
  const float distance = radius + cameraDistance;
  const float cr = Cos(roll);
  const float sr = Sin(roll);
  for (const engine::Vector3& p : points3D) {
    const float d = p.x + distance;
    // Written as a negation so that NaN is caught too. The empty entry keeps both lists the same
    // length.
    if (!(d > 0)) {
      points2D.emplace_back();
      continue;
    }
    const float s = scale / d;
    // The roll turns the projected point in the screen plane. The result's x is the height and its
    // y the position across, which is why DrawPoint takes the column from y.
    points2D.emplace_back(engine::Vector2{cr * s * p.y - sr * s * p.z, cr * s * p.z + sr * s * p.y});
  }

  for (size_t i = 0; i < points2D.size(); ++i) DrawPoint(r, offsetX, offsetY, i);
  // An orbit set as its own figure would draw itself without end.
  if (AsciiSprite* dude = dudeInCenter.get(); dude && dude != this) {
    dude->Draw(r, Wrap(static_cast<int64_t>(offsetX) - pivotX), Wrap(static_cast<int64_t>(offsetY) - pivotY));
  }
  // The near half (depth toward the camera) over the figure.
  for (size_t i = 0; i < points2D.size(); ++i) {
    if (points3D[i].x <= 0) DrawPoint(r, offsetX, offsetY, i);
  }
}

void VavorIzazOrbit::DrawPoint(AsciiRenderProcedural& r, int offsetX, int offsetY, size_t i) {
  if (!points2D[i]) return;
  const engine::Vector2 p = *points2D[i];
  const int column = Wrap(static_cast<int64_t>(engine::Mathf::RoundToInt(p.y)) + offsetX - pivotX);
  const int row =
      Wrap(static_cast<int64_t>(engine::Mathf::RoundToInt(p.x * ySquashFactor)) + offsetY - pivotY);
  AsciiCellProcedural* cell = r.GetCell(column, row);
  if (!cell) return;
  // 0 at the nearest depth, 1 at the farthest: with radius 10, a point at x = 0 gets 0.5 and, with
  // the default limits, brightness 0.8.
  const float depth = engine::Mathf::Clamp01((points3D[i].x + radius) / (2 * radius));
  const float brightness = maxBrightness + (minBrightness - maxBrightness) * depth;
  const engine::Color color = i < pointColors.size() ? pointColors[i] : engine::Color{1, 1, 1, 1};
  cell->SetValue(soulStoneSymbol, color * brightness);
  // Clears the cell's overlay character, which would otherwise remain from an earlier draw.
  cell->unicodeValue = 0;
}

}  // namespace glyphrun
