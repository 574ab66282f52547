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
};

struct NodeTable {
  std::vector<NodeInfo> nodes;  // by ParseNode::Index()
  std::vector<const Atom*> atoms;
};

// Thread-safe (worker compiles build trees too): makes no value, only interned names.
[[nodiscard]] NodeTable BuildNodeTable(const SyntaxTree& tree);

}  // namespace Runeweave::Compiler
