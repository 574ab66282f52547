// Template field reads shared by the sprite components.
#include "render/sprites/SpriteFields.h"

#include <string>

#include "foundation/Utils.h"
#include "foundation/core/HtmlColor.h"

namespace glyphrun {

// Writes to value only when the template holds the key and its text parses. An absent key returns
// silently, an unparsable one is logged, and both keep the caller's default.
void ReadColorField(const engine::TemplateFields& fields, std::string_view key, engine::Color& value) {
  const auto raw = fields.Raw(key);
  if (!raw) return;
  if (const auto c = HtmlColor::TryParse(*raw)) {
    value = *c;
  } else {
    Utils::LogError("Template " + fields.source() + ": " + std::string(key) + " is no colour");
  }
}

}  // namespace glyphrun
