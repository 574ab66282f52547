// Template field readers of the effects.
#include "render/effects/EffectFields.h"

#include <string>

#include "engine/TemplateFields.h"
#include "engine/Transform.h"
#include "foundation/Utils.h"
#include "foundation/core/HtmlColor.h"
#include "foundation/core/NumberParser.h"

namespace glyphrun::EffectFields {

namespace {

// Turns template texts into vectors, colours and enumeration numbers, with the caller's value as
// fallback. An absent key gives the fallback silently, while a value that does not parse is
// reported here with the template's source, the key and the expected form. Placement builds on
// Vector to apply two optional keys to a transform.
void Malformed(const engine::TemplateFields& f, std::string_view key, const char* expected) {
  Utils::LogError("Template " + f.source() + ": " + std::string(key) + " is not " + expected);
}

}  // namespace

engine::Vector3 Vector(const engine::TemplateFields& f, std::string_view key, engine::Vector3 fallback) {
  if (!f.Has(key)) return fallback;
  const std::vector<std::u16string> parts = f.Array(key);
  if (parts.empty() || parts.size() > 3) {
    Malformed(f, key, "a vector [x,y,z]");
    return fallback;
  }
  // Starting from the fallback fills in what the text leaves out: [4] over (1, 2, 3) gives (4, 2,
  // 3).
  engine::Vector3 v = fallback;
  float* target[3] = {&v.x, &v.y, &v.z};
  for (size_t i = 0; i < parts.size(); ++i) {
    const auto n = NumberParser::TryParseFloat(parts[i]);
    if (!n) {
      Malformed(f, key, "a vector [x,y,z]");
      // Returns the untouched fallback rather than v, which may already hold earlier components; a
      // bad second entry thus discards a good first one.
      return fallback;
    }
    *target[i] = *n;
  }
  return v;
}

engine::Color Color(const engine::TemplateFields& f, std::string_view key, engine::Color fallback) {
  const auto raw = f.Raw(key);
  if (!raw) return fallback;
  if (const auto c = HtmlColor::TryParse(*raw)) return *c;
  Malformed(f, key, "a colour");
  return fallback;
}

std::vector<engine::Color> Colors(const engine::TemplateFields& f, std::string_view key,
                                  std::vector<engine::Color> fallback) {
  if (!f.Has(key)) return fallback;
  // A key that is present replaces the fallback entirely, so an array with no valid entry gives an
  // empty list, not the fallback.
  std::vector<engine::Color> colors;
  for (const std::u16string& text : f.Array(key)) {
    if (const auto c = HtmlColor::TryParse(text)) {
      colors.push_back(*c);
    } else {
      Malformed(f, key, "an array of colours");
    }
  }
  return colors;
}

int Choice(const engine::TemplateFields& f, std::string_view key,
           std::initializer_list<std::u16string_view> names, int fallback) {
  const auto raw = f.Raw(key);
  if (!raw) return fallback;
  int i = 0;
  for (std::u16string_view name : names) {
    // Names must match exactly, including case, and are tried before numbers.
    if (*raw == name) return i;
    ++i;
  }
  // The range check keeps the result a valid position in names, so callers can cast it to their
  // enumeration: with three names, 2 is accepted while 3 and -1 are logged.
  if (const auto n = NumberParser::TryParseInt(*raw); n && *n >= 0 && *n < static_cast<int>(names.size()))
    return *n;
  Malformed(f, key, "one of its names or numbers");
  return fallback;
}

void Placement(const engine::TemplateFields& f, engine::Transform& t) {
  // The current values serve as fallbacks, so a template without these keys leaves the object
  // where it is.
  t.localPosition = Vector(f, "position", t.localPosition);
  t.localScale = Vector(f, "scale", t.localScale);
}

}  // namespace glyphrun::EffectFields
