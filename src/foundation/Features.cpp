// The touch-dependent settings, asked of the pointer controller each time.
#include "foundation/Features.h"

namespace glyphrun {

bool Features::IS_TOUCH_MACRO() {
  return touchPointer == nullptr || touchPointer();
}

}  // namespace glyphrun
