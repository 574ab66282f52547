// A button with an on and an off look: pressing it flips it, recolours it, then presses it.
#pragma once

#include "engine/Math.h"
#include "foundation/ColorConstants.h"
#include "ui/DialogButton.h"

namespace glyphrun {

class ToggleButton : public DialogButton {
 public:
  engine::Color offLabelColor = ColorConstants::lightGrey;
  EdgeSymbols offEdgeSymbols;
  engine::Color defaultLabelColor{1, 1, 1, 1};
  EdgeSymbols defaultEdgeSymbols;

  void ReadFields(const engine::TemplateFields& fields) override;
  // Keeps the caption colour and the frame as the on look.
  void Awake() override;

  [[nodiscard]] bool isOn() const { return isOn_; }
  // Recolours without raising anything.
  void SetIsOn(bool value);
  void UpdateContents();
  void FireOnPressed() override;

 private:
  bool isOn_ = true;
};

}  // namespace glyphrun
