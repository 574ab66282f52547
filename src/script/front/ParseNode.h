// A node of a Runeweave parse tree: a rule node (one per rule application), a leaf holding a
// token, or an error leaf that recovery added. Nodes never change once the parser built them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "script/front/SyntaxError.h"
#include "script/front/Token.h"

namespace Runeweave::Compiler {

class ParseNode {
 public:
  enum class Kind : std::uint8_t { Rule, Leaf, ErrorLeaf };

  [[nodiscard]] Kind GetKind() const { return kind_; }
  [[nodiscard]] bool IsRule() const { return kind_ == Kind::Rule; }
  // Error leaves are leaves too.
  [[nodiscard]] bool IsLeaf() const { return kind_ != Kind::Rule; }
  [[nodiscard]] bool IsErrorLeaf() const { return kind_ == Kind::ErrorLeaf; }
  // RULE_... for rule nodes, -1 for leaves.
  [[nodiscard]] int RuleIndex() const { return ruleIndex_; }

  // Leaves: their token. Rule nodes: nullptr.
  [[nodiscard]] const Token* Symbol() const { return IsLeaf() ? start_ : nullptr; }
  // Rule nodes: the first and last token covered; the last is nullptr or before the first
  // when the rule matched nothing. Leaves: their token.
  [[nodiscard]] const Token* Start() const { return start_; }
  [[nodiscard]] const Token* Stop() const { return stop_; }
  // The error slot of a rule node: nullptr unless the rule failed.
  [[nodiscard]] const SyntaxError* Exception() const { return exception_; }

  [[nodiscard]] const ParseNode* Parent() const { return parent_; }
  [[nodiscard]] std::span<const ParseNode* const> Children() const { return {children_, childCount_}; }
  [[nodiscard]] std::size_t ChildCount() const { return childCount_; }
  // Throws std::out_of_range past the last child.
  [[nodiscard]] const ParseNode& Child(std::size_t i) const;

  // The i-th direct leaf child of a token type (error leaves included, an invented one by the
  // type that was missing), or nullptr.
  [[nodiscard]] const ParseNode* GetToken(int tokenType, std::size_t i = 0) const;
  [[nodiscard]] std::vector<const ParseNode*> GetTokens(int tokenType) const;
  // The i-th direct rule-node child of a rule, or nullptr.
  [[nodiscard]] const ParseNode* GetRuleContext(int ruleIndex, std::size_t i = 0) const;
  [[nodiscard]] std::vector<const ParseNode*> GetRuleContexts(int ruleIndex) const;

  // The texts of all leaves below, error leaves included, joined with nothing between them.
  [[nodiscard]] std::u16string GetText() const;
  // The line of the node's first token; -1 when it has none.
  [[nodiscard]] int Line() const { return start_ ? start_->line : -1; }
  // Position in the tree in pre-order, from 0: a dense key for tables kept beside the tree.
  [[nodiscard]] std::uint32_t Index() const { return index_; }
  // Number of nodes in this subtree, itself included; they follow it in pre-order.
  [[nodiscard]] std::uint32_t SubtreeSize() const { return subtreeSize_; }

  // The subtree as "(rule child ...)" text, for tests and diagnostics.
  [[nodiscard]] std::string ToStringTree() const;

 private:
  friend class ParseTreeBuilder;

  Kind kind_ = Kind::Leaf;
  int ruleIndex_ = -1;
  std::uint32_t index_ = 0;
  std::uint32_t subtreeSize_ = 1;
  std::uint32_t childCount_ = 0;
  const ParseNode* parent_ = nullptr;
  const ParseNode* const* children_ = nullptr;
  const Token* start_ = nullptr;
  const Token* stop_ = nullptr;
  const SyntaxError* exception_ = nullptr;
};

}  // namespace Runeweave::Compiler
