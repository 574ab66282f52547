// UTF-8 <-> UTF-16 conversion at the edges (files, SDL, the terminal, the log sink).
// Game text is UTF-16; malformed input becomes U+FFFD instead of failing.
#pragma once

#include <string>
#include <string_view>

namespace engine {

[[nodiscard]] std::u16string Utf8ToUtf16(std::string_view utf8);
[[nodiscard]] std::string Utf16ToUtf8(std::u16string_view utf16);
// Shorthand for literals and tests: u"..." is usually better, this is for runtime text.
[[nodiscard]] inline std::u16string U16(std::string_view utf8) { return Utf8ToUtf16(utf8); }
[[nodiscard]] inline std::string U8(std::u16string_view utf16) { return Utf16ToUtf8(utf16); }
// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);
// Decodes the code point at i (a surrogate pair counts as one) and advances i.
[[nodiscard]] char32_t NextCodePoint(std::u16string_view text, size_t& i);

}  // namespace engine
