// The bar beside a scroll container's content: a track with a handle at the scroll position,
// markers for new rows above or below, and an optional bobbing arrow near the start. Holding
// the handle drags it; pressing the track jumps there. Owned by its container.
#pragma once

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class TemplateFields;
}

namespace glyphrun {

class AsciiRenderProcedural;

class ScrollBar {
 public:
  int PositionX = 0;
  int PositionY = 0;
  int Height = 0;
  int bgSymbol = 255;
  float percent = 0;
  engine::Color bgColor{1, 1, 1, 1};
  engine::Color handleColor{1, 1, 1, 1};
  bool indicateMoreInfoWithArrow = false;
  int moreInfoArrowX = -1;
  bool showNewIndicatorTop = false;
  bool showNewIndicatorBottom = false;
  engine::Color newIndicatorColorTop{1, 1, 1, 1};
  engine::Color newIndicatorColorBottom{1, 1, 1, 1};
  bool isDraggingHandle = false;
  engine::Event<ScrollBar*> OnPercentChanged;
  int lastX = 0;
  int lastY = 0;
  int lastHandleY = 0;

  void ReadFields(const engine::TemplateFields& fields);
  void UpdateTic();
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY);

 private:
  engine::Handle<AsciiRenderProcedural> renderer_;
};

}  // namespace glyphrun
