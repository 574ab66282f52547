// The white flash of the whole grid that the flash hooks apply as a post effect: every
// background turns white and every glyph takes the colour its background had.
#pragma once

namespace glyphrun {

class AsciiRenderProcedural;

// Every cell of the grid, the clip not applied.
void FlashGrid(AsciiRenderProcedural& r);

}  // namespace glyphrun
