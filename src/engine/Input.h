// Keyboard, mouse and touch as the game queries them each frame, and the feeding side the
// front ends call: BeginFrame once before the frame, then the events of that frame.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/KeyCode.h"
#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // pixels, y from the bottom edge
  Vector2 deltaPosition;  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

class Input {
 public:
  // Held now; a key pressed and released within one frame counts as held in that frame.
  [[nodiscard]] static bool GetKey(KeyCode key);
  [[nodiscard]] static bool GetKeyDown(KeyCode key);
  [[nodiscard]] static bool GetKeyUp(KeyCode key);
  [[nodiscard]] static bool anyKey();
  [[nodiscard]] static bool anyKeyDown();
  // Text typed this frame (UTF-16).
  [[nodiscard]] static const std::u16string& inputString();

  // Pixels, x from the left edge, y from the BOTTOM edge; z is 0.
  [[nodiscard]] static Vector3 mousePosition();
  // Buttons 0 (left), 1 (right), 2 (middle); other numbers read false.
  [[nodiscard]] static bool GetMouseButton(int button);
  [[nodiscard]] static bool GetMouseButtonDown(int button);
  [[nodiscard]] static bool GetMouseButtonUp(int button);
  [[nodiscard]] static Vector2 mouseScrollDelta();
  [[nodiscard]] static bool mousePresent();

  [[nodiscard]] static int touchCount();
  // Throws IndexOutOfRangeError outside 0..touchCount-1.
  [[nodiscard]] static Touch GetTouch(int index);

  // Feeding side. BeginFrame clears this frame's down/up flags, text and scroll, and ages
  // touches (ended ones leave, began/moved ones become stationary).
  static void BeginFrame();
  static void KeyEvent(KeyCode key, bool down);
  static void MouseMove(float x, float yFromBottom);
  static void MouseButtonEvent(int button, bool down);
  static void Scroll(float dx, float dy);
  static void Text(std::u16string_view text);
  static void SetMousePresent(bool present);
  static void TouchEvent(int fingerId, TouchPhase phase, Vector2 position, int tapCount = 1);
  // Releases every held key and button (focus lost), reporting them as up this frame.
  static void ReleaseAll();
  static void Reset();
};

}  // namespace engine
