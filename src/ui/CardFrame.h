// The frame and the flash that the corner cards share: a dark grey box-drawn border with a
// blank inside, and every cell's colours moved toward white.
#pragma once

namespace glyphrun {

class AsciiRenderProcedural;

namespace CardFrame {

void DrawBorder(AsciiRenderProcedural& r, int x, int y, int width, int height);
// percent is clamped to [0, 1]; cells off the grid are left alone.
void SetBrightness(AsciiRenderProcedural& r, int x, int y, int width, int height, float percent);

}  // namespace CardFrame

}  // namespace glyphrun
