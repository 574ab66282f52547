// The toasts' life: slide in with an overshoot, stay, slide out, collapse; the stack's layout.
#include "ui/ToastQueue.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "foundation/Utils.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "ui/screens/Hud.h"

namespace glyphrun {

using Toast = ToastQueue::ToastObject;

// Counts as 0 once the object is gone, so callers need no check of their own.
float Toast::ObjectWidth() const {
  return asciiObject ? static_cast<float>(asciiObject->Width) : 0.0f;
}

float Toast::ObjectHeight() const {
  return asciiObject ? static_cast<float>(asciiObject->Height) : 0.0f;
}

// Readies a new or pooled toast. Position and speed are left alone, since the step from Hidden to
// In1 resets them.
void Toast::Setup(AsciiObject* obj, float delayToShow, float durationActive) {
  asciiObject = engine::Handle<AsciiObject>(obj);
  delay = delayToShow;
  duration = durationActive;
  currentState = State::Hidden;
  f_displayHeight = ObjectHeight();
}

// Enters a state from outside together with its entry effects. UpdateTic and Update do not come
// through here: they write currentState and make the resets themselves, so a change to an entry
// effect belongs in both places.
void Toast::SetState(State newState) {
  currentState = newState;
  switch (newState) {
    case State::In1:
      f_posX = 0;
      f_velX = 0;
      f_displayHeight = ObjectHeight();
      break;
    case State::Idle:
      // Positions are offsets from the draw origin: 0 is the start of the slide and minus the
      // width is fully in.
      f_posX = -ObjectWidth();
      break;
    case State::Out:
      f_velX = 0;
      break;
    case State::Collapsing:
      OnCollapsing.Raise(this);
      break;
    case State::Disabled:
      f_displayHeight = 0;
      break;
    default:
      break;
  }
}

void Toast::UpdateTic() {
  // When the object has been destroyed, the toast is disabled at once, so that Step recycles it
  // and its rows are freed.
  if (!asciiObject) {
    currentState = State::Disabled;
    f_displayHeight = 0;
    return;
  }
  const float rest = -ObjectWidth();
  switch (currentState) {
    case State::In1:
      // Speeds up past the resting place on purpose. With width 10 and 0.9 per tic, the positions
      // are -0.9, -2.7, -5.4, -9 and -13.5, which ends In1.
      f_velX -= f_accelX;
      f_posX += f_velX;
      if (f_posX < rest) currentState = State::In2;
      asciiObject->UpdateTic();
      break;
    case State::In2:
      // Brakes and comes back: from -13.5 at speed -4.5, adding 4 per tic gives -14, -10.5 and
      // then -3, which is past the rest and is set to exactly -10.
      f_velX += f_deccelX;
      f_posX += f_velX;
      if (f_posX >= rest) {
        f_posX = rest;
        currentState = State::Idle;
      }
      asciiObject->UpdateTic();
      break;
    case State::Idle:
      asciiObject->UpdateTic();
      break;
    case State::Out:
      f_velX += f_accelOutX;
      f_posX += f_velX;
      if (f_posX > 0) {
        // Listeners are called while the state is still Out; the change to Collapsing follows.
        OnCollapsing.Raise(this);
        currentState = State::Collapsing;
      } else {
        asciiObject->UpdateTic();
      }
      break;
    default:
      break;
  }
}

void Toast::Update(float dt) {
  switch (currentState) {
    case State::Hidden:
      // The delay runs while the toast waits in the queue, since Step updates queued toasts too.
      delay -= dt;
      if (delay <= 0) {
        f_posX = 0;
        f_velX = 0;
        f_displayHeight = ObjectHeight();
        // A toast may reach In1 while it still waits for room. It does not move meanwhile, because
        // only active toasts get UpdateTic.
        currentState = State::In1;
      }
      break;
    case State::Idle:
      // Counts only at rest, so the slides in and out come on top of the duration.
      duration -= dt;
      if (duration <= 0) {
        f_velX = 0;
        currentState = State::Out;
      }
      break;
    case State::Collapsing:
      // Closes a share of the remaining height per frame. With dt 0.05 the share is 0.7: a height
      // of 3 becomes 0.9, then 0.27, which is under 0.5 and ends the toast. The clamp keeps a long
      // frame from going below 0.
      f_displayHeight += (0 - f_displayHeight) * std::clamp(14 * dt, 0.0f, 1.0f);
      if (f_displayHeight < 0.5f) {
        f_displayHeight = 0;
        currentState = State::Disabled;
      }
      break;
    default:
      break;
  }
}

void Toast::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (AsciiObject* obj = asciiObject.get()) obj->Draw(r, offsetX + static_cast<int>(std::nearbyint(f_posX)), offsetY);
}

