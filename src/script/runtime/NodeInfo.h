// What the evaluator needs to know of each node, worked out once per parse tree instead of on
// every run: the shape of each expression and assignable place, the nodes it is made of, and
// the interned names of identifiers and dotted names (with their lower-case forms for globals).
#pragma once

#include <cstdint>
#include <vector>

#include "script/types/Value.h"

namespace Runeweave {
class Atom;
}

namespace Runeweave::Compiler {

class ParseNode;
class SyntaxTree;

enum class Shape : std::uint8_t {
  None,
  // expression
  ExprChild,        // one rule child (object, array, lambda, new, import, increment)
  ExprQualifiedId,  // one qualifiedId child
  ExprToken,        // one token child
  ExprBareWords,    // two or more identifier tokens
  ExprIndex,        // expression [ expression ]
  ExprOr,           // expression | expression (short cut)
  ExprAnd,          // expression & expression (short cut)
  ExprBinary,       // expression op expression
  ExprMember,       // expression . ID
  ExprCall,         // expression ( paramlist? )
  ExprUnary,        // op expression, or ( expression )
  ExprPass,         // one sub-expression otherwise
  ExprInvalid,
  // lvalue
  LvId,
  LvMember,
  LvIndex,
  LvInvalid,
};

struct NodeInfo {
  Shape shape = Shape::None;
  // The operator's token type (binary and unary forms, increments).
  std::int16_t op = 0;
  // A token other than `this` and ".", or an expression made only of such tokens and of
  // expressions that are: its value is stored once computed (the constant cache).
  bool mayBeConstant = false;
  // Whether the constant cache holds the node's value (main thread only).
  bool cached = false;
  // const (declarations), the counting form (for), prefix (increments).
  bool flag = false;
  // Nodes of the same tree (null: none). Expressions: the sub-expressions, or the qualified id,
  // or the callee and the argument list. Statements: see BuildNodeTable.
  const ParseNode* a = nullptr;
  const ParseNode* b = nullptr;
  const ParseNode* c = nullptr;
  // An identifier token's name; the member of a member access or lvalue; a qualified id's first.
  const Atom* atom = nullptr;
  // A qualified id (and an expression that is one): its names in NodeTable::atoms, and the
  // lower-case forms of the whole dotted text and of its first name.
  std::uint32_t atomsBegin = 0;
  std::uint32_t atomsCount = 0;
  const Atom* lowerWhole = nullptr;
  const Atom* lowerFirst = nullptr;
  // The stored value when `cached` (main thread only).
  Value constant;
  // Programs, blocks and statements: their rule children in NodeTable::ruleChildren, and
  // whether the last child is a token. `settled` (main thread only): every token child has
  // its stored value, null, so only the rule children need visiting.
  std::uint32_t rulesBegin = 0;
  std::uint32_t rulesCount = 0;
  bool lastIsLeaf = false;
  bool settled = false;
  // Statements, once settled (main thread only): whether the one rule child is a plain
  // assignment to a name (`x = expression`), which the processor runs without its visits.
  enum class StmtForm : std::uint8_t { Unknown, General, NameAssignment } stmtForm = StmtForm::Unknown;
  // Int-only expressions (main thread only): whether the node has a flat program of int steps
  // in the tree's int program list (IntProgram).
  enum class IntState : std::uint8_t { Untried, Ready, None } intState = IntState::Untried;
  // The program is a plain variable and one operator with a constant.
  bool intPair = false;
  // Failed runs in a row (tries to build while Untried).
  std::uint16_t intMisses = 0;
  std::uint16_t intCount = 0;
  std::uint32_t intBegin = 0;
};

// One step of an int program: push a constant, push a plain variable's int, combine the two
// values on top with an operator, combine the top one with a constant, or negate it. The usual
// operators have steps of their own, so a step takes one dispatch.
struct IntStep {
  enum class Code : std::uint8_t {
    Constant,
    Variable,
    Binary,
    BinaryConstant,
    Negate,
    Add,
    Subtract,
    Multiply,
    AddConstant,
    SubtractConstant,
    MultiplyConstant,
    // By a constant that is neither 0 nor -1, where the plain operator is the language's.
    DivideConstant,
    ModConstant,
    // The comparison at the top.
    Compare,
    CompareConstant,
    // After the last step of every program.
    End,
  };
  Code code = Code::Constant;
  std::int16_t op = 0;
  std::int32_t constant = 0;
  const Atom* atom = nullptr;
};

struct NodeTable {
  std::vector<NodeInfo> nodes;  // by ParseNode::Index()
  std::vector<const Atom*> atoms;
  std::vector<const ParseNode*> ruleChildren;
};

// Thread-safe (worker compiles build trees too): makes no value, only interned names.
[[nodiscard]] NodeTable BuildNodeTable(const SyntaxTree& tree);

}  // namespace Runeweave::Compiler
