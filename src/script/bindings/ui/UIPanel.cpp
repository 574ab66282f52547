// Script-built panels: the child lists (kept in step with the script array), clipping, the box.
#include "script/bindings/ui/UIPanel.h"

#include <algorithm>

#include "foundation/ColorConstants.h"
#include "script/bindings/RWUILayer.h"
#include "script/expose/ScriptArgs.h"
#include "script/expose/UiValues.h"

namespace glyphrun {

using Runeweave::Value;
using Runeweave::ValueList;

// Owns the tree links between a panel and its controls and draws the panel's box with the children
// on top. The native child list and the script array hold the same controls in the same order, so
// an insertion or removal must change both at the same index, together with the child's parent
// handle. AddAt and Detach do this for the other methods. Draw and UpdateTic walk the native list,
// and drawing passes each child its offset inside the panel.
UIPanel::UIPanel() : ssChildren_(Runeweave::MakeRef<Runeweave::RuneweaveArray>()) {}

void UIPanel::ResetControl() {
  UIControl::ResetControl();
  // Children are unlinked here, not recycled. The parent test spares a control that already
  // belongs to another panel.
  for (const auto& child : children_) {
    if (UIControl* c = child.get(); c && c->parent.get() == this) c->parent = {};
  }
  children_.clear();
  // The array is emptied and not replaced, so a script that holds it keeps seeing this panel's
  // children.
  ssChildren_->Clear();
  clipEnabled = false;
  clip = {};
  boxDrawCommand = BoxDrawing::Command();
  boxDrawCommand.style = 1;
  boxDrawCommand.color = ColorConstants::white;
  boxDrawCommand.isRainbow = false;
}

void UIPanel::UpdateTic() {
  // By index: a button's callback may change the list while it is walked.
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (UIControl* c = children_[i].get()) c->UpdateTic();
  }
}

void UIPanel::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  // The flag is read once, so push and pop stay paired even if it changes during the draw.
  const bool clipping = clipEnabled;
  if (clipping) {
    const int ax = GetAbsoluteX();
    const int ay = GetAbsoluteY();
    AsciiRenderProcedural::Clip c;
    c.left = ax;
    c.top = ay;
    // Right and bottom are margins from the far edge, not coordinates: on a grid 80 wide, a panel
    // at 10 with Width 20 gets 80 - 10 - 20 = 50.
    c.right = r.width - ax - Width;
    c.bottom = r.height - ay - Height;
    r.PushClip(c, true);
  }
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  // Only the box depends on the panel's visibility. The children are drawn regardless, because one
  // with its own visibility may show inside a hidden panel; they check for themselves.
  if (IsVisibleInHierarchy()) {
    // A copy, so the stored command keeps style and colour only and is not changed by drawing.
    BoxDrawing::Command box = boxDrawCommand;
    box.x = x;
    box.y = y;
    box.w = Width;
    box.h = Height;
    BoxDrawing::Draw(r, box);
  }
  for (std::size_t i = 0; i < children_.size(); ++i) {
    UIControl* c = children_[i].get();
    if (!c) continue;
    // The child adds its own PositionX and PositionY in its Draw, so only the anchor and dock
    // terms are passed along. Later children are drawn over earlier ones.
    c->Draw(r, x + c->AnchorTermX(Width), y + c->AnchorTermY(Height));
  }
  if (clipping) r.PopClip();
}

// Asks whether this panel lies inside the given control, not the reverse; the panel itself counts
// as inside.
bool UIPanel::IsWithin(const UIControl& control) const {
  for (const UIControl* c = this; c; c = c->parent.get()) {
    if (c == &control) return true;
  }
  return false;
}

int UIPanel::IndexOf(const UIControl& control) const {
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == &control) return static_cast<int>(i);
  }
  return -1;
}

// Does not recycle, so AddAt can use it to move a control between panels. The index is looked up
// before either list changes and then used for both.
void UIPanel::Detach(UIControl& control) {
  UIPanel* old = control.parent.get();
  control.parent = {};
  if (!old) return;
  const int i = old->IndexOf(control);
  if (i < 0) return;
  old->children_.erase(old->children_.begin() + i);
  old->ssChildren_->RemoveAt(i);
}

// If the control is already the last of three children here, the index is 3, but detaching leaves
// two, and AddAt clamps it to 2, the end.
void UIPanel::AddChild(UIControl& control) {
  AddAt(control, static_cast<int>(children_.size()));
}

