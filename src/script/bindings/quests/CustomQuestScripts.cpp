// The board's machine: set up once, a scope per quest, compiles finished each frame in the order
// asked (so a seeded run replays), runs and calls that keep the language's time budget, and the
// per-tic steps. The game's events are in CustomQuestHooks.cpp.
#include "script/bindings/quests/CustomQuestScripts.h"

#include <chrono>
#include <exception>
#include <thread>

#include "actors/ActorRun.h"
#include "content/screens/CustomQuestsUi.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/ColorConstants.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/records/CustomQuest.h"
#include "foundation/records/CustomQuestInstance.h"
#include "game/GameStates.h"
#include "items/ItemData.h"
#include "persistence/AStorage.h"
#include "persistence/SaveFiles.h"
#include "script/RemoteScripts.h"
#include "script/bindings/RuneweaveGlobals.h"
#include "script/bindings/ZidaRaderController.h"
#include "script/bindings/ZidaRaderGameModel.h"
#include "script/bindings/editor/ZidaraderInputProvider.h"
#include "script/bindings/quests/RWCustomQuest.h"
#include "script/bindings/quests/RWLevel.h"
#include "script/compile/Compiler.h"
#include "script/compile/Script.h"
#include "script/expose/RWScriptableObject.h"
#include "script/runtime/Executable.h"
#include "script/runtime/IFunction.h"
#include "script/runtime/Machine.h"
#include "script/runtime/engine/Machine.h"
#include "script/types/DataTypes.h"
#include "script/types/RuneweaveArray.h"
#include "script/types/RuneweaveRuntimeException.h"
#include "services/screens/DiagnosticsUI.h"
#include "ui/screens/GameplayActionMessages.h"

namespace glyphrun {

using Runeweave::Value;

// A compile asked for: finished by the board in the order asked, whatever order the workers end in.
struct CustomQuestScripts::Compile {
  DefPtr def;
  InstancePtr quest;
  // Made before the compile starts, but attached to the quest only when Finish succeeds. Until
  // then this is the reference that keeps it, and ObjectOf does not find it.
  Runeweave::Ref<RWCustomQuest> scope;
  // Called by Finish with the outcome and the error texts, for failures as well as successes.
  Loaded done;
  // True once an outcome is known, good or bad; FinishCompiles waits for it. A failure found at
  // once sets it too, or the wait would run to its limit.
  bool delivered = false;
  Runeweave::Ref<Runeweave::Runtime::Executable> executable;
  std::vector<std::u16string> errors;
};

namespace {

// Rethrowing is how the content of an exception_ptr is read. The pointer must not be null;
// anything not derived from std::exception gets the fixed text.
std::u16string MessageOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return engine::Utf8ToUtf16(e.what());
  } catch (...) {
    return u"An unknown error has occurred.";
  }
}

// One argument per line, with null written out as a word: the arguments 1 and null give two lines.
// No arguments give an empty text.
std::u16string Joined(const Runeweave::ValueList& args) {
  std::u16string text;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) text += u"\n";
    text += args[i].IsNull() ? std::u16string(u"null")
                             : std::u16string(Runeweave::Types::DataTypes::ToString(args[i]).AsString());
  }
  return text;
}

}  // namespace

// Only keeps the reference, so the board must outlive this object. There is no machine before
// InitRuneweave.
CustomQuestScripts::CustomQuestScripts(CustomQuestsController& board) : board_(board) {}

CustomQuestScripts::~CustomQuestScripts() {
  // First of all, as the handlers capture this and walk the board; none may fire while the rest is
  // taken down.
  subscriptions_.clear();
  // The scopes go before the machine that compiled them. A quest is held by what it holds (its
  // executable, its bound functions): cut that, or it is never freed.
  for (const InstancePtr& quest : board_.activeQuests) Drop(quest);
  for (const auto& compile : compiles_) {
    // Scopes still waiting for their compile are not attached to a quest, so the Drop loop above
    // cannot reach them.
    if (compile->scope) compile->scope->Unbind();
  }
  // Frees the pending compiles; a result that arrives later finds its weak pointer empty and does
  // nothing.
  compiles_.clear();
  curLevel_ = {};
}

