// Per-frame input state.
#include "engine/Input.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/Errors.h"

namespace engine {

namespace {

// Gathers input events into one shared InputState and answers the queries from it. BeginFrame
// drops what belongs to a single frame, so it has to run before that frame's events are fed in.
// Held keys, the mouse position, the composition and unfinished touches carry over. Mouse buttons
// live in the same arrays as keys, at codes counted up from Mouse0, so both go through SetKey.
constexpr int MOUSE_BUTTONS = 7;

struct InputState {
  std::array<bool, KEY_CODE_LIMIT> held{};
  std::array<bool, KEY_CODE_LIMIT> down{};
  std::array<bool, KEY_CODE_LIMIT> up{};
  // Set by a press and not cleared by the release, so a key tapped within one frame still reads as
  // held until the next BeginFrame.
  std::array<bool, KEY_CODE_LIMIT> pressedThisFrame{};
  std::u16string text;
  std::vector<InputEvent> events;
  std::u16string composition;
  bool textInputActive = false;
  Vector3 mouse;
  Vector2 scroll;
  bool mousePresent = true;
  struct TouchRecord {
    Touch touch;
    std::optional<TouchPhase> pendingEnd;  // ended in the frame it began: reported next frame
  };
  std::vector<TouchRecord> touches;
};

InputState& State() {
  static InputState s;
  return s;
}

bool Valid(int code) {
  return code >= 0 && code < KEY_CODE_LIMIT;
}

bool Held(KeyCode k) {
  const auto i = static_cast<std::size_t>(k);
  return State().held[i] || State().pressedThisFrame[i];
}

// Built on Held, so a modifier tapped earlier in the same frame still counts. AltGr counts as Alt.
int HeldModifiers() {
  int m = 0;
  if (Held(KeyCode::LeftShift) || Held(KeyCode::RightShift)) m |= MOD_SHIFT;
  if (Held(KeyCode::LeftAlt) || Held(KeyCode::RightAlt) || Held(KeyCode::AltGr)) m |= MOD_ALT;
  if (Held(KeyCode::LeftControl) || Held(KeyCode::RightControl)) m |= MOD_CONTROL;
  if (Held(KeyCode::LeftMeta) || Held(KeyCode::RightMeta)) m |= MOD_META;
  return m;
}

bool IsMouseCode(int code) {
  return code >= static_cast<int>(KeyCode::Mouse0);
}

// Negative modifiers mean they are worked out from the held keys. Code 0 and codes out of range
// are ignored, so slot 0 is never set.
void SetKey(int code, bool isDown, int modifiers = -1) {
  if (!Valid(code) || code == 0) return;
  InputState& s = State();
  const auto i = static_cast<std::size_t>(code);
  if (isDown) {
    // Read before held is set. A press of a key that is already held queues another KeyPress
    // marked as a repeat, but does not set down again.
    const bool repeat = s.held[i];
    s.held[i] = true;
    if (!repeat) {
      s.down[i] = true;
      s.pressedThisFrame[i] = true;
    }
    // A modifier's own press counts itself.
    if (!IsMouseCode(code)) {
      s.events.push_back({InputEvent::Kind::KeyPress,
                          static_cast<KeyCode>(code),
                          modifiers < 0 ? HeldModifiers() : modifiers,
                          repeat,
                          {}});
    }
  } else {
    // A release without a press leaves no up flag. ReleaseAll relies on this to call SetKey for
    // every code.
    if (!s.held[i]) return;
    s.held[i] = false;
    s.up[i] = true;
  }
}

int MouseCode(int button) {
  return static_cast<int>(KeyCode::Mouse0) + button;
}

// A code out of range reads as false instead of going past the array.
bool Flag(const std::array<bool, KEY_CODE_LIMIT>& a, int code) {
  return Valid(code) && a[static_cast<std::size_t>(code)];
}

}  // namespace

bool Input::GetKey(KeyCode key) {
  const int c = static_cast<int>(key);
  return Flag(State().held, c) || Flag(State().pressedThisFrame, c);
}
bool Input::GetKeyDown(KeyCode key) {
  return Flag(State().down, static_cast<int>(key));
}
bool Input::GetKeyUp(KeyCode key) {
  return Flag(State().up, static_cast<int>(key));
}

bool Input::anyKey() {
  const InputState& s = State();
  // Mouse buttons count as well, since they share these arrays.
  for (std::size_t i = 1; i < s.held.size(); ++i) {
    if (s.held[i] || s.pressedThisFrame[i]) return true;
  }
  return false;
}

bool Input::anyKeyDown() {
  const InputState& s = State();
  return std::any_of(s.down.begin() + 1, s.down.end(), [](bool b) { return b; });
}

const std::u16string& Input::inputString() {
  return State().text;
}
const std::vector<InputEvent>& Input::events() {
  return State().events;
}
const std::u16string& Input::compositionString() {
  return State().composition;
}
int Input::modifiers() {
  return HeldModifiers();
}
bool Input::textInputActive() {
  return State().textInputActive;
}
void Input::SetTextInputActive(bool active) {
  State().textInputActive = active;
}
Vector3 Input::mousePosition() {
  return State().mouse;
}

bool Input::GetMouseButton(int button) {
  // Without the range check, button -1 would read the code just below Mouse0.
  return button >= 0 && button < MOUSE_BUTTONS && GetKey(static_cast<KeyCode>(MouseCode(button)));
}
bool Input::GetMouseButtonDown(int button) {
  return button >= 0 && button < MOUSE_BUTTONS && GetKeyDown(static_cast<KeyCode>(MouseCode(button)));
}
bool Input::GetMouseButtonUp(int button) {
  return button >= 0 && button < MOUSE_BUTTONS && GetKeyUp(static_cast<KeyCode>(MouseCode(button)));
}

Vector2 Input::mouseScrollDelta() {
  return State().scroll;
}
bool Input::mousePresent() {
  return State().mousePresent;
}
int Input::touchCount() {
  return static_cast<int>(State().touches.size());
}

Touch Input::GetTouch(int index) {
  // A negative or too large index throws IndexOutOfRangeError.
  return At(State().touches, index).touch;
}

void Input::BeginFrame() {
  InputState& s = State();
  s.down.fill(false);
  s.up.fill(false);
  s.pressedThisFrame.fill(false);
  s.text.clear();
  s.events.clear();
  s.scroll = {};
  // Runs before the phases are updated below, so a touch that turns Ended there is still seen for
  // this whole frame and goes at the next.
  std::erase_if(s.touches, [](const InputState::TouchRecord& r) {
    return r.touch.phase == TouchPhase::Ended || r.touch.phase == TouchPhase::Canceled;
  });
  for (auto& r : s.touches) {
    // A touch that begins and ends in frame 1 shows Began in frame 1, Ended in frame 2 and is gone
    // in frame 3.
    r.touch.phase = r.pendingEnd.value_or(TouchPhase::Stationary);
    r.pendingEnd.reset();
    r.touch.deltaPosition = {};
  }
}

void Input::KeyEvent(KeyCode key, bool down, int modifiers) {
  SetKey(static_cast<int>(key), down, modifiers);
}

void Input::MouseMove(float x, float yFromBottom) {
  State().mouse = Vector3(x, yFromBottom, 0);
}

void Input::MouseButtonEvent(int button, bool down) {
  if (button >= 0 && button < MOUSE_BUTTONS) SetKey(MouseCode(button), down);
}

void Input::Scroll(float dx, float dy) {
  // Added up, so scrolls of 1 and 2 in one frame read as 3.
  State().scroll.x += dx;
  State().scroll.y += dy;
}

void Input::Text(std::u16string_view text) {
  InputState& s = State();
  // The input string gets the text unfiltered, while the event below leaves out control characters
  // other than tab. An "a" followed by a backspace gives both here but only "a" in the event.
  s.text.append(text);
  std::u16string typed;
  for (char16_t c : text) {
    if (c >= 0x20 || c == u'\t') typed += c;
  }
  if (typed.empty()) return;
  // A composition that yields text is over.
  s.composition.clear();
  // Joined only to a text event that is the very last one, so text keeps its place among the key
  // presses.
  if (!s.events.empty() && s.events.back().kind == InputEvent::Kind::Text) {
    s.events.back().text += typed;
  } else {
    s.events.push_back({InputEvent::Kind::Text, KeyCode::None, 0, false, std::move(typed)});
  }
}

void Input::Composition(std::u16string_view text) {
  InputState& s = State();
  // Each call replaces the whole composition. An empty text clears it and still queues an event,
  // so readers of the events learn of it.
  s.composition.assign(text);
  s.events.push_back({InputEvent::Kind::Composition, KeyCode::None, 0, false, std::u16string(text)});
}
void Input::SetMousePresent(bool present) {
  State().mousePresent = present;
}

void Input::TouchEvent(int fingerId, TouchPhase phase, Vector2 position, int tapCount) {
  InputState& s = State();
  auto it = std::find_if(s.touches.begin(), s.touches.end(),
                         [&](const InputState::TouchRecord& r) { return r.touch.fingerId == fingerId; });
  const bool ending = phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
  if (it == s.touches.end()) {
    // An end without a start still shows as a touch that began, so no tap is lost.
    s.touches.push_back({Touch{fingerId, position, {}, TouchPhase::Began, tapCount}, std::nullopt});
    if (ending) s.touches.back().pendingEnd = phase;
    return;
  }
  Touch& t = it->touch;
  // Measured from the last position and summed over the frame: moves from 10 to 12 and then to 15
  // give 5.
  t.deltaPosition += position - t.position;
  t.position = position;
  t.tapCount = tapCount;
  if (t.phase == TouchPhase::Began) {
    // Began stays visible for the whole frame it happened in.
    if (ending) it->pendingEnd = phase;
    return;
  }
  // A second Began for a known finger updates its position and tap count but leaves its phase
  // alone.
  if (phase != TouchPhase::Began) t.phase = phase;
}

void Input::ReleaseAll() {
  // Keys and mouse buttons that were held get their up flag for this frame, as with a real
  // release.
  for (int c = 1; c < KEY_CODE_LIMIT; ++c) SetKey(c, false);
}

void Input::Reset() {
  // Replaces everything at once, held keys and touches included, without setting any up flags; the
  // mouse counts as present again.
  State() = InputState{};
}

}  // namespace engine
