// Call-stack entries.
#include "script/runtime/InvocationContext.h"

#include "script/compile/Script.h"
#include "script/runtime/Executable.h"
#include "script/runtime/ExecutionContext.h"

namespace Runeweave {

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
}

}  // namespace Runeweave
