// Running a tree: runs, statements with their failure boundary, control flow, declarations,
// assignments, calls, literals, loops, if chains and commands.
#include "script/runtime/Processor.h"

#include <pthread.h>

#include <cstdint>

#include "script/HostLog.h"
#include "script/compile/Script.h"
#include "script/front/Vocabulary.h"
#include "script/runtime/Executable.h"
#include "script/runtime/ExecutionContext.h"
#include "script/runtime/Interpreter.h"
#include "script/runtime/InvocationContext.h"
#include "script/runtime/Machine.h"
#include "script/runtime/NativeFunction.h"
#include "script/runtime/RuntimeException.h"
#include "script/runtime/Scope.h"
#include "script/runtime/ScriptFunction.h"
#include "script/types/DataTypes.h"
#include "script/types/RunLimits.h"
#include "script/types/RuneweaveArray.h"

namespace Runeweave {

using Compiler::ParseNode;
using Compiler::RULE_block;
using Compiler::RULE_else_if_stmt;
using Compiler::RULE_else_stmt;
using Compiler::RULE_expression;
using Compiler::RULE_paramlist;
using Compiler::RULE_qualifiedId;
using Level = RuneweaveException::Level;
using Types::DataTypes;
namespace TokenType = Compiler::TokenType;

namespace {

constexpr int MAX_COUNTING_ITERATIONS = 10000;

[[noreturn]] void Fail(const std::u16string& message) {
  throw RuneweaveRuntimeException(message);
}

// The lowest address the native stack may reach before a deeper walk is refused: a reserve
// below it is left for the error's own handling.
char* NativeStackLimit() {
  thread_local char* limit = [] {
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return static_cast<char*>(nullptr);
    void* address = nullptr;
    size_t size = 0;
    const bool ok = pthread_attr_getstack(&attr, &address, &size) == 0;
    pthread_attr_destroy(&attr);
    if (!ok || !address) return static_cast<char*>(nullptr);
    size_t reserve = size / 4;
    if (reserve < 256 * 1024) reserve = 256 * 1024;
    if (reserve >= size) return static_cast<char*>(nullptr);
    return static_cast<char*>(address) + reserve;
  }();
  return limit;
}

std::u16string WithoutWhiteSpace(const std::u16string& text) {
  std::u16string out;
  for (char16_t c : text) {
    if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r' && c != u'\f' && c != u'\v') out += c;
  }
  return out;
}

// Gives a pooled argument list back on every way out.
class ListLease {
 public:
  explicit ListLease(Machine& machine) : machine_(machine), list_(machine.objectListPool.Get()) {}
  ~ListLease() { machine_.objectListPool.Return(list_); }
  ListLease(const ListLease&) = delete;
  ListLease& operator=(const ListLease&) = delete;
  ValueList& operator*() const { return *list_; }

 private:
  Machine& machine_;
  ValueList* list_;
};

// Pops an executable's push (and its entry) on every way out.
class EntryGuard {
 public:
  explicit EntryGuard(Runtime::ExecutionContext& ctx) : ctx_(ctx) {}
  ~EntryGuard() { ctx_.PopExecutable(); }
  EntryGuard(const EntryGuard&) = delete;
  EntryGuard& operator=(const EntryGuard&) = delete;

