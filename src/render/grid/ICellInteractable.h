// Objects that register on grid cells while they draw (buttons and other widgets); the
// cell uses their centres to choose among objects of equal priority.
#pragma once

namespace glyphrun {

class ICellInteractable {
 public:
  virtual ~ICellInteractable() = default;
  [[nodiscard]] virtual int GetCenterX() const = 0;
  [[nodiscard]] virtual int GetCenterY() const = 0;
  // A link: the pointer shows the hand over it.
  [[nodiscard]] virtual bool IsHyperlink() const { return false; }
};

}  // namespace glyphrun
