// What the evaluator needs to know of each node, worked out once per parse tree instead of on
// every run: the shape of each expression and assignable place, the nodes it is made of, and
// the interned names of identifiers and dotted names (with their lower-case forms for globals).
#pragma once

#include <cstdint>
#include <vector>

namespace Runeweave {
class Atom;
}

namespace Runeweave::Compiler {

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
  // The operator's token type (binary and unary forms).
  std::int16_t op = 0;
  // An expression whose tokens are all literals or operators: its value may be stored once its
  // sub-expressions have stored values.
  bool cacheCandidate = false;
  // Node indexes: the sub-expressions, the qualified id, the argument list (0: none).
  std::uint32_t a = 0;
  std::uint32_t b = 0;
  // An identifier token's name; the member of a member access or lvalue; a qualified id's first.
  const Atom* atom = nullptr;
  // A qualified id: its names in NodeTable::atoms, and the lower-case forms of the whole dotted
  // text and of its first name.
  std::uint32_t atomsBegin = 0;
  std::uint32_t atomsCount = 0;
  const Atom* lowerWhole = nullptr;
  const Atom* lowerFirst = nullptr;
};

struct NodeTable {
  std::vector<NodeInfo> nodes;  // by ParseNode::Index()
  std::vector<const Atom*> atoms;
};

// Thread-safe (worker compiles build trees too): touches no value, only interned names.
[[nodiscard]] NodeTable BuildNodeTable(const SyntaxTree& tree);

}  // namespace Runeweave::Compiler
