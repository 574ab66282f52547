// Enumerations written and read by member name. An enumeration takes part by specialising
// EnumNames with its members in declaration order:
//   template <> struct EnumNames<Resource> {
//     static constexpr std::pair<Resource, std::u16string_view> entries[] = {{Resource::None, u"None"}, ...};
//   };
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/Text.h"
#include "foundation/core/Format.h"
#include "foundation/core/FormatError.h"
#include "foundation/core/NumberParser.h"

namespace glyphrun {

template <typename E>
struct EnumNames;

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumNames<E>::entries;
};

// The member's name; a value that no member has gives its number in decimal.
template <NamedEnum E>
[[nodiscard]] std::u16string EnumToName(E value) {
  for (const auto& [member, name] : EnumNames<E>::entries) {
    if (member == value) return std::u16string(name);
  }
  return ToText(static_cast<std::underlying_type_t<E>>(value));
}

// Exact letter case, white space around ignored; a number text gives that value.
template <NamedEnum E>
[[nodiscard]] std::optional<E> TryEnumFromName(std::u16string_view text) {
  auto isSpace = [](char16_t c) { return c == u' ' || (c >= 0x09 && c <= 0x0D) || c == 0xA0 || c == 0x2002; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  const char16_t first = text.front();
  if ((first >= u'0' && first <= u'9') || first == u'-' || first == u'+') {
    const auto number = NumberParser::TryParseLong(text);
    if (!number) return std::nullopt;
    return static_cast<E>(*number);
  }
  for (const auto& [member, name] : EnumNames<E>::entries) {
    if (name == text) return member;
  }
  return std::nullopt;
}

// As TryEnumFromName; a name that is no member raises FormatError.
template <NamedEnum E>
[[nodiscard]] E EnumFromName(std::u16string_view text) {
  if (auto value = TryEnumFromName<E>(text)) return *value;
  throw FormatError("Requested value '" + engine::Utf16ToUtf8(text.substr(0, 64)) + "' was not found.");
}

}  // namespace glyphrun
