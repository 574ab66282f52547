// The Runeweave machine: everything one user of the language holds. It owns the compile pass,
// linker and statement processor, the caches of scripts, expressions and executables, the
// tables of globals, native functions and commands that bindings register, the results list
// that commands and errors write into during a run, the run-time pools, and the limits that
// end a runaway run (call depth, import depth, and a time budget per run).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Handle.h"
#include "script/AStorage.h"
#include "script/RemoteScripts.h"
#include "script/results/RuneweaveResult.h"
#include "script/runtime/ExecutionContext.h"
#include "script/runtime/InvocationContext.h"
#include "script/runtime/NativeFunction.h"
#include "script/runtime/Pool.h"
#include "script/runtime/Scope.h"
#include "script/types/RefCounted.h"
#include "script/types/RuneweaveObject.h"
#include "script/types/Value.h"

namespace engine {
class Component;
}

namespace Runeweave {

class Processor;
class InvocationContext;
class ScriptProfiler;

namespace Compiler {
class Compiler;
class Linker;
class ParseTree;
class Script;
}  // namespace Compiler

namespace Runtime {
class Executable;
class ExecutionContext;
class Scope;
namespace Engine {
class Machine;
}
}  // namespace Runtime

class Machine {
 public:
  // A command word's handler: the command text (the word as written, then the statement's
  // parameter text), the list to append its results to, and the run's context. True when its
  // results go into the machine's results list.
  using Command = std::function<bool(const std::u16string& command, RuneweaveResults& results,
                                     Runtime::ExecutionContext* ctx)>;
  // The completion of CompileAsync: the executable (null when none was made) and the errors.
  using CompileCallback =
      std::function<void(Ref<Runtime::Executable> executable, const std::vector<std::exception_ptr>& errors)>;

  static constexpr std::array<std::u16string_view, 15> reservedVariableIds = {
      u"this",  u"for",  u"in",     u"var", u"const",  u"perm",  u"null",    u"true",
      u"false", u"func", u"return", u"new", u"import", u"break", u"continue"};
  // The name of the player's program.
  static constexpr std::u16string_view MAIN_SCRIPT_NAME = u"Zidarader.main";

  Machine();
  // With its engine component set before the rest of the set-up.
  explicit Machine(Runtime::Engine::Machine* component);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  const std::int32_t id;
  std::int32_t MAX_IMPORT_DEPTH = 100;
  std::int32_t MAX_CALL_DEPTH = 215;
  // Called after an error or warning has become a result.
  std::function<void(const std::exception&)> OnError;
  // Warnings are then only logged, not made results.
  bool suppressWarnings = false;

  // --- the file store for script files ---
  // When none is set, the store the host installed with SetDefaultStorage (the save system's).
  [[nodiscard]] std::shared_ptr<AStorage> Storage() const;
  void SetStorage(std::shared_ptr<AStorage> storage) { storage_ = std::move(storage); }
  static void SetDefaultStorage(std::function<std::shared_ptr<AStorage>()> provider);

  // --- results and component ---
  [[nodiscard]] RuneweaveResults& Results() { return allResults_; }
  // The live component, or a new engine object "Runeweave ({name or id})" holding one.
  Runtime::Engine::Machine* CreateComponent(std::u16string_view name = {});
  [[nodiscard]] Runtime::Engine::Machine* Component() const;
  // The component goes before the machine (its engine object was destroyed).
  void ForgetComponent();
  // Empties the results and the lower-case cache.
  void Reset();
  void ClearResults() { Reset(); }
  [[nodiscard]] Processor& GetProcessor() { return *processor_; }
  [[nodiscard]] Compiler::Compiler& GetCompiler() { return *compiler_; }
  [[nodiscard]] Compiler::Linker& GetLinker() { return *linker_; }

