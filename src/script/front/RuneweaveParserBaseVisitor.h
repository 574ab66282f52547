// The visitor over parse trees that the compile pass, the linker and the processor build on:
// one operation per rule, each visiting the node's children unless a walker overrides it.
#pragma once

#include <utility>

#include "script/front/ParseNode.h"
#include "script/front/Vocabulary.h"

namespace Runeweave::Compiler {

// Walks a parse tree and folds it into one Result. Visit picks an operation by the node's kind and
// rule index; unless overridden, that operation hands the node to VisitChildren, which calls Visit
// again for each child, so control alternates between the two down to the leaves. Values travel
// back up through AggregateResult, starting from DefaultResult. The class keeps no state of its
// own, so whatever a walk must remember belongs in Result or in the derived walker. Result cannot
// be void, since it is stored in a local and passed by value.
template <class Result>
class RuneweaveParserBaseVisitor {
 public:
  virtual ~RuneweaveParserBaseVisitor() = default;

  // Dispatches on the node's kind and rule. Walkers recurse through here; trees are refused
  // by the parser beyond a fixed depth, so the recursion is bounded.
  Result Visit(const ParseNode& node) {
    // Tested before the plain leaf case, so that an error leaf reaches its own operation even if
    // IsLeaf holds for it too. The rule index is read only after both tests fail.
    if (node.IsErrorLeaf()) return VisitErrorNode(node);
    if (node.IsLeaf()) return VisitTerminal(node);
    switch (node.RuleIndex()) {
      case RULE_program:
        return VisitProgram(node);
      case RULE_block:
        return VisitBlock(node);
      case RULE_stmt:
        return VisitStmt(node);
      case RULE_cmd_stmt:
        return VisitCmd_stmt(node);
      case RULE_lvalue:
        return VisitLvalue(node);
      case RULE_assignment:
        return VisitAssignment(node);
      case RULE_inc_stmt:
        return VisitInc_stmt(node);
      case RULE_decl_stmt:
        return VisitDecl_stmt(node);
      case RULE_import_stmt:
        return VisitImport_stmt(node);
      case RULE_new_stmt:
        return VisitNew_stmt(node);
      case RULE_qualifiedId:
        return VisitQualifiedId(node);
      case RULE_object:
        return VisitObject(node);
      case RULE_array:
        return VisitArray(node);
      case RULE_expression:
        return VisitExpression(node);
      case RULE_funcdef:
        return VisitFuncdef(node);
      case RULE_lambda:
        return VisitLambda(node);
      case RULE_varlist:
        return VisitVarlist(node);
      case RULE_invocation:
        return VisitInvocation(node);
      case RULE_paramlist:
        return VisitParamlist(node);
      case RULE_if_stmt:
        return VisitIf_stmt(node);
      case RULE_else_if_stmt:
        return VisitElse_if_stmt(node);
      case RULE_else_stmt:
        return VisitElse_stmt(node);
      case RULE_for_stmt:
        return VisitFor_stmt(node);
      case RULE_break_stmt:
        return VisitBreak_stmt(node);
      case RULE_continue_stmt:
        return VisitContinue_stmt(node);
      case RULE_return_stmt:
        return VisitReturn_stmt(node);
      // A rule without a case here is still descended into, but no walker can hook it by name. A
      // new grammar rule therefore needs both a case and an operation, or it passes through
      // silently.
      default:
        return VisitChildren(node);
    }
  }

  // Visits the children in order while ShouldVisitNextChild allows; the value is that of the
  // last child visited, DefaultResult() without children.
  virtual Result VisitChildren(const ParseNode& node) {
    Result result = DefaultResult();
    for (const ParseNode* child : node.Children()) {
      // Asked before the first child as well, with the default value as the current result, so an
      // override can skip all the children.
      if (!ShouldVisitNextChild(node, result)) break;
      // The old result is moved into the call and replaced by what comes back, so a move-only
      // Result works too.
      result = AggregateResult(std::move(result), Visit(*child));
    }
    return result;
  }
  // A token yields the default value, which counts as a child's value like any other. With Result
  // int and children '(', an expression worth 7 and ')', the fold goes 0, 7, 0 and the 7 is lost;
  // a walker that needs it must override the rule or AggregateResult.
  virtual Result VisitTerminal(const ParseNode&) { return DefaultResult(); }
  // Error leaves are passed over without a throw or a report; a walker that must notice them
  // overrides this.
  virtual Result VisitErrorNode(const ParseNode&) { return DefaultResult(); }

  // An override of a rule operation replaces the descent: the children are visited only if it
  // calls Visit or VisitChildren itself.
  virtual Result VisitProgram(const ParseNode& node) { return VisitChildren(node); }
  virtual Result VisitBlock(const ParseNode& node) { return VisitChildren(node); }
  virtual Result VisitStmt(const ParseNode& node) { return VisitChildren(node); }
  virtual Result VisitCmd_stmt(const ParseNode& node) { return VisitChildren(node); }
  virtual Result VisitLvalue(const ParseNode& node) { return VisitChildren(node); }
  virtual Result VisitAssignment(const ParseNode& node) { return VisitChildren(node); }
  virtual Result VisitInc_stmt(const ParseNode& node) { return VisitChildren(node); }
  virtual Result VisitDecl_stmt(const ParseNode& node) { return VisitChildren(node); }
  virtual Result VisitImport_stmt(const ParseNode& node) { return VisitChildren(node); }
  virtual Result VisitNew_stmt(const ParseNode& node) { return VisitChildren(node); }
  virtual Result VisitQualifiedId(const ParseNode& node) { return VisitChildren(node); }
  virtual Result VisitObject(const ParseNode& node) { return VisitChildren(node); }
  virtual Result VisitArray(const ParseNode& node) { return VisitChildren(node); }
  virtual Result VisitExpression(const ParseNode& node) { return VisitChildren(node); }
  virtual Result VisitFuncdef(const ParseNode& node) { return VisitChildren(node); }
  virtual Result VisitLambda(const ParseNode& node) { return VisitChildren(node); }
  virtual Result VisitVarlist(const ParseNode& node) { return VisitChildren(node); }
  virtual Result VisitInvocation(const ParseNode& node) { return VisitChildren(node); }
  virtual Result VisitParamlist(const ParseNode& node) { return VisitChildren(node); }
  virtual Result VisitIf_stmt(const ParseNode& node) { return VisitChildren(node); }
  virtual Result VisitElse_if_stmt(const ParseNode& node) { return VisitChildren(node); }
  virtual Result VisitElse_stmt(const ParseNode& node) { return VisitChildren(node); }
  virtual Result VisitFor_stmt(const ParseNode& node) { return VisitChildren(node); }
  virtual Result VisitBreak_stmt(const ParseNode& node) { return VisitChildren(node); }
  virtual Result VisitContinue_stmt(const ParseNode& node) { return VisitChildren(node); }
  virtual Result VisitReturn_stmt(const ParseNode& node) { return VisitChildren(node); }

 protected:
  // Value-initialized: 0 for an int, null for a pointer.
  virtual Result DefaultResult() { return Result(); }
  // The last child wins. For children worth 1, 2 and 3 the result is 3; an override returning the
  // sum would give 6.
  virtual Result AggregateResult(Result /*aggregate*/, Result nextResult) { return nextResult; }
  virtual bool ShouldVisitNextChild(const ParseNode& /*node*/, const Result& /*currentResult*/) {
    return true;
  }
};

}  // namespace Runeweave::Compiler
