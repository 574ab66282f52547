// The screen's further switches: the vertical-sync count, the screen saver, and a size
// request with a refresh rate. The state is Screen's; front ends observe these too.
#pragma once

namespace engine {

class ScreenModes {
 public:
  // Frames per vertical blank waited for: 0 is off; a negative count reads as 0. Screen::vSync
  // is this count above 0.
  [[nodiscard]] static int vSyncCount();
  static void SetVSyncCount(int count);
  // Off: the display never dims or locks for inactivity while the game runs.
  [[nodiscard]] static bool screenSaverEnabled();
  static void SetScreenSaverEnabled(bool value);
  // As Screen::SetResolution, at that refresh rate (0: the display's own).
  static void SetResolution(int width, int height, bool fullScreen, int refreshRate);
};

}  // namespace engine