  // --- registration (names stored lower-cased; a name registered twice throws
  // std::invalid_argument and the first stays) ---
  void RegisterFunction(std::u16string_view funcName, NativeFunction::Callback func,
                        std::optional<std::vector<std::u16string>> parameterNames = std::nullopt);
  void RegisterGlobal(std::u16string_view varId, Value value);
  // The getter runs on every read.
  void RegisterVariable(std::u16string_view varId, RuneweaveObject::Getter getter);
  void RegisterGlobals(const std::vector<std::pair<std::u16string, Value>>& newGlobals);
  // A second registration without overrideExisting logs a warning and keeps the first.
  void RegisterCommand(std::u16string_view commandId, Command command, bool overrideExisting = false);
  // The lower-case command words in registration order; every compile's lexer reads this list.
  [[nodiscard]] const std::vector<std::u16string>& CommandList() const { return commandList_; }

  // --- lookup ---
  // The invariant lower-case form, cached per written form. Thread-safe.
  [[nodiscard]] std::u16string GetLowercase(std::u16string_view varId);
  [[nodiscard]] bool HasGlobal(std::u16string_view varId);
  // A getter is called.
  [[nodiscard]] bool TryGetGlobal(std::u16string_view varId, Value& value);
  [[nodiscard]] bool TryGetGlobal(const Atom* lowercaseId, Value& value);
  // "Variable \"{0}\" is not declared." when absent.
  [[nodiscard]] Value GetGlobal(std::u16string_view varId);
  // The global as a T; "Variable \"{0}\" is not a {1}." when it is another kind.
  template <class T>
  [[nodiscard]] Ref<T> GetGlobalAs(std::u16string_view varId);
  // The stored value itself is a T (a getter is not called).
  template <class T>
  [[nodiscard]] bool HasGlobalOf(std::u16string_view varId);
  template <class T>
  [[nodiscard]] bool TryGetGlobalAs(std::u16string_view varId, Ref<T>& value);
  // A global, a command word or a reserved word.
  [[nodiscard]] bool IsReserved(std::u16string_view varId);
  // Empty when the name may be declared, else the message; nullptr stands for a missing name.
  [[nodiscard]] std::u16string ValidateVariableName(const std::u16string* varId);
  // Changes with every registration, so checks of names can be kept until it changes.
  [[nodiscard]] std::uint32_t RegistrationVersion() const { return registrationVersion_; }

  // --- the player's program's variables (the first executable of "Zidarader.main") ---
  [[nodiscard]] RuneweaveObject* GetMainScope();
  [[nodiscard]] Value GetVariable(std::u16string_view name);
  void SetVariable(std::u16string_view name, Value value);
  [[nodiscard]] bool HasVariable(std::u16string_view name);
  // Clears the top-level variables of every executable of every script.
  void ClearVariables();

  // --- commands ---
  // Runs one command; its results are returned (and appended to Results when it says so).
  // "\"{0}\" is not a valid command." when no registered word matches.
  RuneweaveResults ExecuteCommand(std::u16string_view commandId, std::u16string_view parameters,
                                  Runtime::ExecutionContext* ctx);
  // An exact match, else the first registered word (in order) that begins the id, ignoring case.
  [[nodiscard]] const Command* SearchCommand(std::u16string_view commandId);
  // An error or warning becomes a result (warnings by level); OnError is called after.
  void HandleException(const std::exception& ex);

  // --- compiling (each synchronous compile starts with ClearResults) ---
  // A new executable compiled and linked, or null when the script does not compile.
  Ref<Runtime::Executable> Compile(const std::shared_ptr<Compiler::Script>& script, bool cache);
  // The cached script of that name when there is one (the text is then not used), else a new
  // one; cached only when a name is given.
  Ref<Runtime::Executable> Compile(std::u16string_view program, std::u16string_view programName, bool cache);
  Ref<Runtime::Executable> Compile(const std::vector<std::u16string>& program,
                                   std::u16string_view programName, bool cache);
  // The executable is made first with `target` as its top-level scope and returned even when
  // the script does not compile.
  Ref<Runtime::Executable> Compile(Ref<RuneweaveObject> target, std::u16string_view program,
                                   std::u16string_view programName, bool cache);
  // Compiles on a worker thread; the callback runs on the main thread at a later drain of the
  // machine's component, in every case (also when the worker fails before parsing).
  void CompileAsync(const std::shared_ptr<Compiler::Script>& script, Ref<RuneweaveObject> scope,
                    CompileCallback callback, bool cache);
  [[nodiscard]] std::shared_ptr<Compiler::Script> GetScript(std::u16string_view scriptName);
  // Without a scope, a pooled top-level scope named after the script.
  Ref<Runtime::Executable> NewExecutable(const std::shared_ptr<Compiler::Script>& script,
                                         Ref<RuneweaveObject> scope, bool cache);
  // Parses the prepared text and runs the compile pass. On failure the error goes to
  // HandleException and the script keeps its previous parse tree.
  [[nodiscard]] bool CompileScriptImpl(Compiler::Script& script, bool cache);
  // Carriage returns removed and each tab made two spaces; line numbers do not change.
  [[nodiscard]] static std::u16string PrepareSource(std::u16string_view source);

