// Child access and text of parse-tree nodes. A subtree is a run of nodes in pre-order, so the
// walks here are loops over that run, not recursion.
#include "script/front/ParseNode.h"

#include <stdexcept>

#include "engine/Text.h"
#include "script/front/Vocabulary.h"

namespace Runeweave::Compiler {

const ParseNode& ParseNode::Child(std::size_t i) const {
  if (i >= childCount_) throw std::out_of_range("parse node child index out of range");
  return *children_[i];
}

// The index is taken by value and counts down only on a match, because the && tests it last. With
// i = 1 and children ID, COMMA, ID, the first ID lowers it to 0, the comma leaves it alone and the
// second ID is returned.
const ParseNode* ParseNode::GetToken(int tokenType, std::size_t i) const {
  for (const ParseNode* child : Children()) {
    if (child->IsLeaf() && child->start_->type == tokenType && i-- == 0) return child;
  }
  return nullptr;
}

std::vector<const ParseNode*> ParseNode::GetTokens(int tokenType) const {
  std::vector<const ParseNode*> found;
  for (const ParseNode* child : Children()) {
    if (child->IsLeaf() && child->start_->type == tokenType) found.push_back(child);
  }
  return found;
}

const ParseNode* ParseNode::GetRuleContext(int ruleIndex, std::size_t i) const {
  for (const ParseNode* child : Children()) {
    // Leaves keep rule index -1, so no kind check is needed as long as callers pass a real rule
    // index.
    if (child->ruleIndex_ == ruleIndex && i-- == 0) return child;
  }
  return nullptr;
}

std::vector<const ParseNode*> ParseNode::GetRuleContexts(int ruleIndex) const {
  std::vector<const ParseNode*> found;
  for (const ParseNode* child : Children()) {
    if (child->ruleIndex_ == ruleIndex) found.push_back(child);
  }
  return found;
}

std::u16string ParseNode::GetText() const {
  std::u16string text;
  // The pointer steps through the tree's node array, so this needs the subtree to lie there
  // without gaps, as Build lays it out. A leaf has size 1 and gives just its own text.
  for (const ParseNode* node = this; node != this + subtreeSize_; ++node) {
    if (node->IsLeaf()) text += node->start_->text;
  }
  return text;
}

namespace {
// Line breaks and tabs are written as escapes and the layout tokens as fixed names, so one leaf
// can't break the printed tree over several lines.
std::string LeafText(const ParseNode& leaf) {
  std::string text = leaf.IsErrorLeaf() ? "!" : "";
  switch (leaf.Symbol()->type) {
    case TokenType::INDENT:
      return text + "<INDENT>";
    case TokenType::DEDENT:
      return text + "<DEDENT>";
    case TokenType::NEWLINE:
      return text + "<NEWLINE>";
    case TokenType::END_OF_INPUT:
      return text + "<EOF>";
    default:
      break;
  }
  for (char c : engine::U8(leaf.Symbol()->text)) {
    switch (c) {
      case '\n':
        text += "\\n";
        break;
      case '\r':
        text += "\\r";
        break;
      case '\t':
        text += "\\t";
        break;
      default:
        text += c;
    }
  }
  return text;
}
}  // namespace

std::string ParseNode::ToStringTree() const {
  std::string out;
  std::vector<std::uint32_t> remaining;  // children still to print, per open rule node
  for (const ParseNode* node = this; node != this + subtreeSize_; ++node) {
    // An open rule above means this node is a child and needs a separator; only the starting node
    // has none.
    if (!remaining.empty()) out += ' ';
    if (node->IsRule()) {
      out += '(';
      out += RuleName(node->ruleIndex_);
      if (node->exception_) out += '!';
      if (node->childCount_ > 0) {
        remaining.push_back(node->childCount_);
        // A rule with children counts as finished for its parent only after its last child, so it
        // skips the countdown below.
        continue;
      }
      out += ')';
    } else {
      out += LeafText(*node);
    }
    // A finished node may be the last child of several rules at once. For rule a holding b holding
    // leaf X, the counts are 1 and 1 after "(a (b X"; both drop to 0 in turn, which gives "(a (b
    // X))".
    while (!remaining.empty() && --remaining.back() == 0) {
      remaining.pop_back();
      out += ')';
    }
  }
  return out;
}

}  // namespace Runeweave::Compiler
