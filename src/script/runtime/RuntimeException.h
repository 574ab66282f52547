// A script's run-time error: the message given, with the script and the node where it arose,
// reported as "{script} line {line}: {message}", and the script stack trace at that moment.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "script/runtime/IFunction.h"
#include "script/runtime/RuneweaveException.h"
#include "script/types/RefCounted.h"

namespace Runeweave {
class InvocationContext;
namespace Compiler {
class ParseNode;
class ParseTree;
class Script;
}  // namespace Compiler
}  // namespace Runeweave

namespace Runeweave::Runtime {

class ExecutionContext;
class Executable;

class RuntimeException : public RuneweaveException {
 public:
  RuntimeException(const InvocationContext& invCtx, const std::u16string& message, Level level);
  RuntimeException(const ExecutionContext* execCtx, const Compiler::ParseNode* node,
                   const std::u16string& message, std::exception_ptr innerException, Level level);
  RuntimeException(const ExecutionContext* execCtx, const Compiler::ParseNode* node,
                   const std::u16string& message, Level level);

  [[nodiscard]] const std::u16string& ScriptName() const { return scriptName_; }
  // The line of the node's first token; -1 without a node.
  [[nodiscard]] int LineNumber() const { return lineNumber_; }
  // The message given at construction, without script name and line.
  [[nodiscard]] const std::u16string& Text() const { return text_; }
  // The script stack trace recorded at construction.
  [[nodiscard]] std::u16string StackTrace() const;
  // The host's own stack trace; this build records none.
  [[nodiscard]] std::u16string NativeStackTrace() const { return {}; }

  std::shared_ptr<Compiler::Script> script;
  // Valid while `tree` lives.
  const Compiler::ParseNode* node;

 private:
  struct Frame {
    Ref<IFunction> function;
    Ref<Executable> executable;
  };

  std::u16string scriptName_;
  int lineNumber_;
  std::u16string text_;
  std::shared_ptr<Compiler::ParseTree> tree_;
  std::vector<Frame> frames_;  // innermost first
  int traceLine_ = -1;
};

// A run that went past its budget or a size cap: it passes through every statement's failure
// boundary and ends the whole run with this one error.
class RunAbortedException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
};

// The stack overflow of a run: too many calls, imports, or native stack in use.
class StackOverflowError : public std::runtime_error {
 public:
  explicit StackOverflowError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Runeweave::Runtime
