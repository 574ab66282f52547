// Parses Runeweave source into a parse tree of our own, built at once from the generated
// parser's tree. Every lex and parse takes one process-wide lock: the generated code's shared
// decision caches are not safe under concurrent parses.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "script/front/SyntaxTree.h"

namespace Runeweave::Compiler {

class RuneweaveParser {
 public:
  // Brackets, prefix operators and blocks open at once, counted on the tokens before the
  // parse, since the generated parser recurses on each of them.
  static constexpr int MAX_NESTING = 200;
  // Nodes from the root down, counted before anything walks the tree: an operator chain is as
  // deep as it is long.
  static constexpr int MAX_TREE_DEPTH = 1000;

  // The `program` rule over the whole source; syntax errors are recorded in the tree. The
  // command words are the machine's lower-case list. Throws NestingLimitError past the limits.
  [[nodiscard]] static std::unique_ptr<SyntaxTree> Program(std::u16string_view source,
                                                           const std::vector<std::u16string>& commandWords);
  // The `expression` rule: the longest expression that the source begins with.
  [[nodiscard]] static std::unique_ptr<SyntaxTree> Expression(
      std::u16string_view source, const std::vector<std::u16string>& commandWords);

  // The faster prediction (on by default): a first pass for input without syntax errors, and
  // the optional blocks of the second. Tests switch it off to compare the trees with those of
  // plain full prediction.
  static void UsePredictionShortcuts(bool enabled);
};

}  // namespace Runeweave::Compiler