// Null if the board has no scripts, or scripts of another class, since dynamic_cast passes null
// through and fails to null.
CustomQuestScripts* CustomQuestScripts::Of(const CustomQuestsController& board) {
  return dynamic_cast<CustomQuestScripts*>(board.scripts());
}

// To be called once, before any program is loaded. The order matters: the machine and its
// component, then the shared library, then the functions added here, and the game's events last,
// so that no hook runs before the machine is ready.
void CustomQuestScripts::InitRuneweave() {
  gameModel_ = std::make_shared<ZidaRaderGameModel>();
  // The board's prints and draws do not hang on the player's program being switched on.
  gameModel_->bindToZidarader = false;
  gameModel_->drawWhilePaused = true;
  // The host is optional; without it the model simply gets no input provider from here.
  if (ZidaRaderController* host = ZidaRaderController::singleton()) {
    gameModel_->SetInputProvider(host->gameObject().GetComponent<ZidaraderInputProvider>());
  }
  runeweave_ = std::make_unique<Runeweave::Machine>();
  runeweave_->GetCompiler().compileImports = false;
  runeweave_->CreateComponent(u"Custom Quests");
  runeweave_->OnError = [](const std::exception& e) {
    const std::u16string message = u" " + engine::Utf8ToUtf16(e.what()) + u" ";
    GameplayActionMessages::SetMessage(message, ColorConstants::red, 0);
    if (DiagnosticsUI* overlay = DiagnosticsUI::singleton()) overlay->AddRuneweaveError(message);
    // The log line comes with the error's result, once while the same error repeats.
  };
  // The machine keeps its time budget: a looping program fails its call, the game goes on.
  RuneweaveGlobals::RegisterAll(*runeweave_, gameModel_);
  RWLevel::RegisterStatics(*runeweave_);
  // The shared library is registered before this helper is used, so on a name clash the library's
  // function wins and the one here is dropped without an error.
  const auto reg = [this](std::u16string_view name, Runeweave::NativeFunction::Callback f) {
    try {
      runeweave_->RegisterFunction(name, std::move(f));
    } catch (const std::invalid_argument&) {
      // The library has one already; it stays.
    }
  };
  reg(u"Find", [](Runeweave::ValueList& a, Runeweave::InvocationContext&) -> Value {
    // A missing argument or one that is not a string becomes an empty name, and the lookup is then
    // skipped and null returned. An object that exists but is not scriptable also gives null, with
    // a warning in the log.
    const std::string name =
        !a.empty() && a[0].IsString() ? engine::Utf16ToUtf8(a[0].AsString()) : std::string();
    engine::GameObject* object = name.empty() ? nullptr : engine::World::Get().FindObject(name);
    if (!object) return Value();
    RWScriptableObject* scriptable = object->GetComponent<RWScriptableObject>();
    if (!scriptable) {
      Utils::LogWarning("Find was able to find object \"" + name + "\" but it is not a scriptable object.");
      return Value();
    }
    return Value(scriptable->Target());
  });
  reg(u"debug.Log", [](Runeweave::ValueList& a, Runeweave::InvocationContext&) {
    Utils::Log(Joined(a));
    return Value();
  });
  reg(u"debug.LogWarning", [](Runeweave::ValueList& a, Runeweave::InvocationContext&) {
    Utils::LogWarning(Joined(a));
    return Value();
  });
  reg(u"ItemData.NameForElement", [](Runeweave::ValueList& a, Runeweave::InvocationContext&) {
    // The argument is turned into text first, so a value that is not a string is accepted too, and
    // a call without arguments parses an empty name.
    const std::u16string name =
        a.empty() ? std::u16string() : std::u16string(Runeweave::Types::DataTypes::ToString(a[0]).AsString());
    return Value(Te::xt(ItemData::ReplacementTidForElement(ItemData::ParseElement(name))));
  });
  // The quest interface is made with the game's screens; read it each time.
  runeweave_->RegisterVariable(u"questUi", []() -> Value {
    const GameStates* game = GameStates::Singleton();
    // Null until both the game states and the interface exist, so a program that runs early has to
    // expect null here.
    CustomQuestsUi* ui = game ? game->existingCustomQuestsUi() : nullptr;
    RWScriptableObject* scriptable = ui ? ui->gameObject().GetComponent<RWScriptableObject>() : nullptr;
    return scriptable ? Value(scriptable->Target()) : Value();
  });
  Subscribe();
}

