// The machine's compiling and running: the script cache, source preparation, compile and
// link, executables, runs, expressions and "@...@" substitutions, recompiling and profilers.
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "script/HostLog.h"
#include "script/WhiteSpace.h"
#include "script/compile/CompileException.h"
#include "script/compile/Compiler.h"
#include "script/compile/Linker.h"
#include "script/compile/Script.h"
#include "script/front/NestingLimitError.h"
#include "script/front/RuneweaveParser.h"
#include "script/results/ScriptProfiler.h"
#include "script/runtime/Executable.h"
#include "script/runtime/ExecutionContext.h"
#include "script/runtime/Machine.h"
#include "script/runtime/Processor.h"
#include "script/runtime/Scope.h"
#include "script/runtime/SubstitutedText.h"
#include "script/types/DataTypes.h"
#include "script/types/RunLimits.h"

namespace Runeweave {

namespace {

// Borrows an execution context from the pool for one run, or uses the one given.
class ContextLease {
 public:
  // A given context is used as it stands and stays the caller's. Only a pooled one is wired to
  // this machine and its processor here, before the processor sees it.
  ContextLease(Machine& machine, Runtime::ExecutionContext* given) : machine_(machine), ctx_(given) {
    if (ctx_) return;
    ctx_ = machine.execCtxPool.Get();
    ctx_->machine = &machine;
    ctx_->processor = &machine.GetProcessor();
    borrowed_ = true;
  }
  // Being a destructor, this also hands the context back when the run throws. A context the caller
  // passed in is left alone, since the caller goes on using it.
  ~ContextLease() {
    if (borrowed_) machine_.execCtxPool.Return(ctx_);
  }
  // A copy would carry the borrowed flag too, and the same context would go back to the pool
  // twice.
  ContextLease(const ContextLease&) = delete;
  ContextLease& operator=(const ContextLease&) = delete;
  Runtime::ExecutionContext& operator*() const { return *ctx_; }

