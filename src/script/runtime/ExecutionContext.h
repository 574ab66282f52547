// One run on one machine: the stack of executables, the call stack, the statement being run
// and the control-flow flags of return, break and continue. Contexts are pooled by the machine.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "script/runtime/InvocationContext.h"
#include "script/runtime/Pool.h"
#include "script/types/Value.h"

namespace Runeweave {
class IFunction;
class Machine;
class Processor;
class RuneweaveObject;
}  // namespace Runeweave

namespace Runeweave::Runtime {

class Executable;

class ExecutionContext : public Util::Poolable {
 public:
  Machine* machine = nullptr;
  Processor* processor = nullptr;
  // The statement node being run; lines of errors and stack traces come from it.
  const Compiler::ParseNode* CurrentStatement = nullptr;
  bool returned = false;
  bool breaked = false;
  bool continued = false;
  // Never set: with it the three flags fill a word that AnyFlag reads at once.
  bool noFlag = false;
  Value returnValue;
  // Innermost last.
  std::vector<InvocationContext*> callStack;
  std::vector<Executable*> executableStack;

  // Each push fails with "Operation caused a stack overflow." when the call stack would hold
  // more than the machine's MAX_CALL_DEPTH entries; the stack is then as before the push.
  // The executable's top-level scope becomes the target (and the owner).
  InvocationContext& Push(Executable& executable);
  // A plain entry on a scope the caller keeps.
  InvocationContext& Push(RuneweaveObject* scope, RuneweaveObject* owner);
  // A call: a pooled scope whose parent is `target`, given back at the pop.
  InvocationContext& Push(RuneweaveObject* target, IFunction* function, ValueList* parameters);
  InvocationContext& Push(Executable& executable, IFunction* function, ValueList* parameters);
  void Pop();
  Executable* PopExecutable();
  // A plain entry that the caller took from the entry pool and keeps between pushes (a loop
  // pushes one per iteration); filled and checked like every push. Unpush removes it again
  // without giving it back.
  void Repush(InvocationContext& entry, RuneweaveObject* scope);
  void Unpush() { callStack.pop_back(); }

  // Whether a return, break or continue flag is set (the three stand side by side: one read).
  [[nodiscard]] bool AnyFlag() const {
    std::uint32_t flags = 0;
    std::memcpy(&flags, &returned, 4);
    return flags != 0;
  }

  [[nodiscard]] Executable* CurrentExecutable() const {
    return executableStack.empty() ? nullptr : executableStack.back();
  }
  [[nodiscard]] InvocationContext* CurrentInvocationContext() const {
    return callStack.empty() ? nullptr : callStack.back();
  }
  [[nodiscard]] RuneweaveObject* CurrentTarget() const {
    if (callStack.empty()) return nullptr;
    InvocationContext* top = callStack.back();
    if (top->scopeDeferred) [[unlikely]]
      return top->MakeDeferredScope();
    return top->scope;
  }
  [[nodiscard]] std::u16string ScriptName() const;
  // The line of the first token of CurrentStatement; -1 before any statement ran.
  [[nodiscard]] int LineNumber() const;
  // One line per call-stack entry, innermost first.
  [[nodiscard]] std::u16string StackTrace() const;
  // Scopes still taken go back to their pool; stacks, flags and the machine are cleared.
  void Reset();

 private:
  InvocationContext& PushEntry(RuneweaveObject* scope, RuneweaveObject* owner, IFunction* function,
                               ValueList* parameters, bool managedScope);
};

}  // namespace Runeweave::Runtime
