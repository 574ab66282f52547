// Executables: running a script instance, calling its functions from outside, evaluating
// expressions against its variables.
#include "script/runtime/Executable.h"

#include <stdexcept>

#include "script/compile/Script.h"
#include "script/runtime/ExecutionContext.h"
#include "script/runtime/Machine.h"
#include "script/runtime/Processor.h"
#include "script/runtime/Scope.h"

namespace Runeweave::Runtime {

// Ties a script instance to its machine and sends runs, calls and evaluations through it. The
// constructor enters the instance in the machine's set and the destructor takes it out, unless the
// machine has gone and left a null pointer, on which RequireMachine throws. A call by name looks
// the function up in the target scope and a callback is wrapped as a native function; both end in
// the overload that takes a function. Evaluate pushes its own entries, so it also has to undo
// them.
Executable::Executable(Machine* owner, std::shared_ptr<Compiler::Script> compiledScript)
    : script(std::move(compiledScript)), machine(owner) {
  if (machine) machine->executables_.insert(this);
}

Executable::~Executable() {
  if (machine) machine->executables_.erase(this);
}

Machine& Executable::RequireMachine() const {
  if (!machine) throw std::runtime_error("The machine of this executable is gone.");
  return *machine;
}

Value Executable::Execute(ExecutionContext* execCtx) {
  return RequireMachine().Execute(*this, execCtx);
}

Value Executable::Execute(Id funcName, std::span<const Value> parameters, ExecutionContext* execCtx,
                          bool gracefulFail) {
  Ref<IFunction> function;
  if (gracefulFail) {
    // Asks before fetching, so a missing scope and a missing function both give null and
    // GetFunction has no error to raise.
    if (!target_ || !target_->HasFunction(funcName, true)) return {};
    function = target_->GetFunction(funcName, true);
  } else {
    if (!target_) throw std::runtime_error("The executable has no scope.");
    function = target_->GetFunction(funcName, true);
  }
  return Execute(*function, parameters, execCtx);
}

Value Executable::Execute(IFunction& function, std::span<const Value> parameters, ExecutionContext* execCtx) {
  return RequireMachine().Execute(*this, function, parameters, execCtx);
}

Value Executable::Execute(NativeFunction::Callback callback, std::span<const Value> parameters,
                          ExecutionContext* execCtx) {
  auto function = MakeRef<NativeFunction>(target_, u"callback", std::move(callback));
  return Execute(*function, parameters, execCtx);
}

Value Executable::Evaluate(std::u16string_view expression, ExecutionContext* execCtx) {
  Machine& owner = RequireMachine();
  // The evaluated text may drop the last other reference to this executable, which is still needed
  // for the pops.
  Ref<Executable> keep(this);
  return owner.RunGuarded([&] {
    ExecutionContext* ctx = execCtx;
    const bool borrowed = !ctx;
    if (borrowed) {
      ctx = owner.execCtxPool.Get();
      ctx->machine = &owner;
      ctx->processor = &owner.GetProcessor();
    }
    auto throwaway = MakeRef<Scope>(Ref<RuneweaveObject>(target_));
    try {
      ctx->Push(*this);
      try {
        ctx->Push(throwaway.get(), nullptr);
        Value value;
        try {
          value = owner.EvaluateExpression(expression, ctx);
        } catch (...) {
          // Each catch undoes the one step completed at its level: this one pops the throwaway
          // scope, the next the executable, the last returns a borrowed context. A push that
          // failed has already undone itself.
          ctx->Pop();
          throw;
        }
        ctx->Pop();
        ctx->PopExecutable();
        if (borrowed) owner.execCtxPool.Return(ctx);
        return value;
      } catch (...) {
        ctx->PopExecutable();
        throw;
      }
    } catch (...) {
      if (borrowed) owner.execCtxPool.Return(ctx);
      throw;
    }
  });
}

bool Executable::Recompile() {
  return RequireMachine().Recompile(*this);
}

std::function<void()> Executable::Action() {
  Ref<Executable> self(this);
  // The copy of self in the closure keeps the executable alive for as long as the hook exists.
  return [self] { self->Execute(); };
}

void Executable::Traverse(Visitor& visitor) const {
  if (target_) visitor.Visit(target_.get());
}

void Executable::ClearReferences() {
  // Moved to a local first, so the scope is released at the end of the function and not in the
  // middle of changing target_.
  Ref<RuneweaveObject> target = std::move(target_);
}

}  // namespace Runeweave::Runtime
