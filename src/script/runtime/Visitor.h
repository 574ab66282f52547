// The common base of the walkers over a script's tree (the linker and the statement processor)
// and the language's expression semantics: how an expression node is evaluated, the unary
// operators and the families of binary operators by operand kind, the values of literal tokens
// with the per-tree constant cache, and reading and writing names, dotted names, members and
// array elements. Only the processor evaluates; the linker walks without evaluating.
#pragma once

#include <exception>
#include <string>

#include "script/compile/ParseTree.h"
#include "script/front/RuneweaveParserBaseVisitor.h"
#include "script/front/Vocabulary.h"
#include "script/results/ResultObject.h"
#include "script/runtime/ExecutionContext.h"
#include "script/runtime/RuneweaveException.h"
#include "script/types/RuneweaveObject.h"
#include "script/types/Value.h"

namespace Runeweave {
class Machine;
class RuneweaveObject;
namespace Runtime {
class ExecutionContext;
}
}  // namespace Runeweave

namespace Runeweave::Compiler {

class Script;

class Visitor : public RuneweaveParserBaseVisitor<Value> {
 public:
  explicit Visitor(Machine& owner) : machine(owner) {}
  using RuneweaveParserBaseVisitor<Value>::VisitInvocation;

  // The script whose tree is walked.
  [[nodiscard]] virtual Script* CurrentScript() = 0;
  // The scope in which names are read and written.
  [[nodiscard]] virtual RuneweaveObject* Target() = 0;
  // The value of `this`; the base gives none.
  [[nodiscard]] virtual Value This() { return {}; }
  // The walker's own error at a node.
  [[nodiscard]] virtual std::exception_ptr CreateException(const std::u16string& message,
                                                           const ParseNode* node,
                                                           std::exception_ptr innerException,
                                                           RuneweaveException::Level level) = 0;

  // expression: the value of an expression node (the shapes of the `expression` rule).
  virtual Value VisitExpressionImpl(const ParseNode& context);
  // Calls the value of `expression`; the base gives none.
  virtual Value VisitInvocation(const ParseNode& expression, const ParseNode* paramlist);
  // The value of a token, storing it for the kinds whose value never changes.
  virtual Value VisitTerminalImpl(const ParseNode& node);
  // A token's value, the same on every visit, and whether the evaluation stores it; false for
  // `this`. A number past the int range throws the platform's overflow error.
  static bool TokenConstant(const Token& token, Value& value, bool& store);
  // Stores `result` as the node's constant when the node qualifies; returns it.
  Value CheckCacheExpression(const ParseNode& context, Value result);

  // The int family's comparisons, and their rule.
  [[nodiscard]] static bool IsIntComparison(int op) {
    switch (op) {
      case TokenType::EQUAL:
      case TokenType::NOT:
      case TokenType::LESS_THAN:
      case TokenType::LESS_THAN_EQUAL:
      case TokenType::GREATER_THAN:
      case TokenType::GREATER_THAN_EQUAL:
        return true;
      default:
        return false;
    }
  }
  [[nodiscard]] static bool CompareInts(std::int32_t a, std::int32_t b, int op) {
    switch (op) {
      case TokenType::EQUAL:
        return a == b;
      case TokenType::NOT:
        return a != b;
      case TokenType::LESS_THAN:
        return a < b;
      case TokenType::LESS_THAN_EQUAL:
        return a <= b;
      case TokenType::GREATER_THAN:
        return a > b;
      default:
        return a >= b;
    }
  }
  [[nodiscard]] static Value UnaryOperation(const Value& a, int op);
  [[nodiscard]] static Value BinaryOperation(const Value& a, const Value& b, int op);
  [[nodiscard]] static Value NullBinaryOperation(const Value& a, const Value& b, int op);
  [[nodiscard]] static Value StringBinaryOperation(const Value& a, const Value& b, int op);
  [[nodiscard]] static Value IntegerBinaryOperation(std::int32_t a, std::int32_t b, int op);
  [[nodiscard]] static Value FloatBinaryOperation(float a, float b, int op);
  [[nodiscard]] static Value BooleanBinaryOperation(bool a, bool b, int op);
  [[nodiscard]] static Value ObjectBinaryOperation(const Value& a, const Value& b, int op);

  // The text of an identifier token.
  [[nodiscard]] static const std::u16string& GetId(const ParseNode& node) { return node.Symbol()->text; }
  // An identifier token's name read in `target` with parent chaining.
  [[nodiscard]] ResultObject GetValue(const ParseNode& node, RuneweaveObject* target);
  // qualifiedId: a dotted name, with the fallbacks to globals and to the bare name's text.
  [[nodiscard]] Value GetQualifiedValue(const ParseNode& qualifiedId, RuneweaveObject* target);
  // lvalue: read and write an assignable place.
  [[nodiscard]] Value GetLvalueValue(const ParseNode& lvalue, RuneweaveObject* target);
  void SetLvalueValue(const ParseNode& lvalue, Value value, RuneweaveObject* target);
  // Assigns an identifier token's name in `target`.
  void SetValue(const ParseNode& node, Value value, RuneweaveObject* target);
  // qualifiedId: every name must exist; the last is assigned where it was read.
  void SetQualifiedValue(const ParseNode& qualifiedId, Value value, RuneweaveObject* target);

