// The skip button that a cut-scene location offers once its story was seen: shown for 75 tics,
// hidden after, brought back by a tap anywhere; a press leaves the location.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/Event.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}

namespace glyphrun {

class AsciiRenderProcedural;
class DialogButton;

class SceneSkipButton {
 public:
  static constexpr int32_t SHOW_TICS = 75;
  static constexpr int BUTTON_X = 2, BUTTON_Y = 1;

  // Set on the template (a child path).
  engine::Handle<DialogButton> skipButton;
  bool showingSkipButton = false;
  int32_t showingSkipRemaining = 0;

  // The button in use on this location; its press leaves the location.
  void SetupSkipButton(const engine::Object* owner);
  // The button in use but hidden until the first tap; its press runs `onPress`, and without one
  // it shows and does nothing.
  void ArmSkipButton(const engine::Object* owner, std::function<void()> onPress);
  void ShowSkipButton() { showingSkipRemaining = SHOW_TICS; }
  void HideSkipButton() { showingSkipRemaining = 0; }
  void SkipButtonTic();
  // Drawn only while shown and while the HUD shows its abilities.
  void DrawSkipButton(AsciiRenderProcedural& r) const;
  void DropSkipButton() { pressed_.Unsubscribe(); }

 private:
  engine::ScopedSubscription pressed_;
};

}  // namespace glyphrun
