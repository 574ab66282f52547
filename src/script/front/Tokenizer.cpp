// Running the lexer alone, for tests and tools.
#include "script/front/Tokenizer.h"

#include "script/front/ParseLock.h"
#include "script/front/ParseTreeBuilder.h"
#include "script/front/RuneweaveLexer.h"
#include "script/front/Utf16CharStream.h"

namespace Runeweave::Compiler {

// Drives the generated lexer by hand until it yields the end of input, which is itself kept, so
// the result has at least one entry. The lock is held throughout, and removing the listeners keeps
// lexer errors off the console.
std::vector<Token> Tokenize(std::u16string_view source, const std::vector<std::u16string>& commandWords) {
  std::lock_guard lock(ParseLock());
  Utf16CharStream chars(source);
  RuneweaveLexer lexer(&chars, commandWords);
  lexer.removeErrorListeners();
  std::vector<Token> tokens;
  while (true) {
    std::unique_ptr<antlr4::Token> token = lexer.nextToken();
    tokens.push_back(ParseTreeBuilder::ConvertToken(*token, source));
    if (token->getType() == antlr4::Token::EOF) return tokens;
  }
}

}  // namespace Runeweave::Compiler
