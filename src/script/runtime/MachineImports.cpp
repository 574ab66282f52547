// Imports and instances: loading scripts by name from the file store, the compile-time import
// of named scripts, the one shared instance of `import`, the fresh instance of `new`, and the
// depth check that names the scripts of an import cycle.
#include <algorithm>
#include <atomic>
#include <memory>
#include <stdexcept>

#include "engine/Text.h"
#include "script/RemoteScripts.h"
#include "script/compile/Compiler.h"
#include "script/compile/Linker.h"
#include "script/compile/Script.h"
#include "script/runtime/Executable.h"
#include "script/runtime/Machine.h"
#include "script/runtime/RuntimeException.h"

namespace Runeweave {

namespace {

// Pops the name it pushed on every way out.
class StackEntry {
 public:
  StackEntry(std::vector<const Atom*>& stack, const Atom* name) : stack_(stack) { stack_.push_back(name); }
  ~StackEntry() { stack_.pop_back(); }
  StackEntry(const StackEntry&) = delete;
  StackEntry& operator=(const StackEntry&) = delete;

 private:
  std::vector<const Atom*>& stack_;
};

std::u16string Normalized(std::u16string_view scriptName) {
  std::u16string name(scriptName);
  std::replace(name.begin(), name.end(), u'\\', u'/');
  return name;
}

std::vector<std::u16string> Names(const std::vector<const Atom*>& stack) {
  std::vector<std::u16string> names;
  names.reserve(stack.size());
  for (const Atom* atom : stack) names.push_back(atom->Text());
  return names;
}

}  // namespace

std::vector<std::u16string> Machine::ImportStack() const {
  return Names(importStack_);
}
std::vector<std::u16string> Machine::NewStack() const {
  return Names(newStack_);
}

const std::vector<Ref<Runtime::Executable>>* Machine::ExecutablesOf(std::u16string_view scriptName) const {
  auto it = executablesByScript_.find(scriptName);
  return it == executablesByScript_.end() ? nullptr : &it->second;
}

std::optional<std::u16string> Machine::ScriptFile(std::u16string_view scriptName) {
  std::shared_ptr<AStorage> store = Storage();
  // The store is asked only for names inside its script folder.
  if (!store || RemoteScripts::SafeName(scriptName).empty()) return std::nullopt;
  for (std::u16string_view extension :
       {std::u16string_view(u".txt"), std::u16string_view(u".runeweave.txt")}) {
    std::u16string path = u"Runeweave/" + std::u16string(scriptName) + std::u16string(extension);
    if (store->Exists(path)) return path;
  }
  return std::nullopt;
}

std::shared_ptr<Compiler::Script> Machine::FetchRemoteScript(RemoteScripts::Source& source,
                                                             std::u16string_view scriptName) {
  auto script = std::make_shared<Compiler::Script>(std::u16string(), std::u16string(scriptName));
  auto arrived = std::make_shared<bool>(false);
  std::weak_ptr<std::atomic<bool>> alive = alive_;
  // The delivery may come on a later frame; by then the machine may be gone.
  source.Load(scriptName, [this, script, arrived, alive](bool ok, const std::u16string& text) {
    *arrived = true;
    const std::shared_ptr<std::atomic<bool>> flag = alive.lock();
    if (!flag || !flag->load()) return;
    if (!ok) {
      throw std::runtime_error("Failed to load remote script \"" + engine::U8(script->name) + "\". " +
                               engine::U8(text));
    }
    script->SetSource(text);
    if (CompileScriptImpl(*script, true)) CacheCompiled(script);
  });
  return *arrived ? script : nullptr;
}

// A name written with backslashes is the script of the "/" form from the first lookup on.
std::shared_ptr<Compiler::Script> Machine::CacheScript(std::u16string_view scriptName) {
  const std::u16string name = Normalized(scriptName);
  if (std::shared_ptr<Compiler::Script> cached = GetScript(name)) return cached;
  if (std::shared_ptr<RemoteScripts::Source> remote = RemoteScripts::Remote()) {
    // A text that has not come yet fails the statement that needs the script now.
    std::shared_ptr<Compiler::Script> script = FetchRemoteScript(*remote, name);
    if (!script) throw std::runtime_error("Unable to find script \"" + engine::U8(name) + "\".");
    return script;
  }
  const std::optional<std::u16string> file = ScriptFile(name);
  if (!file) throw std::runtime_error("Unable to find script \"" + engine::U8(name) + "\".");
  std::shared_ptr<AStorage> store = Storage();
  auto script =
      std::make_shared<Compiler::Script>(store->LoadTextFile(*file).value_or(std::u16string()), name);
  script->modifiedTimestamp = store->GetModifiedTime(*file);
  if (CompileScriptImpl(*script, true)) CacheCompiled(script);
  return script;
}

std::shared_ptr<Compiler::Script> Machine::CompileImport(std::u16string_view scriptName) {
  const std::u16string normalized = Normalized(scriptName);
  const Atom* name = Atom::Intern(normalized);
  if (std::find(importStack_.begin(), importStack_.end(), name) != importStack_.end()) return nullptr;
  StackEntry entry(importStack_, name);
  // At compile time a remote text that has not come yet is no error: the program compiles and
  // its import fails when it runs.
  if (std::shared_ptr<RemoteScripts::Source> remote = RemoteScripts::Remote();
      remote && !GetScript(normalized)) {
    return FetchRemoteScript(*remote, normalized);
  }
  return CacheScript(normalized);
}

// "Max import depth exceeded. " and the distinct names of the stack, innermost first.
void Machine::CheckStackOverflow(const std::vector<const Atom*>& stack) const {
  if (stack.size() <= static_cast<std::size_t>(MAX_IMPORT_DEPTH)) return;
  std::vector<const Atom*> distinct;
  for (std::size_t i = stack.size(); i-- > 0;) {
    if (std::find(distinct.begin(), distinct.end(), stack[i]) == distinct.end()) distinct.push_back(stack[i]);
  }
  std::u16string message = u"Max import depth exceeded. ";
  if (distinct.size() == 1) {
    message += u"\"" + distinct[0]->Text() + u"\" references itself.";
  } else if (distinct.size() == 2) {
    message += u"\"" + distinct[0]->Text() + u"\" and \"" + distinct[1]->Text() + u"\" reference each other.";
  } else {
    message += u"The following scripts may be involved: ";
    for (std::size_t i = 0; i < distinct.size(); ++i) {
      if (i + 1 == distinct.size()) {
        message += u"and " + distinct[i]->Text() + u".";
      } else {
        message += distinct[i]->Text() + u", ";
      }
    }
  }
  throw Runtime::StackOverflowError(engine::U8(message));
}

// The one instance of a script, however its name writes the separators.
Ref<Runtime::Executable> Machine::Import(std::u16string_view scriptNameAsWritten,
                                        Runtime::ExecutionContext* execCtx) {
  const std::u16string scriptName = Normalized(scriptNameAsWritten);
  const Atom* name = Atom::Intern(scriptName);
  StackEntry entry(importStack_, name);
  CheckStackOverflow(importStack_);
  if (auto it = importInstances_.find(name); it != importInstances_.end()) {
    Ref<Runtime::Executable> instance = it->second;
    Execute(*instance, execCtx);
    return instance;
  }
  Ref<Runtime::Executable> instance = New(scriptName, nullptr, execCtx);
  importInstances_[name] = instance;
  return instance;
}

Ref<Runtime::Executable> Machine::New(std::u16string_view scriptName, Runtime::ExecutionContext* execCtx) {
  return New(scriptName, nullptr, execCtx);
}

Ref<Runtime::Executable> Machine::New(const Compiler::Script& script, Ref<RuneweaveObject> scope,
                                      Runtime::ExecutionContext* execCtx) {
  return New(script.name, std::move(scope), execCtx);
}

Ref<Runtime::Executable> Machine::New(std::u16string_view scriptNameAsWritten, Ref<RuneweaveObject> scope,
                                      Runtime::ExecutionContext* execCtx) {
  const std::u16string scriptName = Normalized(scriptNameAsWritten);
  StackEntry entry(newStack_, Atom::Intern(scriptName));
  CheckStackOverflow(newStack_);
  std::shared_ptr<Compiler::Script> script = CacheScript(scriptName);
  Ref<Runtime::Executable> executable = NewExecutable(script, std::move(scope), true);
  (void)linker_->Link(*executable);
  executable->buildTimestamp = script->modifiedTimestamp;
  Execute(*executable, execCtx);
  return executable;
}

}  // namespace Runeweave
