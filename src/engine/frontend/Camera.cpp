// The main camera registration.
#include "engine/frontend/Camera.h"

namespace engine {

namespace {
Camera* g_main = nullptr;
}

void Camera::Awake() {
  if (!g_main) g_main = this;
}

void Camera::OnDestroy() {
  if (g_main == this) g_main = nullptr;
}

// A camera destroyed this frame reads as gone before its memory is released.
Camera* Camera::main() {
  return g_main && g_main->alive() ? g_main : nullptr;
}

float Camera::PixelsPerUnit(int screenHeight) const {
  if (orthographicSize <= 0) return 1.0f;
  return static_cast<float>(screenHeight) / (2.0f * orthographicSize);
}

}  // namespace engine
