// Conversions the script-built controls share: strict reads of setter values, colour texts
// both ways, and enumeration names parsed in any letter case.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/Errors.h"
#include "engine/Math.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "foundation/core/EnumNames.h"
#include "foundation/core/FormatError.h"
#include "script/InvariantCase.h"
#include "script/types/Value.h"

namespace glyphrun::UiValues {

using Runeweave::Value;

// Setters take exactly their kind; another kind is a conversion failure.
[[nodiscard]] inline int32_t Int(const Value& v) {
  if (!v.IsInt()) throw engine::InvalidCastError("Specified cast is not valid.");
  return v.AsInt();
}
[[nodiscard]] inline bool Bool(const Value& v) {
  if (!v.IsBool()) throw engine::InvalidCastError("Specified cast is not valid.");
  return v.AsBool();
}
[[nodiscard]] inline std::u16string Text(const Value& v) {
  if (!v.IsString()) throw engine::InvalidCastError("Specified cast is not valid.");
  return std::u16string(v.AsString());
}

[[nodiscard]] inline bool IsRainbowText(std::u16string_view text) {
  return text.starts_with(u"#rain");
}

// "#RRGGBB", each channel 0 to 255 in upper-case hexadecimal.
[[nodiscard]] inline std::u16string ColorText(const engine::Color& c) {
  auto channel = [](float f) {
    const float clamped = f < 0 ? 0 : (f > 1 ? 1 : f);
    return static_cast<unsigned>(std::nearbyint(clamped * 255.0f));
  };
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b));
  return engine::Utf8ToUtf16(buffer);
}

// A colour text sets the colour, or the rainbow flag when it begins with "#rain".
inline void SetColor(const Value& v, engine::Color& color, bool& rainbow) {
  const std::u16string text = Text(v);
  rainbow = IsRainbowText(text);
  if (!rainbow) color = Utils::ConvertColor(text);
}

// The member whose name matches in any letter case, else the platform's parse failure.
template <NamedEnum E>
[[nodiscard]] E ParseAnyCase(std::u16string_view text) {
  const std::u16string wanted = Runeweave::ToUpperInvariant(text);
  for (const auto& [member, name] : EnumNames<E>::entries) {
    if (Runeweave::ToUpperInvariant(name) == wanted) return member;
  }
  throw FormatError("Requested value '" + engine::Utf16ToUtf8(std::u16string(text.substr(0, 64))) +
                    "' was not found.");
}

}  // namespace glyphrun::UiValues
