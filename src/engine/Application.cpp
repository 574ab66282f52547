// Application control state.
#include "engine/Application.h"

namespace engine {

namespace {
struct AppState {
  int targetFrameRate = -1;
  bool quit = false;
  bool focused = true;
  bool cursorVisible = true;
  std::string version = "0.0.0";
  std::vector<std::string> urls;
  Application::UrlOpener opener;
};
AppState& State() {
  // Built on first use, so other static initialisers may already call in.
  static AppState s;
  return s;
}
}  // namespace

int Application::targetFrameRate() {
  return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
  State().targetFrameRate = fps;
}
void Application::Quit() {
  State().quit = true;
}
bool Application::QuitRequested() {
  return State().quit;
}
bool Application::isFocused() {
  return State().focused;
}

void Application::SetFocused(bool focused) {
  // A repeated report of the same state raises nothing, so listeners hear changes only.
  if (State().focused == focused) return;
  // Stored before the event, so a listener that asks isFocused gets the new value.
  State().focused = focused;
  focusChanged().Raise(focused);
}

Event<bool>& Application::focusChanged() {
  // Allocated and never freed, so objects that unsubscribe while the program shuts down still find
  // it.
  static auto* event = new Event<bool>;
  return *event;
}
bool Application::cursorVisible() {
  return State().cursorVisible;
}
void Application::SetCursorVisible(bool visible) {
  State().cursorVisible = visible;
}
const std::string& Application::version() {
  return State().version;
}
void Application::SetVersion(std::string version) {
  State().version = std::move(version);
}

void Application::OpenURL(const std::string& url) {
  // Recorded first, so the request is listed even when no opener is installed.
  State().urls.push_back(url);
  if (State().opener) State().opener(url);
}

const std::vector<std::string>& Application::openedUrls() {
  return State().urls;
}
void Application::SetUrlOpener(UrlOpener opener) {
  State().opener = std::move(opener);
}
void Application::Reset() {
  // Also drops the opener and the recorded URLs. The event lives outside this state, so its
  // listeners are cleared separately, and they hear nothing of the reset.
  State() = AppState{};
  focusChanged().Clear();
}

}  // namespace engine
