// Running the generated lexer and parser under the process-wide lock, refusing input nested
// too deeply for them, and logging their diagnostic lines through the language's log.
#include "script/front/RuneweaveParser.h"

#include <atomic>

#include "script/HostLog.h"
#include "script/front/NestingCheck.h"
#include "script/front/ParseLock.h"
#include "script/front/ParseTreeBuilder.h"
#include "script/front/PredictionShortcuts.h"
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

std::atomic<bool>& ShortcutsFlag() {
  static std::atomic<bool> enabled{true};
  return enabled;
}
bool ShortcutsEnabled() {
  return ShortcutsFlag().load(std::memory_order_relaxed);
}

enum class Entry { Program, Expression };

antlr4::tree::ParseTree* ParseEntry(Generated::RuneweaveParser& parser, Entry entry) {
  if (entry == Entry::Program) return parser.program();
  return parser.expression();
}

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

  // First a fast pass with prediction shortcuts and no recovery: where it succeeds, its tree
  // is the one full prediction gives. Input with any syntax error is parsed again by the book,
  // with the recovery that decides what the player is told, by a fresh parser (a reset one
  // would keep its last state, which recovery reads as the caller of the start rule).
  if (ShortcutsEnabled()) {
    Generated::RuneweaveParser fast(&tokens);
    fast.setInterpreter(
        new PredictionShortcuts(fast, *fast.getInterpreter<antlr4::atn::ParserATNSimulator>()));
    fast.removeErrorListeners();
    fast.setErrorHandler(std::make_shared<antlr4::BailErrorStrategy>());
    try {
      antlr4::tree::ParseTree* root = ParseEntry(fast, entry);
      return ParseTreeBuilder(source, fast, tokens).Build(*root, RuneweaveParser::MAX_TREE_DEPTH);
    } catch (const antlr4::ParseCancellationException&) {
      tokens.seek(0);
    }
  }
  Generated::RuneweaveParser parser(&tokens);
  if (ShortcutsEnabled()) {
    auto* prediction =
        new PredictionShortcuts(parser, *parser.getInterpreter<antlr4::atn::ParserATNSimulator>());
    prediction->shortcuts = false;
    parser.setInterpreter(prediction);  // deletes the parser's own
  }
  parser.removeErrorListeners();
  parser.addErrorListener(&diagnostics);
  antlr4::tree::ParseTree* root = ParseEntry(parser, entry);
  return ParseTreeBuilder(source, parser, tokens).Build(*root, RuneweaveParser::MAX_TREE_DEPTH);
}

}  // namespace

void RuneweaveParser::UsePredictionShortcuts(bool enabled) {
  ShortcutsFlag().store(enabled);
}

std::unique_ptr<SyntaxTree> RuneweaveParser::Program(std::u16string_view source,
                                                     const std::vector<std::u16string>& commandWords) {
  return Parse(source, commandWords, Entry::Program);
}

std::unique_ptr<SyntaxTree> RuneweaveParser::Expression(std::u16string_view source,
                                                        const std::vector<std::u16string>& commandWords) {
  return Parse(source, commandWords, Entry::Expression);
}

}  // namespace Runeweave::Compiler
