// Placement, visibility and the shared script members of script-built controls.
#include "script/bindings/ui/UIControl.h"

#include "engine/GameObject.h"
#include "script/bindings/RWUILayer.h"
#include "script/expose/ScriptArgs.h"
#include "script/expose/RWScriptableObject.h"
#include "script/bindings/ui/UIPanel.h"
#include "script/expose/UiValues.h"
#include "script/types/DataTypes.h"

namespace glyphrun {

using Runeweave::Value;

// Gives script-built controls their place in the panel tree, their visibility and the members that
// scripts see on all of them. A position is the parent's position plus the control's own offset
// plus a term from anchor and dock, and the absolute getters add this up towards the root.
// Visibility walks the same parent links. The script setters turn values into numbers or enum
// values and store them in plain fields, so a change takes effect the next time those fields are
// read.
void UIControl::ResetControl() {
  // Clears only the control's side of the link. The parent's child list is not touched here;
  // UIPanel keeps the two in step.
  parent = {};
  PositionX = 0;
  PositionY = 0;
  Width = 9;
  Height = 5;
  anchorX = AnchorX::center;
  anchorY = AnchorY::center;
  dockX = AnchorX::center;
  dockY = AnchorY::center;
  isVisible = true;
  isVisibilityInherited = true;
}

void UIControl::Recycle() {
  // Pooling is the layer's work; without a layer the call does nothing.
  if (RWUILayer* layer = RWUILayer::singleton()) layer->Recycle(*this);
}

bool UIControl::IsRoot() const {
  const RWUILayer* layer = RWUILayer::singleton();
  return layer && layer->uiRootPanel() == this;
}

namespace {

// Halving rounds down, also for odd negative sizes.
int Half(int n) {
  // Plain division rounds towards zero, so -5 would give -2; this gives -3, while 5 gives 2.
  return n >= 0 ? n / 2 : -((-n + 1) / 2);
}

}  // namespace

// The anchor pulls the control back by its own size and the dock pushes it along the parent's;
// left adds nothing for either. With Width 9 in a parent of 40, center on center gives -4 + 20 =
// 16, and right on right gives -9 + 40 = 31.
int UIControl::AnchorTermX(int parentWidth) const {
  int term = 0;
  if (anchorX == AnchorX::center) term -= Half(Width);
  if (anchorX == AnchorX::right) term -= Width;
  if (dockX == AnchorX::center) term += Half(parentWidth);
  if (dockX == AnchorX::right) term += parentWidth;
  return term;
}

int UIControl::AnchorTermY(int parentHeight) const {
  int term = 0;
  if (anchorY == AnchorY::center) term -= Half(Height);
  if (anchorY == AnchorY::bottom) term -= Height;
  if (dockY == AnchorY::center) term += Half(parentHeight);
  if (dockY == AnchorY::bottom) term += parentHeight;
  return term;
}

// The root counts as 0 whatever its PositionX holds, which also ends the recursion. Without a
// parent the dock term is worked out for size 0 and vanishes, but the anchor still applies.
// UIPanel::Draw passes the same terms down to its children, so a change here needs one there too.
int UIControl::GetAbsoluteX() const {
  if (IsRoot()) return 0;
  const UIPanel* p = parent.get();
  if (!p) return PositionX + AnchorTermX(0);
  return p->GetAbsoluteX() + PositionX + AnchorTermX(p->Width);
}

int UIControl::GetAbsoluteY() const {
  if (IsRoot()) return 0;
  const UIPanel* p = parent.get();
  if (!p) return PositionY + AnchorTermY(0);
  return p->GetAbsoluteY() + PositionY + AnchorTermY(p->Height);
}

bool UIControl::IsVisibleInHierarchy() const {
  // The tree never loops (a panel is never added below itself), so the walk ends.
  for (const UIControl* c = this; c; c = c->parent.get()) {
    // Has to be tested before the flags: a control that inherits up to the root is visible even if
    // the root's own flag is off. That flag counts only when the root itself is asked.
    if (c->IsRoot()) return c == this ? c->isVisible : true;
    if (!c->isVisible) return false;
    // An explicitly visible control ends the walk, so it shows even inside a hidden panel.
    if (!c->isVisibilityInherited) return true;
  }
  return true;
}

Value UIControl::rwObject() {
  return Value(RWScriptableObject::Of(gameObject()));
}

// Null covers both a value that is no binding object and an object without a control, so callers
// need one check.
UIControl* UIControl::From(const Value& value) {
  RWScriptableObject* scriptable = RWScriptableObject::From(value);
  return scriptable ? scriptable->GetComponent<UIControl>() : nullptr;
}

void UIControl::SetX(const Value& v) {
  PositionX = UiValues::Int(v);
}
void UIControl::SetY(const Value& v) {
  PositionY = UiValues::Int(v);
}
void UIControl::SetW(const Value& v) {
  Width = UiValues::Int(v);
}
void UIControl::SetH(const Value& v) {
  Height = UiValues::Int(v);
}

namespace {

// "a_b": vertical then horizontal, or horizontal then vertical, names in any case.
void ParsePair(const Value& v, std::u16string_view splitError, UIControl::AnchorX& x, UIControl::AnchorY& y) {
  const std::u16string text = UiValues::Text(v);
  const std::size_t cut = text.find(u'_');
  // Exactly one underscore is allowed: "top" and "top_left_x" both fail.
  if (cut == std::u16string::npos || text.find(u'_', cut + 1) != std::u16string::npos) {
    ScriptArgs::Fail(splitError);
  }
  const std::u16string_view a = std::u16string_view(text).substr(0, cut);
  const std::u16string_view b = std::u16string_view(text).substr(cut + 1);
  // Vertical first is tried first, so "top_left" passes at once. "left_top" fails because left is
  // no vertical name, and the handler reads it the other way round. The locals keep x and y
  // unchanged until both halves have parsed; if the second order fails too, its error goes to the
  // caller.
  try {
    const auto vertical = UiValues::ParseAnyCase<UIControl::AnchorY>(a);
    const auto horizontal = UiValues::ParseAnyCase<UIControl::AnchorX>(b);
    y = vertical;
    x = horizontal;
  } catch (const FormatError&) {
    const auto horizontal = UiValues::ParseAnyCase<UIControl::AnchorX>(a);
    const auto vertical = UiValues::ParseAnyCase<UIControl::AnchorY>(b);
    y = vertical;
    x = horizontal;
  }
}

}  // namespace

void UIControl::SetAnchor(const Value& v) {
  ParsePair(v, u"Component.anchor expects \"a_b\", e.g.\"top_left\"", anchorX, anchorY);
}
void UIControl::SetDock(const Value& v) {
  ParsePair(v, u"Component.dock expects \"a_b\", e.g. \"top_left\"", dockX, dockY);
}

Value UIControl::GetAx() {
  return Value(EnumToName(anchorX));
}
Value UIControl::GetAy() {
  return Value(EnumToName(anchorY));
}
Value UIControl::GetDx() {
  return Value(EnumToName(dockX));
}
Value UIControl::GetDy() {
  return Value(EnumToName(dockY));
}

namespace {

// Returns an owned string because the converted value is a temporary that ends with this call.
std::u16string TextForm(const Value& v) {
  return std::u16string(Runeweave::Types::DataTypes::ToString(v).AsString());
}

}  // namespace

void UIControl::SetAx(const Value& v) {
  anchorX = UiValues::ParseAnyCase<AnchorX>(TextForm(v));
}
void UIControl::SetAy(const Value& v) {
  anchorY = UiValues::ParseAnyCase<AnchorY>(TextForm(v));
}
void UIControl::SetDx(const Value& v) {
  dockX = UiValues::ParseAnyCase<AnchorX>(TextForm(v));
}
void UIControl::SetDy(const Value& v) {
  dockY = UiValues::ParseAnyCase<AnchorY>(TextForm(v));
}

Value UIControl::GetParent() {
  UIPanel* p = parent.get();
  return p ? p->rwObject() : Value();
}

Value UIControl::GetVisible() {
  // While inheriting, the text "inherit" is returned and not a bool, so scripts must not use it as
  // a yes or no.
  return isVisibilityInherited ? Value(u"inherit") : Value(isVisible);
}

// A bool fixes the state and stops inheriting, and null hides like false. Any other value,
// "inherit" but also the number 0, returns the control to inheriting.
void UIControl::SetVisible(const Value& v) {
  if (v.IsBool()) {
    isVisible = v.AsBool();
    isVisibilityInherited = false;
  } else if (v.IsNull()) {
    isVisible = false;
    isVisibilityInherited = false;
  } else {
    isVisible = true;
    isVisibilityInherited = true;
  }
}

Value UIControl::RecycleFn(Runeweave::ValueList& /*args*/, Runeweave::InvocationContext& /*ctx*/) {
  if (IsRoot()) ScriptArgs::Fail(u"ui.root cannot be recycled.");
  // RemoveChild takes the control off both child lists before it is recycled. A control without a
  // parent is left as it is.
  if (UIPanel* p = parent.get()) p->RemoveChild(*this);
  return Value();
}

// anchor and dock can only be set, as pairs; reading goes through ax, ay, dx and dy. absoluteX,
// absoluteY and parent can only be read.
void UIControl::CollectRuneweaveMembers(RuneweaveMembers& m) {
  m.AddFunction(u"Recycle", this, &UIControl::RecycleFn);
  m.AddGetter(u"x", this, &UIControl::GetX);
  m.AddGetter(u"y", this, &UIControl::GetY);
  m.AddGetter(u"w", this, &UIControl::GetW);
  m.AddGetter(u"h", this, &UIControl::GetH);
  m.AddGetter(u"absoluteX", this, &UIControl::GetAbsX);
  m.AddGetter(u"absoluteY", this, &UIControl::GetAbsY);
  m.AddGetter(u"ax", this, &UIControl::GetAx);
  m.AddGetter(u"ay", this, &UIControl::GetAy);
  m.AddGetter(u"dx", this, &UIControl::GetDx);
  m.AddGetter(u"dy", this, &UIControl::GetDy);
  m.AddGetter(u"parent", this, &UIControl::GetParent);
  m.AddGetter(u"visible", this, &UIControl::GetVisible);
  m.AddSetter(u"x", this, &UIControl::SetX);
  m.AddSetter(u"y", this, &UIControl::SetY);
  m.AddSetter(u"w", this, &UIControl::SetW);
  m.AddSetter(u"h", this, &UIControl::SetH);
  m.AddSetter(u"anchor", this, &UIControl::SetAnchor);
  m.AddSetter(u"dock", this, &UIControl::SetDock);
  m.AddSetter(u"ax", this, &UIControl::SetAx);
  m.AddSetter(u"ay", this, &UIControl::SetAy);
  m.AddSetter(u"dx", this, &UIControl::SetDx);
  m.AddSetter(u"dy", this, &UIControl::SetDy);
  m.AddSetter(u"visible", this, &UIControl::SetVisible);
}

}  // namespace glyphrun