void UIPanel::AddAt(UIControl& control, int index) {
  // Comes first, so the count and the index refer to the list without this control.
  Detach(control);
  const int count = static_cast<int>(children_.size());
  const int at = std::clamp(index, 0, count);
  children_.insert(children_.begin() + at, engine::Handle<UIControl>(&control));
  ssChildren_->Insert(at, control.rwObject());
  control.parent = engine::Handle<UIPanel>(this);
}

void UIPanel::RemoveChild(UIControl& control) {
  if (control.parent.get() != this) return;
  // Detached before recycling, so no list still holds the control when it returns to the pool.
  Detach(control);
  control.Recycle();
}

void UIPanel::RemoveAt(int index) {
  if (index < 0 || index >= static_cast<int>(children_.size())) return;
  if (UIControl* c = children_[static_cast<std::size_t>(index)].get()) {
    RemoveChild(*c);
  } else {
    // The child object is gone, so there is nothing to detach or recycle; only the two entries are
    // removed.
    children_.erase(children_.begin() + index);
    ssChildren_->RemoveAt(index);
  }
}

// Removes from the end, so no remaining entries have to move up.
void UIPanel::Clear() {
  while (!children_.empty()) RemoveAt(static_cast<int>(children_.size()) - 1);
}

Value UIPanel::GetChildrenValue() {
  // Scripts get the live array, not a copy, and see later additions and removals in it.
  return Value(Runeweave::Ref<Runeweave::RuneweaveObject>(ssChildren_.get()));
}

void UIPanel::SetClip(const Value& v) {
  // Values other than a bool are ignored without an error.
  if (!v.IsBool()) return;
  clipEnabled = v.AsBool();
  if (!clipEnabled) clip = {};
}

Value UIPanel::GetColor() {
  return Value(UiValues::ColorText(boxDrawCommand.color));
}

void UIPanel::SetColor(const Value& v) {
  UiValues::SetColor(v, boxDrawCommand.color, boxDrawCommand.isRainbow);
}

void UIPanel::SetStyle(const Value& v) {
  boxDrawCommand.style = UiValues::Int(v);
}

Value UIPanel::ClearFn(ValueList& /*args*/, Runeweave::InvocationContext& /*ctx*/) {
  Clear();
  return Value();
}

Value UIPanel::AddFn(ValueList& args, Runeweave::InvocationContext& /*ctx*/) {
  UIControl* control = args.empty() ? nullptr : UIControl::From(args[0]);
  if (!control) ScriptArgs::Fail(u"Panel.Add() requires UIControl parameter.");
  if (args.size() > 1 && !args[1].IsInt()) ScriptArgs::Fail(u"Panel.Add() optional second param must be integer.");
  if (control->IsRoot()) ScriptArgs::Fail(u"The UI root cannot be added as child of a Panel.");
  // A panel below itself would make the tree a loop.
  if (IsWithin(*control)) ScriptArgs::Fail(u"Panel.Add() cannot add a panel into itself or its own children.");
  if (args.size() > 1) {
    // A negative index means the front; one past the end is clamped in AddAt.
    AddAt(*control, args[1].AsInt() < 0 ? 0 : args[1].AsInt());
  } else {
    AddChild(*control);
  }
  return Value();
}

// An integer removes by index, otherwise the argument must be a control. An index out of range, or
// a control that belongs to another panel, is ignored without an error; removed controls are also
// recycled.
Value UIPanel::RemoveFn(ValueList& args, Runeweave::InvocationContext& /*ctx*/) {
  if (ScriptArgs::IsInt(args, 0)) {
    RemoveAt(args[0].AsInt());
    return Value();
  }
  UIControl* control = args.empty() ? nullptr : UIControl::From(args[0]);
  if (!control) ScriptArgs::Fail(u"Panel.Remove() requires UIControl or integer parameter.");
  RemoveChild(*control);
  return Value();
}

void UIPanel::CollectRuneweaveMembers(RuneweaveMembers& m) {
  UIControl::CollectRuneweaveMembers(m);
  m.AddFunction(u"Clear", this, &UIPanel::ClearFn);
  m.AddFunction(u"Add", this, &UIPanel::AddFn);
  m.AddFunction(u"Remove", this, &UIPanel::RemoveFn);
  m.AddGetter(u"children", this, &UIPanel::GetChildrenValue);
  m.AddGetter(u"clip", this, &UIPanel::GetClip);
  m.AddGetter(u"color", this, &UIPanel::GetColor);
  m.AddGetter(u"style", this, &UIPanel::GetStyle);
  m.AddSetter(u"clip", this, &UIPanel::SetClip);
  m.AddSetter(u"color", this, &UIPanel::SetColor);
  m.AddSetter(u"style", this, &UIPanel::SetStyle);
}

}  // namespace glyphrun
