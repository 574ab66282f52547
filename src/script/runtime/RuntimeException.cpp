// Run-time errors and their stack traces.
#include "script/runtime/RuntimeException.h"

#include "engine/Text.h"
#include "script/compile/Script.h"
#include "script/front/ParseNode.h"
#include "script/runtime/Executable.h"
#include "script/runtime/ExecutionContext.h"
#include "script/runtime/InvocationContext.h"
#include "script/runtime/ScriptFunction.h"

namespace Runeweave::Runtime {

namespace {

// Null at any step (no context, no current executable, no script) gives a null script, which the
// callers turn into an empty name.
std::shared_ptr<Compiler::Script> ScriptOf(const ExecutionContext* ctx) {
  Executable* executable = ctx ? ctx->CurrentExecutable() : nullptr;
  return executable ? executable->script : nullptr;
}

std::u16string Formatted(const std::shared_ptr<Compiler::Script>& script, int line,
                         const std::u16string& message) {
  return (script ? script->name : std::u16string()) + u" line " + engine::U16(std::to_string(line)) + u": " +
         message;
}

}  // namespace

RuntimeException::RuntimeException(const InvocationContext& invCtx, const std::u16string& message,
                                   Level level)
    : RuntimeException(invCtx.execCtx, invCtx.node, message, nullptr, level) {}

RuntimeException::RuntimeException(const ExecutionContext* execCtx, const Compiler::ParseNode* atNode,
                                   const std::u16string& message, Level level)
    : RuntimeException(execCtx, atNode, message, nullptr, level) {}

// The base class is built before any member, so it looks the script up itself instead of reading
// `script`. scriptName_ does read `script`, which works because the class declares `script` first.
// Keep that order of declarations. A null node gives line -1 both in the message and in
// lineNumber_.
RuntimeException::RuntimeException(const ExecutionContext* execCtx, const Compiler::ParseNode* atNode,
                                   const std::u16string& message, std::exception_ptr innerException,
                                   Level level)
    : RuneweaveException(Formatted(ScriptOf(execCtx), atNode ? atNode->Line() : -1, message),
                         std::move(innerException), level),
      script(ScriptOf(execCtx)),
      node(atNode),
      scriptName_(script ? script->name : std::u16string()),
      lineNumber_(atNode ? atNode->Line() : -1),
      text_(message) {
  // Shares ownership of the tree, so the node pointer does not depend on the script keeping this
  // parse tree.
  if (script) tree_ = script->parseTree;
  if (!execCtx) return;
  // The trace uses the context's line, which is read separately from the line of the node given.
  traceLine_ = execCtx->LineNumber();
  frames_.reserve(execCtx->callStack.size());
  // Counts down with an unsigned index: for three entries it visits 2, 1, 0, so the innermost call
  // comes first. The references are taken because the call stack's entries are popped while the
  // error travels up.
  for (std::size_t i = execCtx->callStack.size(); i-- > 0;) {
    const InvocationContext& entry = *execCtx->callStack[i];
    frames_.push_back(Frame{Ref<IFunction>(entry.function), Ref<Executable>(entry.executable)});
  }
}

std::u16string RuntimeException::StackTrace() const {
  std::u16string trace;
  const std::u16string line = engine::U16(std::to_string(traceLine_));
  for (const Frame& frame : frames_) {
    if (auto* function = dynamic_cast<ScriptFunction*>(frame.function.get())) {
      Executable* declaring = function->GetExecutable();
      trace += (declaring && declaring->script ? declaring->script->name : std::u16string()) + u"." +
               function->Name() + u" line " + line + u"\n";
    } else if (frame.function) {
      trace += u"Runeweave.Engine." + frame.function->Name() + u"\n";
    } else {
      trace +=
          (frame.executable && frame.executable->script ? frame.executable->script->name : std::u16string()) +
          u" line " + line + u"\n";
    }
  }
  return trace;
}

}  // namespace Runeweave::Runtime