  Machine& machine;

 protected:
  // The tree whose nodes are being walked (its shapes and its constants); the walker sets it.
  ParseTree* tree_ = nullptr;
  // The processor's run in progress (none for the other walkers): names are read in the scope
  // of its innermost entry.
  Runtime::ExecutionContext* execCtx_ = nullptr;
  // The value of an expression node: its stored constant, else evaluated. Not virtual: the
  // evaluator's own recursion goes through here.
  Value EvalExpression(const ParseNode& node);
  // EvalExpression for a node that is nearly always a plain name or member (a callee), read in
  // place; anything else, or a name that needs the fallbacks, goes on as EvalExpression would.
  [[gnu::always_inline]] Value EvalName(const ParseNode& node) {
    const NodeInfo& info = tree_->Info(node);
    if (info.shape == Shape::ExprQualifiedId && !info.cached && execCtx_) return ReadName(info);
    return EvalExpression(node);
  }
  // What the evaluation of a qualifiedId expression gives in a run: a plain value read in
  // place, else the general lookup with its fallbacks (without reading the plain way twice).
  [[gnu::always_inline]] Value ReadName(const NodeInfo& info) {
    RuneweaveObject* target = execCtx_->CurrentTarget();
    if (const Value* plain = FindPlainValue(info, target)) return *plain;
    return GetQualifiedValueSlow(info, *info.a, target);
  }
  // A token's stored value, else VisitTerminalImpl.
  Value TokenValue(const ParseNode& node);
  // A walk that would take the native stack below this address fails instead (null: no check).
  void CheckNativeStack() const {
    char probe = 0;
    if (&probe < stackLimit_) ThrowStackOverflow();
  }
  [[noreturn]] static void ThrowStackOverflow();
  const char* stackLimit_ = nullptr;

 protected:
  // A dotted name with its node's table entry: the usual case (one name, a plain value in a
  // scope along the chain) without the general lookup.
  [[nodiscard]] Value GetQualifiedValue(const NodeInfo& info, const ParseNode& qualifiedId,
                                        RuneweaveObject* target) {
    if (const Value* plain = FindPlainValue(info, target)) return *plain;
    return GetQualifiedValueSlow(info, qualifiedId, target);
  }
  // A dotted name whose every part is a plain value (no getter), each before the last an
  // object, read without the general lookup; nullptr when any part is otherwise. Reading it so
  // changes nothing, so the general lookup can take over from the start.
  [[nodiscard, gnu::always_inline]] const Value* FindPlainValue(const NodeInfo& info,
                                                                RuneweaveObject* target) const {
    if (!target) return nullptr;
    if (info.atomsCount == 1) {
      for (RuneweaveObject* o = target; o; o = o->Parent()) {
        if (const RuneweaveObject::Wrapper* w = o->FindOwn(info.atom))
          return w->value.IsGetter() ? nullptr : &w->value;
      }
      return nullptr;
    }
    if (info.atomsCount == 0) return nullptr;
    const Atom* const* ids = tree_->Table().atoms.data() + info.atomsBegin;
    RuneweaveObject* scope = target;
    for (std::uint32_t i = 0;; ++i) {
      const RuneweaveObject::Wrapper* found = nullptr;
      for (RuneweaveObject* o = scope; o; o = o->Parent()) {
        if ((found = o->FindOwn(ids[i]))) break;
      }
      if (!found || found->value.IsGetter()) return nullptr;
      if (i + 1 == info.atomsCount) return &found->value;
      if (!found->value.IsObject()) return nullptr;
      scope = found->value.AsObject();
    }
  }
  // An identifier assigned in a scope along the chain: the usual case (no setters, a plain
  // value) without the general assignment.
  [[gnu::always_inline]] static void AssignName(RuneweaveObject* target, const Atom* id, const Value& value) {
    for (RuneweaveObject* o = target; o; o = o->Parent()) {
      if (o->HasSetters()) break;
      if (RuneweaveObject::Wrapper* w = o->FindOwn(id)) {
        if (w->value.IsGetter()) break;
        w->value = value;
        return;
      }
    }
    target->SetVariable(id, value);
  }

  // The int program of an expression node that has one ready, as EvalExpression runs it;
  // false when it gave up (the node is then evaluated the general way).
  [[nodiscard]] bool RunReadyIntProgram(NodeInfo& info, RuneweaveObject* target, Value& out);

