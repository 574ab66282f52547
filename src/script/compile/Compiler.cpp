// The compile pass over a script's parse tree.
#include "script/compile/Compiler.h"

#include <stdexcept>

#include "script/WhiteSpace.h"
#include "script/compile/Script.h"
#include "script/runtime/Machine.h"

namespace Runeweave::Compiler {

using Level = RuneweaveException::Level;

bool Compiler::Compile(Script& script, bool cacheScript) {
  if (!script.parseTree) throw std::logic_error("Compile needs the script's parse tree");
  Script* const outerScript = currentScript;
  const bool outerCache = cache;
  currentScript = &script;
  cache = cacheScript;
  try {
    Visit(script.parseTree->Root());
  } catch (...) {
    currentScript = outerScript;
    cache = outerCache;
    throw;
  }
  currentScript = outerScript;
  cache = outerCache;
  return true;
}

CompileException Compiler::CreateException(const std::u16string& message, const ParseNode* node,
                                           std::exception_ptr innerException, Level level) const {
  return CompileException(currentScript, node, message, std::move(innerException), level);
}

// Any rule: a child whose rule the parser failed makes the statement invalid. Only children
// are checked, so an error recorded on the root itself is never looked at.
std::monostate Compiler::VisitChildren(const ParseNode& node) {
  for (const ParseNode* child : node.Children()) {
    if (child->IsRule() && child->Exception()) {
      throw CreateException(u"Invalid statement.", child, std::make_exception_ptr(*child->Exception()),
                            Level::Error);
    }
  }
  return RuneweaveParserBaseVisitor::VisitChildren(node);
}

// Tokens: the doubled operators are the single ones of other languages; warn, go on.
std::monostate Compiler::VisitTerminal(const ParseNode& node) {
  const char16_t* warning = nullptr;
  switch (node.Symbol()->type) {
    case TokenType::DOUBLE_EQUAL:
      warning = u"Use single =";
      break;
    case TokenType::NOT_EQUAL:
      warning = u"Use single !";
      break;
    case TokenType::DOUBLE_OR:
      warning = u"Use single |";
      break;
    case TokenType::DOUBLE_AND:
      warning = u"Use single &";
      break;
    default:
      return {};
  }
  if (onWarning) onWarning(CreateException(warning, &node, nullptr, Level::Warning));
  return {};
}

// Tokens that recovery skipped or invented; an invented one with a blank text (a DEDENT) is
// passed over.
std::monostate Compiler::VisitErrorNode(const ParseNode& node) {
  const std::u16string& text = node.Symbol()->text;
  if (IsBlank(text)) return {};
  throw CreateException(u"Invalid statement: \"" + text + u"\".", &node, nullptr, Level::Error);
}

// cmd_stmt: COMMAND (parameters)*. Command lines hold no operators to warn about; their "@...@"
// expressions are compiled ahead when the script is cached.
std::monostate Compiler::VisitCmd_stmt(const ParseNode& node) {
  if (cache && CacheSubstituteExpression) CacheSubstituteExpression(node.GetText());
  return {};
}

// decl_stmt: (VAR | CONST) ID (EQUAL expression)?
std::monostate Compiler::VisitDecl_stmt(const ParseNode& node) {
  const ParseNode* id = node.GetToken(TokenType::ID);
  const std::u16string message = machine.ValidateVariableName(id ? &id->Symbol()->text : nullptr);
  if (!message.empty()) {
    const ParseNode* keyword = node.GetToken(TokenType::VAR);
    if (!keyword) keyword = node.GetToken(TokenType::CONST);
    throw CreateException(message, keyword ? keyword : &node, nullptr, Level::Error);
  }
  return VisitChildren(node);
}

// import_stmt: IMPORT (ID | PATH)
std::monostate Compiler::VisitImport_stmt(const ParseNode& node) {
  CompileNamedScript(node);
  return VisitChildren(node);
}

// new_stmt: NEW (ID | PATH)
std::monostate Compiler::VisitNew_stmt(const ParseNode& node) {
  CompileNamedScript(node);
  return VisitChildren(node);
}

// expression: only walked, for the warnings of its tokens.
std::monostate Compiler::VisitExpression(const ParseNode& node) {
  return VisitChildren(node);
}

// The script name is the text of the token after the keyword. At the end of the input the
// parser may leave the keyword alone; such a statement names nothing and cannot be compiled.
void Compiler::CompileNamedScript(const ParseNode& node) {
  if (!compileImports) return;
  if (node.ChildCount() < 2) throw CreateException(u"Invalid statement.", &node, nullptr, Level::Error);
  const std::u16string& name = node.Child(1).Symbol()->text;
  if (onImport) {
    onImport(name);
  } else {
    (void)machine.CompileImport(name);
  }
}

}  // namespace Runeweave::Compiler
