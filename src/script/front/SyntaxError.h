// A syntax error that the parser recorded in the node of the rule it failed. It holds copies of
// its tokens, so it stays valid as the inner error of a compile error after the tree is gone.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "script/front/Token.h"

namespace Runeweave::Compiler {

class SyntaxError : public std::runtime_error {
 public:
  enum class Kind { NoViableAlternative, InputMismatch, FailedPredicate };

  // message: the diagnostic text, e.g. "mismatched input 'x' expecting NEWLINE".
  SyntaxError(Kind kind, Token offendingToken, std::optional<Token> startToken,
              std::vector<int> expectedTokens, const std::string& message)
      : std::runtime_error(message),
        kind_(kind),
        offendingToken_(std::move(offendingToken)),
        startToken_(std::move(startToken)),
        expectedTokens_(std::move(expectedTokens)) {}

  [[nodiscard]] Kind GetKind() const { return kind_; }
  // The token at which the problem was found.
  [[nodiscard]] const Token& OffendingToken() const { return offendingToken_; }
  // Where the failed choice began (no viable alternative only).
  [[nodiscard]] const std::optional<Token>& StartToken() const { return startToken_; }
  // Token types that would have been accepted (input mismatch only).
  [[nodiscard]] const std::vector<int>& ExpectedTokens() const { return expectedTokens_; }

 private:
  Kind kind_;
  Token offendingToken_;
  std::optional<Token> startToken_;
  std::vector<int> expectedTokens_;
};

}  // namespace Runeweave::Compiler
