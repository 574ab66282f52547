// The parse tree of one parse of a script (or of a lone expression), owned with its nodes so it
// can outlive the parser that built it.
#pragma once

#include <memory>

#include "script/front/SyntaxTree.h"

namespace Runeweave::Compiler {

class Script;

class ParseTree {
 public:
  ParseTree(Script* ownerScript, std::unique_ptr<SyntaxTree> tree)
      : script(ownerScript), tree_(std::move(tree)) {}

  // A `program` node for a script, an `expression` node for an expression.
  [[nodiscard]] const ParseNode& Root() const { return tree_->Root(); }
  [[nodiscard]] const SyntaxTree& Tree() const { return *tree_; }

  Script* script;

 private:
  std::unique_ptr<SyntaxTree> tree_;
};

}  // namespace Runeweave::Compiler
