// The game's colour equality rule.
#include "foundation/ColorConstants.h"

namespace glyphrun {

bool ColorConstants::Equal(const Color& a, const Color& b) {
  const float dr = a.r - b.r;
  const float dg = a.g - b.g;
  const float db = a.b - b.b;
  const float da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

}  // namespace glyphrun
