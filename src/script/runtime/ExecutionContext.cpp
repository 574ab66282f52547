// Pushing and popping call-stack entries, and the script stack trace.
#include "script/runtime/ExecutionContext.h"

#include "engine/Text.h"
#include "script/compile/Script.h"
#include "script/front/ParseNode.h"
#include "script/runtime/Executable.h"
#include "script/runtime/Machine.h"
#include "script/runtime/RuntimeException.h"
#include "script/runtime/Scope.h"
#include "script/runtime/ScriptFunction.h"

namespace Runeweave::Runtime {

// Keeps the call stack and the executable stack in step: pushing an executable adds to both, other
// pushes add a call entry alone, and PopExecutable takes one from each. An entry comes from the
// machine's pool and records the executable, statement and parent current at the push, so an
// executable must be on its stack before its entry is made. A managed scope was taken from the
// scope pool for a call and goes back at the pop. Depth is tested after the push: with a limit of
// 100 the hundredth entry stands and the next is popped again before the error.
InvocationContext& ExecutionContext::PushEntry(RuneweaveObject* scope, RuneweaveObject* owner,
                                               IFunction* function, ValueList* parameters,
                                               bool managedScope) {
  InvocationContext* entry = machine->invCtxPool.Get();
  entry->executable = CurrentExecutable();
  entry->execCtx = this;
  entry->function = function;
  entry->parameters = parameters;
  entry->machine = machine;
  entry->processor = processor;
  entry->owner = owner;
  entry->target = owner;
  entry->scope = scope;
  entry->parent = callStack.empty() ? nullptr : callStack.back();
  entry->node = CurrentStatement;
  entry->managedScope = managedScope;
  callStack.push_back(entry);
  if (callStack.size() > static_cast<std::size_t>(machine->MAX_CALL_DEPTH)) {
    Pop();
    throw StackOverflowError("Operation caused a stack overflow.");
  }
  return *entry;
}

void ExecutionContext::Repush(InvocationContext& entry, RuneweaveObject* scope) {
  entry.executable = CurrentExecutable();
  entry.execCtx = this;
  entry.function = nullptr;
  entry.parameters = nullptr;
  entry.machine = machine;
  entry.processor = processor;
  entry.owner = nullptr;
  entry.target = nullptr;
  entry.scope = scope;
  entry.parent = callStack.empty() ? nullptr : callStack.back();
  entry.node = CurrentStatement;
  entry.managedScope = false;
  callStack.push_back(&entry);
  if (callStack.size() > static_cast<std::size_t>(machine->MAX_CALL_DEPTH)) {
    // Only removed from the stack, not returned to the pool as in PushEntry, because the caller
    // still owns the entry and will return it itself.
    callStack.pop_back();
    throw StackOverflowError("Operation caused a stack overflow.");
  }
}

InvocationContext& ExecutionContext::Push(Executable& executable) {
  // Pushed first because PushEntry reads CurrentExecutable for the new entry. If that push fails,
  // the catch takes the executable off again, so the two stacks still match.
  executableStack.push_back(&executable);
  try {
    return PushEntry(executable.Target(), executable.Target(), nullptr, nullptr, false);
  } catch (...) {
    executableStack.pop_back();
    throw;
  }
}

InvocationContext& ExecutionContext::Push(RuneweaveObject* scope, RuneweaveObject* owner) {
  return PushEntry(scope, owner, nullptr, nullptr, false);
}

// A push over the depth limit pops its own entry, which gives the scope back.
InvocationContext& ExecutionContext::Push(RuneweaveObject* target, IFunction* function,
                                          ValueList* parameters) {
  Scope* scope = machine->scopePool.Get();
  scope->Init(Ref<RuneweaveObject>(target));
  return PushEntry(scope, target, function, parameters, true);
}

InvocationContext& ExecutionContext::Push(Executable& executable, IFunction* function,
                                          ValueList* parameters) {
  executableStack.push_back(&executable);
  try {
    return Push(executable.Target(), function, parameters);
  } catch (...) {
    executableStack.pop_back();
    throw;
  }
}

void ExecutionContext::Pop() {
  InvocationContext* entry = callStack.back();
  callStack.pop_back();
  // Scope and entry are separate loans. The scope goes back first, while the entry still holds the
  // pointer to it; an unmanaged scope belongs to whoever pushed it.
  if (entry->managedScope) machine->scopePool.Return(static_cast<Scope*>(entry->scope));
  machine->invCtxPool.Return(entry);
}

Executable* ExecutionContext::PopExecutable() {
  Executable* executable = executableStack.back();
  executableStack.pop_back();
  Pop();
  return executable;
}

std::u16string ExecutionContext::ScriptName() const {
  Executable* executable = CurrentExecutable();
  return executable && executable->script ? executable->script->name : std::u16string();
}

int ExecutionContext::LineNumber() const {
  return CurrentStatement ? CurrentStatement->Line() : -1;
}

std::u16string ExecutionContext::StackTrace() const {
  std::u16string trace;
  const std::u16string line = engine::U16(std::to_string(LineNumber()));
  for (std::size_t i = callStack.size(); i-- > 0;) {
    const InvocationContext& entry = *callStack[i];
    // A script function is shown under the script that declares it, which need not be the one that
    // called it. An entry without a function stands for a script's own body or a plain scope.
    if (auto* script = dynamic_cast<ScriptFunction*>(entry.function)) {
      Executable* declaring = script->GetExecutable();
      const std::u16string name = declaring && declaring->script ? declaring->script->name : std::u16string();
      trace += name + u"." + script->Name() + u" line " + line + u"\n";
    } else if (entry.function) {
      trace += u"Runeweave.Engine." + entry.function->Name() + u"\n";
    } else {
      trace += entry.ScriptName() + u" line " + line + u"\n";
    }
  }
  return trace;
}

void ExecutionContext::Reset() {
  // Entries are returned while the machine pointer is still set, since the pools belong to the
  // machine; clearing it first would leave them out. A context that never got a machine skips the
  // returns.
  while (!callStack.empty()) {
    InvocationContext* entry = callStack.back();
    callStack.pop_back();
    if (entry->managedScope && machine) machine->scopePool.Return(static_cast<Scope*>(entry->scope));
    if (machine) machine->invCtxPool.Return(entry);
  }
  executableStack.clear();
  machine = nullptr;
  processor = nullptr;
  CurrentStatement = nullptr;
  returnValue = Value();
  returned = false;
  breaked = false;
  continued = false;
}

}  // namespace Runeweave::Runtime