 private:
  Runtime::ExecutionContext& ctx_;
};

}  // namespace


Value Processor::VisitStatements(const ParseNode& node) {
  Compiler::NodeInfo& info = tree_->Info(node);
  if (!info.settled) return WalkStatements(node, info);
  // The token children give null and the flags are looked at before each child, so the value
  // is that of the rule child after which a flag was set, else of the last child. A statement
  // is visited without the general dispatch, which would come to the same.
  const ParseNode* const* rules = tree_->Table().ruleChildren.data() + info.rulesBegin;
  const ParseNode* const* end = rules + info.rulesCount;
  Value result;
  for (; rules != end; ++rules) {
    if (FlagSet()) return result;
    const ParseNode& child = **rules;
    result = child.RuleIndex() == Compiler::RULE_stmt ? VisitStmt(child) : Visit(child);
  }
  if (info.lastIsLeaf && !FlagSet()) return {};
  return result;
}

Value Processor::VisitProgram(const ParseNode& node) {
  return VisitStatements(node);
}

Value Processor::VisitBlock(const ParseNode& node) {
  return VisitStatements(node);
}

Processor::Processor(Machine& owner) : Visitor(owner), interpreter_(std::make_unique<Interpreter>(*this)) {
  stringBuilder_.reserve(512);
}

Processor::~Processor() = default;

Runtime::ExecutionContext& Processor::Context() const {
  if (!execCtx_) throw std::logic_error("The processor has no run in progress.");
  return *execCtx_;
}

bool Processor::FlagSet() const {
  return execCtx_->returned || execCtx_->breaked || execCtx_->continued;
}

bool Processor::ShouldVisitNextChild(const ParseNode& /*node*/, const Value& /*currentResult*/) {
  return !FlagSet();
}

void Processor::UseThisThreadsStack() {
  stackLimit_ = NativeStackLimit();
}

Compiler::Script* Processor::CurrentScript() {
  Runtime::Executable* executable = execCtx_ ? execCtx_->CurrentExecutable() : nullptr;
  return executable ? executable->script.get() : nullptr;
}

RuneweaveObject* Processor::Target() {
  return execCtx_ ? execCtx_->CurrentTarget() : nullptr;
}

std::exception_ptr Processor::CreateException(const std::u16string& message, const ParseNode* node,
                                              std::exception_ptr innerException, Level /*level*/) {
  return std::make_exception_ptr(
      Runtime::RuntimeException(execCtx_, node, message, std::move(innerException), Level::Error));
}

void Processor::Warn(const std::u16string& message, const ParseNode& node) {
  machine.HandleException(Runtime::RuntimeException(execCtx_, &node, message, Level::Warning));
}

// `this`: the innermost owner on the call stack, else the outermost entry's scope.
Value Processor::This() {
  const auto& stack = Context().callStack;
  for (std::size_t i = stack.size(); i-- > 0;) {
    if (stack[i]->owner) return Value(Ref<RuneweaveObject>(stack[i]->owner));
  }
  if (stack.empty()) return {};
  return Value(Ref<RuneweaveObject>(stack.front()->scope));
}

// --- runs -----------------------------------------------------------------------------------

Value Processor::Execute(Runtime::Executable& executable, Runtime::ExecutionContext& execCtx) {
  Ref<Runtime::Executable> keep(&executable);
  std::shared_ptr<Compiler::ParseTree> tree = executable.script ? executable.script->parseTree : nullptr;
  if (!tree) {
    const char* crumb = executable.script ? "Processor.script.parseTree == null" : "Processor.script == null";
    HostLog::Write(engine::LogSeverity::Warning, crumb);
    throw std::runtime_error(crumb);
  }
  if (!executable.Target()) throw std::runtime_error("The executable has no scope.");
  TreeScope scope(*this, tree.get(), &execCtx);
  execCtx.Push(executable);
  EntryGuard pop(execCtx);
  if (!treeWalker_) return interpreter_->RunProgram(*tree, executable, execCtx);
  return Visit(tree->Root());
}

Value Processor::ExecuteExpression(Runtime::Executable& executable, Runtime::ExecutionContext& execCtx) {
  Ref<Runtime::Executable> keep(&executable);
  std::shared_ptr<Compiler::ParseTree> tree = executable.script ? executable.script->parseTree : nullptr;
  if (!tree) throw std::runtime_error("Processor.script.parseTree == null");
  TreeScope scope(*this, tree.get(), &execCtx);
  if (execCtx.CurrentExecutable()) {
    return treeWalker_ ? EvalExpression(tree->Root()) : interpreter_->RunExpression(*tree, execCtx);
  }
  execCtx.Push(executable);
  EntryGuard pop(execCtx);
  return treeWalker_ ? EvalExpression(tree->Root()) : interpreter_->RunExpression(*tree, execCtx);
}

Value Processor::Execute(Runtime::Executable& executable, IFunction& function,
                         std::span<const Value> parameters, Runtime::ExecutionContext& execCtx) {
  Ref<Runtime::Executable> keep(&executable);
  Ref<IFunction> keepFunction(&function);
  TreeScope scope(*this, tree_, &execCtx);
  ListLease arguments(machine);
  (*arguments).assign(parameters.begin(), parameters.end());
  InvocationContext& entry = execCtx.Push(executable, &function, &*arguments);
  EntryGuard pop(execCtx);
  return function.Invoke(*arguments, &entry);
}

// funcdef / lambda: the body runs in the call's fresh scope, whose parent is the top level of
// the script that declares the function.
Value Processor::Invoke(ScriptFunction& function, const ParseNode& declaration, ValueList& parameters,
                        InvocationContext& parentCtx) {
  if (!treeWalker_) return interpreter_->Invoke(function, parameters, parentCtx);
  Runtime::ExecutionContext& ctx = *parentCtx.execCtx;
  const ParameterList& names = function.Parameters();
  if (parameters.size() != names.atoms.size()) FailArgumentCount(function, parameters.size());
  for (std::size_t i = 0; i < names.atoms.size(); ++i)
    parentCtx.scope->DeclareOwn(names.atoms[i], parameters[i]);
  return RunBody(function, declaration, ctx);
}

void Processor::FailArgumentCount(const ScriptFunction& function, std::size_t received) {
  Fail(function.Name() + u" expected " + engine::U16(std::to_string(function.Parameters().atoms.size())) +
       u" parameters but received " + engine::U16(std::to_string(received)) + u".");
}

Value Processor::RunBody(ScriptFunction& function, const ParseNode& declaration,
                         Runtime::ExecutionContext& ctx) {
  machine.Step(&ctx);
  CheckNativeStack();
  TreeScope scope(*this, function.Tree(), &ctx);
  ctx.returnValue = Value();
  ctx.returned = false;
  const ParseNode* block = tree_->Info(declaration).b;
  if (block && !FlagSet()) VisitStatements(*block);
  Value result = std::move(ctx.returnValue);
  ctx.returnValue = Value();
  ctx.returned = false;
  return result;
}

// --- statements -----------------------------------------------------------------------------

// The children of a node not settled yet, token children included.
Value Processor::WalkStatements(const ParseNode& node, Compiler::NodeInfo& info) {
  Value result;
  bool tokensStored = true;
  for (const ParseNode* child : node.Children()) {
    if (FlagSet()) {
      // A body that always ends in a return never walks its last tokens.
      if (tokensStored) SettleIfTokensNull(node, info);
      return result;
    }
    if (child->IsLeaf()) {
      // A line end or indent whose value is stored: what the token visit would give.
      const Compiler::NodeInfo& token = tree_->Info(*child);
      if (token.cached) {
        result = token.constant;
        tokensStored = tokensStored && token.constant.IsNull();
        continue;
      }
      tokensStored = false;
    }
    result = Visit(*child);
  }
  if (tokensStored) info.settled = true;
  return result;
}

// Settles a node left early by a flag when each token child has its stored value, null. Line
// ends, indents and the end of input are stored so without being visited: their value is
// always null and visiting them does nothing else.
void Processor::SettleIfTokensNull(const ParseNode& node, Compiler::NodeInfo& info) {
  for (const ParseNode* child : node.Children()) {
    if (!child->IsLeaf()) continue;
    const Compiler::NodeInfo& token = tree_->Info(*child);
    if (!token.cached) {
      const int type = child->Symbol()->type;
      if (child->IsErrorLeaf() || (type != TokenType::NEWLINE && type != TokenType::INDENT &&
                                   type != TokenType::DEDENT && type != TokenType::END_OF_INPUT)) {
        return;
      }
      (void)VisitTerminalImpl(*child);
      if (!token.cached) return;
    }
    if (!token.constant.IsNull()) return;
  }
  info.settled = true;
}

// stmt: the failure boundary. A run-ending error passes through.
Value Processor::VisitStmt(const ParseNode& node) {
  Runtime::ExecutionContext& ctx = *execCtx_;
  ctx.CurrentStatement = &node;
  try {
    machine.Step(&ctx);
    CheckNativeStack();
    Compiler::NodeInfo& info = tree_->Info(node);
    if (info.settled && info.rulesCount == 1) {
      // VisitStatements for the usual statement, one rule child and its line end.
      if (FlagSet()) return {};
      const ParseNode& child = *tree_->Table().ruleChildren[info.rulesBegin];
      if (info.stmtForm == Compiler::NodeInfo::StmtForm::Unknown) SetStatementForm(info, child);
      Value result = info.stmtForm == Compiler::NodeInfo::StmtForm::NameAssignment
                         ? AssignToName(child)
                         : VisitStatementChild(child);
      if (info.lastIsLeaf && !FlagSet()) return {};
      return result;
    }
    return VisitStatements(node);
  } catch (...) {
    StatementFailed(ctx, node);
  }
  return {};
}

// VisitAssignment for `name = expression`, with EvalExpression written out for a value whose
// int program is ready (only operator forms have one): it falls back to the general
// evaluation as EvalExpression would.
Value Processor::AssignToName(const ParseNode& assignment) {
  Runtime::ExecutionContext& ctx = *execCtx_;
  const Compiler::NodeInfo& info = tree_->Info(assignment);
  Compiler::NodeInfo& value = tree_->Info(*info.b);
  Value result;
  if (value.cached || value.intState != Compiler::NodeInfo::IntState::Ready) {
    result = EvalExpression(*info.b);
  } else if (!RunReadyIntProgram(value, ctx.CurrentTarget(), result)) {
    result = VisitExpressionImpl(*info.b);
  }
  AssignName(ctx.CurrentTarget(), tree_->Info(*info.a).atom, result);
  return result;
}

// What Visit gives for a statement's child, the usual kinds called directly.
Value Processor::VisitStatementChild(const ParseNode& child) {
  switch (child.IsLeaf() ? -1 : static_cast<int>(child.RuleIndex())) {
    case Compiler::RULE_assignment:
      return VisitAssignment(child);
    case Compiler::RULE_if_stmt:
      return VisitIf_stmt(child);
    case Compiler::RULE_return_stmt:
      return VisitReturn_stmt(child);
    case Compiler::RULE_invocation:
      return VisitInvocation(child);
    case Compiler::RULE_for_stmt:
      return VisitFor_stmt(child);
    case Compiler::RULE_cmd_stmt:
      return VisitCmd_stmt(child);
    default:
      return Visit(child);
  }
}

void Processor::SetStatementForm(Compiler::NodeInfo& info, const ParseNode& child) {
  info.stmtForm = Compiler::NodeInfo::StmtForm::General;
  if (child.RuleIndex() != Compiler::RULE_assignment) return;
  const Compiler::NodeInfo& assignment = tree_->Info(child);
  if (assignment.a && assignment.op == TokenType::EQUAL &&
      tree_->Info(*assignment.a).shape == Compiler::Shape::LvId) {
    info.stmtForm = Compiler::NodeInfo::StmtForm::NameAssignment;
  }
}

// Inside a statement's catch: its error becomes a result and the run goes on; a run-ending
// error passes through.
void Processor::StatementFailed(Runtime::ExecutionContext& ctx, const ParseNode& node) {
  try {
    throw;
  } catch (const Runtime::RunAbortedException&) {
    throw;
  } catch (const RunLimitError& e) {
    machine.HandleRunLimit(&ctx, e.Message());
  } catch (const Runtime::RuntimeException& e) {
    machine.HandleException(e);
  } catch (const std::exception& e) {
    machine.HandleException(Runtime::RuntimeException(&ctx, &node,
                                                      RuneweaveException::MessageOf(std::current_exception()),
                                                      std::current_exception(), Level::Error));
  } catch (...) {
    machine.HandleException(
        Runtime::RuntimeException(&ctx, &node, u"Unknown error", std::current_exception(), Level::Error));
  }
}

// cmd_stmt: COMMAND followed by its parameter tokens; parameters are never evaluated here.
Value Processor::VisitCmd_stmt(const ParseNode& node) {
  if (node.ChildCount() == 0) return {};
  const ParseNode& wordNode = node.Child(0);
  Value* lowercase = tree_->Derived(wordNode);
  if (!lowercase) {
    tree_->SetDerived(wordNode, Value(machine.GetLowercase(wordNode.Symbol()->text)));
    lowercase = tree_->Derived(wordNode);
  }
  machine.ExecuteCommandOfRun(wordNode.Symbol()->text, lowercase->AsString(), CommandParameters(node),
                              execCtx_);
  return {};
}

const std::u16string& Processor::CommandParameters(const ParseNode& node) {
  if (Value* cached = tree_->Derived(node)) return cached->AsString();
  stringBuilder_.clear();
  for (std::size_t i = 1; i < node.ChildCount(); ++i) {
    const ParseNode& child = node.Child(i);
    if (!child.IsLeaf()) continue;
    Value value = VisitTerminal(child);
    if (value.IsString()) stringBuilder_ += value.AsString();
  }
  RunLimits::CheckTextLength(stringBuilder_.size());
  tree_->SetDerived(node, Value(stringBuilder_));
  return tree_->Derived(node)->AsString();
}

// assignment: lvalue (= | += | -= | *= | /=) expression; the right side is evaluated first.
Value Processor::VisitAssignment(const ParseNode& node) {
  const Compiler::NodeInfo& info = tree_->Info(node);
  if (!info.a) std::rethrow_exception(CreateException(u"Invalid operation.", &node, nullptr, Level::Error));
  const ParseNode& lvalue = *info.a;
  Value value = EvalExpression(*info.b);
  switch (info.op) {
    case TokenType::EQUAL:
      break;
    case TokenType::PLUS_EQUAL:
    case TokenType::MINUS_EQUAL:
    case TokenType::MULTIPLY_EQUAL:
    case TokenType::DIVIDE_EQUAL: {
      Value current = GetLvalueValue(lvalue, Target());
      // Two ints: the int family's rule, which BinaryOperation would come to.
      std::int32_t combined = 0;
      if (current.IsInt() && value.IsInt() &&
          IntegerArithmetic(current.AsInt(), value.AsInt(), CompoundOperator(info.op), combined)) {
        value = Value(combined);
      } else {
        value = BinaryOperation(current, value, info.op);
      }
      break;
    }
    default:
      Fail(u"Invalid operation.");
  }
  RuneweaveObject* target = Target();
  const Compiler::NodeInfo& place = tree_->Info(lvalue);
  if (place.shape == Compiler::Shape::LvId) {
    AssignName(target, place.atom, value);
    return value;
  }
  SetLvalueValue(lvalue, value, target);
  return value;
}

// inc_stmt: (++ | --) qualifiedId | qualifiedId (++ | --)
Value Processor::VisitInc_stmt(const ParseNode& node) {
  const Compiler::NodeInfo& info = tree_->Info(node);
  if (!info.a || node.ChildCount() != 2) {
    std::rethrow_exception(CreateException(u"Invalid operation.", &node, nullptr, Level::Error));
  }
  const ParseNode& name = *info.a;
  RuneweaveObject* target = Target();
  Value value = GetQualifiedValue(name, target);
  Value before = info.flag ? Value() : GetQualifiedValue(name, target);
  Value stepped = UnaryOperation(value, info.op);
  SetQualifiedValue(name, stepped, target);
  return info.flag ? stepped : before;
}

// decl_stmt: (var | const) ID (= expression)?
Value Processor::VisitDecl_stmt(const ParseNode& node) {
  const Compiler::NodeInfo& info = tree_->Info(node);
  const std::uint32_t version = machine.RegistrationVersion();
  const Value* validated = tree_->Derived(node);
  if (!validated || !validated->IsInt() || static_cast<std::uint32_t>(validated->AsInt()) != version) {
    const ParseNode* id = node.GetToken(TokenType::ID);
    const std::u16string message = machine.ValidateVariableName(id ? &id->Symbol()->text : nullptr);
    if (!message.empty()) Fail(message);
    tree_->SetDerived(node, Value(static_cast<std::int32_t>(version)));
  }
  RuneweaveObject* scope = Target();
  if (scope->FindOwn(info.atom)) return {};
  Value value;
  if (info.a) value = EvalExpression(*info.a);
  scope->DeclareVariable(info.atom, value,
                         info.flag ? RuneweaveObject::Modifiers::Constant : RuneweaveObject::Modifiers::None);
  return value;
}

// import_stmt: import (ID | PATH); the value is the one shared instance's top-level scope.
Value Processor::VisitImport_stmt(const ParseNode& node) {
  if (node.ChildCount() < 2) Fail(u"Invalid statement: import names no script.");
  Ref<Runtime::Executable> instance = machine.Import(node.Child(1).Symbol()->text, execCtx_);
  return instance ? Value(Ref<RuneweaveObject>(instance->Target())) : Value();
}

// new_stmt: new (ID | PATH); the value is a fresh instance's top-level scope.
Value Processor::VisitNew_stmt(const ParseNode& node) {
  if (node.ChildCount() < 2) Fail(u"Invalid statement: new names no script.");
  Ref<Runtime::Executable> instance = machine.New(node.Child(1).Symbol()->text, execCtx_);
  return instance ? Value(Ref<RuneweaveObject>(instance->Target())) : Value();
}

Value Processor::VisitQualifiedId(const ParseNode& node) {
  return GetQualifiedValue(node, Target());
}

// object: { ID : expression (, ID : expression)* }
Value Processor::VisitObject(const ParseNode& node) {
  auto object = MakeRef<RuneweaveObject>();
  const Atom* name = nullptr;
  for (const ParseNode* child : node.Children()) {
    if (child->IsLeaf()) {
      if (child->Symbol()->type == TokenType::ID) name = tree_->Info(*child).atom;
      continue;
    }
    if (child->RuleIndex() != RULE_expression || !name) continue;
    object->Declare(name, EvalExpression(*child));
    name = nullptr;
  }
  return Value(object);
}

// array: [ expression (, expression)* ]
Value Processor::VisitArray(const ParseNode& node) {
  std::size_t count = 0;
  for (const ParseNode* child : node.Children()) count += child->RuleIndex() == RULE_expression ? 1 : 0;
  auto array = MakeRef<RuneweaveArray>(count);
  for (const ParseNode* child : node.Children()) {
    if (child->RuleIndex() == RULE_expression) array->Add(EvalExpression(*child));
  }
  return Value(array);
}

// expression: the stored constant, else evaluated.
Value Processor::VisitExpression(const ParseNode& node) {
  return EvalExpression(node);
}

Value Processor::VisitTerminal(const ParseNode& node) {
  if (!tree_) throw std::runtime_error("Processor.script.parseTree == null");
  return TokenValue(node);
}

// funcdef: declared by the linker; nothing happens here and the body is not visited.
Value Processor::VisitFuncdef(const ParseNode& /*node*/) {
  return {};
}

// lambda: func (varlist?) with a block; a new function each time, capturing nothing.
Value Processor::VisitLambda(const ParseNode& node) {
  Runtime::Executable* executable = Context().CurrentExecutable();
  return Value(Ref<IFunction>(MakeRef<ScriptFunction>(u"lambda", tree_->Parameters(node), &node,
                                                      Ref<Runtime::Executable>(executable),
                                                      tree_->shared_from_this())));
}

// varlist: ID (, ID)*; a new list of the names.
Value Processor::VisitVarlist(const ParseNode& node) {
  auto names = MakeRef<RuneweaveArray>();
  for (const ParseNode* id : node.GetTokens(TokenType::ID)) names->Add(Value(id->Symbol()->text));
  return Value(names);
}

// invocation: expression ( paramlist? )
Value Processor::VisitInvocation(const ParseNode& node) {
  const Compiler::NodeInfo& info = tree_->Info(node);
  if (node.ChildCount() == 0) return {};
  return VisitInvocation(*info.a, info.b ? &*info.b : nullptr);
}

Value Processor::VisitInvocation(const ParseNode& expression, const ParseNode* paramlist) {
  Value callee = EvalName(expression);
  if (!callee.IsFunction()) Fail(u"\"" + WithoutWhiteSpace(expression.GetText()) + u"\" is not a function.");
  IFunction* function = callee.AsFunction();
  ListLease arguments(machine);
  if (paramlist) VisitParamlist(*paramlist, *arguments);
  return CallFunction(*function, *arguments);
}

inline Value Processor::CallFunction(IFunction& function, ValueList& arguments) {
  if (function.IsNative()) return CallNative(static_cast<NativeFunction&>(function), arguments);
  auto& script = static_cast<ScriptFunction&>(function);
  Runtime::Executable* executable = script.GetExecutable();
  if (execCtx_ && executable && executable->machine == &machine && script.DeclarationContext()) {
    Ref<ScriptFunction> keep(&script);
    return CallScript(script, *executable, arguments);
  }
  return function.Invoke(arguments, nullptr);
}

// ExecutionContext::Push of a call and its Pop, written out so that no step goes through a
// call of its own: the executable (for a script function), a pooled scope under `target` and a
// pooled entry, in the same order and with the same limit, so the pools hand out the same
// objects; all given back on every way out.
namespace {

// A call's entry on the call stack, filled as ExecutionContext::Push fills it, and pushed.
[[gnu::always_inline]] inline InvocationContext* PushCallEntry(Runtime::ExecutionContext& ctx,
                                                               IFunction& function, ValueList& arguments,
                                                               RuneweaveObject* target,
                                                               RuneweaveObject* scope, bool managedScope) {
  Machine& owner = *ctx.machine;
  InvocationContext* entry = owner.invCtxPool.Get();
  entry->executable = ctx.CurrentExecutable();
  entry->execCtx = &ctx;
  entry->function = &function;
  entry->parameters = &arguments;
  entry->machine = &owner;
  entry->processor = ctx.processor;
  entry->owner = target;
  entry->target = target;
  entry->scope = scope;
  entry->parent = ctx.callStack.empty() ? nullptr : ctx.callStack.back();
  entry->node = ctx.CurrentStatement;
  entry->managedScope = managedScope;
  ctx.callStack.push_back(entry);
  return entry;
}

}  // namespace

class Processor::CallFrame {
 public:
  [[gnu::always_inline]] CallFrame(Runtime::ExecutionContext& ctx, Runtime::Executable* executable,
                                   RuneweaveObject* target, IFunction& function, ValueList& arguments)
      : ctx_(ctx), executable_(executable) {
    Machine& owner = *ctx.machine;
    if (executable) ctx.executableStack.push_back(executable);
    scope = owner.scopePool.Get();
    scope->Init(Ref<RuneweaveObject>(target));
    entry = PushCallEntry(ctx, function, arguments, target, scope, true);
  }
  [[gnu::always_inline]] ~CallFrame() {
    Machine& owner = *ctx_.machine;
    if (executable_) ctx_.executableStack.pop_back();
    InvocationContext* top = ctx_.callStack.back();
    ctx_.callStack.pop_back();
    owner.scopePool.Return(static_cast<Runtime::Scope*>(top->scope));
    owner.invCtxPool.Return(top);
  }
  CallFrame(const CallFrame&) = delete;
  CallFrame& operator=(const CallFrame&) = delete;

