// Classifying the nodes of a tree once, in pre-order over its flat node array.
#include "script/runtime/NodeInfo.h"

#include "script/InvariantCase.h"
#include "script/front/ParseNode.h"
#include "script/front/SyntaxTree.h"
#include "script/front/Vocabulary.h"
#include "script/types/Atom.h"

namespace Runeweave::Compiler {

namespace {

bool IsToken(const ParseNode* node, int type) {
  return node->IsLeaf() && node->Symbol()->type == type;
}

void ClassifyExpression(const ParseNode& node, NodeInfo& info) {
  const auto children = node.Children();
  std::uint32_t subExpressions = 0;
  std::uint32_t ids = 0;
  const ParseNode* firstExpression = nullptr;
  const ParseNode* secondExpression = nullptr;
  const ParseNode* id = nullptr;
  bool hasDot = false;
  bool hasBracket = false;
  info.cacheCandidate = true;
  for (const ParseNode* child : children) {
    if (child->IsLeaf()) {
      const int type = child->Symbol()->type;
      if (type == TokenType::ID) {
        ++ids;
        id = child;
      }
      if (type == TokenType::DOT) hasDot = true;
      if (type == TokenType::LBRACKET) hasBracket = true;
      if (type == TokenType::THIS || type == TokenType::DOT) info.cacheCandidate = false;
    } else if (child->RuleIndex() == RULE_expression) {
      ++subExpressions;
      (firstExpression ? secondExpression : firstExpression) = child;
    } else {
      info.cacheCandidate = false;
    }
  }
  if (children.size() == 1) {
    const ParseNode* child = children[0];
    info.a = child->Index();
    if (child->IsLeaf()) {
      info.shape = Shape::ExprToken;
    } else if (child->RuleIndex() == RULE_qualifiedId) {
      info.shape = Shape::ExprQualifiedId;
    } else {
      info.shape = Shape::ExprChild;
    }
    return;
  }
  if (ids >= 2) {
    info.shape = Shape::ExprBareWords;
    return;
  }
  if (subExpressions == 2 && hasBracket) {
    info.shape = Shape::ExprIndex;
    info.a = firstExpression->Index();
    info.b = secondExpression->Index();
    return;
  }
  if (subExpressions == 2 && children.size() >= 2 && children[1]->IsLeaf()) {
    info.op = static_cast<std::int16_t>(children[1]->Symbol()->type);
    info.shape = info.op == TokenType::OR    ? Shape::ExprOr
                 : info.op == TokenType::AND ? Shape::ExprAnd
                                             : Shape::ExprBinary;
    info.a = firstExpression->Index();
    info.b = secondExpression->Index();
    return;
  }
  if (subExpressions == 1 && hasDot && ids == 1) {
    info.shape = Shape::ExprMember;
    info.a = firstExpression->Index();
    info.atom = Atom::Intern(id->Symbol()->text);
    return;
  }
  if (subExpressions == 1 && IsToken(children[1], TokenType::LPAREN)) {
    info.shape = Shape::ExprCall;
    info.a = firstExpression->Index();
    if (const ParseNode* list = node.GetRuleContext(RULE_paramlist)) info.b = list->Index();
    return;
  }
  if (subExpressions == 1) {
    info.a = firstExpression->Index();
    if (children[0]->IsLeaf()) {
      info.shape = Shape::ExprUnary;
      info.op = static_cast<std::int16_t>(children[0]->Symbol()->type);
    } else {
      info.shape = Shape::ExprPass;
    }
    return;
  }
  info.shape = Shape::ExprInvalid;
}

void ClassifyLvalue(const ParseNode& node, NodeInfo& info) {
  const auto children = node.Children();
  const ParseNode* expression = node.GetRuleContext(RULE_expression);
  const ParseNode* id = node.GetToken(TokenType::ID);
  if (children.size() == 1 && id) {
    info.shape = Shape::LvId;
    info.atom = Atom::Intern(id->Symbol()->text);
  } else if (expression && id && node.GetToken(TokenType::DOT)) {
    info.shape = Shape::LvMember;
    info.a = expression->Index();
    info.atom = Atom::Intern(id->Symbol()->text);
  } else if (node.GetToken(TokenType::LBRACKET) && node.GetRuleContext(RULE_expression, 1)) {
    info.shape = Shape::LvIndex;
    info.a = expression->Index();
    info.b = node.GetRuleContext(RULE_expression, 1)->Index();
  } else {
    info.shape = Shape::LvInvalid;
  }
}

void ClassifyQualifiedId(const ParseNode& node, NodeInfo& info, NodeTable& table) {
  info.atomsBegin = static_cast<std::uint32_t>(table.atoms.size());
  std::u16string whole;
  for (const ParseNode* child : node.Children()) {
    if (!IsToken(child, TokenType::ID)) continue;
    if (!whole.empty()) whole += u'.';
    whole += child->Symbol()->text;
    table.atoms.push_back(Atom::Intern(child->Symbol()->text));
  }
  info.atomsCount = static_cast<std::uint32_t>(table.atoms.size()) - info.atomsBegin;
  if (info.atomsCount == 0) return;
  info.atom = table.atoms[info.atomsBegin];
  info.lowerWhole = Atom::Intern(ToLowerInvariant(whole));
  info.lowerFirst = Atom::Intern(ToLowerInvariant(info.atom->Text()));
}

}  // namespace

NodeTable BuildNodeTable(const SyntaxTree& tree) {
  NodeTable table;
  table.nodes.resize(tree.NodeCount());
  for (std::size_t i = 0; i < tree.NodeCount(); ++i) {
    const ParseNode& node = tree.NodeAt(i);
    NodeInfo& info = table.nodes[i];
    if (node.IsLeaf()) {
      if (node.Symbol()->type == TokenType::ID) info.atom = Atom::Intern(node.Symbol()->text);
      continue;
    }
    switch (node.RuleIndex()) {
      case RULE_expression:
        ClassifyExpression(node, info);
        break;
      case RULE_lvalue:
        ClassifyLvalue(node, info);
        break;
      case RULE_qualifiedId:
        ClassifyQualifiedId(node, info, table);
        break;
      default:
        break;
    }
  }
  return table;
}

}  // namespace Runeweave::Compiler
