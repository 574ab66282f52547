// Linking: one pass over the tree's nodes in order, skipping the bodies of declared functions.
#include "script/compile/Linker.h"

#include <stdexcept>

#include "engine/Text.h"
#include "script/compile/CompileException.h"
#include "script/compile/Script.h"
#include "script/front/Vocabulary.h"
#include "script/runtime/Executable.h"
#include "script/runtime/Machine.h"
#include "script/runtime/ScriptFunction.h"

namespace Runeweave::Compiler {

// Null while no executable is current; an exception made then carries an empty script name.
Script* Linker::CurrentScript() {
  return currentExecutable ? currentExecutable->script.get() : nullptr;
}

RuneweaveObject* Linker::Target() {
  return currentExecutable ? currentExecutable->Target() : nullptr;
}

// Hands the exception back instead of throwing it, so the caller has to rethrow it.
std::exception_ptr Linker::CreateException(const std::u16string& message, const ParseNode* node,
                                           std::exception_ptr innerException,
                                           RuneweaveException::Level level) {
  return std::make_exception_ptr(
      CompileException(CurrentScript(), node, message, std::move(innerException), level));
}

// Declares the functions first, then has the bodies laid out, then links the target. The returned
// value is always empty.
Value Linker::Link(Runtime::Executable& executable, std::shared_ptr<ParseTree> tree) {
  Runtime::Executable* const outer = currentExecutable;
  std::shared_ptr<ParseTree> outerTree = treeRef_;
  // Puts the outer link's state back on return and on a throw alike, so links can nest. tree_ is
  // set before the move empties the pointer it is read from.
  struct Restore {
    Linker& linker;
    Runtime::Executable* executable;
    std::shared_ptr<ParseTree> tree;
    ~Restore() {
      linker.currentExecutable = executable;
      linker.tree_ = tree.get();
      linker.treeRef_ = std::move(tree);
    }
  } restore{*this, outer, std::move(outerTree)};
  currentExecutable = &executable;
  // A tree passed in wins over the script's own. treeRef_ shares ownership, which keeps the raw
  // tree_ valid during the link.
  treeRef_ = tree ? std::move(tree) : executable.script ? executable.script->parseTree : nullptr;
  tree_ = treeRef_.get();
  if (!tree_) {
    throw std::runtime_error("Incomplete parsing " +
                             engine::U8(executable.script ? executable.script->name : u""));
  }
  const SyntaxTree& nodes = tree_->Tree();
  // The step varies, so the header has no increment: a funcdef at index 10 with a subtree of 25
  // nodes continues at 35.
  for (std::size_t i = 0; i < nodes.NodeCount();) {
    const ParseNode& node = nodes.NodeAt(i);
    if (node.RuleIndex() == RULE_funcdef) {
      DeclareFunction(node);
      i += node.SubtreeSize();  // a declaration inside a function's body is never declared
      continue;
    }
    ++i;
  }
  // Reached only when every declaration succeeded. After a throw above, functions declared earlier
  // stay in the scope, but this step and the target's link do not run.
  tree_->CompileBodies();
  if (RuneweaveObject* target = Target()) target->Link();
  return {};
}

// funcdef: func ID ( varlist? ) NEWLINE block
void Linker::DeclareFunction(const ParseNode& declaration) {
  const ParseNode* id = declaration.GetToken(TokenType::ID);
  const std::u16string message = machine.ValidateVariableName(id ? &id->Symbol()->text : nullptr);
  if (!message.empty()) {
    std::rethrow_exception(
        CreateException(message, id ? id : &declaration, nullptr, RuneweaveException::Level::Error));
  }
  // Only a declaration insists on a scope; a script without functions links with a null target.
  RuneweaveObject* scope = Target();
  if (!scope) throw std::runtime_error("The executable has no scope.");
  const Atom* name = tree_->Info(*id).atom;
  auto parameters = tree_->Parameters(declaration);
  Ref<Runtime::Executable> executable(currentExecutable);
  // A script function already under this name is relinked in place, so the object stays the same.
  // With two declarations of one name, the later one therefore wins.
  if (scope->FindOwn(name)) {
    Ref<IFunction> existing = scope->GetFunction(name, true);
    if (auto* function = dynamic_cast<ScriptFunction*>(existing.get())) {
      function->Relink(std::move(parameters), &declaration, std::move(executable), treeRef_);
      return;
    }
    // The name holds something other than a script function, so its value is replaced. treeRef_
    // goes along because the declaration is a raw pointer into that tree.
    scope->SetVariable(
        name, Value(Ref<IFunction>(MakeRef<ScriptFunction>(id->Symbol()->text, std::move(parameters),
                                                           &declaration, std::move(executable), treeRef_))));
    return;
  }
  scope->Declare(name,
                 Value(Ref<IFunction>(MakeRef<ScriptFunction>(id->Symbol()->text, std::move(parameters),
                                                              &declaration, std::move(executable), treeRef_))));
}

}  // namespace Runeweave::Compiler
