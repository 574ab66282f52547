// A function body whose only variables are its parameters, laid out flat once it has run and
// settled: its statements (return, if chains, assignments to a parameter, calls) and the
// expressions that read a parameter, with each parameter in a slot of the call instead of in
// a scope object. Every other expression is a node the general evaluation takes as it is (it
// names no parameter, so the call's scope would play no part in it).
#pragma once

#include <cstdint>
#include <vector>

namespace Runeweave::Compiler {

class ParseNode;

struct FlatExpression {
  // ParameterConstant: a Binary of a parameter and a constant (n - 1, n < 2), in one step.
  enum class Kind : std::uint8_t {
    Constant,
    Parameter,
    General,
    Binary,
    ParameterConstant,
    Unary,
    Or,
    And,
    Call
  };
  Kind kind = Kind::General;
  std::int16_t op = 0;
  std::uint16_t slot = 0;
  // Operands (Binary, Or, And; Unary uses a) and the callee (Call), as indices into the body's
  // expressions; a Call's arguments are argumentsCount entries of the body's argument list.
  std::uint32_t a = 0;
  std::uint32_t b = 0;
  std::uint32_t argumentsBegin = 0;
  std::uint32_t argumentsCount = 0;
  // The expression node (Constant and General: evaluated through it; ParameterConstant: its
  // constant; Call: its callee).
  const ParseNode* node = nullptr;
};

struct FlatStatement {
  enum class Kind : std::uint8_t { Return, If, AssignParameter, Call };
  Kind kind = Kind::Return;
  const ParseNode* stmt = nullptr;
  // The value (Return when hasValue, AssignParameter), the call (Call).
  std::uint32_t expression = 0;
  bool hasValue = false;
  std::uint16_t slot = 0;
  // If: branchesCount entries of the body's branches, in order.
  std::uint32_t branchesBegin = 0;
  std::uint32_t branchesCount = 0;
};

// One branch of an if chain: its condition (none for the last `:`) and its block.
struct FlatBranch {
  bool hasCondition = true;
  std::uint32_t condition = 0;
  std::uint32_t blockBegin = 0;
  std::uint32_t blockCount = 0;
};

struct FlatBody {
  std::vector<FlatExpression> expressions;
  std::vector<std::uint32_t> arguments;
  std::vector<FlatStatement> statements;
  // Blocks as runs of statement indices; the body's own block first.
  std::vector<std::uint32_t> blocks;
  std::vector<FlatBranch> branches;
  std::uint32_t bodyBegin = 0;
  std::uint32_t bodyCount = 0;
};

}  // namespace Runeweave::Compiler
