// The two buttons and their keys.
#include "ui/TwoChoiceDialog.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "ui/MenuKeys.h"

namespace glyphrun {

namespace {

engine::Handle<DialogButton> ChildButton(engine::GameObject& parent, const char* name,
                                         std::u16string_view label) {
  engine::GameObject* child = parent.Find(name);
  if (!child) {
    child = engine::World::Get().CreateGameObject(name);
    child->transform().SetParent(&parent.transform(), false);
  }
  DialogButton* button = child->GetComponent<DialogButton>();
  if (!button) {
    button = child->AddComponent<DialogButton>();
    button->label = std::u16string(label);
  }
  return engine::Handle<DialogButton>(button);
}

}  // namespace

void TwoChoiceDialog::Awake() {
  okButton = ChildButton(gameObject(), "Ok", u"OK");
  cancelButton = ChildButton(gameObject(), "Cancel", u"Cancel");
  cancelButton->OnPressed.Subscribe(this, [this](DialogButton*) { Hide(); });
}

void TwoChoiceDialog::UpdateIdle() {
  if (MenuKeys::Take(MenuKeys::Key::Confirm)) {
    if (okButton) okButton->FireOnPressed();
  } else if (MenuKeys::Take(MenuKeys::Key::Back)) {
    if (cancelButton) cancelButton->FireOnPressed();
  } else {
    if (okButton) okButton->UpdateTic();
    if (cancelButton && currentState() == State::Idle) cancelButton->UpdateTic();
  }
}

void TwoChoiceDialog::DrawContent(AsciiRenderProcedural& r, int left, int top) {
  DialogNineSlice::DrawContent(r, left, top);
  if (okButton) okButton->Draw(r, left, top + panelHeight - 3);
  if (cancelButton) cancelButton->Draw(r, left + 12, top + panelHeight - 3);
}

}  // namespace glyphrun
