// A framed cover over a shop slot: it stays whole through its delay, turns a page and opens
// from the middle like a pair of doors over 15 tics, and then is gone.
#pragma once

#include <cstdint>

#include "render/grid/AsciiString.h"
#include "ui/DialogNineSlice.h"

namespace glyphrun {

class ShopHiddenSlot : public DialogNineSlice {
 public:
  enum class HiddenSlotState : int32_t { Normal = 0, Delay = 1, Open = 2, Disabled = 3 };
  static constexpr int32_t OPEN_DURATION = 15;

  AsciiString hiddenLabel;
  HiddenSlotState currentHiddenSlotState = HiddenSlotState::Normal;
  int32_t elapsedHiddenSlotTics = 0;
  int32_t delayDuration = 0;

  void ReadFields(const engine::TemplateFields& fields) override;

  void Show(int32_t delay);
  void SetHiddenSlotState(HiddenSlotState state);
  [[nodiscard]] bool IsDelayed() const { return currentHiddenSlotState == HiddenSlotState::Delay; }
  // A cover never shown counts as done too: the shop only waits on one that is opening.
  [[nodiscard]] bool IsDisabled() const {
    return currentHiddenSlotState == HiddenSlotState::Normal ||
           currentHiddenSlotState == HiddenSlotState::Disabled;
  }
  // The columns kept at each edge while opening.
  [[nodiscard]] int OpenEdgeWidth() const;

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  void DrawWhole(AsciiRenderProcedural& r, int offsetX, int offsetY);
};

}  // namespace glyphrun
