// The token sequence of a source as the parser would receive it, comments included.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "script/front/Token.h"

namespace Runeweave::Compiler {

// Every token up to and including the end of input, on all channels.
[[nodiscard]] std::vector<Token> Tokenize(std::u16string_view source,
                                          const std::vector<std::u16string>& commandWords);

}  // namespace Runeweave::Compiler