  // The push that went over the machine's call depth fails (the frame still pops it).
  void CheckDepth() const {
    if (ctx_.callStack.size() > static_cast<std::size_t>(ctx_.machine->MAX_CALL_DEPTH)) ThrowStackOverflow();
  }

  Runtime::Scope* scope = nullptr;
  InvocationContext* entry = nullptr;

 private:
  Runtime::ExecutionContext& ctx_;
  Runtime::Executable* executable_;
};

// A call of a script function of this machine inside one of its runs: what the function's own
// Invoke does, without its steps.
Value Processor::CallScript(ScriptFunction& function, Runtime::Executable& executable, ValueList& arguments) {
  Runtime::ExecutionContext& ctx = *execCtx_;
  CallFrame frame(ctx, &executable, executable.Target(), function, arguments);
  frame.CheckDepth();
  const ParameterList& names = function.Parameters();
  if (arguments.size() != names.atoms.size()) FailArgumentCount(function, arguments.size());
  for (std::size_t i = 0; i < names.atoms.size(); ++i) frame.scope->DeclareOwn(names.atoms[i], arguments[i]);
  return RunBody(function, *function.DeclarationContext(), ctx);
}

Value Processor::CallNative(NativeFunction& function, ValueList& arguments) {
  CallFrame frame(Context(), nullptr, function.Owner(), function, arguments);
  frame.CheckDepth();
  return function.Invoke(arguments, frame.entry);
}

void Processor::VisitParamlist(const ParseNode& context, ValueList& list) {
  for (const ParseNode* child : context.Children()) {
    if (child->RuleIndex() == RULE_expression) list.push_back(EvalName(*child));
  }
}

// paramlist visited on its own: a new list of its values.
Value Processor::VisitParamlist(const ParseNode& node) {
  ValueList values;
  VisitParamlist(node, values);
  return Value(MakeRef<RuneweaveArray>(std::vector<Value>(std::move(values))));
}

// if_stmt: ? expression NEWLINE block? else_if_stmt* else_stmt?
Value Processor::VisitIf_stmt(const ParseNode& node) {
  const Compiler::NodeInfo& info = tree_->Info(node);
  if (!info.a) return {};
  if (DataTypes::ToBool(EvalExpression(*info.a))) {
    if (info.b) return info.b->RuleIndex() == RULE_block ? VisitStatements(*info.b) : Visit(*info.b);
    Warn(u"If statement has no body.", node);
    return {};
  }
  if (!info.c) return {};
  for (const ParseNode* child : node.Children()) {
    if (child->RuleIndex() == RULE_else_if_stmt) {
      const Compiler::NodeInfo& branch = tree_->Info(*child);
      if (!branch.a || !DataTypes::ToBool(EvalExpression(*branch.a))) continue;
      if (branch.b) return Visit(*branch.b);
      Warn(u"Else if statement has no body.", *child);
      return {};
    }
    if (child->RuleIndex() == RULE_else_stmt) {
      const Compiler::NodeInfo& branch = tree_->Info(*child);
      if (branch.b) return Visit(*branch.b);
      Warn(u"Else statement has no body.", *child);
      return {};
    }
  }
  return {};
}

// for_stmt: for ID = expression .. expression NEWLINE block | for ID : expression NEWLINE block
Value Processor::VisitFor_stmt(const ParseNode& node) {
  Runtime::ExecutionContext& ctx = Context();
  const Compiler::NodeInfo& info = tree_->Info(node);
  if (!info.atom || !info.a || !info.c || (info.flag && !info.b)) {
    std::rethrow_exception(CreateException(u"Invalid operation.", &node, nullptr, Level::Error));
  }
  ctx.breaked = false;
  ctx.continued = false;
  Value result = info.flag ? CountingLoop(info) : CollectionLoop(info);
  ctx.breaked = false;
  ctx.continued = false;
  return result;
}

// The scope and the call-stack entry of a loop's iterations. Between two iterations the pools
// would hand back these very objects, reset, so the loop keeps them and resets in place. An
// iteration left by an error is popped here too.
class Processor::LoopFrame {
 public:
  LoopFrame(Runtime::ExecutionContext& ctx, RuneweaveObject* enclosing) : ctx_(ctx), enclosing_(enclosing) {}
  ~LoopFrame() {
    if (pushed_) ctx_.Unpush();
    if (entry_) ctx_.machine->invCtxPool.Return(entry_);
    if (scope_) ctx_.machine->scopePool.Return(scope_);
  }
  LoopFrame(const LoopFrame&) = delete;
  LoopFrame& operator=(const LoopFrame&) = delete;

