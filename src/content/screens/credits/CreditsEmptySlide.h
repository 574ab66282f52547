// A pause between the credits' slides: it draws nothing for a number of tics.
#pragma once

#include "content/screens/credits/CreditsASlide.h"
#include "engine/TemplateFields.h"

namespace glyphrun {

class CreditsEmptySlide : public CreditsASlide {
 public:
  int ticDuration = 30;
  int elapsedTics = 0;

  void ReadFields(const engine::TemplateFields& fields) override {
    ticDuration = fields.Int("ticDuration", ticDuration);
  }
  void ResetSlide() override { elapsedTics = 0; }
  void UpdateTic() override { ++elapsedTics; }
  void Draw(AsciiRenderProcedural& /*r*/, int /*offsetX*/, int /*offsetY*/) override {}
  [[nodiscard]] bool IsDone() override { return elapsedTics >= ticDuration; }
};

}  // namespace glyphrun