  // --- running ---
  Value Execute(Runtime::Executable& executable, Runtime::ExecutionContext* execCtx = nullptr);
  Value Execute(Runtime::Executable& executable, IFunction& function, std::span<const Value> parameters,
                Runtime::ExecutionContext* execCtx = nullptr);
  Value Execute(const std::shared_ptr<Compiler::Script>& script, bool cache);
  Value Execute(std::u16string_view program, std::u16string_view programName, bool cache);
  Value Execute(const std::vector<std::u16string>& program, std::u16string_view programName, bool cache);

  // --- expressions ---
  Ref<Runtime::Executable> CompileExpression(std::u16string_view expression, bool cache);
  Value EvaluateExpression(std::u16string_view expression, Runtime::ExecutionContext* ctx);
  Value EvaluateExpression(Runtime::Executable* executable, std::u16string_view expression,
                           Runtime::ExecutionContext* ctx);
  void CompileSubstituteExpressions(std::u16string_view message);
  // Every "@expression@" replaced by the text of its value.
  [[nodiscard]] std::u16string SubstituteExpressions(std::u16string_view message,
                                                     Runtime::ExecutionContext* execCtx);

  // --- recompiling ---
  // A name that is not cached throws std::out_of_range.
  bool Recompile(std::u16string_view scriptName);
  bool Recompile(const std::shared_ptr<Compiler::Script>& script);
  bool Recompile(Runtime::Executable& executable);
  void RecompileDirty();
  void ReloadIfNecessary(Compiler::Script& script);
  void Invalidate(std::u16string_view scriptName, std::u16string source, engine::DateTime modifiedTimestamp);
  // A name that is not cached throws std::out_of_range.
  void AddProfiler(std::u16string_view scriptName);
  [[nodiscard]] ScriptProfiler* GetProfiler(std::u16string_view scriptName);

  // --- imports and instances ---
  // Loads and compiles the named script unless it is being compiled further up (null then).
  std::shared_ptr<Compiler::Script> CompileImport(std::u16string_view scriptName);
  Ref<Runtime::Executable> Import(std::u16string_view scriptName, Runtime::ExecutionContext* execCtx);
  Ref<Runtime::Executable> New(std::u16string_view scriptName, Runtime::ExecutionContext* execCtx);
  Ref<Runtime::Executable> New(const Compiler::Script& script, Ref<RuneweaveObject> scope,
                               Runtime::ExecutionContext* execCtx);
  Ref<Runtime::Executable> New(std::u16string_view scriptName, Ref<RuneweaveObject> scope,
                               Runtime::ExecutionContext* execCtx);
  [[nodiscard]] std::vector<std::u16string> ImportStack() const;
  [[nodiscard]] std::vector<std::u16string> NewStack() const;
  [[nodiscard]] const std::vector<Ref<Runtime::Executable>>* ExecutablesOf(
      std::u16string_view scriptName) const;

  // --- limits of one run ---
  // The steps (statements, calls, loop iterations, substitutions) one millisecond of the
  // time budget buys: what the machine runs in a millisecond, measured by the bench. The same
  // on every machine and at any load, so a run's outcome never depends on either.
  static constexpr std::uint64_t STEPS_PER_MILLISECOND = 50'000;
  // A run's budget, as steps (STEPS_PER_MILLISECOND each): past it the run ends with one
  // error. A steady clock, read every few thousand steps, ends it too once ten times this
  // time has passed (a native call that blocks).
  void SetMaxExecutionTime(std::int32_t milliseconds);
  [[nodiscard]] std::int32_t MaxExecutionTime() const { return maxExecutionMilliseconds_; }
  // A cap on the steps of one run below the budget's own.
  void SetMaxSteps(std::uint64_t steps) { maxSteps_ = steps; }
  [[nodiscard]] std::uint64_t MaxSteps() const { return maxSteps_; }

