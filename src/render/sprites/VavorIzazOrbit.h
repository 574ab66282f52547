// Ten soul-stone glyphs orbiting a figure in a tilted, spinning circle seen in perspective;
// the near half is drawn over the figure.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

class VavorIzazOrbit : public AsciiSprite {
 public:
  using AsciiSprite::Draw;
  using AsciiSprite::Load;

  static constexpr int POINT_COUNT = 10;

  // Colour of point i; white where missing.
  std::vector<engine::Color> pointColors;
  float radius = 10;
  // Tilt of the orbit plane in radians, when not animated.
  float diskAngle = 10;
  // Radians per second.
  float rotationSpeed = 1;
  // Taken as radians, as the projection always has.
  float fieldOfView = 40;
  // Beyond the radius.
  float cameraDistance = 1;
  float ySquashFactor = 0.5f;
  float minBrightness = 0.6f;
  float maxBrightness = 1;
  bool animateDiskAngle = true;
  float minDiskAngle = -1;
  float maxDiskAngle = 2;
  float animDiskAngleSpeed = 1;
  bool animateRollAngle = true;
  float minRollAngle = -0.2f;
  float maxRollAngle = 0.2f;
  float animRollAngleSpeed = 1;
  engine::Handle<AsciiSprite> dudeInCenter;
  int soulStoneSymbol = 0;
  // Rebuilt by every draw: x is depth, y height, z across; a point behind the camera has no
  // projected position.
  std::vector<engine::Vector3> points3D;
  std::vector<std::optional<engine::Vector2>> points2D;

  VavorIzazOrbit();

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Load() override {}
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  // 1 / tan(fieldOfView / 2), the scale of the projection.
  [[nodiscard]] float ProjectionScale() const;

 private:
  void DrawPoint(AsciiRenderProcedural& r, int offsetX, int offsetY, size_t i);

  std::string dudePath_;
};

}  // namespace glyphrun
