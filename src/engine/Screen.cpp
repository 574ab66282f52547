// Screen facts and switches.
#include "engine/Screen.h"

#include "engine/ScreenModes.h"

namespace engine {

namespace {
// Keeps the screen's facts and switches in one state that Screen and ScreenModes share. Front ends
// write the size and resolutions, while a game's SetResolution only leaves a request, which
// TakeResolutionRequest hands over once; width and height stay unchanged until SetSize.
struct ScreenState {
  int width = 1280;
  int height = 720;
  std::vector<Resolution> resolutions;
  bool fullScreen = false;
  int vSyncCount = 1;
  bool screenSaverEnabled = true;
  std::optional<Resolution> request;
};
ScreenState& State() {
  static ScreenState s;
  return s;
}
}  // namespace

int Screen::width() {
  return State().width;
}
int Screen::height() {
  return State().height;
}

void Screen::SetSize(int width, int height) {
  State().width = width < 0 ? 0 : width;
  State().height = height < 0 ? 0 : height;
}

const std::vector<Resolution>& Screen::resolutions() {
  // Refers to the shared list itself, so SetResolutions and Reset change what the caller sees.
  return State().resolutions;
}
void Screen::SetResolutions(std::vector<Resolution> list) {
  State().resolutions = std::move(list);
}

bool Screen::fullScreen() {
  return State().fullScreen;
}
void Screen::SetFullScreen(bool value) {
  State().fullScreen = value;
}
bool Screen::vSync() {
  return State().vSyncCount > 0;
}
void Screen::SetVSync(bool value) {
  // Turning it on sets the count to 1, even if it was 2.
  State().vSyncCount = value ? 1 : 0;
}
int ScreenModes::vSyncCount() {
  return State().vSyncCount;
}
void ScreenModes::SetVSyncCount(int count) {
  State().vSyncCount = count < 0 ? 0 : count;
}
bool ScreenModes::screenSaverEnabled() {
  return State().screenSaverEnabled;
}
void ScreenModes::SetScreenSaverEnabled(bool value) {
  State().screenSaverEnabled = value;
}
void ScreenModes::SetResolution(int width, int height, bool fullScreen, int refreshRate) {
  State().fullScreen = fullScreen;
  // A size that is not positive leaves an earlier request pending, though the full-screen switch
  // has already changed. A valid one replaces it.
  if (width > 0 && height > 0) State().request = Resolution{width, height, refreshRate < 0 ? 0 : refreshRate};
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
  ScreenModes::SetResolution(width, height, fullScreen, 0);
}

std::optional<Resolution> Screen::TakeResolutionRequest() {
  auto r = State().request;
  State().request.reset();
  return r;
}

void Screen::Reset() {
  // Also drops a pending request.
  State() = ScreenState{};
}

}  // namespace engine
