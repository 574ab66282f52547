// Converts the generated parser's tree into our own, at once: the generated tree belongs to the
// parser and its token stream, ours outlives them. Same children in the same order, each rule
// node's recorded error, and the error leaves. Internal to the front end.
#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>

#include "antlr4-runtime.h"
#include "script/front/SyntaxTree.h"

namespace Runeweave::Compiler {

class ParseTreeBuilder {
 public:
  // source: the text the tokens index into.
  ParseTreeBuilder(std::u16string_view source, antlr4::Parser& parser, antlr4::BufferedTokenStream& tokens)
      : source_(source), parser_(parser), tokens_(tokens) {}

  // Throws NestingLimitError for a tree deeper than maxDepth, before building anything.
  [[nodiscard]] std::unique_ptr<SyntaxTree> Build(antlr4::tree::ParseTree& root, int maxDepth);

  // Our copy of a generated token; its text taken from the UTF-16 source.
  [[nodiscard]] static Token ConvertToken(const antlr4::Token& token, std::u16string_view source);

 private:
  [[nodiscard]] const Token* MapToken(antlr4::Token* token);
  [[nodiscard]] const SyntaxError* ConvertError(antlr4::ParserRuleContext& context);

  std::u16string_view source_;
  antlr4::Parser& parser_;
  antlr4::BufferedTokenStream& tokens_;
  SyntaxTree* tree_ = nullptr;
  std::vector<const Token*> streamTokens_;  // by token index, filled on first use
  std::unordered_map<const antlr4::Token*, const Token*> inventedTokens_;
};

}  // namespace Runeweave::Compiler
