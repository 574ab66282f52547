// The pop-up that reveals a cosmetic set's progress: a frame around the animated content,
// growing to cover the grid while a completed set's reward is shown. One showing takes the
// oldest pending set unlock; with none pending it closes at once.
#pragma once

#include "items/screens/CosmeticSetUI.h"
#include "ui/DialogNineSlice.h"

namespace glyphrun {

class CosmeticSetPopup : public DialogNineSlice {
 public:
  CosmeticSetUI cosmeticSet;
  int bgStyle = 0;
  float f_width = 0;
  float f_height = 0;

  CosmeticSetPopup();
  void Awake() override;
  void Show() override;
  void SetState(State newState) override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
};

}  // namespace glyphrun
