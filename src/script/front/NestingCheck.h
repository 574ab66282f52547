// The check on the token stream, before the parse, that input is not nested too deeply for the
// generated parser (which recurses on brackets, prefix operators and blocks) and that no
// operator chain is certain to make a tree past the depth limit. Internal to the front end.
#pragma once

#include "antlr4-runtime.h"

namespace Runeweave::Compiler {

// Throws NestingLimitError at the first token past either limit. The nesting counted is an
// upper bound of the parser's recursion; the chain length a lower bound of the tree's depth,
// so no tree within maxTreeDepth is refused here.
void CheckNesting(antlr4::BufferedTokenStream& tokens, int maxNesting, int maxTreeDepth);

}  // namespace Runeweave::Compiler
