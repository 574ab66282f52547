// Screen facts and switches.
#include "engine/Screen.h"

namespace engine {

namespace {
struct ScreenState {
  int width = 1280;
  int height = 720;
  std::vector<Resolution> resolutions;
  bool fullScreen = false;
  bool vSync = true;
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
  return State().vSync;
}
void Screen::SetVSync(bool value) {
  State().vSync = value;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
  State().fullScreen = fullScreen;
  if (width > 0 && height > 0) State().request = Resolution{width, height, 0};
}

std::optional<Resolution> Screen::TakeResolutionRequest() {
  auto r = State().request;
  State().request.reset();
  return r;
}

void Screen::Reset() {
  State() = ScreenState{};
}

}  // namespace engine
