// A script-built button: the toolkit's dialog button on the same object draws it and reports
// presses; the control calls the script's functions for pressed, down and up.
#pragma once

#include "script/bindings/ui/UIControl.h"
#include "script/runtime/Executable.h"
#include "script/runtime/IFunction.h"
#include "script/types/RefCounted.h"

namespace glyphrun {

class DialogButton;

class UIButton : public UIControl {
 public:
  // A script function with the executable it was handed out from, so it can be called later.
  struct Callback {
    Runeweave::Ref<Runeweave::IFunction> function;
    Runeweave::Ref<Runeweave::Runtime::Executable> executable;
    explicit operator bool() const { return function && executable; }
  };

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
