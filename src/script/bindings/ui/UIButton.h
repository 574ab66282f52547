// A script-built button: the toolkit's dialog button on the same object draws it and reports
// presses; the control calls the script's functions for pressed, down and up.
#pragma once

#include "script/expose/ScriptCallback.h"
#include "script/bindings/ui/UIControl.h"

namespace glyphrun {

class DialogButton;

class UIButton : public UIControl {
 public:
  using Callback = ScriptCallback;

  Callback pressedCallback;
  Callback downCallback;
  Callback upCallback;

  [[nodiscard]] DialogButton* button() const { return button_.get(); }
  void SetButton(DialogButton* value);

  void OnCreated() override;
  void ResetControl() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  // With declared parameters: the button's binding object first, null for the rest.
  void EvalCallback(const Callback& callback);

  void CollectRuneweaveMembers(RuneweaveMembers& members) override;

 private:
  Runeweave::Value GetText();
  void SetText(const Runeweave::Value& v);
  Runeweave::Value GetTColor();
  void SetTColor(const Runeweave::Value& v);
  Runeweave::Value GetBColor();
  void SetBColor(const Runeweave::Value& v);
  Runeweave::Value GetHColor();
  void SetHColor(const Runeweave::Value& v);
  Runeweave::Value GetSound();
  void SetSound(const Runeweave::Value& v);
  Runeweave::Value GetStyle();
  void SetStyle(const Runeweave::Value& v);
  Runeweave::Value SetPressed(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value SetDown(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value SetUp(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);

  engine::Handle<DialogButton> button_;
  bool subscribed_ = false;
};

}  // namespace glyphrun
