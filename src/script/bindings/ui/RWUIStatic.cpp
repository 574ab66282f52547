// The `ui` object's members: they make controls on the layer and hand back binding objects.
#include "script/bindings/ui/RWUIStatic.h"

#include "game/GameStates.h"
#include "script/bindings/RWUILayer.h"
#include "script/expose/ScriptArgs.h"
#include "script/expose/RWScriptableObject.h"
#include "script/bindings/ui/UIButton.h"
#include "script/bindings/ui/UICanvas.h"
#include "script/bindings/ui/UIPanel.h"
#include "script/bindings/ui/UISprite.h"
#include "script/bindings/ui/UITextBox.h"

namespace glyphrun {

using Runeweave::Value;
using Runeweave::ValueList;

namespace {

// Looked up afresh for each call instead of being kept, so no `ui` object holds a pointer to a
// layer that has been replaced. Without a layer the script gets an exception, not a silent no-op.
RWUILayer& Layer() {
  RWUILayer* layer = RWUILayer::singleton();
  if (!layer) throw engine::NullReferenceError("There is no script UI layer.");
  return *layer;
}

// A null control becomes an empty script value, which lets the makers below pass on the layer's
// result unchecked.
Value Bound(UIControl* control) {
  return control ? control->rwObject() : Value();
}

}  // namespace

RWUIStatic::RWUIStatic() : RuneweaveObject(u"ui", nullptr) {
  // The object is both the binding's target and the source of its members, so a new function is
  // visible to scripts only once CollectRuneweaveMembers lists it.
  RWScriptableObject::Bind(*this, *this);
}

Value RWUIStatic::GetRoot() {
  return Bound(Layer().uiRootPanel());
}

Value RWUIStatic::Clear(ValueList& /*args*/, Runeweave::InvocationContext& /*ctx*/) {
  Layer().Clear();
  return Value();
}

Value RWUIStatic::AddStyle(ValueList& args, Runeweave::InvocationContext& /*ctx*/) {
  if (!ScriptArgs::IsString(args, 0)) ScriptArgs::Fail(u"Invalid parameters ui.AddStyle(string)");
  const std::u16string text(args[0].AsString());
  // The size counts UTF-16 units, so a character that needs a surrogate pair counts as two of the
  // nine.
  if (text.size() != 9) ScriptArgs::Fail(u"ui.AddStyle(string) requires exactly 9 glyphs");
  return Value(Layer().AddStyle(text));
}

Value RWUIStatic::AddPanel(ValueList& /*args*/, Runeweave::InvocationContext& /*ctx*/) {
  return Bound(Layer().AddPanel());
}

Value RWUIStatic::AddButton(ValueList& /*args*/, Runeweave::InvocationContext& /*ctx*/) {
  return Bound(Layer().AddButton());
}

Value RWUIStatic::AddText(ValueList& args, Runeweave::InvocationContext& /*ctx*/) {
  UITextBox* box = Layer().AddText();
  // The text is optional: with a missing or non-text argument the box is still made and keeps its
  // initial text. AddAnim, in contrast, fails without one.
  if (box && ScriptArgs::IsString(args, 0)) box->SetTextValue(std::u16string(args[0].AsString()));
  return Bound(box);
}

Value RWUIStatic::AddAnim(ValueList& args, Runeweave::InvocationContext& /*ctx*/) {
  if (!ScriptArgs::IsString(args, 0)) ScriptArgs::Fail(u"Invalid parameters ui.AddAnim(string)");
  return Bound(Layer().AddAnim(ScriptArgs::WithLineBreaks(args[0].AsString())));
}

Value RWUIStatic::AddCanvas(ValueList& /*args*/, Runeweave::InvocationContext& /*ctx*/) {
  return Bound(Layer().AddCanvas());
}

Value RWUIStatic::ShowBanner(ValueList& args, Runeweave::InvocationContext& /*ctx*/) {
  if (!ScriptArgs::IsString(args, 0)) ScriptArgs::Fail(u"Invalid parameters ui.ShowBanner(string)");
  // The second text may be left out and is then empty; the first is required.
  const std::u16string second = ScriptArgs::IsString(args, 1) ? std::u16string(args[1].AsString()) : u"";
  if (GameStates* game = GameStates::Singleton()) game->ShowBanner(args[0].AsString(), second);
  return Value();
}

Value RWUIStatic::OpenInv(ValueList& /*args*/, Runeweave::InvocationContext& /*ctx*/) {
  // This and OpenMind go through the game state instead of the layer, so they work without a layer
  // and do nothing without a game.
  if (GameStates* game = GameStates::Singleton()) game->OpenPlayItemScreen();
  return Value();
}

Value RWUIStatic::OpenMind(ValueList& /*args*/, Runeweave::InvocationContext& /*ctx*/) {
  if (GameStates* game = GameStates::Singleton()) game->OpenPlayZidaRaderScreen();
  return Value();
}

void RWUIStatic::CollectRuneweaveMembers(RuneweaveMembers& m) {
  m.AddFunction(u"Clear", this, &RWUIStatic::Clear);
  m.AddFunction(u"AddStyle", this, &RWUIStatic::AddStyle);
  m.AddFunction(u"AddPanel", this, &RWUIStatic::AddPanel);
  m.AddFunction(u"AddButton", this, &RWUIStatic::AddButton);
  m.AddFunction(u"AddText", this, &RWUIStatic::AddText);
  m.AddFunction(u"AddAnim", this, &RWUIStatic::AddAnim);
  m.AddFunction(u"AddCanvas", this, &RWUIStatic::AddCanvas);
  m.AddFunction(u"ShowBanner", this, &RWUIStatic::ShowBanner);
  m.AddFunction(u"OpenInv", this, &RWUIStatic::OpenInv);
  m.AddFunction(u"OpenMind", this, &RWUIStatic::OpenMind);
  // Registered as a getter, so scripts read `ui.root` as a value, without call brackets.
  m.AddGetter(u"root", this, &RWUIStatic::GetRoot);
}

}  // namespace glyphrun
