// Call-stack entries.
#include "script/runtime/InvocationContext.h"

#include "script/compile/Script.h"
#include "script/runtime/Executable.h"
#include "script/runtime/ExecutionContext.h"
#include "script/runtime/Machine.h"
#include "script/runtime/Scope.h"

namespace Runeweave {

// Answers where a call stands and readies a call entry for use or reuse; a missing pointer gives
// an empty name or line -1 instead of a failure.
std::u16string InvocationContext::ScriptName() const {
  return executable && executable->script ? executable->script->name : std::u16string();
}

int InvocationContext::LineNumber() const {
  return execCtx ? execCtx->LineNumber() : -1;
}

void InvocationContext::Reset() {
  executable = nullptr;
  execCtx = nullptr;
  function = nullptr;
  parameters = nullptr;
  machine = nullptr;
  processor = nullptr;
  owner = nullptr;
  target = nullptr;
  scope = nullptr;
  parent = nullptr;
  node = nullptr;
  managedScope = false;
  scopeDeferred = false;
}

// Valid only while scopeDeferred is set: it takes the scope the pool holds for this entry and
// applies the number taken at the call, so numbering follows call order.
RuneweaveObject* InvocationContext::MakeDeferredScope() {
  Runtime::Scope* made = machine->scopePool.TakeHeld();
  made->InitNumbered(Ref<RuneweaveObject>(owner), scopeNumber);
  scope = made;
  scopeDeferred = false;
  return made;
}

}  // namespace Runeweave
