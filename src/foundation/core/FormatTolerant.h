// Composite formatting for formats that come from outside (content pages, announcements): a
// malformed format or a missing argument gives the format text itself instead of raising.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "foundation/core/Format.h"

namespace glyphrun {

[[nodiscard]] std::u16string FormatTolerant(std::u16string_view format, std::span<const FormatArg> args);

}  // namespace glyphrun
