// The runes' mask and drawing.
#include "events/screens/SpriteRunesMasked.h"

#include "events/EventController.h"
#include "foundation/ColorConstants.h"
#include "render/grid/AsciiRenderProcedural.h"

namespace glyphrun {

// Reads the progress mask anew at each draw, so a newly set bit shows on the next one. Without a
// registry or a started event the mask is 0 and the runes are all white.
int SpriteRunesMasked::ReadMask() {
  const EventController* registry = EventController::instance();
  if (!registry || !registry->GetActiveAndStartedEvent()) return 0;
  return EventController::GetProgress(u"custom_progress_mask", 0);
}

void SpriteRunesMasked::Load() {
  // Five symbols at steps of two cells: 2 * 4 + 1.
  width = 9;
  height = 1;
  SetLoaded(true);
}

void SpriteRunesMasked::DrawRunes(AsciiRenderProcedural& r, int x, int y, int mask) {
  for (int i = 0; i < static_cast<int>(SYMBOLS.size()); ++i) {
    // Bit i belongs to symbol i: a mask of 5 lights the first and third.
    const engine::Color& c = (mask & (1 << i)) != 0 ? ColorConstants::rewardGreen : ColorConstants::white;
    r.SetCell(x - pivotX + 2 * i, y - pivotY, SYMBOLS[static_cast<size_t>(i)], c);
  }
}

}  // namespace glyphrun
