// Classifying the nodes of a tree once, over its flat node array: names first, then, from the
// last node to the first (children before their parents), shapes and what may be constant.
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

const ParseNode* IndexOf(const ParseNode* node) {
  return node;
}

void ClassifyExpression(const ParseNode& node, NodeInfo& info, const NodeTable& table) {
  const auto children = node.Children();
  std::uint32_t subExpressions = 0;
  std::uint32_t ids = 0;
  const ParseNode* firstExpression = nullptr;
  const ParseNode* secondExpression = nullptr;
  const ParseNode* id = nullptr;
  bool hasDot = false;
  bool hasBracket = false;
  info.mayBeConstant = true;
  for (const ParseNode* child : children) {
    info.mayBeConstant = info.mayBeConstant && table.nodes[child->Index()].mayBeConstant;
    if (child->IsLeaf()) {
      const int type = child->Symbol()->type;
      if (type == TokenType::ID) {
        ++ids;
        id = child;
      }
      if (type == TokenType::DOT) hasDot = true;
      if (type == TokenType::LBRACKET) hasBracket = true;
    } else if (child->RuleIndex() == RULE_expression) {
      ++subExpressions;
      (firstExpression ? secondExpression : firstExpression) = child;
    }
  }
  if (children.size() == 1) {
    const ParseNode* child = children[0];
    info.a = child;
    if (child->IsLeaf()) {
      info.shape = Shape::ExprToken;
    } else if (child->RuleIndex() == RULE_qualifiedId) {
      info.shape = Shape::ExprQualifiedId;
      const NodeInfo& name = table.nodes[child->Index()];
      info.atom = name.atom;
      info.atomsBegin = name.atomsBegin;
      info.atomsCount = name.atomsCount;
      info.lowerWhole = name.lowerWhole;
      info.lowerFirst = name.lowerFirst;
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
    info.a = firstExpression;
    info.b = secondExpression;
    return;
  }
  if (subExpressions == 2 && children.size() >= 2 && children[1]->IsLeaf()) {
    info.op = static_cast<std::int16_t>(children[1]->Symbol()->type);
    info.shape = info.op == TokenType::OR    ? Shape::ExprOr
                 : info.op == TokenType::AND ? Shape::ExprAnd
                                             : Shape::ExprBinary;
    info.a = firstExpression;
    info.b = secondExpression;
    return;
  }
  if (subExpressions == 1 && hasDot && ids == 1) {
    info.shape = Shape::ExprMember;
    info.a = firstExpression;
    info.atom = Atom::Intern(id->Symbol()->text);
    return;
  }
  if (subExpressions == 1 && IsToken(children[1], TokenType::LPAREN)) {
    info.shape = Shape::ExprCall;
    info.a = firstExpression;
    info.b = IndexOf(node.GetRuleContext(RULE_paramlist));
    return;
  }
  if (subExpressions == 1) {
    info.a = firstExpression;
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
    info.a = expression;
    info.atom = Atom::Intern(id->Symbol()->text);
  } else if (node.GetToken(TokenType::LBRACKET) && node.GetRuleContext(RULE_expression, 1)) {
    info.shape = Shape::LvIndex;
    info.a = expression;
    info.b = node.GetRuleContext(RULE_expression, 1);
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

// The parts of statements that every run would otherwise look for among the children.
void ClassifyStatement(const ParseNode& node, NodeInfo& info) {
  switch (node.RuleIndex()) {
    case RULE_assignment:  // a the place, b the value, op the operator (0 when no token)
      if (node.ChildCount() >= 3) {
        info.a = &node.Child(0);
        info.b = &node.Child(2);
        info.op = node.Child(1).IsLeaf() ? static_cast<std::int16_t>(node.Child(1).Symbol()->type) : 0;
      }
      break;
    case RULE_decl_stmt:  // (var | const) ID (= expression)?: a the initialiser, flag const
      if (const ParseNode* id = node.GetToken(TokenType::ID)) info.atom = Atom::Intern(id->Symbol()->text);
      info.a = IndexOf(node.GetRuleContext(RULE_expression));
      info.flag = node.GetToken(TokenType::CONST) != nullptr;
      break;
    case RULE_for_stmt:  // a and b the bounds (counting, flag) or a the collection; c the block
      if (const ParseNode* id = node.GetToken(TokenType::ID)) info.atom = Atom::Intern(id->Symbol()->text);
      info.flag = node.GetToken(TokenType::DOUBLE_DOT) != nullptr;
      info.a = IndexOf(node.GetRuleContext(RULE_expression, 0));
      info.b = info.flag ? node.GetRuleContext(RULE_expression, 1) : nullptr;
      info.c = IndexOf(node.GetRuleContext(RULE_block));
      break;
    case RULE_if_stmt:  // a the condition, b the block, c the first :? or : branch
      for (const ParseNode* child : node.Children()) {
        if (child->RuleIndex() == RULE_else_if_stmt || child->RuleIndex() == RULE_else_stmt) {
          info.c = child;
          break;
        }
      }
      info.a = IndexOf(node.GetRuleContext(RULE_expression));
      info.b = IndexOf(node.GetRuleContext(RULE_block));
      break;
    case RULE_else_if_stmt:
    case RULE_else_stmt:
    case RULE_return_stmt:  // a the value
      info.a = IndexOf(node.GetRuleContext(RULE_expression));
      info.b = IndexOf(node.GetRuleContext(RULE_block));
      break;
    case RULE_funcdef:  // b the body
    case RULE_lambda:
      info.b = IndexOf(node.GetRuleContext(RULE_block));
      break;
    case RULE_invocation:  // a the callee, b the arguments
      if (node.ChildCount() > 0) info.a = &node.Child(0);
      info.b = IndexOf(node.GetRuleContext(RULE_paramlist));
      break;
    case RULE_inc_stmt:  // a the name, op ++ or --, flag prefix
      info.a = IndexOf(node.GetRuleContext(RULE_qualifiedId));
      if (node.ChildCount() == 2) {
        info.flag = node.Child(0).IsLeaf();
        info.op = static_cast<std::int16_t>((info.flag ? node.Child(0) : node.Child(1)).Symbol()->type);
      }
      break;
    default:
      break;
  }
}

}  // namespace

NodeTable BuildNodeTable(const SyntaxTree& tree) {
  NodeTable table;
  const std::size_t count = tree.NodeCount();
  table.nodes.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const ParseNode& node = tree.NodeAt(i);
    NodeInfo& info = table.nodes[i];
    if (node.IsLeaf()) {
      const int type = node.Symbol()->type;
      if (type == TokenType::ID) info.atom = Atom::Intern(node.Symbol()->text);
      info.mayBeConstant = type != TokenType::THIS && type != TokenType::DOT;
    } else if (node.RuleIndex() == RULE_qualifiedId) {
      ClassifyQualifiedId(node, info, table);
    }
  }
  for (std::size_t i = count; i-- > 0;) {
    const ParseNode& node = tree.NodeAt(i);
    if (node.IsLeaf()) continue;
    NodeInfo& info = table.nodes[i];
    switch (node.RuleIndex()) {
      case RULE_expression:
        ClassifyExpression(node, info, table);
        break;
      case RULE_lvalue:
        ClassifyLvalue(node, info);
        break;
      case RULE_qualifiedId:
        break;
      case RULE_program:
      case RULE_block:
      case RULE_stmt:
        info.rulesBegin = static_cast<std::uint32_t>(table.ruleChildren.size());
        for (const ParseNode* child : node.Children()) {
          if (child->IsRule()) table.ruleChildren.push_back(child);
        }
        info.rulesCount = static_cast<std::uint32_t>(table.ruleChildren.size()) - info.rulesBegin;
        info.lastIsLeaf = node.ChildCount() > 0 && node.Child(node.ChildCount() - 1).IsLeaf();
        break;
      default:
        ClassifyStatement(node, info);
        break;
    }
  }
  return table;
}

}  // namespace Runeweave::Compiler