// Looks in the player's storage first, then in the shipped assets, so a stored file replaces a
// shipped one of the same name. For the name intro that means Runeweave/intro.txt, then
// CustomQuests/intro. A rejected name and a missing file both give nullopt.
std::optional<std::u16string> CustomQuestScripts::LoadScript(std::u16string_view scriptName) {
  // Only names inside the script folder: no "..", no absolute path.
  if (Runeweave::RemoteScripts::SafeName(scriptName).empty()) return std::nullopt;
  if (const std::shared_ptr<AStorage>& store = SaveFiles::singleton().storage) {
    const std::u16string path = u"Runeweave/" + std::u16string(scriptName) + u".txt";
    if (store->Exists(path)) return store->LoadTextFile(path);
  }
  const std::string shipped = "CustomQuests/" + engine::Utf16ToUtf8(scriptName);
  // The shipped path has to pass the asset loader's own check as well, besides the name check
  // above.
  if (!engine::Assets::IsSafeAssetPath(shipped)) return std::nullopt;
  const std::optional<std::string> text = engine::Assets::LoadText(shipped);
  return text ? std::optional<std::u16string>(engine::Utf8ToUtf16(*text)) : std::nullopt;
}

// There are three routes. A cached script is finished inside this call, so done runs before it
// returns. A missing source is queued as an error already delivered. Anything else goes to a
// worker. Callers must cope with done being called either at once or from a later FinishCompiles.
void CustomQuestScripts::LoadProgram(const DefPtr& questDef, const InstancePtr& quest, Loaded done) {
  const std::u16string scriptName = questDef->scriptName.value_or(u"");
  auto compile = std::make_shared<Compile>();
  compile->def = questDef;
  compile->quest = quest;
  compile->done = std::move(done);
  compile->scope = Runeweave::MakeRef<RWCustomQuest>(quest, &board_);
  compile->scope->SetObjectType(scriptName);
  std::shared_ptr<Runeweave::Compiler::Script> cached = runeweave_->GetScript(scriptName);
  bool compiling = false;
  // If the same script is still being compiled for another quest, this one joins the queue even
  // when a cached script exists, and so does not overtake the earlier request.
  for (const auto& other : compiles_) {
    compiling = compiling ||
                (other != compile && !other->delivered && other->def->scriptName == questDef->scriptName);
  }
  if (cached && !compiling) {
    try {
      // Binds the cached script to this quest's own scope, so quests sharing a script keep
      // separate variables. A throw here becomes an ordinary load error and still reaches done.
      compile->executable =
          runeweave_->New(*cached, Runeweave::Ref<Runeweave::RuneweaveObject>(compile->scope.get()), nullptr);
    } catch (const std::exception& e) {
      compile->errors.push_back(engine::Utf8ToUtf16(e.what()));
    }
    compile->delivered = true;
    Finish(*compile);
    return;
  }
  // Queued before the source is read, so a quest whose program is missing still completes in its
  // turn among the others.
  compiles_.push_back(compile);
  const std::optional<std::u16string> source = scriptName.empty() ? std::nullopt : LoadScript(scriptName);
  if (!source) {
    compile->errors.push_back(u"No program \"" + scriptName + u"\" for the quest \"" +
                              questDef->id.value_or(u"") + u"\".");
    compile->delivered = true;
    return;
  }
  auto script = std::make_shared<Runeweave::Compiler::Script>(*source, scriptName);
  // The callback holds the compile weakly. If it comes after the wait was given up, or after this
  // object is gone, the lock fails and the result is ignored.
  const std::weak_ptr<Compile> weak = compile;
  runeweave_->CompileAsync(
      script, Runeweave::Ref<Runeweave::RuneweaveObject>(compile->scope.get()),
      [weak](Runeweave::Ref<Runeweave::Runtime::Executable> executable,
             const std::vector<std::exception_ptr>& errors) {
        const std::shared_ptr<Compile> c = weak.lock();
        if (!c) return;
        c->delivered = true;
        c->executable = std::move(executable);
        for (const std::exception_ptr& e : errors) c->errors.push_back(MessageOf(e));
      },
      true);
}

