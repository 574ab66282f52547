// The compile pass: checks a parsed script without evaluating anything. It refuses syntax
// errors that the parser recorded and declared names that the machine reserves, warns about
// doubled operators, hands command lines to the substitution pre-compiler, and has the scripts
// named by `import` and `new` compiled. The first error ends the pass.
#pragma once

#include <functional>
#include <string>
#include <variant>

#include "script/compile/CompileException.h"
#include "script/front/RuneweaveParserBaseVisitor.h"

namespace Runeweave {
class Machine;
}

namespace Runeweave::Compiler {

class Script;

class Compiler : public RuneweaveParserBaseVisitor<std::monostate> {
 public:
  explicit Compiler(Machine& owner) : machine(owner) {}

  // Walks the script's parse tree; true, or the first error thrown as a CompileException (or
  // whatever CompileImport raised). Warnings go to onWarning as they are met.
  bool Compile(Script& script, bool cache);

  // The script being compiled; nested compiles (imports) save and restore it.
  Script* currentScript = nullptr;
  // Whether the script is a named one that the machine caches.
  bool cache = true;
  // Whether `import` and `new` compile the scripts they name.
  bool compileImports = true;
  std::function<void(const RuneweaveException&)> onWarning;
  // Receives the text of every command line while cache is set.
  std::function<void(const std::u16string&)> CacheSubstituteExpression;
  // When set, receives the names that `import` and `new` compile instead of the machine's
  // CompileImport (a worker compile has them compiled on the main thread afterwards).
  std::function<void(const std::u16string&)> onImport;

  [[nodiscard]] CompileException CreateException(const std::u16string& message, const ParseNode* node,
                                                 std::exception_ptr innerException,
                                                 RuneweaveException::Level level) const;

  // VisitChildren checks the children for recorded errors before visiting any of them.
  std::monostate VisitChildren(const ParseNode& node) override;
  std::monostate VisitTerminal(const ParseNode& node) override;
  std::monostate VisitErrorNode(const ParseNode& node) override;
  std::monostate VisitCmd_stmt(const ParseNode& node) override;
  std::monostate VisitDecl_stmt(const ParseNode& node) override;
  std::monostate VisitImport_stmt(const ParseNode& node) override;
  std::monostate VisitNew_stmt(const ParseNode& node) override;
  std::monostate VisitExpression(const ParseNode& node) override;

  Machine& machine;

 private:
  void CompileNamedScript(const ParseNode& node);
};

}  // namespace Runeweave::Compiler