  // --- for the processor ---
  // One step of the current run; throws RunAbortedException when the run is over its budget.
  void Step(const Runtime::ExecutionContext* ctx) {
    if (--countdown_ <= 0) [[unlikely]]
      CheckBudget(ctx);
  }
  // The steps left until the next check, for a dispatch loop that keeps it at hand: a step there
  // is one decrement of it and, at zero, CheckSteps.
  [[nodiscard]] std::int64_t* Countdown() { return &countdown_; }
  [[gnu::noinline]] void CheckSteps(const Runtime::ExecutionContext* ctx) { CheckBudget(ctx); }
  // One step when it cannot be the one that checks the budget; false (no step) when it would be.
  [[nodiscard]] bool QuietStep() {
    if (countdown_ <= 1) [[unlikely]]
      return false;
    --countdown_;
    return true;
  }
  // A size cap was hit inside a run: the run ends with this one error (throws).
  [[noreturn]] void HandleRunLimit(const Runtime::ExecutionContext* ctx, const std::u16string& message);
  // A command statement of a run: like ExecuteCommand, without making a list per call.
  void ExecuteCommandOfRun(std::u16string_view commandId, std::u16string_view lowercaseId,
                           std::u16string_view parameters, Runtime::ExecutionContext* ctx);
  // Whether a run of this machine is in progress.
  [[nodiscard]] bool Running() const { return runDepth_ > 0; }
  // Keeps a replaced parse tree alive until the current run ends (nodes of it may be in use).
  void RetireTree(std::shared_ptr<Compiler::ParseTree> tree);
  // Runs a callable as one run of this machine: the outermost one starts the budget and turns
  // a run-ending error into its one Error result.
  template <class F>
  Value RunGuarded(F&& body);

  Util::Pool<Runtime::Scope> scopePool;
  Util::Pool<Runtime::ExecutionContext> execCtxPool;
  Util::Pool<InvocationContext> invCtxPool;
  Util::Pool<ValueList> objectListPool;

 private:
  friend class Runtime::Executable;

