// Counting nesting and operator chains on the token stream.
#include "script/front/NestingCheck.h"

#include <array>

#include "script/front/NestingLimitError.h"
#include "script/front/Vocabulary.h"

namespace Runeweave::Compiler {

namespace {

bool EndsOperand(size_t type) {
  switch (type) {
    case TokenType::ID:
    case TokenType::NUMBER:
    case TokenType::COLOR:
    case TokenType::PATH:
    case TokenType::STRING_LITERAL:
    case TokenType::UNQUOTED_STRING:
    case TokenType::ASCII_BLOCK:
    case TokenType::TRUE:
    case TokenType::FALSE:
    case TokenType::NULL_:
    case TokenType::THIS:
    case TokenType::RPAREN:
    case TokenType::RBRACKET:
    case TokenType::RCBRACKET:
    case TokenType::INCREMENT:
    case TokenType::DECREMENT:
      return true;
    default:
      return false;
  }
}

// The level of an infix operator (1 loosest .. 6), 0 for other tokens.
int InfixLevel(size_t type, bool afterOperand) {
  switch (type) {
    case TokenType::OR:
    case TokenType::DOUBLE_OR:
      return 1;
    case TokenType::AND:
    case TokenType::DOUBLE_AND:
      return 2;
    case TokenType::EQUAL:
    case TokenType::DOUBLE_EQUAL:
    case TokenType::NOT_EQUAL:
      return 3;
    case TokenType::NOT:
      return afterOperand ? 3 : 0;
    case TokenType::GREATER_THAN_EQUAL:
    case TokenType::LESS_THAN:
    case TokenType::LESS_THAN_EQUAL:
    case TokenType::GREATER_THAN:
      return 4;
    case TokenType::PLUS:
      return 5;
    case TokenType::MINUS:
      return afterOperand ? 5 : 0;
    case TokenType::MULTIPLY:
    case TokenType::DIVIDE:
    case TokenType::MOD:
      return 6;
    default:
      return 0;
  }
}

// Tokens that end every expression open in their bracket.
bool SeparatesExpressions(size_t type) {
  switch (type) {
    case TokenType::COMMA:
    case TokenType::COLON:
    case TokenType::QUESTION:
    case TokenType::DOUBLE_DOT:
    case TokenType::NEWLINE:
    case TokenType::INDENT:
    case TokenType::DEDENT:
    case TokenType::PLUS_EQUAL:
    case TokenType::MINUS_EQUAL:
    case TokenType::MULTIPLY_EQUAL:
    case TokenType::DIVIDE_EQUAL:
      return true;
    default:
      return false;
  }
}

// What is open inside one bracket (or at the top). Each open bracket, prefix operator, infix
// operand and block is a recursion of the generated parser.
struct Frame {
  // Prefix operators whose operand has not ended: each is one recursion of the parser.
  int pendingPrefix = 0;
  // The levels of the infix operators whose right operand the parser is still in: strictly
  // rising, so at most six.
  std::array<int, 6> openInfix{};
  int openInfixCount = 0;
  // Infix operators per level since the expression began. The operators of one level between
  // two looser ones form one left-deep chain, so count / (looser + 1) bounds a chain's length.
  std::array<int, 7> infixCount{};
};

}  // namespace

void CheckNesting(antlr4::BufferedTokenStream& tokens, int maxNesting, int maxTreeDepth) {
  std::vector<Frame> frames(1);
  int pendingPrefixTotal = 0;
  int openInfixTotal = 0;
  int blocks = 0;
  size_t previous = antlr4::Token::INVALID_TYPE;
  for (antlr4::Token* token : tokens.getTokens()) {
    if (token->getChannel() != antlr4::Token::DEFAULT_CHANNEL) continue;
    const size_t type = token->getType();
    const int line = static_cast<int>(token->getLine());
    const bool afterOperand = EndsOperand(previous);
    previous = type;
    Frame& frame = frames.back();

    if (type == TokenType::LPAREN || type == TokenType::LBRACKET || type == TokenType::LCBRACKET) {
      frames.emplace_back();
    } else if (type == TokenType::RPAREN || type == TokenType::RBRACKET || type == TokenType::RCBRACKET) {
      if (frames.size() > 1) {
        pendingPrefixTotal -= frame.pendingPrefix;
        openInfixTotal -= frame.openInfixCount;
        frames.pop_back();
      }
    } else if ((type == TokenType::MINUS || type == TokenType::NOT) && !afterOperand) {
      ++frame.pendingPrefix;
      ++pendingPrefixTotal;
    } else if (const int level = InfixLevel(type, afterOperand); level > 0) {
      // Every infix level binds looser than the prefix operators: their operands have ended.
      pendingPrefixTotal -= frame.pendingPrefix;
      frame.pendingPrefix = 0;
      // Right operands of operators at this level or tighter have ended; this one opens.
      while (frame.openInfixCount > 0 && frame.openInfix[frame.openInfixCount - 1] >= level) {
        --frame.openInfixCount;
        --openInfixTotal;
      }
      frame.openInfix[frame.openInfixCount++] = level;
      ++openInfixTotal;
      int looser = 0;
      for (int i = 1; i < level; ++i) looser += frame.infixCount[i];
      if (++frame.infixCount[level] / (looser + 1) > maxTreeDepth) throw NestingLimitError(line);
    } else if (SeparatesExpressions(type)) {
      pendingPrefixTotal -= frame.pendingPrefix;
      openInfixTotal -= frame.openInfixCount;
      frame = Frame();
    }
    if (type == TokenType::INDENT) ++blocks;
    if (type == TokenType::DEDENT && blocks > 0) --blocks;

    const int nesting = static_cast<int>(frames.size() - 1) + pendingPrefixTotal + openInfixTotal + blocks;
    if (nesting > maxNesting) throw NestingLimitError(line);
  }
}

}  // namespace Runeweave::Compiler
