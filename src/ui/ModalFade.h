// The dimming a panel carries: drawn before the panel, it fades every cell drawn so far toward
// a colour and clears their click claims, so only what is drawn after it can be clicked. The
// amount rises while active and falls while not, in frame time.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace glyphrun {

class AsciiRenderProcedural;
class AsciiCellProcedural;

class ModalFade : public engine::Component {
 public:
  float velocity = 7;
  float opacity = 0.75f;
  engine::Color color{0, 0, 0, 1};

  void ReadFields(const engine::TemplateFields& fields) override;
  void Update() override;

  [[nodiscard]] bool active() const { return active_; }
  void SetActive(bool value) { active_ = value; }
  [[nodiscard]] float Alpha() const { return modalFade_; }
  void JumpToTargetOpacity() { modalFade_ = active_ ? opacity : 0.0f; }

  // Every cell of the grid, the clip notwithstanding, while the amount is above 0.
  void Draw(AsciiRenderProcedural& r);
  void ApplyModalFadeToCell(AsciiCellProcedural& cell) const;

 private:
  bool active_ = false;
  float modalFade_ = 0;
};

}  // namespace glyphrun
