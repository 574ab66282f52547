// A row that centres equal slots side by side, neighbours sharing one column.
#pragma once

#include <vector>

#include "engine/Handle.h"
#include "render/grid/AsciiObject.h"

namespace glyphrun {

class MultiSlotRow : public AsciiObject {
 public:
  // Counts toward IsFull only; the layout shares columns instead.
  int distanceBetweenSlots = 0;
  std::vector<engine::Handle<AsciiObject>> slots;

  void ReadFields(const engine::TemplateFields& fields) override;

  [[nodiscard]] bool IsFull(int newSlotWidth) const;
  void AddSlot(AsciiObject* slot);

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
};

}  // namespace glyphrun