// Compares the definition by address. A result that has arrived but is not finished still counts
// as compiling. While FinishCompiles runs the completions its batch no longer counts, and a
// program loaded from the cache never does.
bool CustomQuestScripts::IsCompiling(const DefPtr& questDef) const {
  for (const auto& compile : compiles_) {
    if (compile->def == questDef) return true;
  }
  return false;
}

void CustomQuestScripts::FinishCompiles() {
  if (compiles_.empty() || !runeweave_) return;
  // The workers' results come through the machine's component; wait for every one asked so far,
  // so the completions fall on the same frame in every run.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (;;) {
    if (Runeweave::Runtime::Engine::Machine* component = runeweave_->Component()) component->Drain();
    bool all = true;
    for (const auto& compile : compiles_) all = all && compile->delivered;
    // After 20 seconds the wait is given up. Whatever is not delivered by then goes to Finish as
    // it is, which adds a timeout error and treats it as failed.
    if (all || std::chrono::steady_clock::now() > until) break;
    // Gives the workers time to run instead of spinning between two drains.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::vector<std::shared_ptr<Compile>> finished;
  // The list is emptied before any completion runs, since a completion may call LoadProgram, which
  // appends to compiles_ and would upset a loop over it.
  finished.swap(compiles_);
  for (const std::shared_ptr<Compile>& c : finished) Finish(*c);
}

// On success the scope gets its executable, is attached to the quest and receives the saved
// values. On failure the errors are logged and the scope is cut loose. The completion is told in
// both cases, last, so it sees the quest in its final state.
void CustomQuestScripts::Finish(Compile& compile) {
  Compile* c = &compile;
  {
    if (!c->delivered)
      c->errors.push_back(u"The program \"" + c->def->scriptName.value_or(u"") +
                          u"\" did not compile in time.");
    const bool loaded = c->executable != nullptr && c->delivered;
    if (loaded) {
      c->scope->executable = c->executable;
      c->quest->rwQuest = Runeweave::Ref<Runeweave::RuneweaveObject>(c->scope.get());
      // A restored quest's values are in its scope before its program first runs.
      if (c->quest->data) {
        std::vector<std::pair<std::u16string, Value>> values;
        for (const auto& [key, value] : c->quest->data->Entries()) {
          // Not restored even if the saved data has them: these two are supplied by the game, and
          // an old value would hide the current one.
          if (key == u"hero" || key == u"level") continue;
          // Caught for each value, so one that does not read is logged and the others are still
          // restored.
          try {
            values.emplace_back(key, value.ToScriptValue());
          } catch (const std::exception& e) {
            Utils::LogError(u"CustomQuestsController: the saved value \"" + key + u"\" does not read: " +
                            engine::Utf8ToUtf16(e.what()));
          }
        }
        c->scope->SetVariables(values);
      }
    } else {
      for (const std::u16string& error : c->errors) {
        if (DiagnosticsUI* overlay = DiagnosticsUI::singleton()) overlay->AddRuneweaveError(error);
        Utils::LogError(u"CustomQuestsController: " + c->def->id.value_or(u"") + u": " + error);
      }
      // A failed scope was never attached to the quest, so Drop would not find it later; it is
      // unbound here.
      c->scope->Unbind();
    }
    // A completion may ask for more compiles: they go with the next frame.
    if (c->done) c->done(loaded, c->errors);
  }
}

