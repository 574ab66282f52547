// Compile errors with their script name and line.
#include "script/compile/CompileException.h"

#include "engine/Text.h"
#include "script/compile/Script.h"
#include "script/front/ParseNode.h"

namespace Runeweave::Compiler {

namespace {
std::u16string Formatted(const Script* script, int lineNumber, const std::u16string& message) {
  return (script ? script->name : std::u16string()) + u" line " + engine::U16(std::to_string(lineNumber)) +
         u": " + message;
}

}  // namespace

// Without a node the line is -1, and the message shows it as "line -1".
CompileException::CompileException(const Script* ownerScript, const ParseNode* atNode,
                                   const std::u16string& message, Level level)
    : CompileException(ownerScript, atNode, atNode ? atNode->Line() : -1, message, nullptr, level) {}

// The text comes from the inner exception. That pointer is copied here, not moved, because
// MessageOf reads it in the same argument list and the order of evaluation is not fixed.
CompileException::CompileException(const Script* ownerScript, const ParseNode* atNode,
                                   std::exception_ptr innerException, Level level)
    : CompileException(ownerScript, atNode, atNode ? atNode->Line() : -1, MessageOf(innerException),
                       innerException, level) {}

CompileException::CompileException(const Script* ownerScript, const ParseNode* atNode,
                                   const std::u16string& message, std::exception_ptr innerException,
                                   Level level)
    : CompileException(ownerScript, atNode, atNode ? atNode->Line() : -1, message, std::move(innerException),
                       level) {}

// The node stays null, and the line is kept exactly as the caller gave it.
CompileException::CompileException(const Script* ownerScript, int lineNumber, const std::u16string& message,
                                   Level level)
    : CompileException(ownerScript, nullptr, lineNumber, message, nullptr, level) {}

// The other constructors all end here. The base class gets the formatted message while text_ keeps
// the bare one, and the script's name is copied, so ScriptName() does not read through the script
// pointer.
CompileException::CompileException(const Script* ownerScript, const ParseNode* atNode, int lineNumber,
                                   const std::u16string& message, std::exception_ptr innerException,
                                   Level level)
    : RuneweaveException(Formatted(ownerScript, lineNumber, message), std::move(innerException), level),
      script(ownerScript),
      node(atNode),
      scriptName_(ownerScript ? ownerScript->name : std::u16string()),
      lineNumber_(lineNumber),
      text_(message) {}

}  // namespace Runeweave::Compiler
