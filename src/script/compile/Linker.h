// The linker: declares every function declaration of a script (outside function bodies) as a
// function in an executable's top-level scope, then links that scope's objects. On a relink the
// existing function values are updated in place, so whatever holds them runs the new code.
#pragma once

#include <memory>

#include "script/runtime/Visitor.h"

namespace Runeweave::Runtime {
class Executable;
}

namespace Runeweave::Compiler {

class Linker final : public Visitor {
 public:
  explicit Linker(Machine& owner) : Visitor(owner) {}

  // Throws "Incomplete parsing {name}" without a parse tree, a CompileException for a reserved
  // function name, and "\"{0}\" is not a function." when a variable holds the name; whatever
  // was declared before the failure stays.
  // Links against `tree` when given (one a worker built), else the script's current tree.
  Value Link(Runtime::Executable& executable, std::shared_ptr<ParseTree> tree = nullptr);

  [[nodiscard]] Script* CurrentScript() override;
  [[nodiscard]] RuneweaveObject* Target() override;
  [[nodiscard]] std::exception_ptr CreateException(const std::u16string& message, const ParseNode* node,
                                                   std::exception_ptr innerException,
                                                   RuneweaveException::Level level) override;

 protected:

 private:
  void DeclareFunction(const ParseNode& declaration);

  Runtime::Executable* currentExecutable = nullptr;
  std::shared_ptr<ParseTree> treeRef_;
};

}  // namespace Runeweave::Compiler
