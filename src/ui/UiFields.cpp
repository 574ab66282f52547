// The widgets' shared template reads.
#include "ui/UiFields.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/Text.h"
#include "foundation/Utils.h"
#include "game/GameStates.h"
#include "render/grid/AsciiMultiColorTextBox.h"
#include "render/grid/AsciiString.h"

namespace glyphrun {

namespace {

// Reads single template values for the widgets: an absent key leaves the caller's value alone, and
// a key or action that does not parse is logged with the template's source and leaves it alone
// too. Nested text records are passed on to the text object to read. The remaining helpers cover
// logging, the choice of grid, colour and number conversion, and keep no state.
void LogBad(const engine::TemplateFields& fields, std::string_view key, const std::u16string& raw,
            const char* what) {
  Utils::LogError("Template " + fields.source() + ": " + std::string(key) + " \"" + engine::Utf16ToUtf8(raw) +
                  "\" is no " + what);
}

}  // namespace

void ReadKeyCodeField(const engine::TemplateFields& fields, std::string_view key, engine::KeyCode& value) {
  const auto raw = fields.Raw(key);
  if (!raw) return;
  if (const auto code = engine::TryParseKeyCode(engine::Utf16ToUtf8(*raw))) {
    value = *code;
  } else {
    LogBad(fields, key, *raw, "key");
  }
}

void ReadActionField(const engine::TemplateFields& fields, std::string_view key, Binding::Action& value) {
  const auto raw = fields.Raw(key);
  if (!raw) return;
  // An unknown name arrives as an exception, thrown before the assignment, so value still holds
  // its default when the error is logged.
  try {
    value = Binding::ParseAction(*raw);
  } catch (const std::invalid_argument&) {
    LogBad(fields, key, *raw, "input action");
  }
}

void ReadStringField(const engine::TemplateFields& fields, std::string_view key, AsciiString& value) {
  if (fields.Has(key)) value.ReadFields(fields.Record(key));
}

void ReadTextBoxField(const engine::TemplateFields& fields, std::string_view key,
                      AsciiMultiColorTextBox& value) {
  if (fields.Has(key)) value.ReadFields(fields.Record(key));
}

std::string ReadPathField(const engine::TemplateFields& fields, std::string_view key,
                          const std::string& fallback) {
  const auto raw = fields.Raw(key);
  // A key that is present but empty gives an empty path, not the fallback.
  return raw ? engine::Utf16ToUtf8(*raw) : fallback;
}

void LogMissingChild(const engine::Component& owner, std::string_view field, const std::string& path) {
  Utils::LogError(owner.TypeName() + " '" + owner.name() + "': " + std::string(field) + " names \"" + path +
                  "\", which is no child of that kind");
}

AsciiRenderProcedural* MainGrid(AsciiRenderProcedural* fallback) {
  // An existing state machine decides alone: its renderer is returned even when null.
  if (const GameStates* states = GameStates::Singleton()) return states->asciiRenderer.get();
  return fallback;
}

float Luminance(const engine::Color& c) {
  return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

engine::Color RainbowTinted(int index, int width, const engine::Color& base) {
  return AsciiString::GetRainbowColor(index, width) * Luminance(base);
}

int TruncateToInt(float v) {
  if (std::isnan(v)) return 0;
  const float t = std::trunc(v);
  // 2^31 is tested with >= because a float cannot hold 2147483647, while -2^31 itself fits an int
  // and passes. The cast would be undefined outside that range. So -2.7 gives -2 and 3e9 gives
  // 2147483647.
  if (t >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (t < -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(t);
}

}  // namespace glyphrun
