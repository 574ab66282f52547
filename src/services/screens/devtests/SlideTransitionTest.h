// Developer test: three framed pages paged with the slide transition by the arrow keys (Home
// jumps to the last page), on its own fixed-step loop.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "render/grid/AsciiObject.h"
#include "services/screens/HorizontalScreenSlideTransition.h"
#include "services/screens/devtests/FixedStepLoop.h"

namespace glyphrun {

// One page: a frame filling the grid with its title in the middle.
class SlideTestPage : public AsciiObject {
 public:
  std::u16string title;
  int ticsTicked = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void UpdateTic() override { ++ticsTicked; }
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
};

class SlideTransitionTest : public engine::Component {
 public:
  HorizontalScreenSlideTransition transition;
  FixedStepLoop loop;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Start() override;
  void Update() override;

 private:
  std::vector<std::string> pagePaths_;
};

}  // namespace glyphrun
