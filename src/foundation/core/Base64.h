// Standard Base64 (with "=" padding, no line breaks) over OpenSSL's block coder.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace glyphrun {

[[nodiscard]] std::string Base64Encode(std::span<const uint8_t> bytes);
// Nothing when the text is not Base64: a character outside the alphabet, a length that is
// no multiple of four, or padding anywhere but at the end. White space is passed over.
[[nodiscard]] std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

}  // namespace glyphrun
