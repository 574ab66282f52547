// The radio group's selection.
#include "ui/ToggleButtonGroup.h"

#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

// Destroyed, inactive and disabled toggles are neither updated nor drawn, but keep their index.
bool Live(const engine::Handle<ToggleButton>& b) {
  return b && b->isActiveAndEnabled();
}

}  // namespace

void ToggleButtonGroup::ReadFields(const engine::TemplateFields& f) {
  for (const std::u16string& path : f.Array("buttons")) buttonPaths_.push_back(engine::Utf16ToUtf8(path));
  selectedIndex_ = f.Int("selectedIndex", selectedIndex_);
}

// A path that does not resolve adds no entry, so the indices of the buttons after it move down by
// one.
void ToggleButtonGroup::Awake() {
  for (const std::string& path : buttonPaths_) {
    if (engine::Handle<ToggleButton> b = ResolveChild<ToggleButton>(*this, "buttons", path))
      buttons.push_back(b);
  }
}

// Brings the toggles in line with the configured index without raising OnIndexChanged.
void ToggleButtonGroup::Start() {
  for (const engine::Handle<ToggleButton>& b : buttons) {
    if (b) b->OnPressed.Subscribe(this, [this](DialogButton* pressed) { HandlePressed(pressed); });
  }
  UpdateButtons();
}

void ToggleButtonGroup::SetSelectedIndex(int index) {
  selectedIndex_ = index;
  UpdateButtons();
  OnIndexChanged.Raise(index);
}

// The index is stored unchecked, so one outside the list gives null here.
ToggleButton* ToggleButtonGroup::selectedButton() const {
  if (selectedIndex_ < 0 || static_cast<size_t>(selectedIndex_) >= buttons.size()) return nullptr;
  return buttons[static_cast<size_t>(selectedIndex_)].get();
}

// An index outside the list, such as -1, turns all toggles off and leaves all of them pressable.
void ToggleButtonGroup::UpdateButtons() {
  for (size_t i = 0; i < buttons.size(); ++i) {
    ToggleButton* b = buttons[i].get();
    if (!b) continue;
    const bool selected = static_cast<int>(i) == selectedIndex_;
    // Also settles the flip that the pressed toggle has just made on itself.
    b->SetIsOn(selected);
    b->SetHasFocus(!selected);
  }
}

// Finds the index by identity; a button not in the list changes nothing.
void ToggleButtonGroup::HandlePressed(DialogButton* button) {
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i].get() == button) {
      SetSelectedIndex(static_cast<int>(i));
      return;
    }
  }
}

void ToggleButtonGroup::UpdateTic() {
  for (const engine::Handle<ToggleButton>& b : buttons) {
    if (Live(b)) b->UpdateTic();
  }
}

void ToggleButtonGroup::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  for (const engine::Handle<ToggleButton>& b : buttons) {
    if (Live(b)) b->Draw(r, offsetX, offsetY);
  }
}

}  // namespace glyphrun
