// The toggle's two looks.
#include "ui/ToggleButton.h"

#include "engine/TemplateFields.h"
#include "render/sprites/SpriteFields.h"

namespace glyphrun {

void ToggleButton::ReadFields(const engine::TemplateFields& f) {
  DialogButton::ReadFields(f);
  ReadColorField(f, "offLabelColor", offLabelColor);
  // Guarded, so that a template without the record keeps the symbols already there.
  if (f.Has("offEdgeSymbols")) offEdgeSymbols.ReadFields(f.Record("offEdgeSymbols"));
  isOn_ = f.Bool("isOn", isOn_);
}

// The on look must be saved before UpdateContents, which overwrites label and edges when the
// toggle starts off.
void ToggleButton::Awake() {
  DialogButton::Awake();
  defaultLabelColor = label.color;
  defaultEdgeSymbols.CopyFrom(edgeSymbols);
  UpdateContents();
}

void ToggleButton::SetIsOn(bool value) {
  isOn_ = value;
  UpdateContents();
}

void ToggleButton::UpdateContents() {
  if (isOn_) {
    label.color = defaultLabelColor;
    edgeSymbols.CopyFrom(defaultEdgeSymbols);
  } else {
    label.color = offLabelColor;
    edgeSymbols.CopyFrom(offEdgeSymbols);
  }
}

// Flips first, so that whatever the base's press sets off already sees the new state.
void ToggleButton::FireOnPressed() {
  SetIsOn(!isOn_);
  DialogButton::FireOnPressed();
}

}  // namespace glyphrun