// Null for a null quest and for one whose program is not loaded, failed to load or was dropped.
// The calls into programs start from this test.
RWCustomQuest* CustomQuestScripts::ObjectOf(const InstancePtr& quest) {
  return quest ? dynamic_cast<RWCustomQuest*>(quest->rwQuest.get()) : nullptr;
}

// Runs one function of a quest's program and never lets a std::exception out. A failed call
// returns null, so the caller cannot tell it from a program that answered null.
Value CustomQuestScripts::CallWith(RWCustomQuest& quest, std::u16string_view function,
                                   std::span<const Value> args) {
  if (!quest.executable) return Value();
  // The program may remove its own quest during the call; this reference keeps the scope, and the
  // executable in it, until the call returns.
  const Runeweave::Ref<RWCustomQuest> keep(&quest);
  try {
    // A hook takes as many of the arguments as it declares parameters (the rest are null).
    const Runeweave::Ref<Runeweave::IFunction> f = quest.GetFunction(Runeweave::Id(function), true);
    if (!f)
      throw Runeweave::RuneweaveRuntimeException(u"\"" + std::u16string(function) + u"\" is not a function.");
    std::vector<Value> fitted(args.begin(), args.end());
    // Cuts or pads to the declared count. With three arguments given, a function with one
    // parameter gets the first, and one with five gets all three and two nulls.
    fitted.resize(f->ParameterNames().size());
    return quest.executable->Execute(*f, fitted, nullptr);
  } catch (const std::exception& e) {
    // Reported as the machine reports a failing statement; the board's own steps go on.
    if (runeweave_) runeweave_->HandleException(e);
  }
  return Value();
}

// Runs the program's top level first, as that defines what the init function may use, then calls
// init with the definition's data. An error at the top level is reported and does not keep init
// from being called. With callInit false only the top level runs.
void CustomQuestScripts::RunProgram(const InstancePtr& quest, bool callInit) {
  RWCustomQuest* scope = ObjectOf(quest);
  if (!scope || !scope->executable) return;
  const Runeweave::Ref<RWCustomQuest> keep(scope);
  try {
    (void)runeweave_->Execute(*scope->executable);
  } catch (const std::exception& e) {
    runeweave_->HandleException(e);
  }
  if (!callInit || !quest->def->init) return;
  // A new object for each call, so fields a program adds to it do not end up in the quest's
  // definition. It is empty if the definition has no data, never null.
  auto data = Runeweave::MakeRef<Runeweave::RuneweaveObject>(u"data", nullptr);
  if (quest->def->data) {
    for (const auto& [key, value] : quest->def->data->Entries()) {
      try {
        data->Declare(key, value.ToScriptValue());
      } catch (const std::exception& e) {
        Utils::LogError(u"CustomQuestsController: the data \"" + key + u"\" does not read: " +
                        engine::Utf8ToUtf16(e.what()));
      }
    }
  }
  const Value argument(Runeweave::Ref<Runeweave::RuneweaveObject>(data.get()));
  (void)CallWith(*scope, *quest->def->init, std::span<const Value>(&argument, 1));
}

// With whenDefined a missing function is passed over in silence; without it CallWith reports the
// missing function as an error.
void CustomQuestScripts::Call(const InstancePtr& quest, std::u16string_view function, bool whenDefined) {
  RWCustomQuest* scope = ObjectOf(quest);
  if (!scope || !scope->executable) return;
  if (whenDefined && !scope->HasFunction(Runeweave::Id(function), true)) return;
  (void)CallWith(*scope, function, {});
}

