// The credits: the slides of its template played one after another, centred on the grid. The
// menu's Credits and the game loop's epilogue show this one object.
#pragma once

#include <string>
#include <vector>

#include "content/screens/credits/CreditsASlide.h"
#include "engine/Handle.h"

namespace glyphrun {

class CreditsScreen : public AsciiObject {
 public:
  std::vector<engine::Handle<CreditsASlide>> slides;
  int slideIndex = -1;
  engine::Handle<CreditsASlide> currentSlide;
  bool isDone = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  void Activate();
  // A finished slide hands over within the same tic; the one taking over is reset, not ticked.
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  void NextSlide();

  std::vector<std::string> slidePaths_;
};

}  // namespace glyphrun
