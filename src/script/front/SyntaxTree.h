// The storage of one parse: every node, token and recorded error of the tree in flat arrays,
// so a tree of any depth is destroyed without recursion and nodes keep their addresses.
#pragma once

#include <deque>
#include <vector>

#include "script/front/ParseNode.h"

namespace Runeweave::Compiler {

class SyntaxTree {
 public:
  SyntaxTree() = default;
  SyntaxTree(const SyntaxTree&) = delete;
  SyntaxTree& operator=(const SyntaxTree&) = delete;

  // The program node of a script, or the expression node of an expression.
  [[nodiscard]] const ParseNode& Root() const { return nodes_.front(); }
  [[nodiscard]] std::size_t NodeCount() const { return nodes_.size(); }
  // Nodes in pre-order; throws std::out_of_range past the last.
  [[nodiscard]] const ParseNode& NodeAt(std::size_t index) const { return nodes_.at(index); }
  // The deepest nesting of nodes, the root counting 1.
  [[nodiscard]] int Depth() const { return depth_; }

 private:
  friend class ParseTreeBuilder;

  std::vector<ParseNode> nodes_;
  std::vector<const ParseNode*> childSlots_;
  std::deque<Token> tokens_;
  std::deque<SyntaxError> errors_;
  int depth_ = 0;
};

}  // namespace Runeweave::Compiler
