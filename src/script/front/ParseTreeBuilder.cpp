// Building our parse tree from the generated one, without recursion at any depth.
#include "script/front/ParseTreeBuilder.h"

#include "engine/Text.h"
#include "script/front/NestingLimitError.h"
#include "script/front/Vocabulary.h"

namespace Runeweave::Compiler {

namespace {

using antlr4::tree::ParseTree;

// Reads the generated tree, since the depth check in Build runs before any node of ours exists. A
// rule without a start token gives -1, like ParseNode::Line.
int FirstLine(ParseTree& node) {
  if (auto* terminal = dynamic_cast<antlr4::tree::TerminalNode*>(&node)) {
    return static_cast<int>(terminal->getSymbol()->getLine());
  }
  antlr4::Token* start = static_cast<antlr4::ParserRuleContext&>(node).getStart();
  return start ? static_cast<int>(start->getLine()) : -1;
}

std::string EscapeAndQuote(std::string text) {
  std::string out = "'";
  for (char c : text) {
    switch (c) {
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += c;
    }
  }
  return out + "'";
}

// A token without text is shown by its type number, so type 7 gives '<7>'. The result is quoted
// and escaped, which keeps an error message on one line.
std::string TokenErrorDisplay(antlr4::Token* token) {
  if (!token) return "<no token>";
  std::string text = token->getText();
  if (text.empty()) {
    text = token->getType() == antlr4::Token::EOF ? "<EOF>" : "<" + std::to_string(token->getType()) + ">";
  }
  return EscapeAndQuote(text);
}

}  // namespace

Token ParseTreeBuilder::ConvertToken(const antlr4::Token& token, std::u16string_view source) {
  Token out;
  const bool endOfInput = token.getType() == antlr4::Token::EOF;
  // A start index of INVALID_INDEX marks a token with no place in the source; both of its indices
  // become -1 and its text can't be cut from there.
  const bool invented = token.getStartIndex() == INVALID_INDEX;
  out.type = endOfInput ? TokenType::END_OF_INPUT : static_cast<int>(token.getType());
  out.channel = static_cast<int>(token.getChannel());
  out.line = static_cast<int>(token.getLine());
  out.column = static_cast<int>(token.getCharPositionInLine());
  out.startIndex = invented ? -1 : static_cast<int>(token.getStartIndex());
  out.stopIndex = invented ? -1 : static_cast<int>(token.getStopIndex());
  if (endOfInput) {
    out.text = u"<EOF>";
  } else if (out.type == TokenType::DEDENT) {
    // empty
  } else if (invented || out.type == TokenType::NEWLINE) {
    // Texts that the lexer or the recovery made up: a NEWLINE holds only the line break.
    out.text = engine::U16(token.getText());
  } else if (out.stopIndex >= out.startIndex && static_cast<size_t>(out.stopIndex) < source.size()) {
    // The stop index is inclusive, hence the + 1: start 4 and stop 6 take three units. A range
    // that is reversed or runs past the source leaves the text empty.
    out.text = source.substr(static_cast<size_t>(out.startIndex),
                             static_cast<size_t>(out.stopIndex - out.startIndex + 1));
  }
  return out;
}

// Gives each generated token one copy in the tree, so nodes and errors that refer to the same
// token share it. It works only while Build has tree_ set. Both lookup tables hold pointers into
// that tree, so one builder goes with one tree.
const Token* ParseTreeBuilder::MapToken(antlr4::Token* token) {
  if (!token) return nullptr;
  const size_t index = token->getTokenIndex();
  // The index alone isn't enough: the stream must hold this very object there, or a token made up
  // elsewhere would be taken for a stream token.
  if (index != INVALID_INDEX && index < tokens_.size() && tokens_.get(index) == token) {
    if (streamTokens_.size() <= index) streamTokens_.resize(tokens_.size(), nullptr);
    if (!streamTokens_[index])
      streamTokens_[index] = &tree_->tokens_.emplace_back(ConvertToken(*token, source_));
    return streamTokens_[index];
  }
  // Tokens outside the stream have no usable index, so their address is the key. The null
  // placeholder is replaced at once when the entry is new.
  auto [it, added] = inventedTokens_.try_emplace(token, nullptr);
  if (added) it->second = &tree_->tokens_.emplace_back(ConvertToken(*token, source_));
  return it->second;
}

// Rethrowing is how the concrete type behind the stored exception_ptr is found. The two specific
// handlers must stay before the RecognitionException one, their base class, which would otherwise
// catch everything. Must be called only for a context whose exception is set.
const SyntaxError* ParseTreeBuilder::ConvertError(antlr4::ParserRuleContext& context) {
  using Kind = SyntaxError::Kind;
  try {
    std::rethrow_exception(context.exception);
  } catch (const antlr4::NoViableAltException& e) {
    antlr4::Token* start = e.getStartToken();
    // The quoted input runs from the token where prediction began to the one where it failed, so
    // it can span several tokens.
    const std::string input =
        start->getType() == antlr4::Token::EOF ? "<EOF>" : tokens_.getText(start, e.getOffendingToken());
    return &tree_->errors_.emplace_back(Kind::NoViableAlternative, *MapToken(e.getOffendingToken()),
                                        *MapToken(start), std::vector<int>(),
                                        "no viable alternative at input " + EscapeAndQuote(input));
  } catch (const antlr4::FailedPredicateException& e) {
    return &tree_->errors_.emplace_back(
        Kind::FailedPredicate, *MapToken(e.getOffendingToken()), std::nullopt, std::vector<int>(),
        "rule " + std::string(RuleName(static_cast<int>(context.getRuleIndex()))) + " " + e.what());
  } catch (const antlr4::RecognitionException& e) {
    const antlr4::misc::IntervalSet expected = e.getExpectedTokens();
    std::vector<int> expectedTypes;
    for (ssize_t type : expected.toList()) expectedTypes.push_back(static_cast<int>(type));
    return &tree_->errors_.emplace_back(Kind::InputMismatch, *MapToken(e.getOffendingToken()), std::nullopt,
                                        std::move(expectedTypes),
                                        "mismatched input " + TokenErrorDisplay(e.getOffendingToken()) +
                                            " expecting " + expected.toString(parser_.getVocabulary()));
  }
}

// Works in three passes: count and check depth, create nodes in pre-order, then sum subtree sizes.
// Each uses a loop or its own stack, so a deep tree can't exhaust the call stack.
std::unique_ptr<SyntaxTree> ParseTreeBuilder::Build(ParseTree& root, int maxDepth) {
  // Count the nodes and refuse a tree that is too deep before allocating anything.
  size_t count = 0;
  {
    // The root has depth 1, so a maxDepth of 2 accepts a root with children but no grandchildren.
    // Visiting order doesn't matter for the count.
    std::vector<std::pair<ParseTree*, int>> stack{{&root, 1}};
    while (!stack.empty()) {
      auto [node, depth] = stack.back();
      stack.pop_back();
      if (depth > maxDepth) throw NestingLimitError(FirstLine(*node));
      ++count;
      for (ParseTree* child : node->children) stack.emplace_back(child, depth + 1);
    }
  }

  auto tree = std::make_unique<SyntaxTree>();
  tree_ = tree.get();
  // Parent pointers and child slots hold addresses of nodes, so the array must not reallocate
  // while it fills. The count from the first pass is exact, as the second creates one node for
  // each one counted.
  tree->nodes_.reserve(count);
  tree->childSlots_.reserve(count);  // capacity never changes: nodes keep pointers into it

  struct Pending {
    ParseTree* source;
    ParseNode* parent;
    size_t slot;
    int depth;
  };
  std::vector<Pending> stack{{&root, nullptr, 0, 1}};
  while (!stack.empty()) {
    // Copied because the entry is popped here and the pushes below may move the stack's storage.
    const Pending pending = stack.back();
    stack.pop_back();
    ParseNode& node = tree->nodes_.emplace_back();
    node.index_ = static_cast<std::uint32_t>(tree->nodes_.size() - 1);
    node.parent_ = pending.parent;
    // The parent set aside this slot when it was handled; the child's address is known only now.
    if (pending.parent) tree->childSlots_[pending.slot] = &node;
    tree->depth_ = std::max(tree->depth_, pending.depth);

    if (auto* terminal = dynamic_cast<antlr4::tree::TerminalNode*>(pending.source)) {
      // ErrorNode derives from TerminalNode, so the outer test accepts both and this one tells
      // them apart.
      node.kind_ = dynamic_cast<antlr4::tree::ErrorNode*>(pending.source) ? ParseNode::Kind::ErrorLeaf
                                                                          : ParseNode::Kind::Leaf;
      node.start_ = node.stop_ = MapToken(terminal->getSymbol());
      continue;
    }
    auto& context = static_cast<antlr4::ParserRuleContext&>(*pending.source);
    node.kind_ = ParseNode::Kind::Rule;
    node.ruleIndex_ = static_cast<int>(context.getRuleIndex());
    node.start_ = MapToken(context.getStart());
    node.stop_ = MapToken(context.getStop());
    if (context.exception) node.exception_ = ConvertError(context);
    // Each rule claims one unbroken run of slots for its children, which lets Children() return a
    // span. If the root has two children they get slots 0 and 1; three children of the first one
    // then get 2 to 4.
    const size_t firstSlot = tree->childSlots_.size();
    node.childCount_ = static_cast<std::uint32_t>(context.children.size());
    tree->childSlots_.resize(firstSlot + context.children.size());
    node.children_ = tree->childSlots_.data() + firstSlot;
    // Reverse order on the stack gives the children pre-order positions left to right.
    for (size_t i = context.children.size(); i-- > 0;) {
      stack.push_back({context.children[i], &node, firstSlot + i, pending.depth + 1});
    }
  }

  // Subtree sizes: children follow their parent in pre-order, so a backward pass sums them.
  for (size_t i = tree->nodes_.size(); i-- > 1;) {
    // Going backward, a node's own size is complete before it is added to its parent. For a root
    // with one child A that has two leaves, the leaves bring A to 3 and A brings the root to 4.
    // Index 0 is left out because the root has no parent.
    ParseNode& node = tree->nodes_[i];
    const_cast<ParseNode*>(node.parent_)->subtreeSize_ += node.subtreeSize_;
  }
  tree_ = nullptr;
  return tree;
}

}  // namespace Runeweave::Compiler
