// Shortcuts for the slow decisions of the generated parser. The grammar's alternatives that make
// full prediction slow: an if's optional block against a free-standing block (decided only after
// reading the whole block, at every level), a dotted name against member access, a statement
// that begins with a name (decided only after its line break), and the callee of a call
// statement, which stops before the last argument list.
#include "script/front/PredictionShortcuts.h"

#include <vector>

#include "script/front/Vocabulary.h"

namespace Runeweave::Compiler {

namespace {

using antlr4::atn::ATN;
using antlr4::atn::ATNState;

enum class Kind { None, OptionalBlock, DottedName, SimpleStatement, OperatorLoop };

struct Decisions {
  std::vector<Kind> kinds;
  size_t invocationAlternative = 0;  // of the simple-statement decision
};

// The rule that an alternative enters first, past states with one epsilon edge; -1 for none.
int FirstRule(const ATNState* state) {
  for (int step = 0; step < 4 && state; ++step) {
    if (state->transitions.size() != 1) return -1;
    const antlr4::atn::Transition* edge = state->transitions[0];
    if (const auto* call = dynamic_cast<const antlr4::atn::RuleTransition*>(edge)) {
      return static_cast<int>(call->target->ruleIndex);
    }
    state = edge->isEpsilon() ? edge->target : nullptr;
  }
  return -1;
}

// Found on the grammar's own network, so the shortcuts follow the grammar.
Decisions FindDecisions(const ATN& atn) {
  Decisions found;
  found.kinds.assign(atn.getNumberOfDecisions(), Kind::None);
  for (size_t decision = 0; decision < found.kinds.size(); ++decision) {
    const antlr4::atn::DecisionState* state = atn.getDecisionState(decision);
    const auto rule = static_cast<int>(state->ruleIndex);
    const ATNState* first = state->transitions.at(0)->target;
    if ((rule == RULE_if_stmt || rule == RULE_else_if_stmt || rule == RULE_else_stmt) &&
        FirstRule(first) == RULE_block) {
      found.kinds[decision] = Kind::OptionalBlock;
    } else if (rule == RULE_qualifiedId) {
      found.kinds[decision] = Kind::DottedName;
    } else if (rule == RULE_stmt && FirstRule(first) == RULE_assignment) {
      found.kinds[decision] = Kind::SimpleStatement;
      for (size_t alt = 0; alt < state->transitions.size(); ++alt) {
        if (FirstRule(state->transitions[alt]->target) == RULE_invocation)
          found.invocationAlternative = alt + 1;
      }
    } else if (rule == RULE_expression) {
      const auto* loop = dynamic_cast<const antlr4::atn::StarLoopEntryState*>(state);
      if (loop && loop->isPrecedenceDecision) found.kinds[decision] = Kind::OperatorLoop;
    }
  }
  return found;
}

bool IsAssignmentOperator(size_t type) {
  return type == TokenType::EQUAL || type == TokenType::PLUS_EQUAL || type == TokenType::MINUS_EQUAL ||
         type == TokenType::MULTIPLY_EQUAL || type == TokenType::DIVIDE_EQUAL;
}

bool Opens(size_t type) {
  return type == TokenType::LPAREN || type == TokenType::LBRACKET || type == TokenType::LCBRACKET;
}

bool Closes(size_t type) {
  return type == TokenType::RPAREN || type == TokenType::RBRACKET || type == TokenType::RCBRACKET;
}

// Looks no further than this; a longer statement is predicted in full.
constexpr ssize_t MAX_SCAN = 4096;

// A statement that begins with a name: an assignment needs an assignment operator outside all
// brackets before the line break ends it; without one, the earliest alternative left is a call.
// Lambdas (whose block holds line breaks) and increments are left to full prediction.
size_t PredictSimpleStatement(antlr4::TokenStream& input, size_t invocationAlternative) {
  if (input.LA(1) != TokenType::ID || invocationAlternative == 0) return 0;
  int depth = 0;
  size_t last = 0;
  for (ssize_t i = 1; i < MAX_SCAN; ++i) {
    const size_t type = input.LA(i);
    if (type == TokenType::FUNCTION || type == TokenType::INDENT || type == TokenType::DEDENT) return 0;
    if (depth == 0 && (type == TokenType::NEWLINE || type == antlr4::Token::EOF)) {
      if (last == TokenType::INCREMENT || last == TokenType::DECREMENT) return 0;
      return invocationAlternative;
    }
    if (type == antlr4::Token::EOF) return 0;
    if (depth == 0 && IsAssignmentOperator(type)) return 1;
    if (Opens(type)) ++depth;
    if (Closes(type) && --depth < 0) return 0;
    last = type;
  }
  return 0;
}

// The callee of a call statement at a '(': it stops before the argument list that ends the
// statement, and takes an argument list that more postfix forms follow.
size_t PredictCallee(antlr4::TokenStream& input, antlr4::ParserRuleContext* context) {
  if (input.LA(1) != TokenType::LPAREN || !context || !context->parent) return 0;
  const auto* parent = dynamic_cast<const antlr4::ParserRuleContext*>(context->parent);
  if (!parent || static_cast<int>(parent->getRuleIndex()) != RULE_invocation) return 0;
  int depth = 0;
  for (ssize_t i = 1; i < MAX_SCAN; ++i) {
    const size_t type = input.LA(i);
    if (type == antlr4::Token::EOF) return 0;
    if (Opens(type)) ++depth;
    if (Closes(type) && --depth == 0) {
      const size_t after = input.LA(i + 1);
      if (after == TokenType::NEWLINE || after == antlr4::Token::EOF) return 2;
      if (after == TokenType::LPAREN || after == TokenType::LBRACKET || after == TokenType::DOT) return 1;
      return 0;
    }
  }
  return 0;
}

// One grammar, so one table for all parsers.
const Decisions& DecisionsOf(const ATN& atn) {
  static const Decisions decisions = FindDecisions(atn);
  return decisions;
}

}  // namespace

PredictionShortcuts::PredictionShortcuts(antlr4::Parser& owner, antlr4::atn::ParserATNSimulator& standard)
    : ParserATNSimulator(&owner, owner.getATN(), standard.decisionToDFA, standard.getSharedContextCache()) {
  setPredictionMode(standard.getPredictionMode());
}

size_t PredictionShortcuts::adaptivePredict(antlr4::TokenStream* input, size_t decision,
                                            antlr4::ParserRuleContext* outerContext) {
  if (shortcuts) {
    if (const size_t alternative = Shortcut(*input, decision, outerContext)) return alternative;
  } else if (IsOptionalBlock(decision)) {
    // Predicting without the real context gives the same answer here, and is cached: both
    // alternatives read the block alike, so they fail inside it at the same token (then the
    // block is not taken, as full prediction decides), and past it taking the block can do all
    // that leaving it can (then it is taken, also by full prediction).
    const antlr4::atn::PredictionMode full = getPredictionMode();
    setPredictionMode(antlr4::atn::PredictionMode::SLL);
    try {
      const size_t alternative = ParserATNSimulator::adaptivePredict(input, decision, outerContext);
      setPredictionMode(full);
      return alternative;
    } catch (...) {
      setPredictionMode(full);
      throw;
    }
  }
  return ParserATNSimulator::adaptivePredict(input, decision, outerContext);
}

bool PredictionShortcuts::IsOptionalBlock(size_t decision) const {
  const Decisions& decisions = DecisionsOf(atn);
  return decision < decisions.kinds.size() && decisions.kinds[decision] == Kind::OptionalBlock;
}

size_t PredictionShortcuts::Shortcut(antlr4::TokenStream& input, size_t decision,
                                     antlr4::ParserRuleContext* outerContext) {
  const Decisions& decisions = DecisionsOf(atn);
  if (decision >= decisions.kinds.size()) return 0;
  switch (decisions.kinds[decision]) {
    case Kind::OptionalBlock:
      // Taking the block needs an INDENT; with one, it is earliest and takes all that the
      // free-standing block could.
      return input.LA(1) == TokenType::INDENT ? 1 : 2;
    case Kind::DottedName:
      // Going on needs '.' and a name. Before an assignment the name may be an assignment's
      // target member instead: predicted in full.
      if (input.LA(1) != TokenType::DOT || input.LA(2) != TokenType::ID) return 2;
      return IsAssignmentOperator(input.LA(3)) ? 0 : 1;
    case Kind::SimpleStatement:
      return PredictSimpleStatement(input, decisions.invocationAlternative);
    case Kind::OperatorLoop:
      return PredictCallee(input, outerContext);
    case Kind::None:
      return 0;
  }
  return 0;
}

}  // namespace Runeweave::Compiler
