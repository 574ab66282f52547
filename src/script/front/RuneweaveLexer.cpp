// The hand-written part of the Runeweave lexer around the generated rules.
#include "script/front/RuneweaveLexer.h"

#include <algorithm>

#include "script/HostLog.h"
#include "script/WhiteSpace.h"
#include "script/front/Utf16CharStream.h"
#include "script/front/Vocabulary.h"

namespace Runeweave::Compiler {

namespace G = Generated;

// The grammar's numbers are the ones every walker uses.
static_assert(G::RuneweaveLexer::INDENT == TokenType::INDENT);
static_assert(G::RuneweaveLexer::ASCII_BLOCK == TokenType::ASCII_BLOCK);
static_assert(G::RuneweaveLexer::NULL_ == TokenType::NULL_);
static_assert(G::RuneweaveLexer::BREAK == TokenType::BREAK);
static_assert(G::RuneweaveLexer::GREATER_THAN == TokenType::GREATER_THAN);
static_assert(G::RuneweaveLexer::PATH == TokenType::PATH);
static_assert(G::RuneweaveLexer::INVALID == TokenType::INVALID);
static_assert(G::RuneweaveLexer::COMMAND_SPACE_NEWLINE == TokenType::MAX_TOKEN_TYPE);
static_assert(G::RuneweaveLexer::COMMENT == Channel::COMMENT);
static_assert(G::RuneweaveLexer::COMMAND_MODE_SPACE == LexerMode::COMMAND_MODE_SPACE);

namespace {
bool IsPathChar(size_t c) {
  return c == '-' || c == '.' || c == '/' || c == '_' || c == '\\' || (c >= '0' && c <= '9') ||
         (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsLineBreak(char16_t c) {
  return c == u'\n' || c == u'\r' || c == u'\f';
}

// A line break followed by optional spaces and '^' continues the line: what stands before it
// is inside the statement (or the string), not at its end.
bool ContinuedAt(std::u16string_view text, size_t lineBreak) {
  size_t at = lineBreak;
  if (at < text.size() && text[at] == u'\r') ++at;
  if (at >= text.size() || text[at] != u'\n') return false;
  ++at;
  while (at < text.size() && (text[at] == u' ' || text[at] == u'\t')) ++at;
  return at < text.size() && text[at] == u'^';
}

std::string AsciiLower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}
}  // namespace

RuneweaveLexer::RuneweaveLexer(antlr4::CharStream* input,
                               const std::vector<std::u16string>& registeredCommands)
    : G::RuneweaveLexer(input),
      registeredCommands_(registeredCommands),
      text_(dynamic_cast<Utf16CharStream*>(input)) {
  if (text_) {
    const size_t last = text_->Text().rfind(u"\nasciiend");
    lastAsciiEnd_ = last == std::u16string_view::npos ? 0 : last + 1;
    FindTrailingBlanks(text_->Text());
  }
}

// Only runs holding some white space besides spaces and tabs: those the rules already skip.
void RuneweaveLexer::FindTrailingBlanks(std::u16string_view text) {
  size_t lineStart = 0;
  for (size_t at = 0; at <= text.size(); ++at) {
    if (at < text.size() && !IsLineBreak(text[at])) continue;
    size_t start = at;
    bool foreign = false;
    while (start > lineStart && IsWhiteSpace(text[start - 1])) {
      --start;
      foreign = foreign || (text[start] != u' ' && text[start] != u'\t');
    }
    if (foreign && !ContinuedAt(text, at)) trailingBlanks_.push_back({lineStart, start, at});
    lineStart = at + 1;
  }
}

const RuneweaveLexer::TrailingBlank* RuneweaveLexer::TrailingBlankAfter(size_t index) const {
  auto it = std::upper_bound(trailingBlanks_.begin(), trailingBlanks_.end(), index,
                             [](size_t i, const TrailingBlank& blank) { return i < blank.end; });
  return it == trailingBlanks_.end() ? nullptr : &*it;
}

size_t RuneweaveLexer::CharAt(size_t index) {
  return _input->LA(static_cast<ssize_t>(index - _input->index()) + 1);
}

// An ascii block runs from "ascii" and a line break to the first "\nasciiend" after that
// break. Without one, its rule would scan to the end of the input before failing, at every
// "ascii" that starts a match: quadratic in a text of many such lines. There the scan may
// stop after the line break, which every other rule that can match here stops before.
size_t RuneweaveLexer::AsciiHorizon() const {
  if (!text_) return std::u16string_view::npos;
  const std::u16string_view text = text_->Text();
  const size_t start = tokenStartCharIndex;
  if (text.size() - start < 6 || text.compare(start, 5, u"ascii") != 0) return std::u16string_view::npos;
  size_t lineEnd = start + 5;
  if (text[lineEnd] == u'\r') ++lineEnd;
  if (lineEnd >= text.size() || text[lineEnd] != u'\n') return std::u16string_view::npos;
  // The "asciiend" must begin past the break after "ascii", behind a line break of its own.
  if (lastAsciiEnd_ > lineEnd + 1) return std::u16string_view::npos;
  return lineEnd + 1;
}

void RuneweaveLexer::reset() {
  G::RuneweaveLexer::reset();
  tokens_.clear();
  indents_.clear();
  opened_ = 0;
  started_ = false;
  lastToken_ = {};
  appendedThisStep_ = nullptr;
}

void RuneweaveLexer::emit(std::unique_ptr<antlr4::Token> newToken) {
  appendedThisStep_ = newToken.get();
  tokens_.push_back(std::move(newToken));
}

std::unique_ptr<antlr4::Token> RuneweaveLexer::nextToken() {
  // At the end, close the open blocks: the last line gets its NEWLINE, then one DEDENT each.
  if (_input->LA(1) == antlr4::Token::EOF && !indents_.empty()) {
    std::erase_if(tokens_, [](const auto& queued) { return queued->getType() == antlr4::Token::EOF; });
    tokens_.push_back(CommonToken(TokenType::NEWLINE, "\n"));
    while (!indents_.empty()) {
      tokens_.push_back(CreateDedent());
      indents_.pop_back();
    }
    tokens_.push_back(EndOfInputToken());
  }
  ScanStep();
  if (appendedThisStep_ && appendedThisStep_->getChannel() == Channel::DEFAULT_TOKEN_CHANNEL) {
    lastToken_ = {true, appendedThisStep_->getType(), appendedThisStep_->getLine()};
  }
  std::unique_ptr<antlr4::Token> next = std::move(tokens_.front());
  tokens_.pop_front();
  return next;
}

// One step of the generated scanner: matches until a match yields tokens; dropped matches
// (skip) go on to the next one, keeping what their actions appended.
void RuneweaveLexer::ScanStep() {
  appendedThisStep_ = nullptr;
  auto* interpreter = getInterpreter<antlr4::atn::LexerATNSimulator>();
  while (true) {
    if (_input->LA(1) == antlr4::Token::EOF) {
      hitEOF = true;
      emit(EndOfInputToken());
      return;
    }
    token.reset();
    channel = antlr4::Token::DEFAULT_CHANNEL;
    tokenStartCharIndex = _input->index();
    tokenStartCharPositionInLine = interpreter->getCharPositionInLine();
    tokenStartLine = interpreter->getLine();
    _text.clear();
    type = antlr4::Token::INVALID_TYPE;

    // A trailing blank is dropped as trailing spaces are, and no match runs into it; a block
    // comment may, since it goes on past the line.
    const size_t start = tokenStartCharIndex;
    const TrailingBlank* blank = TrailingBlankAfter(start);
    if (blank && blank->start <= start) {
      _input->seek(blank->end);
      interpreter->setCharPositionInLine(tokenStartCharPositionInLine + (blank->end - start));
      continue;
    }
    size_t horizon = AsciiHorizon();
    if (horizon == std::u16string_view::npos && blank && blank->lineStart <= start &&
        !(mode == DEFAULT_MODE && _input->LA(1) == '/' && _input->LA(2) == '*')) {
      horizon = blank->start;
    }
    if (horizon != std::u16string_view::npos) text_->SetHorizon(horizon);

    const size_t pathLength = mode == DEFAULT_MODE ? PathLength() : 0;
    antlr4::Token* appendedBefore = appendedThisStep_;
    size_t matchedType;
    try {
      matchedType = interpreter->match(_input, mode);
      if (text_) text_->ClearHorizon();
    } catch (antlr4::LexerNoViableAltException& e) {
      if (text_) text_->ClearHorizon();
      // Unreachable (every character has a rule), kept so a grammar slip cannot loop.
      notifyListeners(e);
      recover(e);
      matchedType = SKIP;
    }
    if (type == antlr4::Token::INVALID_TYPE) type = matchedType;

    // A path competes with the generated rules by length, then by rule order: it beats only
    // the rules after it (strings and unquoted text).
    if (pathLength > 0 && type != SKIP && appendedThisStep_ == appendedBefore) {
      const size_t matched = _input->index() - tokenStartCharIndex;
      if (pathLength > matched || (pathLength == matched && type > TokenType::PATH)) {
        _input->seek(tokenStartCharIndex + pathLength);
        interpreter->setLine(tokenStartLine);
        interpreter->setCharPositionInLine(tokenStartCharPositionInLine + pathLength);
        type = TokenType::PATH;
        channel = antlr4::Token::DEFAULT_CHANNEL;
      }
    }

    if (type == SKIP) continue;
    if (appendedThisStep_ == appendedBefore) emit();
    return;
  }
}

// canBePath at every possible end: the longest run of path characters after 'import' or 'new'
// that ends at a line end, a comma or a comment. 0 when no path can start here.
size_t RuneweaveLexer::PathLength() {
  const size_t last = GetLastTokenType();
  if (last != TokenType::NEW && last != TokenType::IMPORT) return 0;  // then not at a line start either
  size_t longest = 0;
  for (ssize_t length = 1; IsPathChar(_input->LA(length)); ++length) {
    const size_t next = _input->LA(length + 1);
    const bool atEnd = next == '\n' || next == '\r' || next == ',' || next == antlr4::Token::EOF ||
                       (next == '/' && (_input->LA(length + 2) == '/' || _input->LA(length + 2) == '*'));
    if (atEnd) longest = static_cast<size_t>(length);
  }
  return longest;
}

bool RuneweaveLexer::AtStartOfLine() const {
  if (tokens_.empty() && !lastToken_.present) return true;
  const size_t last = GetLastTokenType();
  return last == TokenType::NEWLINE || last == TokenType::INDENT || last == TokenType::DEDENT;
}

size_t RuneweaveLexer::GetLastTokenType() const {
  if (!tokens_.empty()) return tokens_.back()->getType();
  return lastToken_.present ? lastToken_.type : antlr4::Token::INVALID_TYPE;
}

void RuneweaveLexer::ProcessNewline() {
  const std::string match = getText();
  const size_t breakEnd = match.find_first_not_of("\r\n\f");
  const std::string newLine = match.substr(0, breakEnd);
  const std::string spaces = breakEnd == std::string::npos ? std::string() : match.substr(breakEnd);

  if (opened_ > 0) {
    skip();
    return;
  }
  // Blank lines, comment lines and lines that begin with '.' continue the statement before.
  // A line that holds only a trailing blank is blank.
  size_t next = _input->index();
  if (const TrailingBlank* blank = TrailingBlankAfter(next); blank && blank->start <= next) next = blank->end;
  const size_t c1 = CharAt(next);
  const size_t c2 = CharAt(next + 1);
  if (c2 != antlr4::Token::EOF &&
      (c1 == '\n' || c1 == '\f' || c1 == '\r' || c1 == '.' || (c1 == '/' && (c2 == '/' || c2 == '*')))) {
    skip();
    return;
  }
  if (c2 == antlr4::Token::EOF && c1 == '.') {
    skip();
    return;
  }

  emit(CommonToken(TokenType::NEWLINE, newLine));
  const int width = GetIndentationCount(spaces);
  const int innermost = indents_.empty() ? 0 : indents_.back();
  if (width == innermost) {
    skip();  // the NEWLINE stays queued
  } else if (width > innermost) {
    indents_.push_back(width);
    emit(CommonToken(TokenType::INDENT, spaces));
  } else if (width == 0) {
    while (!indents_.empty()) {
      emit(CreateDedent());
      indents_.pop_back();
    }
  } else if (indents_.size() == 1 || indents_[indents_.size() - 2] < width) {
    // Less than its block but more than the enclosing one: the line stays in its block,
    // whose width becomes the line's.
    indents_.back() = width;
  } else {
    while (indents_.size() >= 2 && indents_[indents_.size() - 2] >= width) {
      emit(CreateDedent());
      indents_.pop_back();
    }
  }
}

void RuneweaveLexer::ProcessWhitespace() {
  if (!started_ && tokenStartLine == 1) {
    if (tokenStartCharPositionInLine == 0) {
      const std::string spaces = getText();
      indents_.push_back(GetIndentationCount(spaces));
      emit(CommonToken(TokenType::INDENT, spaces));
    }
    started_ = true;
  }
  skip();
}

void RuneweaveLexer::CheckCommandMode(size_t commandMode) {
  if (!AtStartOfLine()) return;
  const std::string word = getText();
  bool isCommand = word.starts_with('>');
  if (!isCommand) {
    const std::string lower = AsciiLower(word);  // an ID is ASCII
    isCommand =
        std::any_of(registeredCommands_.begin(), registeredCommands_.end(), [&](const std::u16string& c) {
          return std::equal(c.begin(), c.end(), lower.begin(), lower.end(),
                            [](char16_t a, char b) { return a == static_cast<unsigned char>(b); });
        });
  }
  if (!isCommand) return;
  emit(CommonToken(TokenType::COMMAND, word));
  const size_t next = _input->LA(1);
  if (next != '\n' && next != '\r' && next != antlr4::Token::EOF) setMode(commandMode);
}

// A token of the given text's length ending where the lexer stands.
std::unique_ptr<antlr4::Token> RuneweaveLexer::CommonToken(size_t tokenType, const std::string& text) {
  const size_t stop = getCharIndex() - 1;
  const size_t start = stop + 1 - text.size();
  return _factory->create({this, _input}, tokenType, text, antlr4::Token::DEFAULT_CHANNEL, start, stop,
                          getLine(), getCharPositionInLine());
}

std::unique_ptr<antlr4::Token> RuneweaveLexer::CreateDedent() {
  std::unique_ptr<antlr4::Token> dedent = CommonToken(TokenType::DEDENT, "");
  if (lastToken_.present) {
    static_cast<antlr4::CommonToken*>(dedent.get())->setLine(lastToken_.line);
  } else {
    HostLog::Write(engine::LogSeverity::Error, "Bad parsing in lexer. 'lastToken' is null.");
  }
  return dedent;
}

std::unique_ptr<antlr4::Token> RuneweaveLexer::EndOfInputToken() {
  return _factory->create({this, _input}, antlr4::Token::EOF, "", antlr4::Token::DEFAULT_CHANNEL,
                          _input->index(), _input->index() - 1, getLine(), getCharPositionInLine());
}

int RuneweaveLexer::GetIndentationCount(const std::string& whitespace) {
  int width = 0;
  for (char c : whitespace) {
    width = c == '\t' ? width + spacesPerTab - width % spacesPerTab : width + 1;
  }
  return width;
}

}  // namespace Runeweave::Compiler
