// Running the generated lexer and parser under the process-wide lock, refusing input nested
// too deeply for them, and logging their diagnostic lines through the language's log.
#include "script/front/RuneweaveParser.h"

#include "script/HostLog.h"
#include "script/front/NestingCheck.h"
#include "script/front/ParseLock.h"
#include "script/front/ParseTreeBuilder.h"
#include "script/front/RuneweaveLexer.h"
#include "script/front/Utf16CharStream.h"
#include "script/front/Vocabulary.h"
#include "script/generated/RuneweaveParser.h"

namespace Runeweave::Compiler {

std::mutex& ParseLock() {
  static std::mutex lock;
  return lock;
}

namespace {

// Writes "line {line}:{column} {message}" for each reported syntax error. Developer-facing;
// a flood from garbage input is cut short.
class DiagnosticListener : public antlr4::BaseErrorListener {
 public:
  static constexpr int MAX_LINES = 50;

  ~DiagnosticListener() override {
    if (reported_ > MAX_LINES) {
      HostLog::Write(engine::LogSeverity::Info,
                     std::to_string(reported_ - MAX_LINES) + " more syntax errors");
    }
  }

  void syntaxError(antlr4::Recognizer*, antlr4::Token*, size_t line, size_t charPositionInLine,
                   const std::string& msg, std::exception_ptr) override {
    if (++reported_ > MAX_LINES) return;
    HostLog::Write(engine::LogSeverity::Info,
                   "line " + std::to_string(line) + ":" + std::to_string(charPositionInLine) + " " + msg);
  }

 private:
  int reported_ = 0;
};

enum class Entry { Program, Expression };

std::unique_ptr<SyntaxTree> Parse(std::u16string_view source, const std::vector<std::u16string>& commandWords,
                                  Entry entry) {
  std::lock_guard lock(ParseLock());
  DiagnosticListener diagnostics;
  Utf16CharStream chars(source);
  RuneweaveLexer lexer(&chars, commandWords);
  lexer.removeErrorListeners();
  lexer.addErrorListener(&diagnostics);
  antlr4::CommonTokenStream tokens(&lexer);
  tokens.fill();
  CheckNesting(tokens, RuneweaveParser::MAX_NESTING, RuneweaveParser::MAX_TREE_DEPTH);

  Generated::RuneweaveParser parser(&tokens);
  parser.removeErrorListeners();
  parser.addErrorListener(&diagnostics);
  antlr4::tree::ParseTree* root =
      entry == Entry::Program ? static_cast<antlr4::tree::ParseTree*>(parser.program()) : parser.expression();
  return ParseTreeBuilder(source, parser, tokens).Build(*root, RuneweaveParser::MAX_TREE_DEPTH);
}

}  // namespace

std::unique_ptr<SyntaxTree> RuneweaveParser::Program(std::u16string_view source,
                                                     const std::vector<std::u16string>& commandWords) {
  return Parse(source, commandWords, Entry::Program);
}

std::unique_ptr<SyntaxTree> RuneweaveParser::Expression(std::u16string_view source,
                                                        const std::vector<std::u16string>& commandWords) {
  return Parse(source, commandWords, Entry::Expression);
}

}  // namespace Runeweave::Compiler
