// A panel shaped like a parchment scroll: only its width unrolls, and its rolled edges, two
// sprites of its own object, sit just outside the frame and jump one cell outward for the two
// tics after it opens. Reward dialogs derive from it.
#pragma once

#include <string>

#include "engine/Handle.h"
#include "ui/DialogNineSlice.h"

namespace glyphrun {

class AsciiSprite;

class ScrollBG : public DialogNineSlice {
 public:
  engine::Handle<AsciiSprite> scrollSideLeft;
  engine::Handle<AsciiSprite> scrollSideRight;
  bool bounceAtEndPending = false;
  int bouncingAtEnd = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  // The edges belong to this panel's own object tree, one copy per panel; they load here.
  void Start() override;

  void SetState(State newState) override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  std::string leftPath_;
  std::string rightPath_;
};

}  // namespace glyphrun
