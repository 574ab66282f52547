// The screen as the game sees it: size in pixels, the supported resolutions and the
// full-screen and vertical-sync switches. Front ends set the facts and observe the switches.
#pragma once

#include <optional>
#include <vector>

namespace engine {

struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 0;
  friend bool operator==(const Resolution&, const Resolution&) = default;
};

class Screen {
 public:
  [[nodiscard]] static int width();
  [[nodiscard]] static int height();
  // Front ends: the current drawable size (negative values count as 0).
  static void SetSize(int width, int height);

  [[nodiscard]] static const std::vector<Resolution>& resolutions();
  static void SetResolutions(std::vector<Resolution> list);

  [[nodiscard]] static bool fullScreen();
  static void SetFullScreen(bool value);
  [[nodiscard]] static bool vSync();
  static void SetVSync(bool value);

  // The game asks for a window size; the front end takes the request and applies it.
  static void SetResolution(int width, int height, bool fullScreen);
  [[nodiscard]] static std::optional<Resolution> TakeResolutionRequest();

  static void Reset();
};

}  // namespace engine