int Toast::GetHeight() const {
  return static_cast<int>(std::nearbyint(f_displayHeight));
}

void Toast::Cleanup() {
  asciiObject = {};
}

void ToastQueue::ReadFields(const engine::TemplateFields& fields) {
  PositionY = fields.Int("PositionY", PositionY);
}

// The returned pointer stands for this notice only until it is disabled; then the object goes to
// the pool and a later Add may reuse it for another one.
ToastQueue::ToastPtr ToastQueue::Add(AsciiObject* obj, float delay, float durationActive) {
  ToastPtr toast;
  if (!pool.empty()) {
    toast = pool.back();
    pool.pop_back();
  } else {
    toast = std::make_shared<ToastObject>();
  }
  toast->Setup(obj, delay, durationActive);
  queue.push_back(toast);
  return toast;
}

// Queues the toast as it is, without Setup, so the caller must have set it up.
void ToastQueue::Add(const ToastPtr& toast) {
  if (toast) queue.push_back(toast);
}

void ToastQueue::UpdateTic() {
  for (size_t i = 0; i < activeElements.size(); ++i) activeElements[i]->UpdateTic();
}

void ToastQueue::Update() {
  Step(engine::Time::deltaTime());
}

void ToastQueue::Step(float dt) {
  int rows = 0;
  // Backwards, so that an erase does not shift the elements still to be visited.
  for (size_t i = activeElements.size(); i-- > 0;) {
    // A copy, which keeps the toast alive after its entry is erased.
    ToastPtr toast = activeElements[i];
    toast->Update(dt);
    if (toast->currentState == ToastObject::State::Disabled) {
      activeElements.erase(activeElements.begin() + static_cast<std::ptrdiff_t>(i));
      toast->Cleanup();
      // Without this, listeners to the old notice would hear of the next one that reuses the
      // object.
      toast->OnCollapsing.Clear();
      pool.push_back(toast);
    } else {
      rows += toast->GetHeight();
    }
  }
  // Admits at most one toast per frame, the first that is due and fits. A later one can overtake:
  // with 10 rows allowed and 8 taken, a waiting toast of 4 rows stays and a following one of 2
  // goes in.
  for (size_t i = 0; i < queue.size(); ++i) {
    ToastPtr toast = queue[i];
    toast->Update(dt);
    if (toast->currentState != ToastObject::State::Hidden && rows + toast->GetHeight() <= maxContentHeight) {
      queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
      activeElements.push_back(toast);
      return;
    }
  }
}

void ToastQueue::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  // Set before the flag is checked, so Step has a current limit even while toasts are not drawn.
  // Until the first Draw it is 0 and no toast with a height gets in.
  maxContentHeight = r.height - PositionY - 1;
  if (!Hud::IsEnabled(Hud::Flag::TOASTS)) return;
  int y = offsetY + PositionY;
  for (const ToastPtr& toast : activeElements) {
    using St = ToastObject::State;
    const St s = toast->currentState;
    if ((s == St::In1 || s == St::In2 || s == St::Idle || s == St::Out) && toast->asciiObject) {
      // Follows an object whose height changes while it is shown. Collapsing is left out, as this
      // would undo its shrinking.
      toast->f_displayHeight = static_cast<float>(toast->asciiObject->Height);
      toast->Draw(r, offsetX, y);
    }
    // Collapsing toasts still take their shrinking height, which lets the ones below glide up.
    y += toast->GetHeight();
  }
}

void ToastQueueTests::ReadFields(const engine::TemplateFields& fields) {
  for (const std::u16string& path : fields.Array("objects")) objects.push_back(engine::Utf16ToUtf8(path));
}

void ToastQueueTests::Update() {
  static constexpr engine::KeyCode KEYS[3] = {engine::KeyCode::Alpha1, engine::KeyCode::Alpha2,
                                              engine::KeyCode::Alpha3};
  static constexpr float DELAYS[3] = {0, 0, 2};
  static constexpr float DURATIONS[3] = {3, 5, 3};
  ToastQueue* toasts = ToastQueue::singleton();
  if (!toasts) return;
  for (size_t i = 0; i < 3; ++i) {
    // A key without a configured template is ignored.
    if (!engine::Input::GetKeyDown(KEYS[i]) || i >= objects.size()) continue;
    engine::GameObject* copy = engine::Templates::Instantiate(objects[i]);
    AsciiObject* obj = copy ? copy->GetComponent<AsciiObject>() : nullptr;
    if (copy && !obj) Utils::LogError("Toast template without a drawable: " + objects[i]);
    if (obj) toasts->Add(obj, DELAYS[i], DURATIONS[i]);
  }
}

}  // namespace glyphrun
