// A compile error or warning of a script, at a parse-tree node: its message is
// "{script} line {line}: {text}", as the player sees it.
#pragma once

#include <string>

#include "script/runtime/RuneweaveException.h"

namespace Runeweave::Compiler {

class ParseNode;
class Script;

class CompileException : public RuneweaveException {
 public:
  CompileException(const Script* ownerScript, const ParseNode* atNode, const std::u16string& message,
                   Level level);
  CompileException(const Script* ownerScript, const ParseNode* atNode, std::exception_ptr innerException,
                   Level level);
  CompileException(const Script* ownerScript, const ParseNode* atNode, const std::u16string& message,
                   std::exception_ptr innerException, Level level);
  // For a problem found where there is no tree yet, such as input nested too deeply to parse.
  CompileException(const Script* ownerScript, int lineNumber, const std::u16string& message, Level level);

  [[nodiscard]] const std::u16string& ScriptName() const { return scriptName_; }
  // The line of the node's first token; -1 without a node.
  [[nodiscard]] int LineNumber() const { return lineNumber_; }
  // The text given at construction, without script name and line.
  [[nodiscard]] const std::u16string& Text() const { return text_; }

  const Script* script;
  // Valid only while the tree that holds it lives (a failed compile drops its tree).
  const ParseNode* node;

 private:
  CompileException(const Script* ownerScript, const ParseNode* atNode, int lineNumber,
                   const std::u16string& message, std::exception_ptr innerException, Level level);

  std::u16string scriptName_;
  int lineNumber_;
  std::u16string text_;
};

}  // namespace Runeweave::Compiler
