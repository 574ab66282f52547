// The machine's construction, tables and registration, name rules, main-scope variables,
// commands, error results, and the budget of a run.
#include "script/runtime/Machine.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "script/HostLog.h"
#include "script/InvariantCase.h"
#include "script/compile/Compiler.h"
#include "script/compile/Linker.h"
#include "script/compile/Script.h"
#include "script/runtime/Executable.h"
#include "script/runtime/ExecutionContext.h"
#include "script/runtime/InvocationContext.h"
#include "script/runtime/Processor.h"
#include "script/runtime/RuntimeException.h"
#include "script/runtime/Scope.h"
#include "script/runtime/engine/Machine.h"
#include "script/types/GcObject.h"

namespace Runeweave {

namespace {

// Keeps the tables in which scripts look up names, collects results, and ends a run that goes on
// too long. Names are lower-cased through a cache and interned, so globals and functions are found
// by atom pointer, while commands are matched by their text. Kept command results and reported
// errors share one list, whose growth during a run is capped. BeginRun and EndRun bracket a run;
// in between, each step lowers a countdown, and when it runs out CheckBudget compares steps and
// clock with the limits and throws through AbortRun.
std::atomic<std::int32_t> instanceCounter{0};

// Steps between two looks at the clock.
constexpr std::uint64_t CHECK_INTERVAL = 4096;
// The clock's backstop: this many times the budget's time.
constexpr double BACKSTOP_FACTOR = 10;

// A function-local static is built on first use, so a provider can be installed during static
// initialisation in whatever order that happens. All machines share it.
std::function<std::shared_ptr<AStorage>()>& DefaultStorage() {
  static std::function<std::shared_ptr<AStorage>()> provider;
  return provider;
}

[[noreturn]] void Duplicate(const std::u16string& name) {
  throw std::invalid_argument("An item with the same key has already been added. Key: " + engine::U8(name));
}

}  // namespace

Machine::Machine() : Machine(nullptr) {}

Machine::Machine(Runtime::Engine::Machine* component)
    : id(instanceCounter.fetch_add(1)),
      scopePool([] { return new Runtime::Scope(); }, [](Runtime::Scope& scope) { scope.Reset(); }, 512),
      execCtxPool([] { return new Runtime::ExecutionContext(); },
                  [](Runtime::ExecutionContext& ctx) { ctx.Reset(); }, 8),
      invCtxPool([] { return new InvocationContext(); }, [](InvocationContext& ctx) { ctx.Reset(); }, 512),
      objectListPool([] { return new ValueList(); }, [](ValueList& list) { list.clear(); }, 32),
      alive_(std::make_shared<std::atomic<bool>>(true)),
      mainThread_(std::this_thread::get_id()) {
  // Tied in before the compiler, linker and processor are built, so Component() already answers
  // during their set-up. The component shares ownership of the alive flag, which can therefore
  // still be read after the machine is gone.
  if (component) {
    component_ = engine::Handle<engine::Component>(component);
    component->instance = this;
    component->instanceAlive = alive_;
  }
  compiler_ = std::make_unique<Compiler::Compiler>(*this);
  // Both hooks capture this, which holds because the machine owns the compiler. Compile warnings
  // thus take the same path as run errors, including suppressWarnings and OnError.
  compiler_->onWarning = [this](const RuneweaveException& warning) { HandleException(warning); };
  compiler_->CacheSubstituteExpression = [this](const std::u16string& text) {
    CompileSubstituteExpressions(text);
  };
  linker_ = std::make_unique<Compiler::Linker>(*this);
  processor_ = std::make_unique<Processor>(*this);
  allResults_.reserve(64);
  commandResults_.reserve(4);
  Reset();
}

Machine::~Machine() {
  // The flag drops before the joins so that workers can see it while they finish, and the joins
  // come before any table is cleared because workers may still be using the machine.
  alive_->store(false);
  for (std::thread& worker : workers_) {
    if (worker.joinable()) worker.join();
  }
  if (Runtime::Engine::Machine* component = Component()) component->instance = nullptr;
  // An executable held elsewhere can outlive the machine, so its back pointer is cleared while the
  // set of raw pointers is still valid.
  for (Runtime::Executable* executable : executables_) executable->machine = nullptr;
  executables_.clear();
  // Executables, scopes and functions hold each other; drop the machine's counts, then free
  // the groups that nothing else holds.
  importInstances_.clear();
  executablesByScript_.clear();
  expressions_.clear();
  scripts_.clear();
  globals_.clear();
  functions_.clear();
  allResults_.clear();
  retiredTrees_.clear();
  CycleCollector::Collect();
}

// The provider is asked again on each call and its store is not kept here, so a later
// SetDefaultStorage reaches every machine without a store of its own.
std::shared_ptr<AStorage> Machine::Storage() const {
  if (storage_) return storage_;
  return DefaultStorage() ? DefaultStorage()() : nullptr;
}

void Machine::SetDefaultStorage(std::function<std::shared_ptr<AStorage>()> provider) {
  DefaultStorage() = std::move(provider);
}

Runtime::Engine::Machine* Machine::Component() const {
  // The cast relies on component_ being filled only with Runtime::Engine::Machine objects, as the
  // constructor and CreateComponent do.
  return static_cast<Runtime::Engine::Machine*>(component_.get());
}

void Machine::ForgetComponent() {
  component_.reset();
}

Runtime::Engine::Machine* Machine::CreateComponent(std::u16string_view name) {
  // With a live component the name is ignored. Otherwise an empty name falls back to the id:
  // machine 3 gets the object "Runeweave (3)".
  if (Runtime::Engine::Machine* existing = Component()) return existing;
  const std::string label = name.empty() ? std::to_string(id) : engine::U8(name);
  engine::GameObject* object = engine::World::Get().CreateGameObject("Runeweave (" + label + ")");
  auto* component = object->AddComponent<Runtime::Engine::Machine>();
  component->instance = this;
  component->instanceAlive = alive_;
  component_ = engine::Handle<engine::Component>(component);
  return component;
}

void Machine::Reset() {
  allResults_.clear();
  // Only the cache is shared with other threads, so only it is cleared under the lock. Losing it
  // costs nothing but lower-casing names again.
  std::lock_guard lock(lowercaseLock_);
  lowercaseLookup_.clear();
}

// --- registration ---------------------------------------------------------------------------

const Atom* Machine::LowercaseAtom(std::u16string_view varId) {
  return Atom::Intern(GetLowercase(varId));
}

void Machine::AddGlobal(const Atom* lowercaseId, Value value) {
  // Checked before anything changes, so a rejected name leaves the first value and the
  // registration version as they were.
  if (globals_.contains(lowercaseId)) Duplicate(lowercaseId->Text());
  globals_.emplace(lowercaseId, std::move(value));
  ++registrationVersion_;
}

void Machine::RegisterFunction(std::u16string_view funcName, NativeFunction::Callback func,
                               std::optional<std::vector<std::u16string>> parameterNames) {
  const Atom* name = LowercaseAtom(funcName);
  // Both tables are checked up front: the function goes into functions_ first, and a clash found
  // only in AddGlobal would leave it registered in one table and not the other.
  if (functions_.contains(name) || globals_.contains(name)) Duplicate(name->Text());
  auto function = MakeRef<NativeFunction>(Ref<RuneweaveObject>(), name->Text(), std::move(func),
                                          std::move(parameterNames));
  functions_.emplace(name, function);
  AddGlobal(name, Value(Ref<IFunction>(function)));
}

void Machine::RegisterGlobal(std::u16string_view varId, Value value) {
  AddGlobal(LowercaseAtom(varId), std::move(value));
}

void Machine::RegisterVariable(std::u16string_view varId, RuneweaveObject::Getter getter) {
  RegisterGlobal(varId, Value(MakeRef<GetterValue>(std::move(getter))));
}

void Machine::RegisterGlobals(const std::vector<std::pair<std::u16string, Value>>& newGlobals) {
  // Names go in one by one, so a duplicate throws with the earlier pairs already registered.
  for (const auto& [name, value] : newGlobals) RegisterGlobal(name, value);
}

void Machine::RegisterCommand(std::u16string_view commandId, Command command, bool overrideExisting) {
  std::u16string word = GetLowercase(commandId);
  if (auto it = commands_.find(word); it != commands_.end()) {
    if (!overrideExisting) {
      HostLog::Write(engine::LogSeverity::Warning,
                     "Command \"" + engine::U8(word) +
                         "\" has already been registered and the new registration "
                         "will be ignored.");
      return;
    }
    // Only the handler changes. The word keeps its place in commandList_, which decides prefix
    // matches, and the version stays because the set of names is the same.
    it->second = std::move(command);
    return;
  }
  // The map copies the word before the list takes it by move, so this order matters. SearchCommand
  // relies on each listed word being in the map.
  commands_.emplace(word, std::move(command));
  commandList_.push_back(std::move(word));
  ++registrationVersion_;
}

// --- lookup ---------------------------------------------------------------------------------

std::u16string Machine::GetLowercase(std::u16string_view varId) {
  std::lock_guard lock(lowercaseLock_);
  auto it = lowercaseLookup_.find(varId);
  if (it == lowercaseLookup_.end())
    it = lowercaseLookup_.emplace(std::u16string(varId), ToLowerInvariant(varId)).first;
  // Returned by value: once the lock is released, a Reset on another thread could destroy the
  // cached string.
  return it->second;
}

bool Machine::HasGlobal(std::u16string_view varId) {
  const Atom* name = LowercaseAtom(varId);
  return globals_.contains(name) || functions_.contains(name);
}

bool Machine::TryGetGlobal(const Atom* lowercaseId, Value& value) {
  auto it = globals_.find(lowercaseId);
  if (it == globals_.end()) return false;
  // Resolve runs a getter registered by RegisterVariable, so each read gives a fresh value. When
  // the name is absent, the caller's value is left untouched.
  value = RuneweaveObject::Resolve(it->second);
  return true;
}

bool Machine::TryGetGlobal(std::u16string_view varId, Value& value) {
  return TryGetGlobal(LowercaseAtom(varId), value);
}

Value Machine::GetGlobal(std::u16string_view varId) {
  const Atom* name = LowercaseAtom(varId);
  Value value;
  if (!TryGetGlobal(name, value)) {
    throw RuneweaveRuntimeException(u"Variable \"" + name->Text() + u"\" is not declared.");
  }
  return value;
}

bool Machine::IsReserved(std::u16string_view varId) {
  const std::u16string lower = GetLowercase(varId);
  // Functions need no check of their own because RegisterFunction also enters them in globals_.
  // Command words count only when equal, not as a prefix.
  return globals_.contains(Atom::Intern(lower)) || commands_.contains(lower) ||
         std::find(reservedVariableIds.begin(), reservedVariableIds.end(), lower) !=
             reservedVariableIds.end();
}

std::u16string Machine::ValidateVariableName(const std::u16string* varId) {
  if (!varId) return u"Variable name cannot be a reserved word.";
  // Tested before the reserved words, so "this.x" is reported as nested, not as reserved.
  if (varId->find(u'.') != std::u16string::npos)
    return u"Variable declaration \"" + *varId + u"\" cannot be nested";
  if (IsReserved(*varId)) return u"Variable \"" + *varId + u"\" is reserved";
  return {};
}

// --- the player's program's variables ---------------------------------------------------------

RuneweaveObject* Machine::GetMainScope() {
  auto it = executablesByScript_.find(MAIN_SCRIPT_NAME);
  // Null until an executable of the main script has been recorded; the variable methods below all
  // treat that as having no variables.
  if (it == executablesByScript_.end() || it->second.empty()) return nullptr;
  return it->second.front()->Target();
}

Value Machine::GetVariable(std::u16string_view name) {
  RuneweaveObject* scope = GetMainScope();
  // A missing scope and a missing variable both give an empty Value; HasVariable tells absence
  // from a variable that holds an empty value.
  if (!scope || !scope->IsVariable(name, true)) return {};
  return scope->GetVariable(name);
}

void Machine::SetVariable(std::u16string_view name, Value value) {
  RuneweaveObject* scope = GetMainScope();
  // Without a main scope the value is dropped silently.
  if (!scope) return;
  if (scope->IsVariable(name, true)) {
    scope->SetVariable(name, std::move(value));
  } else {
    scope->DeclareVariable(name, std::move(value), RuneweaveObject::Modifiers::None, false);
  }
}

bool Machine::HasVariable(std::u16string_view name) {
  RuneweaveObject* scope = GetMainScope();
  return scope && scope->IsVariable(name, true);
}

void Machine::ClearVariables() {
  for (auto& [name, executables] : executablesByScript_) {
    for (const Ref<Runtime::Executable>& executable : executables) {
      if (RuneweaveObject* target = executable->Target()) target->ClearData();
    }
  }
}

// --- commands and results -------------------------------------------------------------------

const Machine::Command* Machine::SearchCommand(std::u16string_view commandId) {
  // An exact match wins over registration order. With "go" registered before "goto", "goto" finds
  // its own handler, but "gotomarket" finds "go", the first listed word that begins it.
  if (auto it = commands_.find(commandId); it != commands_.end()) return &it->second;
  const std::u16string lower = ToLowerInvariant(commandId);
  for (const std::u16string& word : commandList_) {
    if (std::u16string_view(lower).starts_with(word)) return &commands_.find(word)->second;
  }
  return nullptr;
}

RuneweaveResults Machine::ExecuteCommand(std::u16string_view commandId, std::u16string_view parameters,
                                         Runtime::ExecutionContext* ctx) {
  std::u16string text;
  text.reserve(commandId.size() + parameters.size());
  // Joined without a separator, so the parameter text must bring its own leading space.
  text.append(commandId);
  text.append(parameters);
  const std::u16string word = GetLowercase(commandId);
  const Command* command = SearchCommand(word);
  if (!command) throw RuneweaveRuntimeException(u"\"" + word + u"\" is not a valid command.");
  Command call = *command;  // the command may register others
  RuneweaveResults results;
  const bool keep = call(text, results, ctx);
  if (keep) {
    // Cloned because the caller receives the originals; a null result stays a null entry.
    for (const RuneweaveResult::Ptr& result : results)
      allResults_.push_back(result ? result->Clone() : nullptr);
    CheckResultsCap();
  }
  return results;
}

void Machine::ExecuteCommandOfRun(std::u16string_view commandId, std::u16string_view lowercaseId,
                                  std::u16string_view parameters, Runtime::ExecutionContext* ctx) {
  const Command* command = SearchCommand(lowercaseId);
  if (!command)
    throw RuneweaveRuntimeException(u"\"" + std::u16string(lowercaseId) + u"\" is not a valid command.");
  commandText_.clear();
  commandText_.append(commandId);
  commandText_.append(parameters);
  commandResults_.clear();
  const bool keep = (*command)(commandText_, commandResults_, ctx);
  if (keep) {
    // Moved, not cloned as in ExecuteCommand, since nobody receives this list and it is emptied
    // below.
    for (RuneweaveResult::Ptr& result : commandResults_) allResults_.push_back(std::move(result));
    CheckResultsCap();
  }
  commandResults_.clear();
}

void Machine::HandleException(const std::exception& ex) {
  const auto* language = dynamic_cast<const RuneweaveException*>(&ex);
  // An exception from outside the language has no level and counts as an error, so
  // suppressWarnings cannot hide it.
  const bool warning = language && language->IsWarning();
  const std::u16string message = RuneweaveException::MessageOf(ex);
  if (warning && suppressWarnings) {
    HostLog::Write(engine::LogSeverity::Warning, engine::U8(message));
  } else {
    allResults_.push_back(RuneweaveResult::Make(
        warning ? RuneweaveResult::Type::Warning : RuneweaveResult::Type::Error, message));
  }
  if (OnError) OnError(ex);
  // Last because it may throw to end the run; by then the result is stored and OnError has been
  // called.
  CheckResultsCap();
}

// --- the budget of a run --------------------------------------------------------------------

void Machine::SetMaxExecutionTime(std::int32_t milliseconds) {
  // Zero or less becomes 1 ms, which keeps the unsigned cast in BeginRun correct. A run in
  // progress keeps its limit, as that is computed only at the start.
  maxExecutionMilliseconds_ = std::max(1, milliseconds);
}

void Machine::BeginRun() {
  CycleCollector::RunStarted();
  processor_->UseThisThreadsStack();
  steps_ = 0;
  // The smaller cap wins: the default 100 ms gives 5,000,000 steps, below the default maxSteps_ of
  // 20,000,000, while 1000 ms would give 50,000,000 and be cut to 20,000,000.
  stepLimit_ = std::min(maxSteps_, static_cast<std::uint64_t>(maxExecutionMilliseconds_) * STEPS_PER_MILLISECOND);
  stepLimit_ = std::min<std::uint64_t>(stepLimit_, std::numeric_limits<std::int64_t>::max() / 2);
  checkAt_ = static_cast<std::int64_t>(std::min(CHECK_INTERVAL, stepLimit_));
  countdown_ = checkAt_;
  aborted_ = false;
  resultsAtStart_ = allResults_.size();
  // For 100 ms the deadline is 10 * 100 / 1000 = 1 second from now.
  deadline_ = engine::Clock::Get().RealtimeSinceStartup() + BACKSTOP_FACTOR * maxExecutionMilliseconds_ / 1000.0;
}

void Machine::EndRun() {
  aborted_ = false;
  // Released only here, when no statement of the run can still point into a replaced tree.
  retiredTrees_.clear();
  CycleCollector::RunEnded();
  CycleCollector::CollectIfDue();
}

// Moves the next check to the present without losing the count: with checkAt_ 8192 and countdown_
// 4000, 4192 steps have run, so checkAt_ becomes 4192. The next Step takes the countdown to -1 and
// throws again, even if something caught this exception.
void Machine::AbortRun(const Runtime::ExecutionContext* ctx, const std::u16string& message) {
  aborted_ = true;
  abortMessage_ = message;
  // Every later step checks again (and ends the run again).
  checkAt_ -= countdown_;
  countdown_ = 0;
  throw Runtime::RunAbortedException(ctx, ctx ? ctx->CurrentStatement : nullptr, message,
                                     RuneweaveException::Level::Error);
}

void Machine::HandleRunLimit(const Runtime::ExecutionContext* ctx, const std::u16string& message) {
  // After an abort the first message is kept, so a limit hit while unwinding does not replace the
  // real cause.
  AbortRun(ctx, aborted_ ? abortMessage_ : message);
}

void Machine::CheckBudget(const Runtime::ExecutionContext* ctx) {
  // Steps are not counted singly; the total is the planned check less what remains, for example
  // 4096 - 0 at the first check of a default run.
  steps_ = static_cast<std::uint64_t>(checkAt_ - countdown_);
  checkAt_ = static_cast<std::int64_t>(steps_);
  countdown_ = 0;
  // Outside a run nothing is charged or ended; the countdown is just refilled.
  if (runDepth_ == 0) {
    checkAt_ = static_cast<std::int64_t>(steps_ + CHECK_INTERVAL);
    countdown_ = static_cast<std::int64_t>(CHECK_INTERVAL);
    return;
  }
  if (aborted_) AbortRun(ctx, abortMessage_);
  // The clock is read only here, so a native call that blocks is noticed at the first check after
  // it returns.
  if (steps_ >= stepLimit_ || engine::Clock::Get().RealtimeSinceStartup() > deadline_) {
    AbortRun(ctx, u"Execution took too long.");
  }
  // The last stretch is shortened to land on the limit: for 5,000,000 steps, the check at
  // 4,997,120 sets a countdown of 2,880 instead of 4096.
  checkAt_ = static_cast<std::int64_t>(std::min(steps_ + CHECK_INTERVAL, stepLimit_));
  countdown_ = checkAt_ - static_cast<std::int64_t>(steps_);
}

void Machine::CheckResultsCap() {
  if (runDepth_ == 0 || aborted_) return;
  // Counts only results added since the run began. The min guards against unsigned wrap when Reset
  // empties the list mid-run: with 10 at the start and 3 now, the result is 3 - 3 = 0.
  if (allResults_.size() - std::min(resultsAtStart_, allResults_.size()) > RunLimits::MAX_RESULTS) {
    AbortRun(processor_->ExecutionContext(), u"Too many results.");
  }
}

Value Machine::HandleRunEnd(const std::exception& error) {
  const bool wasAborted = aborted_;
  // CheckResultsCap returns early while this is set, so a run ended for too many results can still
  // report that without throwing again.
  aborted_ = true;  // the run's one error is not held to the cap
  HandleException(error);
  aborted_ = wasAborted;
  return {};
}

void Machine::RetireTree(std::shared_ptr<Compiler::ParseTree> tree) {
  // On an early return the parameter gives up its share at once. Only the main thread may add to
  // the list, which has no lock.
  if (!tree || runDepth_ == 0 || std::this_thread::get_id() != mainThread_) return;
  retiredTrees_.push_back(std::move(tree));
}

}  // namespace Runeweave
