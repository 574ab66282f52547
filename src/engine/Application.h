// Application control: the requested frame rate, quitting, focus, the system cursor and
// opening URLs. The game sets requests here; front ends read them and report focus.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace engine {

class Application {
 public:
  // Frames per second asked for; -1 means the front end's default.
  [[nodiscard]] static int targetFrameRate();
  static void SetTargetFrameRate(int fps);

  static void Quit();
  [[nodiscard]] static bool QuitRequested();

  [[nodiscard]] static bool isFocused();
  // Front ends report focus changes; focusChanged is raised on each change.
  static void SetFocused(bool focused);
  [[nodiscard]] static Event<bool>& focusChanged();

  [[nodiscard]] static bool cursorVisible();
  static void SetCursorVisible(bool visible);

  // The application's version text, set by the app at start-up.
  [[nodiscard]] static const std::string& version();
  static void SetVersion(std::string version);

  // Recorded, and handed to the opener a front end installs (never to a shell).
  static void OpenURL(const std::string& url);
  [[nodiscard]] static const std::vector<std::string>& openedUrls();
  using UrlOpener = std::function<void(const std::string&)>;
  static void SetUrlOpener(UrlOpener opener);

  static void Reset();
};

}  // namespace engine