// What to save for a quest. Without a loaded program it is the data the quest already carries, so
// saving after a failed load does not wipe the progress. Otherwise it is read from the scope's
// variables.
std::optional<SlimMap> CustomQuestScripts::Variables(const InstancePtr& quest) {
  RWCustomQuest* scope = ObjectOf(quest);
  if (!scope) return quest ? quest->data : std::nullopt;
  SlimMap saved;
  for (const auto& [name, value] : scope->GetVariables()) {
    // The program's own values only: the hero and the level are the game's, made afresh.
    if (name == u"hero" || name == u"level") continue;
    if (const Value* plain = std::get_if<Value>(&value)) {
      // Objects and functions belong to the running machine and are left out; the program has to
      // make them again after a restore.
      if (plain->IsObject() || plain->IsFunction()) continue;
      saved.Set(name, SlimValue::FromScriptValue(*plain));
    } else {
      SlimList list;
      for (const Value& element : std::get<std::vector<Value>>(value)) {
        // Skipped elements leave no gap: a list of 1, an object and 3 is saved as 1 and 3, so the
        // later positions move up.
        if (element.IsObject() || element.IsFunction()) continue;
        list.push_back(SlimValue::FromScriptValue(element));
      }
      saved.Set(name, SlimValue(std::move(list)));
    }
  }
  return saved;
}

// Unbinds before letting go, since releasing the reference alone would leave the scope held by its
// own contents. A call still running on the scope keeps it through its own reference. Dropping a
// quest twice does no harm.
void CustomQuestScripts::Drop(const InstancePtr& quest) {
  if (!quest) return;
  if (RWCustomQuest* scope = ObjectOf(quest)) scope->Unbind();
  quest->rwQuest = {};
}

void CustomQuestScripts::UpdateTic() {
  SubscribeLate();
  // The quest interface's layer, made once the game runs.
  if (!uiMade_ && ActorRun::HasGame()) {
    // Set before the maker is looked up, so the interface is asked for once, whether or not a
    // maker is there.
    uiMade_ = true;
    if (const auto& makeUi = ActorRun::Running().makeCustomQuestsUi) makeUi();
  }
  if (gameModel_) gameModel_->HandleSimulationTic();
  // A local reference, so the level survives its own tic even if curLevel_ is replaced meanwhile.
  // An error in it is reported, and the OnTic calls below still run.
  if (const Runeweave::Ref<RWLevel> level = curLevel_) {
    try {
      level->UpdateTic();
    } catch (const std::exception& e) {
      if (runeweave_) runeweave_->HandleException(e);
    }
  }
  Visit(u"OnTic", [this](RWCustomQuest&, Runeweave::ValueList&) { return true; });
  // After the OnTic calls, so that the results they leave are carried out in the same tic.
  if (gameModel_ && runeweave_) gameModel_->ExecuteResults(runeweave_->Results());
}

// Compiles are finished even while the quest feature is locked, so loads do not hang; only the
// scopes' own updates wait for the unlock.
void CustomQuestScripts::Update() {
  FinishCompiles();
  if (!CustomQuestsController::HasQueststoneUnlocked()) return;
  for (std::size_t i = 0; i < board_.activeQuests.size(); ++i) {
    // The shared pointer is copied and the scope held below, as an update may remove the quest
    // from the board. The size is read again at each turn for the same reason.
    const InstancePtr quest = board_.activeQuests[i];
    if (RWCustomQuest* scope = ObjectOf(quest)) {
      const Runeweave::Ref<RWCustomQuest> keep(scope);
      try {
        scope->Update();
      } catch (const std::exception& e) {
        if (runeweave_) runeweave_->HandleException(e);
      }
    }
  }
}

