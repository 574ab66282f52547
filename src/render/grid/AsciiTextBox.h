// The coloured text box under the name many owners know it by; it adds nothing.
#pragma once

#include "render/grid/AsciiMultiColorTextBox.h"

namespace glyphrun {

class AsciiTextBox : public AsciiMultiColorTextBox {};

}  // namespace glyphrun
