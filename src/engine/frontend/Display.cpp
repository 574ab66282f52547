// Reading the uploaded grid mesh back into cells.
#include "engine/frontend/Display.h"

#include <cmath>

namespace engine {

Vector2 FrameView::CellToPixel(float column, float row, int screenWidth, int screenHeight) const {
  const float wx = gridPosition.x + column * gridScale.x;
  const float wy = gridPosition.y - row * gridScale.y;
  const float px = (wx - cameraPosition.x) * pixelsPerUnit + static_cast<float>(screenWidth / 2);
  const float py = static_cast<float>(screenHeight / 2) - (wy - cameraPosition.y) * pixelsPerUnit;
  return Vector2(px, py);
}

Vector2 FrameView::TiltOffset(float cellHeightPixels) const {
  // Where the tilted view axis meets the grid: right and up of the camera lean toward it.
  const Vector3 right = cameraRotation * Vector3(1, 0, 0);
  const Vector3 up = cameraRotation * Vector3(0, 1, 0);
  const float d = TILT_DISTANCE_CELLS * cellHeightPixels;
  return Vector2(std::nearbyint(d * right.z), std::nearbyint(-d * up.z));
}

int FrameView::GlyphAt(int x, int y) const {
  const size_t b = 4 * (static_cast<size_t>(y) * static_cast<size_t>(columns) + static_cast<size_t>(x));
  if (!mesh || b >= mesh->uv.size()) return 32;
  // u0 = c / 16 and vTop = (16 - r) / 16 are exact in binary, so the glyph comes back exactly.
  const int c = static_cast<int>(std::lround(mesh->uv[b].x * 16.0f));
  const int r = 16 - static_cast<int>(std::lround(mesh->uv[b].y * 16.0f));
  const int g = r * 16 + c;
  return g >= 0 && g < 256 ? g : 32;
}

Color FrameView::ForegroundAt(int x, int y) const {
  const size_t b = 4 * (static_cast<size_t>(y) * static_cast<size_t>(columns) + static_cast<size_t>(x));
  if (!mesh || b >= mesh->colors.size()) return Color(1, 1, 1, 1);
  return mesh->colors[b];
}

Color FrameView::BackgroundAt(int x, int y) const {
  const size_t b = 4 * (static_cast<size_t>(y) * static_cast<size_t>(columns) + static_cast<size_t>(x));
  if (!mesh || b >= mesh->tangents.size()) return Color(0, 0, 0, 1);
  const Vector4& t = mesh->tangents[b];
  return Color(t.x, t.y, t.z, t.w);
}

}  // namespace engine
