// The player's two scroll settings, speed and inversion, read from the preferences on first
// use; the settings screen edits them and writes both keys back.
#pragma once

#include <memory>

namespace glyphrun {

class InputController {
 public:
  static constexpr const char* SCROLL_SPEED = "settings_input_scroll_speed";
  static constexpr const char* SCROLL_INVERT = "settings_input_scroll_invert";

  // Made (and loaded) on first use.
  [[nodiscard]] static InputController& Instance();
  // Forgets the instance, so the next use reads the preferences again (tests).
  static void Reset();

  void Load();
  [[nodiscard]] float ScrollSpeed() const { return scrollSpeed_; }
  void SetScrollSpeed(float value) { scrollSpeed_ = value; }
  [[nodiscard]] bool InvertScroll() const { return invertScroll_; }
  void SetInvertScroll(bool value) { invertScroll_ = value; }
  [[nodiscard]] float AdjustedScrollSpeed() const { return invertScroll_ ? -scrollSpeed_ : scrollSpeed_; }

 private:
  float scrollSpeed_ = 2;
  bool invertScroll_ = false;
  static inline std::unique_ptr<InputController> instance_;
};

}  // namespace glyphrun