// The index counts loaded quests only, not places on the board. With a loaded, an unloaded and
// another loaded quest, index 1 gives the third, and index 2 gives null.
RWCustomQuest* CustomQuestScripts::QuestObject(std::size_t i) const {
  std::size_t n = 0;
  for (const InstancePtr& quest : board_.activeQuests) {
    if (RWCustomQuest* scope = ObjectOf(quest)) {
      if (n++ == i) return scope;
    }
  }
  return nullptr;
}

// The upper bound for QuestObject's index. It holds only until a quest is loaded or dropped.
std::size_t CustomQuestScripts::QuestObjectCount() const {
  std::size_t n = 0;
  for (const InstancePtr& quest : board_.activeQuests) n += ObjectOf(quest) != nullptr;
  return n;
}

// Hands out an argument list that the caller owns until it gives it back with
// RecycleCallbackParams. A hook fired from inside another hook's call gets a list of its own, so
// nested visits do not overwrite each other's arguments.
Runeweave::ValueList* CustomQuestScripts::GetNewCallbackParams() {
  if (callbackParamsPool_.empty()) return new Runeweave::ValueList();
  Runeweave::ValueList* list = callbackParamsPool_.back().release();
  callbackParamsPool_.pop_back();
  return list;
}

void CustomQuestScripts::RecycleCallbackParams(Runeweave::ValueList* list) {
  // Cleared on return rather than on reuse, so the pool does not keep script objects alive between
  // hooks. The pool owns the list again after this, and the caller must not touch it.
  list->clear();
  callbackParamsPool_.emplace_back(list);
}

// Calls one hook on each quest whose program defines it. fill adds the arguments; if it returns
// false the whole visit ends, not just this quest's turn. result, if given, sees each answer and
// ends the visit by returning false. A failed call reaches it as null.
void CustomQuestScripts::Visit(std::u16string_view hook,
                               const std::function<bool(RWCustomQuest&, Runeweave::ValueList&)>& fill,
                               const std::function<bool(const Value&)>& result) {
  const Runeweave::Id id(hook);
  const bool timed = hook == u"OnTic";
  // By index from the last: a call may add or remove quests, so the length is read again.
  for (std::size_t i = board_.activeQuests.size(); i-- > 0;) {
    if (i >= board_.activeQuests.size()) continue;
    const InstancePtr quest = board_.activeQuests[i];
    RWCustomQuest* scope = ObjectOf(quest);
    if (!scope || !scope->executable || !scope->HasFunction(id, true)) continue;
    const Runeweave::Ref<RWCustomQuest> keep(scope);
    Runeweave::ValueList* args = GetNewCallbackParams();
    // Run before each call rather than once, so fill can notice that an earlier program destroyed
    // the subject of the event.
    const bool go = fill(*scope, *args);
    Value answer;
    if (go) {
      const auto start = std::chrono::steady_clock::now();
      answer = CallWith(*scope, hook, std::span<const Value>(args->data(), args->size()));
      // Only the tic hook is measured, in whole milliseconds rounded down: a call of 1.9 ms counts
      // as 1.
      if (timed) {
        frameTime_ = static_cast<int32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                .count());
      }
    }
    // Before the two exits below, so the list goes back to the pool when the visit stops early as
    // well.
    RecycleCallbackParams(args);
    if (!go) return;
    if (result && !result(answer)) return;
  }
}

// True if some program objects, which takes the boolean false; null, numbers and failed calls do
// not count. The quests are asked to the end, and a later true does not take an objection back:
// the answers true, false, null give true here.
bool CustomQuestScripts::Check(std::u16string_view hook,
                               const std::function<bool(RWCustomQuest&, Runeweave::ValueList&)>& fill) {
  bool interrupted = false;
  Visit(hook, fill, [&interrupted](const Value& answer) {
    if (answer.IsBool() && !answer.AsBool()) interrupted = true;
    return true;
  });
  return interrupted;
}

}  // namespace glyphrun
