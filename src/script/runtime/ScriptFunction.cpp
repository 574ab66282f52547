// Calling a function written in the language.
#include "script/runtime/ScriptFunction.h"

#include "script/compile/ParseTree.h"
#include "script/runtime/Executable.h"
#include "script/runtime/ExecutionContext.h"
#include "script/runtime/InvocationContext.h"
#include "script/runtime/Machine.h"
#include "script/runtime/Processor.h"
#include "script/types/Atom.h"

namespace Runeweave {

// The two vectors run in parallel: atoms[i] is the interned form of names[i]. Interning comes
// first because the names are moved away afterwards.
std::shared_ptr<const ParameterList> ParameterList::Of(std::vector<std::u16string> names) {
  auto list = std::make_shared<ParameterList>();
  list->atoms.reserve(names.size());
  for (const std::u16string& name : names) list->atoms.push_back(Atom::Intern(name));
  list->names = std::move(names);
  return list;
}

// A null list becomes an empty one, since the accessors dereference parameters_ without a check.
ScriptFunction::ScriptFunction(std::u16string name, std::shared_ptr<const ParameterList> parameterNames,
                               const Compiler::ParseNode* declarationContext,
                               Ref<Runtime::Executable> executable, std::shared_ptr<Compiler::ParseTree> tree)
    : IFunction(false),
      name_(std::move(name)),
      parameters_(parameterNames ? std::move(parameterNames) : ParameterList::Of({})),
      declaration_(declarationContext),
      executable_(std::move(executable)),
      tree_(std::move(tree)) {}

void ScriptFunction::Relink(std::shared_ptr<const ParameterList> parameterNames,
                            const Compiler::ParseNode* declarationContext,
                            Ref<Runtime::Executable> executable, std::shared_ptr<Compiler::ParseTree> tree) {
  // Must run before the assignments below, which overwrite the old executable and tree it reads. A
  // relink to the same tree retires nothing.
  if (executable_ && executable_->machine && tree_ != tree) executable_->machine->RetireTree(tree_);
  parameters_ = parameterNames ? std::move(parameterNames) : ParameterList::Of({});
  declaration_ = declarationContext;
  executable_ = std::move(executable);
  tree_ = std::move(tree);
  // The flat body was looked up in the previous tree. Clearing it makes a later call look it up
  // again for the new declaration.
  body_ = nullptr;
}

Value ScriptFunction::Invoke(ValueList& parameters, InvocationContext* ctx) {
  // The script may drop the last other reference to this function while its body runs, for example
  // by assigning over the variable that holds it. This reference keeps the members used below
  // alive until the call returns.
  Ref<ScriptFunction> keep(this);
  if (!executable_ || !executable_->machine)
    throw std::runtime_error("The machine of this function is gone.");
  Machine& machine = *executable_->machine;
  Processor& processor = machine.GetProcessor();
  if (!declaration_) throw std::runtime_error("The function has no declaration.");
  // The caller has already pushed the call's entry and will pop it, so nothing is pushed here.
  if (ctx) return processor.Invoke(*this, *declaration_, parameters, *ctx);

  Runtime::ExecutionContext* current = processor.ExecutionContext();
  // Pushes the entry that the body runs in and pops it on both ways out, so the call stack is as
  // deep afterwards as before, also when the body throws.
  auto call = [&](Runtime::ExecutionContext& execCtx) {
    InvocationContext& entry = execCtx.Push(*executable_, this, &parameters);
    try {
      Value result = processor.Invoke(*this, *declaration_, parameters, entry);
      execCtx.PopExecutable();
      return result;
    } catch (...) {
      execCtx.PopExecutable();
      throw;
    }
  };
  // Inside a run the call joins that run's context and call stack instead of starting a new one.
  if (current) return call(*current);

  // A call from host code while no run is in progress: a borrowed context, as a run of its own.
  return machine.RunGuarded([&] {
    // The context gets its machine and processor, and the processor gets the context, before the
    // call starts. On both ways out the processor lets go of it before it returns to the pool, so
    // the processor never points at a context that may be lent out again. Null also marks that no
    // run is in progress, which the test above relies on.
    Runtime::ExecutionContext* borrowed = machine.execCtxPool.Get();
    borrowed->machine = &machine;
    borrowed->processor = &processor;
    processor.SetExecutionContext(borrowed);
    try {
      Value result = call(*borrowed);
      processor.SetExecutionContext(nullptr);
      machine.execCtxPool.Return(borrowed);
      return result;
    } catch (...) {
      processor.SetExecutionContext(nullptr);
      machine.execCtxPool.Return(borrowed);
      throw;
    }
  });
}

void ScriptFunction::Traverse(Visitor& visitor) const {
  if (executable_) visitor.Visit(executable_.get());
}

// The executable and the tree move into locals, so they are released at the end, after the raw
// pointers into the tree have been cleared.
void ScriptFunction::ClearReferences() {
  Ref<Runtime::Executable> executable = std::move(executable_);
  std::shared_ptr<Compiler::ParseTree> tree = std::move(tree_);
  declaration_ = nullptr;
  body_ = nullptr;
}

}  // namespace Runeweave
