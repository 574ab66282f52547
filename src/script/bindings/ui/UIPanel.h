// A script-built control that holds other controls in drawing order, optionally clips them to
// itself and draws a box. Its children's binding objects are mirrored in one script array.
#pragma once

#include <vector>

#include "render/grid/AsciiRenderProcedural.h"
#include "script/bindings/ui/UIControl.h"
#include "script/types/RefCounted.h"
#include "script/types/RuneweaveArray.h"
#include "ui/BoxDrawing.h"

namespace glyphrun {

class UIPanel : public UIControl {
 public:
  bool clipEnabled = false;
  AsciiRenderProcedural::Clip clip;
  BoxDrawing::Command boxDrawCommand;

  UIPanel();

  void ResetControl() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  void AddChild(UIControl& control);
  // Below 0 inserts first, at or past the end appends.
  void AddAt(UIControl& control, int index);
  // Only a child of this panel: it loses its parent and goes back to the pools.
  void RemoveChild(UIControl& control);
  void RemoveAt(int index);
  // Recycles every child, last first.
  void Clear();
  [[nodiscard]] const std::vector<engine::Handle<UIControl>>& GetChildren() const { return children_; }
  [[nodiscard]] const Runeweave::Ref<Runeweave::RuneweaveArray>& ssChildren() const { return ssChildren_; }
  // True when this panel is `control` or lies below it: adding it here would make a loop.
  [[nodiscard]] bool IsWithin(const UIControl& control) const;

  void CollectRuneweaveMembers(RuneweaveMembers& members) override;

 private:
  // Takes the control out of its parent's lists, without recycling it.
  static void Detach(UIControl& control);
  [[nodiscard]] int IndexOf(const UIControl& control) const;

  Runeweave::Value GetChildrenValue();
  Runeweave::Value GetClip() { return Runeweave::Value(clipEnabled); }
  void SetClip(const Runeweave::Value& v);
  Runeweave::Value GetColor();
  void SetColor(const Runeweave::Value& v);
  Runeweave::Value GetStyle() { return Runeweave::Value(boxDrawCommand.style); }
  void SetStyle(const Runeweave::Value& v);
  Runeweave::Value ClearFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value AddFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value RemoveFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);

  std::vector<engine::Handle<UIControl>> children_;
  Runeweave::Ref<Runeweave::RuneweaveArray> ssChildren_;
};

}  // namespace glyphrun
