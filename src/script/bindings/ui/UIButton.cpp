// Script-built buttons: the label and colours of the dialog button, and the script callbacks.
#include "script/bindings/ui/UIButton.h"

#include <vector>

#include "engine/GameObject.h"
#include "script/expose/ScriptArgs.h"
#include "script/expose/UiValues.h"
#include "ui/DialogButton.h"

namespace glyphrun {

using Runeweave::Value;
using Runeweave::ValueList;

// Connects a script-built button to the dialog button component on the same game object. OnCreated
// looks the component up, subscribes to its three events and then resets; an event runs through
// EvalCallback to the script function stored for it. Label, colours, sound and border style live
// in the dialog button, where the script getters and setters reach them, while size and position
// belong to the control and are handed over in Draw.
void UIButton::SetButton(DialogButton* value) {
  button_ = engine::Handle<DialogButton>(value);
}

void UIButton::OnCreated() {
  // Must come before ResetControl, which reads the button's default size through button_.
  SetButton(GetComponent<DialogButton>());
  // The flag keeps a second OnCreated from subscribing again, which would run the script callback
  // twice for one press.
  if (DialogButton* b = button_.get(); b && !subscribed_) {
    subscribed_ = true;
    // The lambdas hold a handle instead of a bare this, so an event that arrives after the control
    // is gone finds null and does nothing. They read the callback field at the time of the event,
    // so a script can swap its function without a new subscription.
    const engine::Handle<UIButton> self(this);
    b->OnPressed.Subscribe(this, [self](DialogButton*) {
      if (UIButton* me = self.get()) me->EvalCallback(me->pressedCallback);
    });
    b->OnDown.Subscribe(this, [self](DialogButton*) {
      if (UIButton* me = self.get()) me->EvalCallback(me->downCallback);
    });
    b->OnUp.Subscribe(this, [self](DialogButton*) {
      if (UIButton* me = self.get()) me->EvalCallback(me->upCallback);
    });
  }
  ResetControl();
}

void UIButton::ResetControl() {
  UIControl::ResetControl();
  if (DialogButton* b = button_.get()) {
    b->ResetButton();
    // The base reset has just set 9 by 5; the dialog button's own size replaces it when there is
    // one.
    Width = b->Width;
    Height = b->Height;
  }
  // Only the script functions are dropped. The event subscriptions stay, and EvalCallback ignores
  // an empty callback.
  pressedCallback = {};
  downCallback = {};
  upCallback = {};
}

void UIButton::UpdateTic() {
  if (DialogButton* b = button_.get()) b->UpdateTic();
}

void UIButton::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogButton* b = button_.get();
  if (!b || !IsVisibleInHierarchy()) return;
  // Scripts change only the control's size, so it is copied over on each draw. The label goes to
  // the middle cell, rounded down: 9 by 5 puts it at 4, 2.
  b->Width = Width;
  b->Height = Height;
  b->label.PositionX = Width / 2;
  b->label.PositionY = Height / 2;
  b->Draw(r, offsetX + PositionX, offsetY + PositionY);
}

void UIButton::EvalCallback(const Callback& callback) {
  if (!callback) return;
  std::vector<Value> parameters;
  const std::size_t declared = callback.function->ParameterNames().size();
  // The argument count follows the script function's declaration: none declared passes an empty
  // list, three declared passes the button object and two default values. With at least one
  // declared, the resize cannot cut off the object.
  if (declared > 0) {
    parameters.push_back(rwObject());
    parameters.resize(declared);
  }
  callback.Call(parameters);
}

Value UIButton::GetText() {
  DialogButton* b = button_.get();
  return b ? Value(b->label.Value()) : Value();
}

void UIButton::SetText(const Value& v) {
  if (DialogButton* b = button_.get()) b->label.SetValue(UiValues::Text(v));
}

Value UIButton::GetTColor() {
  return Value(UiValues::ColorText((*button_).label.color));
}
void UIButton::SetTColor(const Value& v) {
  DialogButton& b = *button_;
  UiValues::SetColor(v, b.label.color, b.label.isRainbow);
}
Value UIButton::GetBColor() {
  return Value(UiValues::ColorText((*button_).edgeSymbols.color));
}
void UIButton::SetBColor(const Value& v) {
  DialogButton& b = *button_;
  UiValues::SetColor(v, b.edgeSymbols.color, b.edgeSymbols.isRainbow);
}
Value UIButton::GetHColor() {
  return Value(UiValues::ColorText((*button_).highlightColor));
}
void UIButton::SetHColor(const Value& v) {
  DialogButton& b = *button_;
  UiValues::SetColor(v, b.highlightColor, b.highlightRainbow);
}
Value UIButton::GetSound() {
  return Value((*button_).pressedSfxId);
}
void UIButton::SetSound(const Value& v) {
  (*button_).pressedSfxId = UiValues::Text(v);
}
Value UIButton::GetStyle() {
  return Value((*button_).customBorderStyle());
}
void UIButton::SetStyle(const Value& v) {
  (*button_).SetCustomBorderStyle(UiValues::Int(v));
}

namespace {

// A call without arguments is treated like one with an empty value, so both end in the caller's
// error text. The setters assign only after this returns, so a rejected value leaves the earlier
// callback in place.
UIButton::Callback TakeCallback(ValueList& args, Runeweave::InvocationContext& ctx, std::u16string_view error) {
  UIButton::Callback callback(args.empty() ? Value() : args[0], ctx);
  if (!callback) ScriptArgs::Fail(error);
  return callback;
}

}  // namespace

Value UIButton::SetPressed(ValueList& args, Runeweave::InvocationContext& ctx) {
  pressedCallback = TakeCallback(args, ctx, u"SetPressed expects parameter to be a function but it received something else.");
  return Value();
}
Value UIButton::SetDown(ValueList& args, Runeweave::InvocationContext& ctx) {
  downCallback = TakeCallback(args, ctx, u"SetDown expects parameter to be a function but it received something else.");
  return Value();
}
Value UIButton::SetUp(ValueList& args, Runeweave::InvocationContext& ctx) {
  upCallback = TakeCallback(args, ctx, u"SetUp expects parameter to be a function but it received something else.");
  return Value();
}

// The base call adds the shared members such as x, w and visible; the names added here are the
// ones scripts use.
void UIButton::CollectRuneweaveMembers(RuneweaveMembers& m) {
  UIControl::CollectRuneweaveMembers(m);
  m.AddFunction(u"SetPressed", this, &UIButton::SetPressed);
  m.AddFunction(u"SetDown", this, &UIButton::SetDown);
  m.AddFunction(u"SetUp", this, &UIButton::SetUp);
  m.AddGetter(u"text", this, &UIButton::GetText);
  m.AddGetter(u"tcolor", this, &UIButton::GetTColor);
  m.AddGetter(u"bcolor", this, &UIButton::GetBColor);
  m.AddGetter(u"hcolor", this, &UIButton::GetHColor);
  m.AddGetter(u"sound", this, &UIButton::GetSound);
  m.AddGetter(u"style", this, &UIButton::GetStyle);
  m.AddSetter(u"text", this, &UIButton::SetText);
  m.AddSetter(u"tcolor", this, &UIButton::SetTColor);
  m.AddSetter(u"bcolor", this, &UIButton::SetBColor);
  m.AddSetter(u"hcolor", this, &UIButton::SetHColor);
  m.AddSetter(u"sound", this, &UIButton::SetSound);
  m.AddSetter(u"style", this, &UIButton::SetStyle);
}

}  // namespace glyphrun
