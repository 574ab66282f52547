// The base of the controls that scripts build through `ui`: a drawable object in a tree under
// the layer's root panel, placed by an anchor (its own point) and a dock (its parent's point).
#pragma once

#include <cstdint>
#include <utility>

#include "engine/Handle.h"
#include "foundation/core/EnumNames.h"
#include "render/grid/AsciiObject.h"
#include "script/expose/RuneweaveMembers.h"

namespace glyphrun {

class UIPanel;

class UIControl : public AsciiObject, public IRuneweaveBindable {
 public:
  enum class AnchorX : int32_t { left = 0, center = 1, right = 2 };
  enum class AnchorY : int32_t { top = 0, center = 1, bottom = 2 };

  AnchorX anchorX = AnchorX::center;
  AnchorY anchorY = AnchorY::center;
  AnchorX dockX = AnchorX::center;
  AnchorY dockY = AnchorY::center;
  engine::Handle<UIPanel> parent;
  bool isVisible = true;
  bool isVisibilityInherited = true;

  // Creation resets the control; the button and the sprite first fetch their companions.
  void Awake() override { OnCreated(); }
  void UpdateTic() override {}
  virtual void ResetControl();
  virtual void OnCreated() { ResetControl(); }
  // Back to the layer's pools (a panel with everything below it).
  virtual void Recycle();

  [[nodiscard]] int GetAbsoluteX() const;
  [[nodiscard]] int GetAbsoluteY() const;
  // Own flag, and the parent's visibility while inheriting; the root's own flag is not read.
  [[nodiscard]] bool IsVisibleInHierarchy() const;
  // The anchor and dock terms of the position inside a parent of that size.
  [[nodiscard]] int AnchorTermX(int parentWidth) const;
  [[nodiscard]] int AnchorTermY(int parentHeight) const;
  [[nodiscard]] bool IsRoot() const;

  // The binding object of this control's game object.
  [[nodiscard]] Runeweave::Value rwObject();
  // The control behind a binding object, or null.
  [[nodiscard]] static UIControl* From(const Runeweave::Value& value);

  void CollectRuneweaveMembers(RuneweaveMembers& members) override;

 private:
  Runeweave::Value GetX() { return Runeweave::Value(PositionX); }
  Runeweave::Value GetY() { return Runeweave::Value(PositionY); }
  Runeweave::Value GetW() { return Runeweave::Value(Width); }
  Runeweave::Value GetH() { return Runeweave::Value(Height); }
  void SetX(const Runeweave::Value& v);
  void SetY(const Runeweave::Value& v);
  void SetW(const Runeweave::Value& v);
  void SetH(const Runeweave::Value& v);
  Runeweave::Value GetAbsX() { return Runeweave::Value(GetAbsoluteX()); }
  Runeweave::Value GetAbsY() { return Runeweave::Value(GetAbsoluteY()); }
  void SetAnchor(const Runeweave::Value& v);
  void SetDock(const Runeweave::Value& v);
  Runeweave::Value GetAx();
  Runeweave::Value GetAy();
  Runeweave::Value GetDx();
  Runeweave::Value GetDy();
  void SetAx(const Runeweave::Value& v);
  void SetAy(const Runeweave::Value& v);
  void SetDx(const Runeweave::Value& v);
  void SetDy(const Runeweave::Value& v);
  Runeweave::Value GetParent();
  Runeweave::Value GetVisible();
  void SetVisible(const Runeweave::Value& v);
  Runeweave::Value RecycleFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
};

template <>
struct EnumNames<UIControl::AnchorX> {
  using E = UIControl::AnchorX;
  static constexpr std::pair<E, std::u16string_view> entries[] = {
      {E::left, u"left"}, {E::center, u"center"}, {E::right, u"right"}};
};
template <>
struct EnumNames<UIControl::AnchorY> {
  using E = UIControl::AnchorY;
  static constexpr std::pair<E, std::u16string_view> entries[] = {
      {E::top, u"top"}, {E::center, u"center"}, {E::bottom, u"bottom"}};
};

}  // namespace glyphrun