  // One step of the run's budget, then the iteration's scope holding only the loop variable,
  // pushed as a plain entry.
  [[gnu::always_inline]] Runtime::Scope& Begin(const Atom* variable, Value&& value) {
    ctx_.machine->Step(&ctx_);
    if (!scope_) [[unlikely]] {
      First(variable, std::move(value));
    } else {
      scope_->Reinit(enclosing_, variable, std::move(value));
      // The entry again as Repush left it: only the statement is new.
      entry_->node = ctx_.CurrentStatement;
      ctx_.callStack.push_back(entry_);
      if (ctx_.callStack.size() > static_cast<std::size_t>(ctx_.machine->MAX_CALL_DEPTH)) [[unlikely]] {
        ctx_.callStack.pop_back();
        ThrowStackOverflow();
      }
    }
    pushed_ = true;
    return *scope_;
  }
  void End() {
    ctx_.Unpush();
    pushed_ = false;
  }

 private:
  [[gnu::noinline]] void First(const Atom* variable, Value&& value) {
    Machine& machine = *ctx_.machine;
    scope_ = machine.scopePool.Get();
    scope_->Init(Ref<RuneweaveObject>(enclosing_));
    entry_ = machine.invCtxPool.Get();
    ctx_.Repush(*entry_, scope_);
    scope_->Declare(variable, std::move(value));
  }