 private:
  [[nodiscard]] Value GetQualifiedValueSlow(const NodeInfo& info, const ParseNode& qualifiedId,
                                            RuneweaveObject* target);
  // The shapes that are neither names, literals nor operators: kept apart so the hot path
  // keeps a small frame.
  Value VisitOtherExpression(const ParseNode& context, const NodeInfo& info);

  // Int arithmetic on plain int variables and int constants, without making values. It reads
  // and changes nothing else, so a node it gives up on (false) is simply evaluated the general
  // way, with the same result and the same errors.
  [[nodiscard]] bool TryEvalInt(const NodeInfo& info, RuneweaveObject* target, std::int32_t& out) {
    if (info.cached) {
      if (!info.constant.IsInt()) return false;
      out = info.constant.AsInt();
      return true;
    }
    switch (info.shape) {
      case Shape::ExprQualifiedId: {
        if (info.atomsCount != 1) return false;
        for (RuneweaveObject* o = target; o; o = o->Parent()) {
          if (RuneweaveObject::Wrapper* w = o->FindOwn(info.atom)) {
            if (!w->value.IsInt()) return false;
            out = w->value.AsInt();
            return true;
          }
        }
        return false;
      }
      case Shape::ExprBinary: {
        // A literal-only node is left to the general path, which stores its value.
        if (info.mayBeConstant) return false;
        std::int32_t a = 0;
        std::int32_t b = 0;
        if (!TryEvalInt(tree_->Info(*info.a), target, a) || !TryEvalInt(tree_->Info(*info.b), target, b)) {
          return false;
        }
        return IntegerArithmetic(a, b, info.op, out);
      }
      case Shape::ExprUnary: {
        if (info.mayBeConstant) return false;
        if (info.op != TokenType::MINUS && info.op != TokenType::LPAREN) return false;
        std::int32_t a = 0;
        if (!TryEvalInt(tree_->Info(*info.a), target, a)) return false;
        out = info.op == TokenType::MINUS ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(a)) : a;
        return true;
      }
      default:
        return false;
    }
  }
  // An int-only expression (plain variables, int constants, arithmetic, one comparison at the
  // top) as a flat program, made once its literal parts are stored; a run that meets a
  // variable that is no plain int gives up (false) and the node is evaluated the general way.
  enum class IntBuild : std::uint8_t { Ok, NotYet, Never };
  IntBuild AppendIntSteps(const ParseNode& node, std::vector<IntStep>& steps, int depth, int& maxDepth);
  void PrepareIntProgram(const ParseNode& node, NodeInfo& info);
  [[nodiscard]] bool RunIntProgram(NodeInfo& info, RuneweaveObject* target, Value& out);
  // A program of NodeInfo::intPair.
  [[nodiscard]] bool RunIntPair(NodeInfo& info, RuneweaveObject* target, Value& out);

 protected:
  // The operator a compound assignment (+= -= *= /=) stands for.
  [[nodiscard]] static int CompoundOperator(int op) {
    switch (op) {
      case TokenType::PLUS_EQUAL:
        return TokenType::PLUS;
      case TokenType::MINUS_EQUAL:
        return TokenType::MINUS;
      case TokenType::MULTIPLY_EQUAL:
        return TokenType::MULTIPLY;
      case TokenType::DIVIDE_EQUAL:
        return TokenType::DIVIDE;
      default:
        return op;
    }
  }
  // The int family's operators that give an int; false for the others.
  [[nodiscard, gnu::always_inline]] static bool IntegerArithmetic(std::int32_t a, std::int32_t b, int op,
                                                                  std::int32_t& out) {
    const auto ua = static_cast<std::uint32_t>(a);
    const auto ub = static_cast<std::uint32_t>(b);
    switch (op) {
      case TokenType::PLUS:
        out = static_cast<std::int32_t>(ua + ub);
        return true;
      case TokenType::MINUS:
        out = static_cast<std::int32_t>(ua - ub);
        return true;
      case TokenType::MULTIPLY:
        out = static_cast<std::int32_t>(ua * ub);
        return true;
      case TokenType::DIVIDE:
        out = b == 0 ? 0 : b == -1 ? static_cast<std::int32_t>(0u - ua) : a / b;
        return true;
      case TokenType::MOD:
        out = b == 0 ? a : b == -1 ? 0 : a % b;
        return true;
      default:
        return false;
    }
  }

 private:
  // Reads a global object's members from ids[start] on (the dotted-name fallback).
  [[nodiscard]] Value GetMemberValue(RuneweaveObject* object, const Atom* const* ids, std::uint32_t count,
                                     std::uint32_t start);
};

}  // namespace Runeweave::Compiler
