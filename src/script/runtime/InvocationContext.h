// One entry of a run's call stack, and what a native function is handed: the call's function,
// arguments, owner and scope, the entry below it and the statement that made the call.
#pragma once

#include <cstdint>
#include <string>

#include "script/runtime/Pool.h"

namespace Runeweave {

class IFunction;
class Machine;
class Processor;
class RuneweaveObject;
class ValueList;

namespace Runtime {
class ExecutionContext;
class Executable;
}  // namespace Runtime

namespace Compiler {
class ParseNode;
}

class InvocationContext : public Util::Poolable {
 public:
  // The executable that was current when the entry was pushed.
  Runtime::Executable* executable = nullptr;
  Runtime::ExecutionContext* execCtx = nullptr;
  // The called function; nullptr for a plain entry (a script's top level, a loop iteration).
  IFunction* function = nullptr;
  ValueList* parameters = nullptr;
  Machine* machine = nullptr;
  Processor* processor = nullptr;
  // The object the call runs on (both the same); nullptr for loop iterations.
  RuneweaveObject* owner = nullptr;
  RuneweaveObject* target = nullptr;
  RuneweaveObject* scope = nullptr;
  InvocationContext* parent = nullptr;
  // The statement that was running when the entry was pushed (the call site).
  const Compiler::ParseNode* node = nullptr;
  // The scope came from the machine's scope pool and goes back when the entry is popped.
  bool managedScope = false;
  // A native called from a body: its pooled scope (under the owner) is made only when the
  // target is asked for; until then scope is null, the pool holds one for it and this is the
  // instance number its Init took at the call.
  bool scopeDeferred = false;
  std::int32_t scopeNumber = 0;

  // The deferred scope made now.
  RuneweaveObject* MakeDeferredScope();

  [[nodiscard]] std::u16string ScriptName() const;
  // The current line of the execution context: every entry of one context reports the same.
  [[nodiscard]] int LineNumber() const;
  // Every field emptied.
  void Reset();
};

}  // namespace Runeweave
