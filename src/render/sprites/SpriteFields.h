// Template field reads shared by the sprite components: colours and colour modes, each
// logging a malformed value with its key and keeping the value it had.
#pragma once

#include <string_view>

#include "engine/Math.h"
#include "engine/TemplateFields.h"

namespace glyphrun {

// An HTML colour text ("#RRGGBB[AA]" or a colour name).
void ReadColorField(const engine::TemplateFields& fields, std::string_view key, engine::Color& value);

}  // namespace glyphrun
