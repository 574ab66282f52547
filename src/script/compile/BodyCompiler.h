// Lays a body of a parse tree out flat (CompiledBody): the program's top level, a function's or
// a lambda's block, or a lone expression. It reads the tree's node table and fills the tree's
// constant cache with the values of the literals it folds; it touches nothing else, so the
// worker of an asynchronous compile may lay out the tree it made.
#pragma once

#include <memory>

#include "script/compile/CompiledBody.h"

namespace Runeweave {
struct ParameterList;
}

namespace Runeweave::Compiler {

class ParseTree;

// `body` is the tree's root (a program or an expression), or a funcdef or lambda node.
[[nodiscard]] std::unique_ptr<CompiledBody> CompileBody(ParseTree& tree, const ParseNode& body,
                                                        const ParameterList* parameters);

}  // namespace Runeweave::Compiler
