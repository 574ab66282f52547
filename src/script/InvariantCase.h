// Invariant case mapping of texts, one code point at a time (the mapping never changes
// a text's length in code points): names that scripts see are matched in lower case.
#pragma once

#include <string>
#include <string_view>

namespace Runeweave {

[[nodiscard]] std::u16string ToLowerInvariant(std::u16string_view text);
[[nodiscard]] std::u16string ToUpperInvariant(std::u16string_view text);

}  // namespace Runeweave
