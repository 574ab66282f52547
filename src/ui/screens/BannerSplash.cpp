// The banner's two lines.
#include "ui/screens/BannerSplash.h"

#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/ColorConstants.h"
#include "ui/GridText.h"

namespace glyphrun {

void BannerSplash::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (remainingTics_ <= 0 || message1.empty()) return;
  const int cx = offsetX + r.width / 2;
  const int y = offsetY + r.height / 4;
  GridText::WriteCentered(r, cx, y, message1, ColorConstants::white);
  if (!message2.empty()) GridText::WriteCentered(r, cx, y + 1, message2, color2);
}

}  // namespace glyphrun