 private:
  Machine& machine_;
  Runtime::ExecutionContext* ctx_;
  bool borrowed_ = false;
};

}  // namespace

// --- compiling ------------------------------------------------------------------------------

std::u16string Machine::PrepareSource(std::u16string_view source) {
  // Carriage returns vanish and each tab becomes two spaces, so "a\tb\r\n" comes out as "a  b\n".
  // Line feeds pass through, so line counts based on them still match the source, but columns
  // after a tab shift by one. A lone carriage return is no line break: "a\rb" becomes "ab". The
  // reserved size is only a first guess, as tabs can make the text grow.
  std::u16string prepared;
  prepared.reserve(source.size());
  for (char16_t c : source) {
    if (c == u'\r') continue;
    if (c == u'\t') {
      prepared += u"  ";
    } else {
      prepared += c;
    }
  }
  return prepared;
}

// Parses and compiles the source in place. Either the script ends with a new tree and a new build
// stamp, or it keeps its former tree and stamp and the result is false. Caching the script and
// linking its executables are left to the callers.
bool Machine::CompileScriptImpl(Compiler::Script& script, bool cache) {
  const std::u16string prepared = PrepareSource(script.Source());
  std::shared_ptr<Compiler::ParseTree> previous = script.parseTree;
  try {
    // The new tree goes into the script before compiling because the compiler is handed only the
    // script. That is why the former tree is held in a local: both handlers below put it back.
    script.parseTree = std::make_shared<Compiler::ParseTree>(
        &script, Compiler::RuneweaveParser::Program(prepared, commandList_));
    compiler_->Compile(script, cache);
  } catch (const Compiler::NestingLimitError& e) {
    // This handler comes before the general one so that the error's line number is kept, by
    // wrapping it in a CompileException for this script.
    script.parseTree = std::move(previous);
    HandleException(Compiler::CompileException(&script, e.Line(), engine::U16(e.what()),
                                               RuneweaveException::Level::Error));
    return false;
  } catch (const std::exception& e) {
    script.parseTree = std::move(previous);
    HandleException(e);
    return false;
  }
  RetireTree(std::move(previous));
  // Equal stamps mean the build matches the source. A failed compile never gets here, so
  // RecompileDirty still finds the stamps different and tries again on its next call.
  script.buildTimestamp = script.modifiedTimestamp;
  return true;
}

// Replacing a script under a known name keeps its place in scriptOrder_. The name is appended only
// on first insertion, so RecompileDirty does not visit it twice.
void Machine::CacheCompiled(const std::shared_ptr<Compiler::Script>& script) {
  auto it = scripts_.find(script->name);
  if (it == scripts_.end()) {
    scripts_.emplace(script->name, script);
    scriptOrder_.push_back(script->name);
  } else if (it->second != script) {
    it->second = script;
  }
}

// The list holds a counted reference and does not look for duplicates, so an executable should be
// recorded once, when it is created.
void Machine::RecordExecutable(const Ref<Runtime::Executable>& executable) {
  executablesByScript_[executable->script->name].push_back(executable);
}

// A link error goes to HandleException. If that returns, the caller carries on as after a good
// link, and still sets the build stamp.
void Machine::LinkReporting(Runtime::Executable& executable) {
  try {
    (void)linker_->Link(executable);
  } catch (const std::exception& e) {
    HandleException(e);
  }
}

// Works in a fixed order: compile, cache, create the executable if none was given, link, stamp. A
// compile failure returns null before anything is cached or linked, and leaves a given executable
// unlinked.
Ref<Runtime::Executable> Machine::CompileExecutableImpl(const std::shared_ptr<Compiler::Script>& script,
                                                        Ref<Runtime::Executable> executable, bool cache) {
  ClearResults();
  if (!CompileScriptImpl(*script, cache)) return nullptr;
  if (cache) CacheCompiled(script);
  // Passing the cache flag records the new executable. One that was handed in is not recorded
  // here, as its creator has already seen to that.
  if (!executable) executable = NewExecutable(script, nullptr, cache);
  LinkReporting(*executable);
  executable->buildTimestamp = script->buildTimestamp;
  return executable;
}

Ref<Runtime::Executable> Machine::Compile(const std::shared_ptr<Compiler::Script>& script, bool cache) {
  return CompileExecutableImpl(script, nullptr, cache);
}

Ref<Runtime::Executable> Machine::Compile(std::u16string_view program, std::u16string_view programName,
                                          bool cache) {
  // A script already cached under this name is the one compiled, from its own source; the program
  // text is used only when the name is not found.
  std::shared_ptr<Compiler::Script> script = GetScript(programName);
  if (!script)
    script = std::make_shared<Compiler::Script>(std::u16string(program), std::u16string(programName));
  // The cache is keyed by name, so unnamed programs would all share one entry. An empty name
  // therefore turns caching off.
  return CompileExecutableImpl(script, nullptr, cache && !programName.empty());
}

Ref<Runtime::Executable> Machine::Compile(const std::vector<std::u16string>& program,
                                          std::u16string_view programName, bool cache) {
  std::u16string text;
  // Line feeds go between the lines and not after the last: {"a", "b"} gives "a\nb", and an empty
  // list gives empty text.
  for (std::size_t i = 0; i < program.size(); ++i) {
    if (i > 0) text += u'\n';
    text += program[i];
  }
  return Compile(text, programName, cache);
}

Ref<Runtime::Executable> Machine::Compile(Ref<RuneweaveObject> target, std::u16string_view program,
                                          std::u16string_view programName, bool cache) {
  const bool caching = cache && !programName.empty();
  std::shared_ptr<Compiler::Script> script = GetScript(programName);
  if (!script)
    script = std::make_shared<Compiler::Script>(std::u16string(program), std::u16string(programName));
  // The executable is created first because its target must be in place when it is linked. It is
  // returned even if compiling fails, so unlike the other overloads a non-null result does not
  // prove success.
  Ref<Runtime::Executable> executable = NewExecutable(script, std::move(target), caching);
  (void)CompileExecutableImpl(script, executable, caching);
  return executable;
}

std::shared_ptr<Compiler::Script> Machine::GetScript(std::u16string_view scriptName) {
  auto it = scripts_.find(scriptName);
  return it == scripts_.end() ? nullptr : it->second;
}

Ref<Runtime::Executable> Machine::NewExecutable(const std::shared_ptr<Compiler::Script>& script,
                                                Ref<RuneweaveObject> scope, bool cache) {
  auto executable = MakeRef<Runtime::Executable>(this, script);
  // Without a scope, one from the pool is set up with the script's name as both its name and its
  // object type.
  if (!scope) {
    Runtime::Scope* pooled = scopePool.Get();
    pooled->Init(script->name, Ref<RuneweaveObject>());
    pooled->SetObjectType(script->name);
    scope = Ref<RuneweaveObject>(pooled);
  }
  executable->SetTarget(std::move(scope));
  if (cache) RecordExecutable(executable);
  return executable;
}

// --- running --------------------------------------------------------------------------------

Value Machine::Execute(Runtime::Executable& executable, Runtime::ExecutionContext* execCtx) {
  // Counts as one more holder for the length of the run, so the executable survives even if the
  // code it runs drops the others.
  Ref<Runtime::Executable> keep(&executable);
  return RunGuarded([&] {
    // The lease lives inside the guarded call, so a borrowed context is already back in the pool
    // when an exception reaches RunGuarded.
    ContextLease ctx(*this, execCtx);
    return processor_->Execute(executable, *ctx);
  });
}

Value Machine::Execute(Runtime::Executable& executable, IFunction& function,
                       std::span<const Value> parameters, Runtime::ExecutionContext* execCtx) {
  Ref<Runtime::Executable> keep(&executable);
  return RunGuarded([&] {
    ContextLease ctx(*this, execCtx);
    return processor_->Execute(executable, function, parameters, *ctx);
  });
}

Value Machine::Execute(const std::shared_ptr<Compiler::Script>& script, bool cache) {
  // A failed compile gives a null executable, and the caller then gets an empty value without
  // anything being run.
  Ref<Runtime::Executable> executable = Compile(script, cache);
  return executable ? Execute(*executable) : Value();
}

Value Machine::Execute(std::u16string_view program, std::u16string_view programName, bool cache) {
  // Unlike Compile with the same arguments, this does not look the name up first: the given text
  // is what runs, and with caching on it replaces the script cached under that name.
  auto script = std::make_shared<Compiler::Script>(std::u16string(program), std::u16string(programName));
  Ref<Runtime::Executable> executable = CompileExecutableImpl(script, nullptr, cache && !programName.empty());
  return executable ? Execute(*executable) : Value();
}

Value Machine::Execute(const std::vector<std::u16string>& program, std::u16string_view programName,
                       bool cache) {
  std::u16string text;
  for (std::size_t i = 0; i < program.size(); ++i) {
    if (i > 0) text += u'\n';
    text += program[i];
  }
  return Execute(text, programName, cache);
}

// --- expressions ----------------------------------------------------------------------------

Ref<Runtime::Executable> Machine::CompileExpression(std::u16string_view expression, bool cache) {
  // A hit returns the same executable to every caller, with no target set for them, so a target
  // must be set before each evaluation.
  if (cache) {
    if (auto it = expressions_.find(expression); it != expressions_.end()) return it->second;
  }
  // The expression text serves as both source and name. A parse error leaves by exception before
  // the insertion below, so text that fails to parse is never cached.
  auto script = std::make_shared<Compiler::Script>(std::u16string(expression), std::u16string(expression));
  script->parseTree = std::make_shared<Compiler::ParseTree>(
      script.get(), Compiler::RuneweaveParser::Expression(expression, commandList_));
  auto executable = MakeRef<Runtime::Executable>(this, script);
  if (cache) expressions_.emplace(std::u16string(expression), executable);
  return executable;
}

Value Machine::EvaluateExpression(std::u16string_view expression, Runtime::ExecutionContext* ctx) {
  if (expression.empty()) return {};
  Ref<Runtime::Executable> executable = CompileExpression(expression, true);
  return RunGuarded([&] {
    // The cached executable outlives this call, so its target is cleared on the way out, also
    // after an exception. Otherwise the cache would keep the last target alive.
    struct TargetReset {
      Runtime::Executable& executable;
      ~TargetReset() { executable.SetTarget(nullptr); }
    } reset{*executable};
    // With a context, the expression runs against that context's current target, so it sees what
    // the calling script sees.
    if (ctx) {
      executable->SetTarget(Ref<RuneweaveObject>(ctx->CurrentTarget()));
      return processor_->ExecuteExpression(*executable, *ctx);
    }
    // With no caller to take a target from, both the context and an initialised scope are borrowed
    // for this one evaluation.
    ContextLease borrowed(*this, nullptr);
    Runtime::Scope* scope = scopePool.Get();
    struct ScopeReturn {
      Machine& machine;
      Runtime::Scope* scope;
      ~ScopeReturn() { machine.scopePool.Return(scope); }
    } giveBack{*this, scope};
    scope->Init();
    executable->SetTarget(Ref<RuneweaveObject>(scope));
    return processor_->ExecuteExpression(*executable, *borrowed);
  });
}

Value Machine::EvaluateExpression(Runtime::Executable* /*executable*/, std::u16string_view expression,
                                  Runtime::ExecutionContext* ctx) {
  // Text of nothing but white space yields an empty value here, while the overload above stops
  // only at zero length and would try to parse it.
  if (IsBlank(expression)) return {};
  if (ctx) return EvaluateExpression(expression, ctx);
  // A context of its own, not from the pool.
  Runtime::ExecutionContext own;
  // Passing this context on makes the call take its branch for a given context, so no scope is
  // borrowed from the pool either.
  own.machine = this;
  own.processor = processor_.get();
  Value value = EvaluateExpression(expression, &own);
  own.Reset();
  return value;
}

void Machine::CompileSubstituteExpressions(std::u16string_view message) {
  // The match includes both "@" signs, and the substring drops them: in "HP @x+1@" begin is 3 and
  // end is 8, so 3 characters from index 4 give "x+1". The result stays in the expression cache,
  // where SubstituteExpressions later finds it without parsing.
  SubstitutedText::ForEachMatch(message, [&](const SubstitutedText::Match& m) {
    (void)CompileExpression(message.substr(m.begin + 1, m.end - m.begin - 2), true);
  });
}

// Each span is evaluated in order, and each counts as a step of the run's budget.
std::u16string Machine::SubstituteExpressions(std::u16string_view message,
                                              Runtime::ExecutionContext* execCtx) {
  SubstitutedText text(message);
  for (std::size_t k = 0; k < text.Matches().size(); ++k) {
    Step(execCtx);
    const Value value = EvaluateExpression(text.Expression(k), execCtx);
    text.Replace(k, Types::DataTypes::TextOf(value));
  }
  return text.Text();
}

// --- recompiling ----------------------------------------------------------------------------

bool Machine::Recompile(std::u16string_view scriptName) {
  // An unknown name is an error here and throws, whereas Invalidate only logs a warning.
  auto it = scripts_.find(scriptName);
  if (it == scripts_.end()) {
    throw std::out_of_range("The given key '" + engine::U8(scriptName) +
                            "' was not present in the dictionary.");
  }
  return Recompile(std::shared_ptr<Compiler::Script>(it->second));
}

bool Machine::Recompile(const std::shared_ptr<Compiler::Script>& script) {
  ClearResults();
  if (!CompileScriptImpl(*script, true)) return false;
  CacheCompiled(script);
  if (auto it = executablesByScript_.find(script->name); it != executablesByScript_.end()) {
    // The loop walks a copy, so it stays valid should linking record further executables under the
    // same name.
    std::vector<Ref<Runtime::Executable>> executables = it->second;
    for (const Ref<Runtime::Executable>& executable : executables) {
      // Relinks only executables from another build. If a script built at 5 was modified at 8, its
      // stamp is now 8: an executable at 5 is linked and set to 8, one already at 8 is skipped.
      if (executable->buildTimestamp == script->buildTimestamp) continue;
      LinkReporting(*executable);
      executable->buildTimestamp = script->buildTimestamp;
    }
  }
  return true;
}

bool Machine::Recompile(Runtime::Executable& executable) {
  Ref<Runtime::Executable> keep(&executable);
  std::shared_ptr<Compiler::Script> script = executable.script;
  if (!script) return false;
  const bool compiled = Recompile(script);
  // Catches an executable that was never recorded, which the loop in the other overload cannot
  // reach. After a failed compile the script's stamp is unchanged, so an executable that matched
  // it is not linked again.
  if (executable.buildTimestamp != script->buildTimestamp) {
    LinkReporting(executable);
    executable.buildTimestamp = script->buildTimestamp;
  }
  return compiled;
}

// Refreshes only the source and its modified time. The build stamp is left alone, and that
// difference is what tells RecompileDirty to compile.
void Machine::ReloadIfNecessary(Compiler::Script& script) {
  const std::optional<std::u16string> file = ScriptFile(script.name);
  if (!file) return;
  std::shared_ptr<AStorage> store = Storage();
  const engine::DateTime time = store->GetModifiedTime(*file);
  // Any difference counts, not just a later time, so putting back an older file also reloads it.
  // Scripts without a file returned earlier and keep the source they have.
  if (time == script.modifiedTimestamp) return;
  script.SetSource(store->LoadTextFile(*file).value_or(std::u16string()));
  script.modifiedTimestamp = time;
}

void Machine::RecompileDirty() {
  // Iterates over a copy because recompiling can append to scriptOrder_ through CacheCompiled.
  // Names added meanwhile wait for the next call.
  recompileKeys_ = scriptOrder_;
  for (const std::u16string& name : recompileKeys_) {
    std::shared_ptr<Compiler::Script> script = GetScript(name);
    if (!script) continue;
    ReloadIfNecessary(*script);
    if (script->buildTimestamp != script->modifiedTimestamp) Recompile(script);
  }
}

void Machine::Invalidate(std::u16string_view scriptName, std::u16string source,
                         engine::DateTime modifiedTimestamp) {
  std::shared_ptr<Compiler::Script> script = GetScript(scriptName);
  if (!script) {
    HostLog::Write(engine::LogSeverity::Warning, "Unable to invalidate script \"" + engine::U8(scriptName) +
                                                     "\" because it is not cached.");
    return;
  }
  // Nothing is compiled here; the new time makes the script dirty for the next RecompileDirty. A
  // time equal to the build stamp would not. If the script has a file with a different time,
  // RecompileDirty first loads the file's text over this source.
  script->SetSource(std::move(source));
  script->modifiedTimestamp = modifiedTimestamp;
}

void Machine::AddProfiler(std::u16string_view scriptName) {
  // Adding a profiler twice does nothing. If the stored handle yields null, a new profiler is made
  // and the assignment at the end overwrites the old entry.
  if (GetProfiler(scriptName)) return;
  std::shared_ptr<Compiler::Script> script = GetScript(scriptName);
  if (!script) {
    throw std::out_of_range("The given key '" + engine::U8(scriptName) +
                            "' was not present in the dictionary.");
  }
  engine::GameObject* object = engine::World::Get().CreateGameObject(engine::U8(scriptName) + " Profiler");
  auto* profiler = object->AddComponent<ScriptProfiler>();
  profiler->script = script;
  profilers_[std::u16string(scriptName)] = engine::Handle<engine::Component>(profiler);
}

ScriptProfiler* Machine::GetProfiler(std::u16string_view scriptName) {
  auto it = profilers_.find(scriptName);
  // The downcast relies on AddProfiler storing a ScriptProfiler under the general component
  // handle; keep to that type when adding entries.
  return it == profilers_.end() ? nullptr : static_cast<ScriptProfiler*>(it->second.get());
}

}  // namespace Runeweave
