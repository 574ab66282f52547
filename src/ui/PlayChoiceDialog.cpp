// The choice dialog's set-up, keys and buttons.
#include "ui/PlayChoiceDialog.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "render/grid/AsciiRenderProcedural.h"

namespace glyphrun {

namespace {

engine::Handle<DialogButton> MakeButton(engine::GameObject& parent, const char* name) {
  engine::GameObject* child = parent.Find(name);
  if (!child) {
    child = engine::World::Get().CreateGameObject(name);
    child->transform().SetParent(&parent.transform(), false);
  }
  DialogButton* button = child->GetComponent<DialogButton>();
  if (!button) button = child->AddComponent<DialogButton>();
  return engine::Handle<DialogButton>(button);
}

bool WentDown(engine::KeyCode key, Binding::Action action) {
  if (key != engine::KeyCode::None && engine::Input::GetKeyDown(key)) return true;
  return action != Binding::Action::None && Binding::IsDown(action);
}

}  // namespace

void PlayChoiceDialog::Awake() {
  anchoredBottomLeft = true;
  panelWidth = 46;
  button1 = MakeButton(gameObject(), "Button1");
  button2 = MakeButton(gameObject(), "Button2");
  buttonSingle = MakeButton(gameObject(), "ButtonSingle");
}

void PlayChoiceDialog::Update() {
  if (!IsShowing()) return;
  for (Trigger* t : {&triggerSingle_, &trigger1_, &trigger2_}) {
    if (WentDown(t->key, t->action)) t->pending = true;
  }
}

void PlayChoiceDialog::Setup(std::u16string_view text, bool single) {
  message = std::u16string(text);
  single_ = single;
  triggerSingle_ = {};
  trigger1_ = {};
  trigger2_ = {};
}

void PlayChoiceDialog::SetupText(std::u16string_view text, std::u16string_view buttonLabel,
                                 engine::KeyCode key) {
  Setup(text, true);
  buttonSingle->label = std::u16string(buttonLabel);
  triggerSingle_.key = key;
}

void PlayChoiceDialog::SetupText(std::u16string_view text, std::u16string_view label1,
                                 std::u16string_view label2, engine::KeyCode key1, engine::KeyCode key2) {
  Setup(text, false);
  button1->label = std::u16string(label1);
  button2->label = std::u16string(label2);
  trigger1_.key = key1;
  trigger2_.key = key2;
}

void PlayChoiceDialog::SetupText(std::u16string_view text, std::u16string_view buttonLabel,
                                 Binding::Action action) {
  Setup(text, true);
  buttonSingle->label = std::u16string(buttonLabel);
  triggerSingle_.action = action;
}

void PlayChoiceDialog::SetupText(std::u16string_view text, std::u16string_view label1,
                                 std::u16string_view label2, Binding::Action action1,
                                 Binding::Action action2) {
  Setup(text, false);
  button1->label = std::u16string(label1);
  button2->label = std::u16string(label2);
  trigger1_.action = action1;
  trigger2_.action = action2;
}

void PlayChoiceDialog::UpdateIdle() {
  // One press per tic: a handler may set the dialog up afresh or hide it.
  auto fire = [](Trigger& t, const engine::Handle<DialogButton>& button) {
    const bool pressed = std::exchange(t.pending, false);
    if (pressed && button && button->enabled()) button->FireOnPressed();
    return pressed;
  };
  if (single_) {
    if (!fire(triggerSingle_, buttonSingle) && buttonSingle) buttonSingle->UpdateTic();
    return;
  }
  if (fire(trigger1_, button1) || fire(trigger2_, button2)) return;
  if (button1) button1->UpdateTic();
  if (button2 && IsShowing()) button2->UpdateTic();
}

void PlayChoiceDialog::DrawContent(AsciiRenderProcedural& r, int left, int top) {
  DialogNineSlice::DrawContent(r, left, top);
  const int row = top + panelHeight - 3;
  if (single_) {
    if (buttonSingle) buttonSingle->Draw(r, left, row);
    return;
  }
  if (button1) button1->Draw(r, left, row);
  if (button2) button2->Draw(r, left + 14, row);
}

}  // namespace glyphrun