  Runtime::ExecutionContext& ctx_;
  RuneweaveObject* enclosing_;
  Runtime::Scope* scope_ = nullptr;
  InvocationContext* entry_ = nullptr;
  bool pushed_ = false;
};

Value Processor::CountingLoop(const Compiler::NodeInfo& info) {
  Runtime::ExecutionContext& ctx = *execCtx_;
  const ParseNode& block = *info.c;
  const Atom* variable = info.atom;
  RuneweaveObject* enclosing = Target();
  Ref<RuneweaveObject> keepEnclosing(enclosing);
  const std::int32_t first = DataTypes::ToInt(EvalExpression(*info.a));
  const std::int32_t last = DataTypes::ToInt(EvalExpression(*info.b));
  const std::int64_t step = last < first ? -1 : 1;
  const std::int64_t low = last < first ? last : first;
  const std::int64_t high = last < first ? first : last;
  std::int32_t count = first;
  LoopFrame frame(ctx, enclosing);
  Value result;
  for (int iterations = 1;; ++iterations) {
    Runtime::Scope& scope = frame.Begin(variable, Value(count));
    result = VisitStatements(block);
    // The loop goes on from the variable's value after the block.
    const RuneweaveObject::Wrapper* after = scope.FindOwn(variable);
    count = after && after->value.IsInt() ? after->value.AsInt() : scope.GetInt(variable);
    frame.End();
    ctx.continued = false;
    if (ctx.returned) break;
    const std::int64_t next = static_cast<std::int64_t>(count) + step;
    if (next < low || next > high || ctx.breaked) break;
    count = static_cast<std::int32_t>(next);
    if (iterations >= MAX_COUNTING_ITERATIONS) Fail(u"Infinite loop.");
  }
  return result;
}

Value Processor::CollectionLoop(const Compiler::NodeInfo& info) {
  Runtime::ExecutionContext& ctx = *execCtx_;
  const ParseNode& block = *info.c;
  RuneweaveObject* enclosing = Target();
  Ref<RuneweaveObject> keepEnclosing(enclosing);
  Value collection = EvalExpression(*info.a);
  if (!DataTypes::IsArray(collection)) {
    Fail(u"Unable to enumerate \"" + DataTypes::TextOf(collection) + u"\": only an array can be enumerated.");
  }
  Ref<RuneweaveArray> array(static_cast<RuneweaveArray*>(collection.AsObject()));
  const std::uint32_t version = array->Version();
  LoopFrame frame(ctx, enclosing);
  Value result;
  for (std::int32_t i = 0;; ++i) {
    if (array->Version() != version) RuneweaveArray::ThrowModified();
    if (i >= array->Length()) break;
    frame.Begin(info.atom, Value(array->At(i)));
    result = VisitStatements(block);
    frame.End();
    ctx.continued = false;
    if (ctx.returned || ctx.breaked) break;
  }
  return result;
}

Value Processor::VisitBreak_stmt(const ParseNode& /*node*/) {
  Context().breaked = true;
  return {};
}

Value Processor::VisitContinue_stmt(const ParseNode& /*node*/) {
  Context().continued = true;
  return {};
}

// return_stmt: return expression?
Value Processor::VisitReturn_stmt(const ParseNode& node) {
  Runtime::ExecutionContext& ctx = Context();
  ctx.returnValue = Value();
  if (const ParseNode* value = tree_->Info(node).a) ctx.returnValue = EvalExpression(*value);
  ctx.returned = true;
  return ctx.returnValue;
}

}  // namespace Runeweave
