// One token of Runeweave source as the parse tree keeps it, independent of the generated lexer.
#pragma once

#include <string>

namespace Runeweave::Compiler {

struct Token {
  int type = 0;  // TokenType; END_OF_INPUT for the end of input
  std::u16string text;
  int channel = 0;
  int line = 0;    // from 1; a line ends at each line feed
  int column = 0;  // from 0, in UTF-16 code units
  // First and last source index (UTF-16 code units); -1 for a token the parser invented.
  int startIndex = -1;
  int stopIndex = -1;
};

}  // namespace Runeweave::Compiler
