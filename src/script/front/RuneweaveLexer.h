// The Runeweave lexer: the generated longest-match rules plus what they cannot say by
// themselves: indentation as INDENT/DEDENT, line breaks dropped inside brackets and before
// continuation lines, command lines, and script paths after 'import' and 'new'.
// Internal to the front end (it exposes the generated code); RuneweaveParser and Tokenize use it.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "script/generated/RuneweaveLexer.h"

namespace Runeweave::Compiler {

class Utf16CharStream;

class RuneweaveLexer : public Generated::RuneweaveLexer {
 public:
  static constexpr int spacesPerTab = 2;

  // The command words are the machine's lower-case list; it is read, not copied, and must
  // outlive the lexer.
  RuneweaveLexer(antlr4::CharStream* input, const std::vector<std::u16string>& registeredCommands);

  std::unique_ptr<antlr4::Token> nextToken() override;
  void reset() override;
  void emit(std::unique_ptr<antlr4::Token> newToken) override;
  using Generated::RuneweaveLexer::emit;

 protected:
  void OnBracket(int delta) override { opened_ += delta; }
  void ProcessNewline() override;
  void ProcessWhitespace() override;
  void CheckCommandMode(size_t commandMode) override;

 private:
  struct LastToken {
    bool present = false;
    size_t type = 0;
    size_t line = 0;
  };
  // White space that ends a line (not one continued by '^') and holds some that the rules do
  // not take for blank themselves, such as U+3000 or U+00A0: the line is read as ending at
  // `start`. `lineStart` is the index of the line's first character, `end` of its line break.
  struct TrailingBlank {
    size_t lineStart;
    size_t start;
    size_t end;
  };

  void ScanStep();
  // Where the scan of the next match may stop early: past the line of an "ascii" that no
  // later "asciiend" line can close, else nowhere (npos).
  [[nodiscard]] size_t AsciiHorizon() const;
  [[nodiscard]] size_t PathLength();
  void FindTrailingBlanks(std::u16string_view text);
  // The first trailing blank that ends after `index`, or nullptr.
  [[nodiscard]] const TrailingBlank* TrailingBlankAfter(size_t index) const;
  // The character at `index` of the input, or the end of input.
  [[nodiscard]] size_t CharAt(size_t index);
  [[nodiscard]] bool AtStartOfLine() const;
  [[nodiscard]] size_t GetLastTokenType() const;
  [[nodiscard]] std::unique_ptr<antlr4::Token> CommonToken(size_t type, const std::string& text);
  [[nodiscard]] std::unique_ptr<antlr4::Token> CreateDedent();
  [[nodiscard]] std::unique_ptr<antlr4::Token> EndOfInputToken();
  [[nodiscard]] static int GetIndentationCount(const std::string& whitespace);

  const std::vector<std::u16string>& registeredCommands_;
  // The input as our own stream (null for another kind), and where its last "\nasciiend" is.
  Utf16CharStream* text_;
  size_t lastAsciiEnd_ = 0;
  std::vector<TrailingBlank> trailingBlanks_;
  std::deque<std::unique_ptr<antlr4::Token>> tokens_;
  std::vector<int> indents_;
  int opened_ = 0;
  bool started_ = false;
  LastToken lastToken_;
  // The newest token that the current scan step appended, nullptr before it appended any.
  antlr4::Token* appendedThisStep_ = nullptr;
};

}  // namespace Runeweave::Compiler
