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

// Modifier bits of a key press, as terminals number them.
enum KeyModifier : int { MOD_SHIFT = 1, MOD_ALT = 2, MOD_CONTROL = 4, MOD_META = 8 };

// One entry of the frame's input in the order it came: a key press (auto-repeats too, with
// the modifiers held at the time), typed text (printable characters and tab only: Return
// and Backspace are keys), or the input method's composition as it stands.
struct InputEvent {
  enum class Kind { KeyPress, Text, Composition };
  Kind kind = Kind::KeyPress;
  KeyCode key = KeyCode::None;
  int modifiers = 0;
  bool repeat = false;
  std::u16string text;
};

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
  // This frame's key presses, text and composition, in order.
  [[nodiscard]] static const std::vector<InputEvent>& events();
  // The input method's text being composed; empty when none.
  [[nodiscard]] static const std::u16string& compositionString();
  // Modifier bits of the modifier keys held now.
  [[nodiscard]] static int modifiers();
  // Set while a text field takes typing: front ends then hand chords such as Ctrl+Z to the
  // game rather than acting on them.
  [[nodiscard]] static bool textInputActive();
  static void SetTextInputActive(bool active);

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
  // A press of a key already held is an auto-repeat: it only joins the ordered events.
  // Modifiers -1: those of the modifier keys held.
  static void KeyEvent(KeyCode key, bool down, int modifiers = -1);
  static void MouseMove(float x, float yFromBottom);
  static void MouseButtonEvent(int button, bool down);
  static void Scroll(float dx, float dy);
  // Adds to inputString as given and to the ordered events without control characters
  // other than tab.
  static void Text(std::u16string_view text);
  static void Composition(std::u16string_view text);
  static void SetMousePresent(bool present);
  static void TouchEvent(int fingerId, TouchPhase phase, Vector2 position, int tapCount = 1);
  // Releases every held key and button (focus lost), reporting them as up this frame.
  static void ReleaseAll();
  static void Reset();
};

}  // namespace engine
