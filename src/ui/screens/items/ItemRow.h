// A row of the item grids: its slots side by side, then a second pass over the new-item badges,
// wide or lost icons, their counts and gem marks, so the next slot's frame does not cover them.
#pragma once

#include <string>

#include "engine/Math.h"
#include "ui/INewIndicatorProvider.h"
#include "ui/MultiSlotRow.h"

namespace glyphrun {

class ItemRow : public MultiSlotRow, public INewIndicatorProvider {
 public:
  // Recorded by IsNewIndicating.
  mutable engine::Color indicatorColor{1, 0, 0, 1};

  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  [[nodiscard]] bool IsNewIndicating() const override;
  [[nodiscard]] engine::Color GetNewIndicatorColor() const override { return indicatorColor; }
  [[nodiscard]] std::u16string GetNewIndicatorString() const override { return {}; }
};

}  // namespace glyphrun
