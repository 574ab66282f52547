// Running flat bodies: one dispatch loop per run, whose catch is every statement's failure
// boundary and in which calls of script functions run too; loops and calls push what the tree
// walk pushes, in the same order, against the same limits. Names and commands: InterpreterNames.
#include "script/runtime/Interpreter.h"

#include "script/runtime/InterpreterFrame.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/Text.h"
#include "script/compile/ParseTree.h"
#include "script/compile/Script.h"
#include "script/front/ParseNode.h"
#include "script/runtime/Executable.h"
#include "script/runtime/ExecutionContext.h"
#include "script/runtime/InvocationContext.h"
#include "script/runtime/Machine.h"
#include "script/runtime/NativeFunction.h"
#include "script/runtime/Processor.h"
#include "script/runtime/RuntimeException.h"
#include "script/runtime/Scope.h"
#include "script/runtime/ScriptFunction.h"
#include "script/types/DataTypes.h"
#include "script/types/RunLimits.h"
#include "script/types/RuneweaveArray.h"

namespace Runeweave {

using Compiler::CompiledBody;
using Compiler::Instruction;
using Compiler::NameSite;
using Compiler::Op;
using Level = RuneweaveException::Level;
using Types::DataTypes;
namespace TokenType = Compiler::TokenType;
using InterpreterRules::CachedPlain;
using InterpreterRules::Fail;

namespace {

// Executes compiled bodies as instructions over an array of registers. RunProgram, RunExpression
// and RunFunction each fill a Frame, lease it and hand it to Run, where handlers jump from one to
// the next. A call of a script function of the same machine switches that loop to a new frame
// instead of recursing; natives and other functions go through Call. Many handlers treat integers
// inline and leave other values to the general operators. The context's stacks, the step
// countdown, the held scopes and the activation list are shared between nested runs, so what a
// call or loop pushes must be undone on return and on failure.
constexpr int MAX_COUNTING_ITERATIONS = 10000;

// Signed overflow is undefined in C++, so sums, differences and products are formed on unsigned
// bits and turned back here. 2147483647 + 1 becomes 2147483648 unsigned, which comes back as
// -2147483648.
std::int32_t Wrap(std::uint32_t bits) {
  return static_cast<std::int32_t>(bits);
}
std::uint32_t Bits(std::int32_t value) {
  return static_cast<std::uint32_t>(value);
}

// A loop's flags cleared only when they are set: a byte written just before the next
// statement's AnyFlag reads the four flags as one word cannot be forwarded to that read, which
// then waits for the write.
void ClearContinued(Runtime::ExecutionContext& ctx) {
  if (ctx.continued) ctx.continued = false;
}
void ClearLoopFlags(Runtime::ExecutionContext& ctx) {
  if (ctx.breaked) ctx.breaked = false;
  if (ctx.continued) ctx.continued = false;
}

}  // namespace

Interpreter::Interpreter(Processor& processor) : processor_(processor), arena_(std::make_unique<FrameArena>()) {}

Interpreter::~Interpreter() = default;

// A hold has to be paid back by one LetGoScope. For a loop, holdsScope in its state records that
// one is owing.
void Interpreter::HoldScope() {
  processor_.machine.scopePool.Hold();
}

void Interpreter::LetGoScope() {
  processor_.machine.scopePool.LetGo();
}

// --- runs -----------------------------------------------------------------------------------

Value Interpreter::RunProgram(Compiler::ParseTree& tree, Runtime::Executable& executable,
                              Runtime::ExecutionContext& ctx) {
  Frame frame;
  frame.body = &tree.Body(tree.Root(), nullptr);
  frame.tree = &tree;
  frame.ctx = &ctx;
  frame.target = executable.Target();
  // Declared after the frame, so it is destroyed before the frame it refers to, also when Run
  // throws.
  FrameLease lease(*this, frame);
  return Run(frame);
}

Value Interpreter::RunExpression(Compiler::ParseTree& tree, Runtime::ExecutionContext& ctx) {
  Frame frame;
  frame.body = &tree.Body(tree.Root(), nullptr);
  frame.tree = &tree;
  frame.ctx = &ctx;
  // Unlike a program, an expression works against the scope on top of the call stack. With
  // Executable::Evaluate that is the throwaway scope, so declarations do not land in the script's
  // own variables.
  frame.target = ctx.CurrentTarget();
  FrameLease lease(*this, frame);
  return Run(frame);
}

// The first call asks the tree for the body and stores its address in the function, so later calls
// return at once. Only a pointer is stored: the body must stay in place as long as the function
// can be called. The function needs a tree and a declaration, as both are dereferenced.
const CompiledBody& Interpreter::BodyOf(ScriptFunction& function) {
  if (const CompiledBody* body = function.Body()) return *body;
  Compiler::ParseTree& tree = *function.Tree();
  const CompiledBody& body = tree.Body(*function.DeclarationContext(), &function.Parameters());
  function.SetBody(&body);
  return body;
}

Value Interpreter::Invoke(ScriptFunction& function, ValueList& parameters, InvocationContext& entry) {
  Runtime::ExecutionContext& ctx = *entry.execCtx;
  if (!function.Tree()) throw std::runtime_error("The function has no tree.");
  Processor::TreeScope scope(processor_, function.Tree(), &ctx);
  // The last argument is false because the values belong to the caller's list: RunFunction then
  // copies them instead of emptying that list.
  return RunFunction(function, BodyOf(function), ctx, entry, parameters.data(),
                     static_cast<std::uint16_t>(parameters.size()), false);
}

// Checks a call and runs its body in a new base frame. The argument count is tested before a
// repeated parameter name, and both before the step is counted, the order that the Call handler in
// Run follows too, so a wrong call reports the same error on either way.
inline Value Interpreter::RunFunction(ScriptFunction& function, const CompiledBody& body, Runtime::ExecutionContext& ctx,
                               InvocationContext& entry, Value* arguments, std::uint16_t count,
                               bool fromBody) {
  const ParameterList& names = function.Parameters();
  if (count != names.atoms.size()) [[unlikely]]
    Processor::FailArgumentCount(function, count);
  if (body.repeatedParameter >= 0) [[unlikely]] {
    Fail(u"Variable \"" + names.atoms[static_cast<std::size_t>(body.repeatedParameter)]->Text() +
         u"\" is already declared in this scope");
  }
  processor_.machine.Step(&ctx);
  processor_.CheckNativeStack();
  // Exit hands back the context's return value even when no return statement ran, so a value left
  // by an earlier call must go, or this function would appear to return it.
  if (!ctx.returnValue.IsNull()) ctx.returnValue = Value();
  ctx.returned = false;
  Frame frame;
  frame.body = &body;
  frame.tree = function.Tree();
  frame.ctx = &ctx;
  frame.target = function.GetExecutable()->Target();
  frame.callEntry = &entry;
  frame.callHoldsScope = fromBody;
  FrameLease lease(*this, frame);
  // The parameters, each its own slot in order (a repeated one failed above).
  for (std::uint16_t i = 0; i < count; ++i) {
    // Arguments from a body are temporaries in registers and can be moved; otherwise they are
    // copied. Marking the slot declared makes GetLocal read this register instead of looking for
    // an outer variable of that name.
    frame.registers[i] = fromBody ? std::move(arguments[i]) : arguments[i];
    frame.declared[i] = 1;
  }
  return Run(frame);
}

// --- calls ----------------------------------------------------------------------------------

namespace {

// A loop iteration's own variables start undeclared and empty.
[[gnu::always_inline]] inline void ClearLoopLocals(std::uint8_t* declared, Value* registers,
                                                   const Compiler::LoopInfo& info) {
  for (std::uint16_t i = 0; i < info.localsCount; ++i) {
    // If the flag stayed 1 from the previous iteration, a read placed before the declaration would
    // find the old value instead of looking outward. Emptying the register also lets go of any
    // object it held.
    declared[info.localsBegin + i] = 0;
    registers[info.localsBegin + i] = Value();
  }
}

// A pooled argument list given back on every way out.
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

}  // namespace

Value Interpreter::Call(Frame& frame, IFunction& function, Value* arguments, std::uint16_t count) {
  Machine& machine = processor_.machine;
  if (function.IsNative()) return CallNative(static_cast<NativeFunction&>(function), arguments, count);
  (void)frame;
  ListLease list(machine);
  for (std::uint16_t i = 0; i < count; ++i) (*list).push_back(std::move(arguments[i]));
  // Reached for functions that the Call handler did not run in its own loop, such as one of
  // another machine. Nothing has been pushed for the call, which the null entry tells the
  // function.
  return function.Invoke(*list, nullptr);
}

// A native called from a body, as the tree walk calls it: a pooled scope under the function's
// owner (the instance number it takes), an entry, the depth limit, then the callback with the
// arguments. The entry and the argument list are the interpreter's own, one per depth. Few
// natives ask for their target, so the scope is held and numbered now and made only when one
// does (the entry's deferred scope).
inline Value Interpreter::CallNative(NativeFunction& function, Value* arguments, std::uint16_t count) {
  Runtime::ExecutionContext& ctx = *processor_.execCtx_;
  Machine& machine = processor_.machine;
  RuneweaveObject* owner = function.Owner();
  machine.scopePool.Hold();
  const std::int32_t number = RuneweaveObject::TakeNumber();
  if (entryTop_ == entryCount_) [[unlikely]]
    AddEntry();
  // A native may call back into a script that calls another native. Each nesting level has its own
  // entry and argument list, so the inner call cannot overwrite what the outer one is still using.
  const std::size_t level = entryTop_++;
  InvocationContext* entry = entryList_[level];
  ValueList& list = *lists_[level];
  entry->executable = ctx.CurrentExecutable();
  entry->execCtx = &ctx;
  entry->function = &function;
  entry->parameters = &list;
  entry->processor = ctx.processor;
  entry->owner = owner;
  entry->target = owner;
  entry->scope = nullptr;
  // CurrentTarget tests this flag and makes the scope when something asks for it. Until then the
  // entry has a null scope, which the guard below reads as never made.
  entry->scopeDeferred = true;
  entry->scopeNumber = number;
  const std::size_t depth = ctx.callStack.size();
  if (depth != 0) [[likely]]
    entry->parent = ctx.callStack.back();
  else
    entry->parent = nullptr;
  entry->node = ctx.CurrentStatement;
  ctx.callStack.push_back(entry);
  // Stands before the depth check, so an overflow thrown there still undoes the push, the hold and
  // the level taken above.
  struct Pop {
    Interpreter& interpreter;
    Runtime::ExecutionContext& ctx;
    InvocationContext* entry;
    ValueList& list;
    ~Pop() {
      ctx.callStack.pop_back();
      Machine& machine = interpreter.processor_.machine;
      // Either the scope that was made goes back to the pool or the bare hold is let go, never
      // both, because both stand for the same one scope of this call.
      if (entry->scope) [[unlikely]] {
        machine.scopePool.Return(static_cast<Runtime::Scope*>(entry->scope));
        entry->scope = nullptr;
      } else {
        machine.scopePool.LetGo();
      }
      entry->scopeDeferred = false;
      // Drops the arguments now; otherwise the objects among them would stay alive until a later
      // call used this level again.
      list.clear();
      --interpreter.entryTop_;
    }
  } pop{*this, ctx, entry, list};
  // The depth was read before the push, so it counts the entries below this one. With a limit of
  // 100, a depth of 99 makes the hundredth entry and passes, while 100 fails. This is the same
  // limit that ExecutionContext tests after its push with a greater-than.
  if (depth >= static_cast<std::size_t>(machine.MAX_CALL_DEPTH)) [[unlikely]]
    Processor::ThrowStackOverflow();
  for (std::uint16_t i = 0; i < count; ++i) list.push_back(std::move(arguments[i]));
  return function.Invoke(list, entry);
}

// --- loops ----------------------------------------------------------------------------------

// One step of the budget, the instance number the iteration's scope would take, and its entry
// pushed (the first time taken from the pool).
inline void Interpreter::BeginIteration(Frame& frame, std::uint16_t loop) {
  Runtime::ExecutionContext& ctx = *frame.ctx;
  Machine& machine = processor_.machine;
  LoopState& state = frame.loops[loop];
  // Counted before anything is pushed, so an error raised by the step sees the stack without the
  // iteration's entry.
  machine.Step(&ctx);
  // Taken once for the whole loop, not per iteration, and let go in LeaveLoops.
  if (!state.holdsScope) {
    HoldScope();
    state.holdsScope = true;
  }
  (void)RuneweaveObject::TakeNumber();
  // The first iteration takes an entry and lets Repush fill it. Later ones push the same entry
  // again, where only the statement can have changed: scope, parent and executable are those of
  // the first time.
  if (!state.entry) {
    state.entry = machine.invCtxPool.Get();
    ctx.Repush(*state.entry, frame.target);
  } else {
    state.entry->node = ctx.CurrentStatement;
    ctx.callStack.push_back(state.entry);
    if (ctx.callStack.size() > static_cast<std::size_t>(machine.MAX_CALL_DEPTH)) [[unlikely]] {
      // The entry is popped but kept in the state, and pushed is still false. LeaveLoops will
      // therefore return it to the pool without taking a second entry off the stack.
      ctx.callStack.pop_back();
      Processor::ThrowStackOverflow();
    }
  }
  state.pushed = true;
  const Compiler::LoopInfo& info = *state.info;
  ClearLoopLocals(frame.declared, frame.registers, info);
  frame.declared[info.slot] = 1;
}

// Loops of the body left by a failure (or a run that ends): their entries popped and given back.
void Interpreter::LeaveLoops(Frame& frame, std::uint16_t depth) {
  // The running list has the innermost loop last, and unwinding goes in that order so that Unpush
  // removes the right entry. With three loops running and a depth of 1, the two inner ones are
  // left and the outermost keeps going.
  while (frame.runningCount > depth) {
    const std::uint16_t loop = frame.running[--frame.runningCount];
    LoopState& state = frame.loops[loop];
    if (state.pushed) frame.ctx->Unpush();
    if (state.entry) processor_.machine.invCtxPool.Return(state.entry);
    if (state.holdsScope) LetGoScope();
    // Clearing the state also releases the array of an each loop and forgets the entry just
    // returned, so the loop starts afresh if it is reached again.
    state = LoopState();
  }
}

// An entry of natives called from bodies: what is the same for all of them set once.
void Interpreter::AddEntry() {
  // Allocated singly and held by pointer, because entries already in use are on the call stack and
  // must not move when the lists grow.
  auto entry = std::make_unique<InvocationContext>();
  entry->parameters = nullptr;
  entry->machine = &processor_.machine;
  entry->managedScope = false;
  entryList_.push_back(entry.get());
  entries_.push_back(std::move(entry));
  lists_.push_back(std::make_unique<ValueList>());
  entryCount_ = entries_.size();
}

// Takes back the pushes of the Call handler: executable, entry, activation and held scope. A frame
// that was opened has to be closed before this, since lowering activationTop_ gives the activation
// away to the next call. A call that failed its checks has no open frame and comes here directly.
void Interpreter::UndoCall(Runtime::ExecutionContext& ctx, Machine& machine) {
  ctx.executableStack.pop_back();
  ctx.callStack.pop_back();
  --activationTop_;
  machine.scopePool.LetGo();
}

void Interpreter::LeaveActivations(std::size_t base, Runtime::ExecutionContext& ctx) {
  // Goes from the innermost call down to the mark taken when the run began, so activations of a
  // run further out are left alone.
  while (activationTop_ > base) {
    CloseFrame(activationList_[activationTop_ - 1]->frame, *arena_);
    UndoCall(ctx, processor_.machine);
  }
}

// An activation: what is the same for every call it runs set once (its entry, and the frame's
// held scope).
void Interpreter::AddActivation() {
  // Allocated singly so that its address never changes: the call stack points at the entry and a
  // callee's frame points at its caller's frame, while further activations may still be added.
  auto activation = std::make_unique<Activation>();
  activation->entry.parameters = nullptr;
  activation->entry.machine = &processor_.machine;
  activation->entry.managedScope = false;
  activation->frame.callEntry = &activation->entry;
  activation->frame.callHoldsScope = true;
  activationList_.push_back(activation.get());
  activations_.push_back(std::move(activation));
  activationCount_ = activationList_.size();
}

// --- the dispatch loop ----------------------------------------------------------------------

Value Interpreter::Run(Frame& baseFrame) {
  // The body running now: the base frame's, or that of a call the loop went into.
  Frame* frame = &baseFrame;
  const CompiledBody* body = baseFrame.body;
  const Instruction* code = body->code.data();
  // Declared outside the try because the catch finds the failing statement from it. A handler must
  // therefore not move it on before its last operation that can throw, or the failure could be
  // charged to another statement.
  const Instruction* ip = code;
  Value* R = baseFrame.registers;
  Runtime::ExecutionContext& ctx = *baseFrame.ctx;
  Machine& machine = processor_.machine;
  FrameArena& arena = *arena_;
  std::int64_t* const countdown = machine.Countdown();
  // Runs nest, for instance when a native calls back into a script. Activations above this mark
  // belong to this run and are the ones a failure may close.
  const std::size_t base = activationTop_;
  // A call's pushes are made and its checks not all passed yet.
  bool pendingCall = false;

  // One label address per operation, indexed by the operation's enum value. Taking a label's
  // address and jumping to it is a GNU extension.
  static const void* const LABELS[] = {
#define RUNEWEAVE_OPERATION_LABEL(name) &&name,
      RUNEWEAVE_OPERATIONS(RUNEWEAVE_OPERATION_LABEL)
#undef RUNEWEAVE_OPERATION_LABEL
  };
  // A table shorter or longer than the enumeration would send operations to the wrong handler or
  // past its end.
  static_assert(sizeof LABELS / sizeof LABELS[0] == static_cast<std::size_t>(Op::Count));

// A handler whose locals have destructors closes its block before NEXT(): an indirect goto may
// not leave the scope of such a variable.
#define DISPATCH() goto* LABELS[static_cast<std::size_t>(ip->op)]
// A step of the budget: the compiler keeps the countdown's new value in a register and on the
// stack before testing it, where one decrement in memory sets the flags the test needs. GCC
// only: Clang 14 takes every asm goto's labels as targets of each, and refuses the jumps
// into the call handler's scope.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define STEP(label)                                                                         \
  do {                                                                                      \
    asm goto("subq $1, %0\n\tjle %l[" #label "]" : "+m"(*countdown) : : "cc" : label);    \
    goto label##Done;                                                                       \
  label:                                                                                    \
    __attribute__((cold));                                                                  \
    machine.CheckSteps(&ctx);                                                               \
  label##Done:;                                                                             \
  } while (0)
#else
// A countdown of 2 drops to 1 and the run goes on; the next step takes it to 0 and calls
// CheckSteps.
#define STEP(label)                    \
  do {                                 \
    if (--*countdown <= 0) [[unlikely]] \
      machine.CheckSteps(&ctx);        \
  } while (0)
#endif
// Repeated at the end of each handler instead of jumping back to one shared dispatch, which gives
// the processor a separate indirect branch to predict for each handler.
#define NEXT()  \
  do {          \
    ++ip;       \
    DISPATCH(); \
  } while (0)
// The target is an index from the start of the body's code, not a distance from the current
// instruction.
#define JUMP(target)          \
  do {                        \
    ip = code + (target);     \
    DISPATCH();               \
  } while (0)
// The result register may be one of the operands. The integers are therefore copied out before the
// write, and the general result is built in a local first, which also leaves the register
// unchanged if the operator throws.
#define INT_OP(expression, op)                                                       \
  do {                                                                               \
    const Value& left = R[ip->b];                                                    \
    const Value& right = R[ip->c];                                                   \
    if (left.IsInt() && right.IsInt()) [[likely]] {                                  \
      const std::int32_t x = left.AsInt();                                           \
      const std::int32_t y = right.AsInt();                                          \
      R[ip->a].Set(expression);                                                      \
    } else {                                                                         \
      Value result = Compiler::Visitor::BinaryOperation(left, right, TokenType::op); \
      R[ip->a] = std::move(result);                                                  \
    }                                                                                \
    NEXT();                                                                          \
  } while (0)
// The right operand is the number in the instruction itself and becomes a Value only when the left
// one is not an integer.
#define INT_OP_K(expression, op)                                                            \
  do {                                                                                      \
    const Value& left = R[ip->b];                                                           \
    if (left.IsInt()) [[likely]] {                                                          \
      const std::int32_t x = left.AsInt();                                                  \
      const std::int32_t y = ip->k;                                                         \
      R[ip->a].Set(expression);                                                             \
    } else {                                                                                \
      Value result = Compiler::Visitor::BinaryOperation(left, Value(ip->k), TokenType::op); \
      R[ip->a] = std::move(result);                                                         \
    }                                                                                       \
    NEXT();                                                                                 \
  } while (0)

// Back to the caller, the callee's frame closed and its pushes undone; the return value goes
// straight to the register the call writes.
#define RETURN_TO_CALLER(value) \
  do {                          \
    Frame& callee = *frame;     \
    CloseFrame(callee, arena);  \
    UndoCall(ctx, machine);     \
    frame = callee.caller;      \
    body = frame->body;         \
    code = body->code.data();   \
    R = frame->registers;       \
    ip = callee.call;           \
    R[ip->a] = value;           \
  } while (0)

  // Handlers jump among themselves, so this loop comes round only after a failure: the catch has
  // moved ip past the failed statement and the try has to be entered again.
  for (;;) {
    try {
      DISPATCH();

// A statement's own work: to its unwind point when a flag is set, else its node and a step.
#define STATEMENT(step)                                  \
  if (ctx.AnyFlag()) [[unlikely]]                        \
    JUMP(body->statements[ip->StatementIndex()].unwind); \
  ctx.CurrentStatement = ip->StatementNode();            \
  STEP(step)
    Stmt:
      STATEMENT(statementStep);
      NEXT();
// Two operations in one dispatch: the statement's work, then straight into the handler of the
// instruction behind it. That instruction must still stand in the code, because its handler reads
// its operands through ip after the increment.
#define STATEMENT_THEN(next)          \
  StmtThen##next:                     \
  STATEMENT(statementStep##next);     \
  ++ip;                               \
  goto next;
      STATEMENT_THEN(GetName)
      STATEMENT_THEN(GetDotted)
      STATEMENT_THEN(GetLocal)
      STATEMENT_THEN(Move)
      STATEMENT_THEN(ReturnClear)
      STATEMENT_THEN(ReturnExit)
      STATEMENT_THEN(JumpUnlessLessK)
#undef STATEMENT_THEN
#undef STATEMENT
// The integer case of the first, then straight to the second; every other case is the first's
// own handler (which dispatches as usual).
#define INT_THEN(first, expression, next)                        \
  first##Then##next: {                                           \
    const Value& left = R[ip->b];                                \
    const Value& right = R[ip->c];                               \
    if (left.IsInt() && right.IsInt()) [[likely]] {              \
      const std::int32_t x = left.AsInt();                       \
      const std::int32_t y = right.AsInt();                      \
      R[ip->a].Set(expression);                                  \
      ++ip;                                                      \
      goto next;                                                 \
    }                                                            \
  }                                                              \
  goto first;
#define INT_K_THEN(first, expression, next)                      \
  first##Then##next: {                                           \
    const Value& left = R[ip->b];                                \
    if (left.IsInt()) [[likely]] {                               \
      const std::int32_t x = left.AsInt();                       \
      const std::int32_t y = ip->k;                              \
      R[ip->a].Set(expression);                                  \
      ++ip;                                                      \
      goto next;                                                 \
    }                                                            \
  }                                                              \
  goto first;
      INT_K_THEN(AddK, Wrap(Bits(x) + Bits(y)), Call)
      INT_K_THEN(SubtractK, Wrap(Bits(x) - Bits(y)), Call)
      INT_THEN(Add, Wrap(Bits(x) + Bits(y)), ReturnExit)
#undef INT_THEN
#undef INT_K_THEN
#define JUMP_UNLESS(compare, op)                                                                      \
  do {                                                                                                \
    const Value& left = R[ip->b];                                                                     \
    const Value& right = R[ip->a];                                                                    \
    if (left.IsInt() && right.IsInt()) [[likely]] {                                                   \
      const std::int32_t x = left.AsInt();                                                            \
      const std::int32_t y = right.AsInt();                                                           \
      if (!(compare)) JUMP(ip->x);                                                                    \
      NEXT();                                                                                         \
    }                                                                                                 \
    if (!DataTypes::ToBool(Compiler::Visitor::BinaryOperation(left, right, TokenType::op))) JUMP(ip->x); \
    NEXT();                                                                                           \
  } while (0)
#define JUMP_UNLESS_K(compare, op)                                                                         \
  do {                                                                                                     \
    const Value& left = R[ip->b];                                                                          \
    if (left.IsInt()) [[likely]] {                                                                         \
      const std::int32_t x = left.AsInt();                                                                 \
      const std::int32_t y = ip->k;                                                                        \
      if (!(compare)) JUMP(ip->x);                                                                         \
      NEXT();                                                                                              \
    }                                                                                                      \
    if (!DataTypes::ToBool(Compiler::Visitor::BinaryOperation(left, Value(ip->k), TokenType::op))) JUMP(ip->x); \
    NEXT();                                                                                                \
  } while (0)
    JumpUnlessLess:
      // These comparisons write no result, so field a holds the right operand and x the target.
      // The jump is taken when the comparison fails: 3 < 5 goes on to the next instruction, 5 < 5
      // jumps.
      JUMP_UNLESS(x < y, LESS_THAN);
    JumpUnlessLessEqual:
      JUMP_UNLESS(x <= y, LESS_THAN_EQUAL);
    JumpUnlessGreater:
      JUMP_UNLESS(x > y, GREATER_THAN);
    JumpUnlessGreaterEqual:
      JUMP_UNLESS(x >= y, GREATER_THAN_EQUAL);
    JumpUnlessEqual:
      JUMP_UNLESS(x == y, EQUAL);
    JumpUnlessNotEqual:
      // In the general case the token NOT, given two operands, stands for inequality.
      JUMP_UNLESS(x != y, NOT);
    JumpUnlessLessK:
      // As the comparisons above, but the right operand is the instruction's k and no register is
      // read for it.
      JUMP_UNLESS_K(x < y, LESS_THAN);
    JumpUnlessLessEqualK:
      JUMP_UNLESS_K(x <= y, LESS_THAN_EQUAL);
    JumpUnlessGreaterK:
      JUMP_UNLESS_K(x > y, GREATER_THAN);
    JumpUnlessGreaterEqualK:
      JUMP_UNLESS_K(x >= y, GREATER_THAN_EQUAL);
    JumpUnlessEqualK:
      JUMP_UNLESS_K(x == y, EQUAL);
    JumpUnlessNotEqualK:
      JUMP_UNLESS_K(x != y, NOT);
    Jump:
      JUMP(ip->x);
    JumpIfNot: {
      const Value& v = R[ip->a];
      if (!(v.IsBool() ? v.AsBool() : DataTypes::ToBool(v))) JUMP(ip->x);
      NEXT();
    }
    JumpIf: {
      const Value& v = R[ip->a];
      if (v.IsBool() ? v.AsBool() : DataTypes::ToBool(v)) JUMP(ip->x);
      NEXT();
    }
    Exit:
      switch (body->kind) {
        case CompiledBody::Kind::Function: {
          // Left set, the flag would make the caller's next statement believe that the caller
          // itself had returned, and send it to its unwind point.
          ctx.returned = false;
          // The base frame's function ends the run. Any other was entered by the Call handler, and
          // its caller carries on in this same loop.
          if (frame == &baseFrame) return std::move(ctx.returnValue);
          RETURN_TO_CALLER(std::move(ctx.returnValue));
          // ip is the caller's call instruction again, so this continues just behind it.
          NEXT();
        }
        case CompiledBody::Kind::Program:
          // The flag decides, because returnValue alone may still hold what some function called
          // by the program returned.
          return ctx.returned ? ctx.returnValue : Value();
        case CompiledBody::Kind::Expression:
          return std::move(R[ip->a]);
      }
      return {};
    Warn:
      processor_.Warn(body->messages[ip->x], *body->nodes[static_cast<std::size_t>(ip->k)]);
      NEXT();
    Fail:
      // k is 0 when the error has no node and otherwise the node's index plus one: k 3 names
      // nodes[2].
      if (ip->k > 0) {
        std::rethrow_exception(processor_.CreateException(
            body->messages[ip->x], body->nodes[static_cast<std::size_t>(ip->k - 1)], nullptr, Level::Error));
      }
      Fail(body->messages[ip->x]);
    ReturnClear:
      ctx.returnValue = Value();
      NEXT();
    ReturnSet:
      // Without a register nothing is written and returnValue stays as it is. This handler does
      // not jump; the flag set next sends a following statement to its unwind point.
      if (ip->a != Compiler::NO_REGISTER) ctx.returnValue = R[ip->a];
      ctx.returned = true;
      NEXT();
    ReturnExit: {
      // Return with k 1 and a value, below.
      Value result = std::move(R[ip->a]);
      if (!ctx.returnValue.IsNull()) [[unlikely]]
        ctx.returnValue.Clear();
      ctx.returned = false;
      if (frame == &baseFrame) return result;
      RETURN_TO_CALLER(std::move(result));
    }
      NEXT();
    Return:
      if (ip->k != 0) {
        // A function's return outside loops (k 1), as the return and the exit it goes to: the
        // value moves from the callee's register (its frame closes now) to the register the
        // call writes, not through the context's return value.
        Value result = ip->a != Compiler::NO_REGISTER ? std::move(R[ip->a]) : Value();
        // Nearly always null already (the call cleared it): then no writes.
        if (!ctx.returnValue.IsNull()) [[unlikely]]
          ctx.returnValue.Clear();
        ctx.returned = false;
        if (frame == &baseFrame) return result;
        RETURN_TO_CALLER(std::move(result));
      } else {
        if (ip->a != Compiler::NO_REGISTER) {
          // A return that cannot leave at once parks its value and flag in the context. In a loop,
          // ForNext and EachNext then take the iteration's entry off the stack before they follow
          // the flag out.
          ctx.returnValue = R[ip->a];
        } else {
          ctx.returnValue.Clear();
        }
        ctx.returned = true;
        JUMP(ip->x);
      }
      NEXT();
    Break:
      // The flag goes along with the jump: ForNext and EachNext test it to end the loop, and
      // LoopExit clears it so that an enclosing loop does not end as well.
      ctx.breaked = true;
      JUMP(ip->x);
    Continue:
      ctx.continued = true;
      JUMP(ip->x);
    LoopClear:
      ClearLoopFlags(ctx);
      NEXT();
    ToInt:
      if (!R[ip->a].IsInt()) (void)DataTypes::ToInt(R[ip->a]);
      NEXT();
    ForInit: {
      LoopState& state = frame->loops[ip->b];
      const std::int32_t first = R[ip->a].AsInt();
      const std::int32_t last = R[ip->c].AsInt();
      // Bounds are inclusive and the direction follows from their order. From 5 to 2 gives step
      // -1, low 2 and high 5, so the loop runs 5, 4, 3, 2. Equal bounds such as 4 and 4 give step
      // 1 and one iteration, because the next value 5 is above high.
      state.step = last < first ? -1 : 1;
      state.low = last < first ? last : first;
      state.high = last < first ? first : last;
      state.count = first;
      // Starts at 1 because the first iteration is counted here and not in ForNext.
      state.iterations = 1;
      state.info = &body->loops[ip->b];
      // Listed as running before its first iteration, so a failure in ForBegin already finds it in
      // LeaveLoops.
      frame->running[frame->runningCount++] = ip->b;
      NEXT();
    }
    ForBegin: {
      BeginIteration(*frame, ip->b);
      const LoopState& state = frame->loops[ip->b];
      R[state.info->slot].Set(state.count);
      NEXT();
    }
    ForNext: {
      LoopState& state = frame->loops[ip->b];
      const Compiler::LoopInfo& info = *state.info;
      // The loop goes on from the variable's value after the body->
      Value& after = R[info.slot];
      // The body may have assigned something else to the loop variable, and there is no next
      // number to work out from a text or null.
      if (!after.IsInt()) [[unlikely]]
        Fail(RuneweaveObject::ExpectedMessage(info.variable, u"Int32", after));
      // An assignment in the body moves the loop: in a loop from 1 to 10, a body that sets the
      // variable to 8 is followed by the iteration for 9.
      std::int32_t count = after.AsInt();
      {
        // The usual next iteration: its entry, the same one, stays pushed instead of a pop and
        // a push. Taken only when no check on the way can fail or end the run (an error sees
        // the stack without the entry), so every step and instance number is as below.
        const std::int64_t next = static_cast<std::int64_t>(count) + state.step;
        if (!ctx.returned && !ctx.breaked && next >= state.low && next <= state.high &&
            state.iterations < MAX_COUNTING_ITERATIONS && state.pushed && machine.QuietStep()) [[likely]] {
          ClearContinued(ctx);
          state.count = static_cast<std::int32_t>(next);
          ++state.iterations;
          (void)RuneweaveObject::TakeNumber();
          state.entry->node = ctx.CurrentStatement;
          ClearLoopLocals(frame->declared, R, info);
          frame->declared[info.slot] = 1;
          after.Set(state.count);
          ip = code + ip->x + 1;  // past the ForBegin
          DISPATCH();
        }
      }
      // Popped before the checks below, so an error they raise sees the stack without the
      // iteration. Setting pushed to false keeps LeaveLoops from popping again.
      ctx.Unpush();
      state.pushed = false;
      ClearContinued(ctx);
      // Leaves at the loop's exit with the returned flag still set. LoopExit clears only break and
      // continue, so the return carries on outward from there.
      if (ctx.returned) JUMP(static_cast<std::uint32_t>(ip->k));
      // Worked out in 64 bits: after 2147483647 the next value is 2147483648, which is simply
      // above high and ends the loop instead of wrapping round to a negative count.
      const std::int64_t next = static_cast<std::int64_t>(count) + state.step;
      if (next < state.low || next > state.high || ctx.breaked) JUMP(static_cast<std::uint32_t>(ip->k));
      state.count = static_cast<std::int32_t>(next);
      // Tested after the range, so a loop of exactly 10000 iterations ends normally and only the
      // attempt at one more fails. An assignment that keeps setting the variable back is stopped
      // this way.
      if (state.iterations >= MAX_COUNTING_ITERATIONS) Fail(u"Infinite loop.");
      ++state.iterations;
      ip = code + ip->x;
      goto ForBegin;
    }
    EachInit: {
      const Value& collection = R[ip->a];
      if (!DataTypes::IsArray(collection)) {
        Fail(u"Unable to enumerate \"" + DataTypes::TextOf(collection) +
             u"\": only an array can be enumerated.");
      }
      LoopState& state = frame->loops[ip->b];
      // The reference keeps the array alive for the whole loop, even if the body gives the
      // variable it came from another value.
      state.array = Ref<RuneweaveArray>(static_cast<RuneweaveArray*>(collection.AsObject()));
      state.version = state.array->Version();
      state.index = 0;
      state.info = &body->loops[ip->b];
      frame->running[frame->runningCount++] = ip->b;
      NEXT();
    }
    EachCheck: {
      LoopState& state = frame->loops[ip->b];
      // The version is compared before the length. An array changed during its last element's
      // iteration therefore still raises the error instead of quietly ending the loop.
      if (state.array->Version() != state.version) RuneweaveArray::ThrowModified();
      if (state.index >= state.array->Length()) JUMP(ip->x);
      NEXT();
    }
    EachBegin: {
      LoopState& state = frame->loops[ip->b];
      // Fetched before the iteration begins: if this fails, no entry has been pushed yet. It is
      // stored afterwards, when the loop's own variables have been cleared.
      Value element = state.array->At(state.index);
      BeginIteration(*frame, ip->b);
      R[state.info->slot] = std::move(element);
    }
    NEXT();
    EachNext: {
      LoopState& state = frame->loops[ip->b];
      // The usual next element: as the counting loop's next iteration, the entry stays pushed.
      if (!ctx.returned && !ctx.breaked && state.pushed && state.array->Version() == state.version &&
          state.index + 1 < state.array->Length() && machine.QuietStep()) [[likely]] {
        ClearContinued(ctx);
        ++state.index;
        (void)RuneweaveObject::TakeNumber();
        state.entry->node = ctx.CurrentStatement;
        const Compiler::LoopInfo& info = *state.info;
        ClearLoopLocals(frame->declared, R, info);
        frame->declared[info.slot] = 1;
        R[info.slot] = state.array->At(state.index);
        ip = code + ip->x + 2;  // past the EachCheck and the EachBegin
        DISPATCH();
      }
      ctx.Unpush();
      state.pushed = false;
      ClearContinued(ctx);
      // A break or return leaves here without passing EachCheck, so an array that the body changed
      // just before breaking out raises no error.
      if (ctx.returned || ctx.breaked) JUMP(static_cast<std::uint32_t>(ip->k));
      // In an array of three, the last element takes the index from 2 to 3, and EachCheck then
      // finds it equal to the length and jumps out.
      ++state.index;
      ip = code + ip->x;
      goto EachCheck;
    }
    LoopExit: {
      // Leaves just the innermost running loop: its entry goes back to the pool, its held scope is
      // let go and its array is released.
      LeaveLoops(*frame, static_cast<std::uint16_t>(frame->runningCount - 1));
      const Compiler::LoopInfo& info = body->loops[ip->b];
      // Outside the loop the name no longer means the loop variable, so a read after it looks
      // outward again.
      frame->declared[info.slot] = 0;
      R[info.slot] = Value();
      ClearLoopLocals(frame->declared, R, info);
      ClearLoopFlags(ctx);
      NEXT();
    }
    LoadConstant:
      R[ip->a] = body->constants[ip->x];
      NEXT();
    LoadNull:
      R[ip->a] = Value();
      NEXT();
    Move:
      // A copy, not a C++ move: the source may be a variable that has to keep its value.
      if (ip->a != ip->b) R[ip->a] = R[ip->b];
      NEXT();
    GetLocal: {
      // A slot that is not declared yet must not hide an outer variable of the same name, so the
      // read goes outward until the declaration has run.
      if (frame->declared[ip->b]) {
        R[ip->a] = R[ip->b];
        NEXT();
      }
      Value value = ReadFrom(*frame, *body->names[ip->x], 1);
      R[ip->a] = std::move(value);
    }
    NEXT();
    GetName: {
      const NameSite& site = *body->names[ip->x];
      RuneweaveObject* target = frame->target;
      if (target) {
        if (const RuneweaveObject::Wrapper* w = CachedPlain(site, target)) [[likely]] {
          const Value& value = w->value;
          Value& into = R[ip->a];
          if (value.IsFunction()) {
            // A callee: the register usually holds this function already (the frames of a
            // recursion take the same registers), so no count is taken and let go. With k 1 the
            // next instruction checks that it is a function: it is.
            if (into.Type() != ValueType::Function || into.Counted() != value.Counted()) into = value;
            ip += 1 + ip->k;
            DISPATCH();
          }
          into = value;
          NEXT();
        }
      }
      Value value = ReadDynamic(*frame, site);
      R[ip->a] = std::move(value);
    }
    NEXT();
    GetDotted: {
      const NameSite& site = *body->names[ip->x];
      if (const Value* plain = FindPlainDotted(*frame, site)) [[likely]] {
        // A callee (k 1): a function needs no check.
        const std::uint32_t past = plain->IsFunction() ? static_cast<std::uint32_t>(ip->k) : 0u;
        R[ip->a] = *plain;
        ip += 1 + past;
        DISPATCH();
      }
      Value value = ReadDotted(*frame, site);
      R[ip->a] = std::move(value);
    }
    NEXT();
    SetLocal:
      // An assignment before the local's declaration belongs to an outer variable, which WriteFrom
      // looks for.
      if (frame->declared[ip->b]) {
        R[ip->b] = R[ip->a];
        NEXT();
      }
      WriteFrom(*frame, *body->names[ip->x], 1, R[ip->a]);
      NEXT();
    SetName: {
      // Where the script's scope held the name last time, as the write's own first try.
      const NameSite& site = *body->names[ip->x];
      RuneweaveObject* target = frame->target;
      // The cached way writes straight into the variable's wrapper and would pass a setter by, so
      // a target that has setters takes the general write.
      if (!target->HasSetters()) {
        if (RuneweaveObject::Wrapper* w = CachedPlain(site, target)) [[likely]] {
          w->value = R[ip->a];
          NEXT();
        }
      }
      WriteDynamic(*frame, site, R[ip->a]);
    }
    NEXT();
    DeclareTest:
      if (Declared(*frame, *ip)) JUMP(static_cast<std::uint32_t>(ip->k));
      NEXT();
    DeclareLocal:
      R[ip->b] = R[ip->a];
      // From here on GetLocal and SetLocal use the register for this name instead of looking
      // outward.
      frame->declared[ip->b] = 1;
      NEXT();
    DeclareName:
      Declare(*frame, *ip);
      NEXT();
    Increment: {
      // Bit 2 of k means count down and bit 1 means that the result is the new value. On a
      // variable holding 5, k 0 stores 6 and gives 5, k 1 stores 6 and gives 6, k 2 stores 4 and
      // gives 5, and k 3 stores 4 and gives 4. Anything but an integer in a register goes to the
      // function below.
      if (ip->b != Compiler::NO_REGISTER && R[ip->b].IsInt()) {
        const std::int32_t before = R[ip->b].AsInt();
        const std::int32_t after =
            Wrap((ip->k & 2) != 0 ? Bits(before) - 1u : Bits(before) + 1u);
        R[ip->b].Set(after);
        if (ip->a != Compiler::NO_REGISTER) R[ip->a].Set((ip->k & 1) != 0 ? after : before);
        NEXT();
      }
      Value result = Increment(*frame, *ip);
      if (ip->a != Compiler::NO_REGISTER) R[ip->a] = std::move(result);
    }
    NEXT();
    GetPlace: {
      const NameSite& site = *body->names[ip->x];
      RuneweaveObject* target = frame->target;
      // Only a name without slots in this body can be taken from the target at once; one with
      // slots may be a declared local, which ReadPlace has to consider.
      if (site.slots.empty()) {
        if (const RuneweaveObject::Wrapper* w = CachedPlain(site, target)) [[likely]] {
          R[ip->a] = w->value;
          NEXT();
        }
      }
      Value value = ReadPlace(*frame, site);
      R[ip->a] = std::move(value);
    }
    NEXT();
    Add: {
      Value& held = R[ip->b];
      const Value& added = R[ip->c];
      if (held.IsInt() && added.IsInt()) [[likely]] {
        R[ip->a].Set(Wrap(Bits(held.AsInt()) + Bits(added.AsInt())));
        NEXT();
      }
      // A text that only this register holds (a result of the expression, never a variable's
      // value) grows in place: the new text is the same one longer.
      if (held.IsString() && ip->b >= body->slotCount && held.AsStringValue()->RefCount() == 1 &&
          !added.IsNull()) {
        std::u16string& text = held.AsStringValue()->text;
        // For two texts the final length is known, so the limit is tested before the text grows.
        // For other values it is known only after their text has been appended, which the second
        // check covers.
        if (added.IsString()) RunLimits::CheckTextLength(text.size() + added.AsString().size());
        DataTypes::AppendText(text, added);
        RunLimits::CheckTextLength(text.size());
        // Moving empties register b, which does no harm as the test above allowed only a temporary
        // beyond the variables' slots.
        if (ip->a != ip->b) R[ip->a] = std::move(held);
        NEXT();
      }
      INT_OP(Wrap(Bits(x) + Bits(y)), PLUS);
    }
    Subtract:
      INT_OP(Wrap(Bits(x) - Bits(y)), MINUS);
    Multiply:
      INT_OP(Wrap(Bits(x) * Bits(y)), MULTIPLY);
    Divide:
      // Division by zero gives 0 instead of an error. A divisor of -1 is done as a negation,
      // because -2147483648 / -1 does not fit in 32 bits and is undefined; here it wraps back to
      // -2147483648. Otherwise the quotient is cut towards zero: -7 / 2 is -3.
      INT_OP(y == 0 ? 0 : y == -1 ? Wrap(0u - Bits(x)) : x / y, DIVIDE);
    Mod:
      // A remainder by zero gives the left operand, so 7 mod 0 is 7. By -1 it is 0 for any
      // integer, answered without the division that would overflow for -2147483648.
      INT_OP(y == 0 ? x : y == -1 ? 0 : x % y, MOD);
    Less:
      INT_OP(x < y, LESS_THAN);
    LessEqual:
      INT_OP(x <= y, LESS_THAN_EQUAL);
    Greater:
      INT_OP(x > y, GREATER_THAN);
    GreaterEqual:
      INT_OP(x >= y, GREATER_THAN_EQUAL);
    Equal:
      INT_OP(x == y, EQUAL);
    NotEqual:
      INT_OP(x != y, NOT);
    Binary: {
      // The operator's token is in k, for operators or operands that have no handler of their own;
      // no integer shortcut is tried here.
      Value result = Compiler::Visitor::BinaryOperation(R[ip->b], R[ip->c], ip->k);
      R[ip->a] = std::move(result);
    }
    NEXT();
    AddK:
      INT_OP_K(Wrap(Bits(x) + Bits(y)), PLUS);
    SubtractK:
      INT_OP_K(Wrap(Bits(x) - Bits(y)), MINUS);
    MultiplyK:
      INT_OP_K(Wrap(Bits(x) * Bits(y)), MULTIPLY);
    DivideK:
      // A plain division, which relies on k being neither 0 nor -1, the two divisors that Divide
      // treats apart. ModK relies on the same.
      INT_OP_K(x / y, DIVIDE);
    ModK:
      INT_OP_K(x % y, MOD);
    LessK:
      INT_OP_K(x < y, LESS_THAN);
    LessEqualK:
      INT_OP_K(x <= y, LESS_THAN_EQUAL);
    GreaterK:
      INT_OP_K(x > y, GREATER_THAN);
    GreaterEqualK:
      INT_OP_K(x >= y, GREATER_THAN_EQUAL);
    EqualK:
      INT_OP_K(x == y, EQUAL);
    NotEqualK:
      INT_OP_K(x != y, NOT);
    Negate: {
      const Value& v = R[ip->b];
      // Negation wraps as well, so -2147483648 stays what it is. A value that is neither integer
      // nor float passes through unchanged and raises no error.
      if (v.IsInt()) {
        R[ip->a].Set(Wrap(0u - Bits(v.AsInt())));
      } else if (v.IsFloat()) {
        R[ip->a].Set(-v.AsFloat());
      } else if (ip->a != ip->b) {
        R[ip->a] = v;
      }
      NEXT();
    }
    Not:
      R[ip->a].Set(!DataTypes::ToBool(R[ip->b]));
      NEXT();
    Truthy:
      R[ip->a].Set(DataTypes::ToBool(R[ip->b]));
      NEXT();
    CheckArray:
      if (!DataTypes::IsArray(R[ip->b])) {
        std::rethrow_exception(processor_.CreateException(u"Attempting to access index on a non-array.",
                                                          body->nodes[ip->x], nullptr, Level::Error));
      }
      NEXT();
    CheckPlaceArray:
      // PlaceIndex and SetIndex cast their holder to an array without a test of their own, so this
      // check has to have passed on the same register before them.
      if (!DataTypes::IsArray(R[ip->b])) Fail(u"Attempting to assign to index to a non-array.");
      NEXT();
    CheckFunction:
      // GetName and GetDotted step over the instruction behind them when k is 1 and they found a
      // function, so this test is left for callees that came another way or are no function.
      if (!R[ip->b].IsFunction()) Fail(u"\"" + body->calls[ip->x].calleeText + u"\" is not a function.");
      NEXT();
    Index: {
      if (!DataTypes::IsArray(R[ip->b])) {
        std::rethrow_exception(processor_.CreateException(u"Attempting to access index on a non-array.",
                                                          body->nodes[ip->x], nullptr, Level::Error));
      }
      const std::int32_t index = DataTypes::ToInt(R[ip->c]);
      // Held in a local because the result register may be the one holding the array, and writing
      // it could then release the array.
      Value element = static_cast<RuneweaveArray*>(R[ip->b].AsObject())->At(index);
      R[ip->a] = std::move(element);
    }
    NEXT();
    Unary: {
      Value result = Compiler::Visitor::UnaryOperation(R[ip->b], ip->k);
      R[ip->a] = std::move(result);
    }
    NEXT();
    Member: {
      const Value& object = R[ip->b];
      if (!object.IsObject()) Fail(u"Attempting to access member variable on a non-object.");
      // Holds the object through the read, so it survives even if the register or variable it came
      // from is overwritten meanwhile.
      Ref<RuneweaveObject> keep(object.AsObject());
      ResultObject read = keep->GetVariableResult(body->atoms[ip->x]);
      // The lookup reports a missing or unreadable member in its result instead of throwing, so
      // the failure has to be raised here.
      if (read.IsFailure()) Fail(read.ErrorMessage);
      R[ip->a] = std::move(read.Data);
    }
    NEXT();
    PlaceMember: {
      const Value& object = R[ip->b];
      if (!object.IsObject()) Fail(u"Attempting to access member on a non-object.");
      Ref<RuneweaveObject> holder(object.AsObject());
      ResultObject read = holder->GetVariableResult(body->atoms[ip->x]);
      if (read.IsFailure()) Fail(read.ErrorMessage);
      R[ip->a] = std::move(read.Data);
    }
    NEXT();
    PlaceIndex: {
      Ref<RuneweaveObject> holder(R[ip->b].AsObject());
      const std::int32_t index = DataTypes::ToInt(R[ip->c]);
      Value element = static_cast<RuneweaveArray*>(holder.get())->At(index);
      R[ip->a] = std::move(element);
    }
    NEXT();
    SetMember: {
      const Value& object = R[ip->b];
      if (!object.IsObject()) Fail(u"Attempting to access member on a non-object.");
      // The write may replace the last other reference to this object, so it is held until
      // SetVariable has finished.
      Ref<RuneweaveObject> holder(object.AsObject());
      holder->SetVariable(body->atoms[ip->x], R[ip->a]);
    }
    NEXT();
    SetIndex: {
      Ref<RuneweaveObject> holder(R[ip->b].AsObject());
      const std::int32_t index = DataTypes::ToInt(R[ip->c]);
      static_cast<RuneweaveArray*>(holder.get())->Set(index, R[ip->a]);
    }
    NEXT();
    Call: {
      const Value& callee = R[ip->b];
      if (!callee.IsFunction()) [[unlikely]]
        Fail(u"\"" + body->calls[ip->x].calleeText + u"\" is not a function.");
      IFunction& function = *callee.AsFunction();
      // The argument count is read from the instruction where it is used: held in a local it
      // took a slot on the stack and a copy in every call.
      if (!function.IsNative()) {
        auto& script = static_cast<ScriptFunction&>(function);
        Runtime::Executable* executable = script.GetExecutable();
        // Body(): set once a call found the function's flat form (it has a tree and a declaration).
        const CompiledBody* found = script.Body();
        if (!found && executable && script.DeclarationContext() && script.Tree()) [[unlikely]]
          found = &BodyOf(script);
        // A function of another machine cannot run in this loop, which counts steps, holds scopes
        // and tests depth on this machine alone. Such a function, or one with no body to run,
        // falls through to Call below.
        if (found && executable->machine == &machine) [[likely]] {
          // A call of a script function of this machine, as the tree walk makes it: the
          // executable, the instance number its scope would take, the entry, the depth limit,
          // the arguments, one step; then its body runs here, in this loop. The caller's
          // register holds the function all along; the entries are the interpreter's own.
          RuneweaveObject* target = executable->Target();
          ctx.executableStack.push_back(executable);
          machine.scopePool.Hold();
          (void)RuneweaveObject::TakeNumber();
          if (activationTop_ == activationCount_) [[unlikely]]
            AddActivation();
          Activation& activation = *activationList_[activationTop_++];
          InvocationContext* entry = &activation.entry;
          entry->executable = executable;
          entry->execCtx = &ctx;
          entry->function = &function;
          entry->processor = ctx.processor;
          entry->owner = target;
          entry->target = target;
          // No scope is made for the call, since its parameters live in registers. The entry shows
          // the target itself, and managedScope is false, so nothing tries to return it to the
          // scope pool.
          entry->scope = target;
          const std::size_t depth = ctx.callStack.size();
          // A call from a body nearly always has an entry below it: that way is the straight one.
          if (depth != 0) [[likely]]
            entry->parent = ctx.callStack.back();
          else
            entry->parent = nullptr;
          entry->node = ctx.CurrentStatement;
          ctx.callStack.push_back(entry);
          // From here until the flag is cleared, a throw leaves pushes that the catch has to undo.
          // frame, body, code and ip still describe the caller, so the error counts as a failure
          // of the statement that made the call.
          pendingCall = true;
          if (depth >= static_cast<std::size_t>(machine.MAX_CALL_DEPTH)) [[unlikely]]
            Processor::ThrowStackOverflow();
          const CompiledBody& calleeBody = *found;
          // One comparison covers two errors. For a function of two parameters called with 3
          // arguments, 3 also differs from parameterCount and the count is reported. Called with 2
          // and still unequal, the function must have a parameter name twice.
          if (ip->k != calleeBody.callArity) [[unlikely]] {
            const auto count = static_cast<std::uint16_t>(ip->k);
            if (count != calleeBody.parameterCount) Processor::FailArgumentCount(script, count);
            Fail(u"Variable \"" +
                 script.Parameters().atoms[static_cast<std::size_t>(calleeBody.repeatedParameter)]->Text() +
                 u"\" is already declared in this scope");
          }
          STEP(callStep);
          // As in RunFunction, a value left from an earlier call must not become this one's
          // result.
          if (!ctx.returnValue.IsNull()) ctx.returnValue = Value();
          ctx.returned = false;
          Frame& calleeFrame = activation.frame;
          // The two fields are the way back: RETURN_TO_CALLER takes the caller's frame from one,
          // and from the other the instruction whose register a receives the result.
          calleeFrame.caller = frame;
          calleeFrame.call = ip;
          calleeFrame.body = &calleeBody;
          calleeFrame.tree = script.Tree();
          calleeFrame.ctx = &ctx;
          calleeFrame.target = target;
          // runningCount is 0: a frame that ran loops left them all when it closed.
          OpenFrame(calleeFrame, arena);
          // The arguments stand side by side from register c on, in parameter order. They are
          // temporaries of the call expression, so they are moved and not copied.
          Value* arguments = R + ip->c;
          Value* parameters = calleeFrame.registers;
          // One argument, the most usual, without the switch's indirect jump.
          if (ip->k == 1) [[likely]] {
            parameters[0] = std::move(arguments[0]);
            calleeFrame.declared[0] = 1;
          } else {
            switch (const auto count = static_cast<std::uint16_t>(ip->k)) {
            case 0:
              break;
            case 2:
              parameters[0] = std::move(arguments[0]);
              parameters[1] = std::move(arguments[1]);
              calleeFrame.declared[0] = 1;
              calleeFrame.declared[1] = 1;
              break;
            default:
              for (std::uint16_t i = 0; i < count; ++i) {
                parameters[i] = std::move(arguments[i]);
                calleeFrame.declared[i] = 1;
              }
              break;
            }
          }
          // The callee's frame is open now, so a later failure belongs to the callee's own
          // statement, and LeaveActivations closes the frame if the error goes on. The locals
          // below must change together, because handlers combine registers, code and body of one
          // frame.
          pendingCall = false;
          frame = &calleeFrame;
          body = &calleeBody;
          code = calleeBody.code.data();
          R = calleeFrame.registers;
          ip = code;
          DISPATCH();
        }
      }
      Value result = Call(*frame, function, R + ip->c, static_cast<std::uint16_t>(ip->k));
      R[ip->a] = std::move(result);
    }
    NEXT();
    This: {
      Value value = processor_.This();
      R[ip->a] = std::move(value);
    }
    NEXT();
    Lambda: {
      const Compiler::ParseNode& node = *body->nodes[ip->x];
      Runtime::Executable* executable = ctx.CurrentExecutable();
      // The lambda can outlive this run and its node points into the tree, so it takes a shared
      // pointer to the tree and a reference to the current executable.
      R[ip->a] = Value(Ref<IFunction>(MakeRef<ScriptFunction>(u"lambda", frame->tree->Parameters(node), &node,
                                                              Ref<Runtime::Executable>(executable),
                                                              frame->tree->shared_from_this())));
      NEXT();
    }
    NewObject:
      R[ip->a] = Value(MakeRef<RuneweaveObject>());
      NEXT();
    ObjectMember:
      R[ip->a].AsObject()->Declare(body->atoms[ip->x], R[ip->b]);
      NEXT();
    NewArray:
      R[ip->a] = Value(MakeRef<RuneweaveArray>(static_cast<std::size_t>(ip->k)));
      NEXT();
    ArrayAdd:
      static_cast<RuneweaveArray*>(R[ip->a].AsObject())->Add(R[ip->b]);
      NEXT();
    Import:
    New: {
      const Compiler::ParseNode& node = *body->nodes[ip->x];
      const std::u16string& name = node.Child(1).Symbol()->text;
      Ref<Runtime::Executable> instance =
          ip->op == Op::Import ? machine.Import(name, &ctx) : machine.New(name, &ctx);
      // The script receives the instance's top-level scope as an object, not the executable. When
      // the machine gives no instance, the result is null.
      R[ip->a] = instance ? Value(Ref<RuneweaveObject>(instance->Target())) : Value();
    }
    NEXT();
    Token: {
      // A call made inside the loop changes the frame but not the processor's current tree, so the
      // running body's tree is set just around this evaluation.
      Processor::TreeScope scope(processor_, frame->tree, &ctx);
      Value value = processor_.TokenValue(*body->nodes[ip->x]);
      R[ip->a] = std::move(value);
    }
    NEXT();
    Command:
      RunCommand(*frame, body->commands[ip->x]);
      NEXT();
    } catch (...) {
      // A call whose pushes are made failed its checks: it belongs to the caller's statement.
      if (pendingCall) {
        UndoCall(ctx, machine);
        pendingCall = false;
      }
      // Maps the failing instruction to its statement. Code that belongs to none has no point to
      // go on from, so the calls this run entered are undone and the error goes to whoever started
      // the run.
      const std::uint32_t failing = body->statementOf[static_cast<std::size_t>(ip - code)];
      if (failing == CompiledBody::NONE) {
        LeaveActivations(base, ctx);
        throw;
      }
      const Compiler::StatementInfo& statement = body->statements[failing];
      // Loops deeper than the statement's own level are left, while those around it go on. A
      // statement at depth 1 that fails with two loops running ends the inner loop, and the outer
      // one continues.
      LeaveLoops(*frame, statement.loopDepth);
      try {
        // When this throws, the failure ends the run and the calls above the base are undone
        // first. When it returns, the failed statement counts as finished.
        processor_.StatementFailed(ctx, *statement.node);
      } catch (...) {
        LeaveActivations(base, ctx);
        throw;
      }
      // Goes on behind the failed statement in the same body: a failure inside a called function
      // does not by itself end that function or reach its caller.
      ip = code + statement.end;
    }
  }
#undef DISPATCH
#undef STEP
#undef NEXT
#undef JUMP
#undef INT_OP
#undef INT_OP_K
#undef RETURN_TO_CALLER
#undef JUMP_UNLESS
#undef JUMP_UNLESS_K
}

}  // namespace Runeweave