  struct LowercaseHash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view s) const { return std::hash<std::u16string_view>{}(s); }
  };
  struct AsyncCompileOrder;

  void BeginRun();
  void EndRun();
  [[noreturn]] void AbortRun(const Runtime::ExecutionContext* ctx, const std::u16string& message);
  void CheckBudget(const Runtime::ExecutionContext* ctx);
  void CheckResultsCap();
  Value HandleRunEnd(const std::exception& error);
  [[nodiscard]] const Atom* LowercaseAtom(std::u16string_view varId);
  void AddGlobal(const Atom* lowercaseId, Value value);
  Ref<Runtime::Executable> CompileExecutableImpl(const std::shared_ptr<Compiler::Script>& script,
                                                 Ref<Runtime::Executable> executable, bool cache);
  void CacheCompiled(const std::shared_ptr<Compiler::Script>& script);
  void RecordExecutable(const Ref<Runtime::Executable>& executable);
  void LinkReporting(Runtime::Executable& executable);
  std::shared_ptr<Compiler::Script> CacheScript(std::u16string_view scriptName);
  // Asks the remote source for the script; null while its text has not come.
  std::shared_ptr<Compiler::Script> FetchRemoteScript(RemoteScripts::Source& source,
                                                      std::u16string_view scriptName);
  // The file of a script: "Runeweave/{name}.txt", else "Runeweave/{name}.runeweave.txt".
  [[nodiscard]] std::optional<std::u16string> ScriptFile(std::u16string_view scriptName);
  void CheckStackOverflow(const std::vector<const Atom*>& stack) const;
  void RunCompileOrder(const std::shared_ptr<AsyncCompileOrder>& order);
  void CompleteCompileOrder(const std::shared_ptr<AsyncCompileOrder>& order);
  void PostToComponent(std::function<void()> callback);

  std::unique_ptr<Compiler::Compiler> compiler_;
  std::unique_ptr<Compiler::Linker> linker_;
  std::unique_ptr<Processor> processor_;
  engine::Handle<engine::Component> component_;
  std::shared_ptr<AStorage> storage_;

  RuneweaveResults allResults_;
  RuneweaveResults commandResults_;  // reused by the processor's commands
  std::u16string commandText_;

  std::unordered_map<const Atom*, Value> globals_;
  std::unordered_map<const Atom*, Ref<NativeFunction>> functions_;
  std::unordered_map<std::u16string, Command, LowercaseHash, std::equal_to<>> commands_;
  std::vector<std::u16string> commandList_;
  std::uint32_t registrationVersion_ = 0;
  std::mutex lowercaseLock_;
  std::unordered_map<std::u16string, std::u16string, LowercaseHash, std::equal_to<>> lowercaseLookup_;

  std::unordered_map<std::u16string, std::shared_ptr<Compiler::Script>, LowercaseHash, std::equal_to<>>
      scripts_;
  std::vector<std::u16string> scriptOrder_;  // names of scripts_ in the order they were cached
  std::vector<std::u16string> recompileKeys_;
  std::unordered_map<std::u16string, std::vector<Ref<Runtime::Executable>>, LowercaseHash, std::equal_to<>>
      executablesByScript_;
  std::unordered_map<std::u16string, Ref<Runtime::Executable>, LowercaseHash, std::equal_to<>> expressions_;
  std::unordered_map<const Atom*, Ref<Runtime::Executable>> importInstances_;
  std::unordered_map<std::u16string, engine::Handle<engine::Component>, LowercaseHash, std::equal_to<>>
      profilers_;
  std::vector<const Atom*> importStack_;
  std::vector<const Atom*> newStack_;
  // Every executable of this machine, so that they forget it when it goes.
  std::unordered_set<Runtime::Executable*> executables_;

  // The current run.
  int runDepth_ = 0;
  // Steps counted at the last check; the step count of the next check, and the steps left
  // until it (so a step is one decrement).
  std::uint64_t steps_ = 0;
  std::int64_t checkAt_ = 0;
  std::int64_t countdown_ = 0;
  std::uint64_t stepLimit_ = 0;
  double deadline_ = 0;
  bool aborted_ = false;
  std::u16string abortMessage_;
  std::size_t resultsAtStart_ = 0;
  std::int32_t maxExecutionMilliseconds_ = 100;
  std::uint64_t maxSteps_ = 20'000'000;
  std::vector<std::shared_ptr<Compiler::ParseTree>> retiredTrees_;

  // Worker compiles: the threads (joined when the machine goes) and the flag they test.
  std::vector<std::thread> workers_;
  std::int32_t asyncCompiles_ = 0;
  std::shared_ptr<std::atomic<bool>> alive_;
  const std::thread::id mainThread_;
};

template <class T>
Ref<T> Machine::GetGlobalAs(std::u16string_view varId) {
  Value value = GetGlobal(varId);
  if (T* t = value.IsObject() ? dynamic_cast<T*>(value.AsObject()) : nullptr) return Ref<T>(t);
  throw RuneweaveRuntimeException(u"Variable \"" + std::u16string(varId) + u"\" is not a " +
                                  std::u16string(T::StaticTypeName()) + u".");
}

template <class T>
bool Machine::HasGlobalOf(std::u16string_view varId) {
  const Atom* name = LowercaseAtom(varId);
  if (auto it = globals_.find(name); it != globals_.end()) {
    return it->second.IsObject() && dynamic_cast<T*>(it->second.AsObject()) != nullptr;
  }
  if (auto it = functions_.find(name); it != functions_.end()) {
    return dynamic_cast<T*>(static_cast<GcObject*>(it->second.get())) != nullptr;
  }
  return false;
}

template <class T>
bool Machine::TryGetGlobalAs(std::u16string_view varId, Ref<T>& value) {
  Value found;
  if (!TryGetGlobal(varId, found)) return false;
  T* t = found.IsObject() ? dynamic_cast<T*>(found.AsObject()) : nullptr;
  if (!t) return false;
  value = Ref<T>(t);
  return true;
}

}  // namespace Runeweave

#include "script/runtime/MachineRun.h"
