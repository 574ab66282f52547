// A function written in the language: its declaration node (whose block runs when called), its
// parameter names and the executable whose script declares it. The linker makes one per
// declaration and updates it in place on a relink; each lambda evaluation makes a new one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "script/runtime/IFunction.h"
#include "script/types/RefCounted.h"

namespace Runeweave {
class Atom;
namespace Compiler {
class CompiledBody;
class ParseNode;
class ParseTree;
}  // namespace Compiler
namespace Runtime {
class Executable;
}
}  // namespace Runeweave

namespace Runeweave {

// Parameter names as written and interned; shared by the functions of one declaration.
struct ParameterList {
  std::vector<std::u16string> names;
  std::vector<const Atom*> atoms;
  [[nodiscard]] static std::shared_ptr<const ParameterList> Of(std::vector<std::u16string> names);
};

class ScriptFunction final : public IFunction {
 public:
  ScriptFunction(std::u16string name, std::shared_ptr<const ParameterList> parameterNames,
                 const Compiler::ParseNode* declarationContext, Ref<Runtime::Executable> executable,
                 std::shared_ptr<Compiler::ParseTree> tree);

  [[nodiscard]] const std::u16string& Name() const override { return name_; }
  [[nodiscard]] const std::vector<std::u16string>& ParameterNames() const override {
    return parameters_->names;
  }
  [[nodiscard]] const ParameterList& Parameters() const { return *parameters_; }
  void SetParameterNames(std::vector<std::u16string> names) {
    parameters_ = ParameterList::Of(std::move(names));
  }
  // Runs the body; without an entry it pushes its own call on the processor's current context
  // (borrowing one when no run is in progress).
  Value Invoke(ValueList& parameters, InvocationContext* ctx) override;
  [[nodiscard]] std::u16string_view TypeName() const override { return u"ScriptFunction"; }

  [[nodiscard]] const Compiler::ParseNode* DeclarationContext() const { return declaration_; }
  [[nodiscard]] Runtime::Executable* GetExecutable() const { return executable_.get(); }
  // The tree the declaration belongs to.
  [[nodiscard]] Compiler::ParseTree* Tree() const { return tree_.get(); }
  // The flat form of the body, once a call looked it up in the tree; null before.
  [[nodiscard]] const Compiler::CompiledBody* Body() const { return body_; }
  void SetBody(const Compiler::CompiledBody* body) { body_ = body; }
  // A relink after a recompile: the same function value with the new declaration.
  void Relink(std::shared_ptr<const ParameterList> parameterNames,
              const Compiler::ParseNode* declarationContext, Ref<Runtime::Executable> executable,
              std::shared_ptr<Compiler::ParseTree> tree);

  void Traverse(Visitor& visitor) const override;
  void ClearReferences() override;

 private:
  std::u16string name_;
  std::shared_ptr<const ParameterList> parameters_;
  const Compiler::ParseNode* declaration_;
  Ref<Runtime::Executable> executable_;
  // Keeps the declaration node alive after its script was recompiled.
  std::shared_ptr<Compiler::ParseTree> tree_;
  const Compiler::CompiledBody* body_ = nullptr;
};

}  // namespace Runeweave
