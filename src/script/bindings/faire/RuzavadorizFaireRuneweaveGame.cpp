// The fair's mini-game host: its machine and compile, its plays, and the switches it keeps
// around each play. Defined here because it builds the game bindings' model and library.
#include "content/faire/RuzavadorizFaireRuneweaveGame.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "actors/Hero.h"
#include "actors/HeroAI.h"
#include "content/quests/CustomQuestsController.h"
#include "content/screens/NPCDialogBubble.h"
#include "engine/Assets.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/ColorConstants.h"
#include "foundation/Utils.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "persistence/SaveFiles.h"
#include "render/audio/AmbianceController.h"
#include "script/bindings/RWUILayer.h"
#include "script/bindings/RuneweaveGlobals.h"
#include "script/bindings/ZidaRaderController.h"
#include "script/bindings/editor/ZidaraderInputProvider.h"
#include "script/bindings/faire/RuzavadorizFaireRuneweaveGameModel.h"
#include "script/compile/Script.h"
#include "script/runtime/Executable.h"
#include "script/runtime/Machine.h"
#include "script/runtime/RuneweaveException.h"
#include "script/runtime/RuntimeException.h"
#include "script/runtime/Scope.h"
#include "script/runtime/engine/Machine.h"
#include "script/storage/RuneweaveStorage.h"
#include "services/screens/DiagnosticsUI.h"
#include "services/screens/DevicePerformanceGUI.h"
#include "ui/screens/AbilityActivationHUD.h"
#include "ui/screens/GameplayActionMessages.h"
#include "ui/screens/Hud.h"
#include "ui/screens/UtilityBeltKeyShortcuts.h"

namespace glyphrun {

using Runeweave::Value;
using Game = RuzavadorizFaireRuneweaveGame;

namespace {

// The file-not-found error of a missing game, with the path it looked at.
class GameNotFound : public std::runtime_error {
 public:
  GameNotFound(const std::string& message, std::string path)
      : std::runtime_error(message), fileName(std::move(path)) {}
  std::string fileName;
};

// With no asset roots the result is an empty path, and paths built on it become relative, such as
// "Runeweave/dice.txt".
std::filesystem::path StreamingAssetsPath() {
  const std::vector<std::filesystem::path> roots = engine::Assets::Roots();
  return roots.empty() ? std::filesystem::path() : roots.front();
}

}  // namespace

// The store may be null: GetStorage then makes one from the save file when a model first needs it.
// The shared cell self_ holds this host's address; compile callbacks keep only a weak pointer to
// the cell, so they can tell whether the host still exists.
Game::RuzavadorizFaireRuneweaveGame(FinishedCallback finished,
                                    std::shared_ptr<Runeweave::RuneweaveStorage> store,
                                    ScoreCallback newScore)
    : onFinished(std::move(finished)),
      onNewScore(std::move(newScore)),
      sourceStorage(std::make_shared<StreamingAssetsRuneweaveSourceStorage>(StreamingAssetsPath())),
      storage(std::move(store)),
      self_(std::make_shared<Game*>(this)) {}

// The cell is emptied before the teardown, so a compile callback that has just locked it finds
// null and leaves the dying host alone.
Game::~RuzavadorizFaireRuneweaveGame() {
  *self_ = nullptr;
  Dispose();
}

// HandlePreloadComplete sets main and the name together and DisposeCompiledMachine clears both, so
// a script that is still compiling does not count as loaded.
bool Game::IsLoaded(std::u16string_view scriptName) const {
  return main && loadedScriptName == scriptName;
}

bool Game::IsReady(std::u16string_view scriptName) const {
  return IsLoaded(scriptName);
}

// Replaces whatever was compiled before: the host keeps one machine, one model and one script.
// Asking again for the script that is loaded or being compiled does nothing, so a caller may
// repeat the request every tic.
void Game::Preload(std::u16string_view name) {
  // Copied first, because the view could point into one of the name fields that
  // DisposeCompiledMachine clears below.
  const std::u16string scriptName(name);
  if (isDisposed || IsLoaded(scriptName) || (isPreloading && preloadingScriptName == scriptName)) return;
  // A running play ends while its machine and model still exist, since Stop clears both; the false
  // keeps onFinished from being called.
  Stop(false);
  DisposeCompiledMachine();
  // Disposing has already raised the counter, and this raises it again. If the last request was 4,
  // disposing makes it 5 and this one becomes 6, so a late result carrying 4 is refused.
  const int32_t requestId = ++preloadRequestId;
  try {
    // The model has to exist before RegisterAll below, which takes it to set up the machine's
    // globals.
    CreateGameModel(scriptName);
    machine = std::make_unique<Runeweave::Machine>();
    machine->SetStorage(sourceStorage);
    machine->CreateComponent(MachineName);
    machine->OnError = [this](const std::exception& e) { HandleRuneweaveError(e); };
    // The getter reads the field when it is called. UpdateTic writes frameTime only after the run,
    // so a program sees the milliseconds of its previous tic, and 0 in the first.
    machine->RegisterVariable(u"perf.frameTime", [this] { return Value(frameTime); });
    RuneweaveGlobals::RegisterAll(*machine, gameModel);
    auto script = std::make_shared<Runeweave::Compiler::Script>(LoadStreamingScript(scriptName), scriptName);
    script->modifiedTimestamp = engine::Clock::Get().UtcNow();
    Runeweave::Runtime::Scope* scope = machine->scopePool.Get();
    scope->Init(scriptName, Runeweave::Ref<Runeweave::RuneweaveObject>());
    scope->SetName(scriptName);
    scope->SetObjectType(scriptName);
    // Both fields are set before the compile is asked for, so the callback finds them in place and
    // can clear them however early it comes.
    isPreloading = true;
    preloadingScriptName = scriptName;
    const std::weak_ptr<Game*> self = self_;
    machine->CompileAsync(
        script, Runeweave::Ref<Runeweave::RuneweaveObject>(scope),
        [self, requestId, scriptName](Runeweave::Ref<Runeweave::Runtime::Executable> executable,
                                      const std::vector<std::exception_ptr>& errors) {
          // Two checks: the lock fails once the cell is gone, and the inner pointer is null once
          // the destructor has begun.
          const std::shared_ptr<Game*> host = self.lock();
          if (host && *host)
            (*host)->HandlePreloadComplete(requestId, scriptName, std::move(executable), errors);
        },
        true);
  } catch (const std::exception& e) {
    // A missing file or a failed setup ends here. The half-built machine and model are dropped,
    // and the next Preload starts from nothing.
    HandleRuneweaveError(e);
    DisposeCompiledMachine();
  }
}

// Reads through the source storage with a relative name, "Runeweave/dice.txt" for "dice"; the full
// path serves only the error message.
std::u16string Game::LoadStreamingScript(std::u16string_view scriptName) const {
  const std::filesystem::path path =
      StreamingAssetsPath() / "Runeweave" / (engine::Utf16ToUtf8(scriptName) + ".txt");
  const std::u16string relative = u"Runeweave/" + std::u16string(scriptName) + u".txt";
  if (std::optional<std::u16string> text = sourceStorage->LoadTextFile(relative)) return *std::move(text);
  throw GameNotFound("Unable to find Runeweave game '" + engine::Utf16ToUtf8(scriptName) + "'.",
                     path.string());
}

void Game::HandlePreloadComplete(int32_t requestId, const std::u16string& scriptName,
                                 Runeweave::Ref<Runeweave::Runtime::Executable> executable,
                                 const std::vector<std::exception_ptr>& errors) {
  // A result that was overtaken by a newer request, or by a disposal, must not touch the fields,
  // which by now may describe another script.
  if (isDisposed || requestId != preloadRequestId) return;
  preloadingScriptName.clear();
  isPreloading = false;
  // Errors are reported one by one but do not decide the outcome: a compile that reports errors
  // and still delivers an executable counts as loaded.
  for (const std::exception_ptr& error : errors) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      HandleRuneweaveError(e);
    } catch (...) {
      HandleRuneweaveError(std::runtime_error("An unknown error has occurred."));
    }
  }
  // Without an executable the machine and model have no use. Disposing them also clears the names,
  // so a later Preload of the same script tries again.
  if (!executable) {
    DisposeCompiledMachine();
    return;
  }
  // From here on IsLoaded is true and Start can begin a play.
  main = std::move(executable);
  loadedScriptName = scriptName;
}

// The callbacks hold this host's bare address, so the model must not call them after the host is
// gone; DisposeCompiledMachine disposes the model and drops the host's hold on it. The script name
// is captured by value, so a score is reported under the script the model was made for.
void Game::CreateGameModel(const std::u16string& scriptName) {
  auto model = std::make_shared<RuzavadorizFaireRuneweaveGameModel>();
  model->onLeaveRequested = [this] { RequestStop(); };
  model->onNewScore = [this, scriptName](int32_t score) {
    if (onNewScore) onNewScore(scriptName, score);
  };
  model->bindToZidarader = false;
  model->drawWhilePaused = true;
  model->SetStorage(GetStorage());
  gameModel = std::move(model);
  AttachInputProvider();
}

// Gives the storage passed to the constructor or the one made earlier, otherwise makes and loads
// one. When the save file has no back end the result is null and nothing is remembered, so the
// next call looks again.
std::shared_ptr<Runeweave::RuneweaveStorage> Game::GetStorage() {
  if (storage) return storage;
  storageBackEnd_ = SaveFiles::singleton().storage;
  if (!storageBackEnd_) return nullptr;
  storage = std::make_shared<Runeweave::RuneweaveStorage>(*storageBackEnd_, std::u16string(StorageSaveId));
  storage->Load(false);
  return storage;
}

// Called when the model is made and again at each start, because the script host or its input
// component may have appeared in between. If either is missing, the model keeps the provider it
// had.
void Game::AttachInputProvider() {
  if (!gameModel) return;
  ZidaRaderController* host = ZidaRaderController::singleton();
  if (!host) return;
  if (ZidaraderInputProvider* provider = host->gameObject().GetComponent<ZidaraderInputProvider>())
    gameModel->AttachInput(provider);
}

// True only when a play has begun. For a script that is not loaded it starts the compile and
// returns false, so the caller has to call again once IsReady says so.
bool Game::Start(std::u16string_view scriptName) {
  if (isDisposed || isRunning) return false;
  if (!IsLoaded(scriptName)) {
    Preload(scriptName);
    return false;
  }
  try {
    // Captured before the suspension below; the other way round the switches would be recorded as
    // off and Restore would leave them off.
    runtimeState = RuntimeState::Capture();
    RuntimeState::SuspendRuneweaveContexts();
    if (RWUILayer* layer = RWUILayer::singleton()) layer->Clear();
    AttachInputProvider();
    // Clears the start event too, so it has to come before SetStartEvent(true).
    ClearRunState();
    gameModel->PrepareToRun();
    gameModel->SetStartEvent(true);
    // The first tic therefore reports a total time of 1, not 0.
    totalTime = 1;
    frameTime = 0;
    stopRequested = false;
    // Set last, so a failure above leaves isRunning false. Stop still cleans up then, because the
    // switches are already captured, and it does not report a finished play.
    isRunning = true;
    return true;
  } catch (const std::exception& e) {
    HandleRuneweaveError(e);
    Stop(false);
    return false;
  }
}

// One step of the play: input, run, results, then the counters. Every failure ends the play with
// onFinished, so the player is not left with the switches suspended.
void Game::UpdateTic() {
  if (!isRunning || !main || !machine || !gameModel) return;
  try {
    // Comes before the run, so that key input gathered over the frames since the last tic is ready
    // when the program asks for it.
    gameModel->HandleSimulationTic();
    gameModel->CurrentTotalTime = totalTime;
    const engine::IClock& clock = engine::Clock::Get();
    stopwatch = clock.RealtimeSinceStartup();
    runAborted_ = false;
    // While this is set, HandleRuneweaveError knows that an error came out of the run itself. It
    // is cleared straight after Execute, so a failure in ExecuteResults is logged here in the
    // usual way.
    runningMain_ = true;
    (void)machine->Execute(*main, nullptr);
    runningMain_ = false;
    // Whole milliseconds, rounded down: a run of 0.0169 seconds gives 16.
    frameTime = static_cast<int32_t>(std::floor((clock.RealtimeSinceStartup() - stopwatch) * 1000.0));
    if (DevicePerformanceGUI* overlay = DevicePerformanceGUI::singleton())
      overlay->AddRuneweaveMilliseconds(frameTime);
    // A run the budget ended would end again every tic with the pause switched off, so the
    // player could not get out: it fails the tic (its one error is already reported).
    if (runAborted_) {
      runAborted_ = false;
      Stop(true);
      return;
    }
    // Carries out what the run produced. The start and loop events are lowered only afterwards, so
    // they hold for the whole of this tic.
    gameModel->ExecuteResults(machine->Results());
    gameModel->SetStartEvent(false);
    gameModel->SetLoopEvent(false);
    // Added as unsigned so that the step past 2147483647 wraps to the lowest value instead of
    // being a signed overflow, which is undefined.
    totalTime = static_cast<int32_t>(static_cast<uint32_t>(totalTime) + 1u);
    // Looked at only now, so a tic in which the program asks to leave still has its results
    // carried out.
    if (stopRequested) Stop(true);
  } catch (const std::exception& e) {
    runningMain_ = false;
    HandleRuneweaveError(e);
    Stop(true);
  }
}

// Only raises the flag. The request comes from a script call inside Execute, where stopping at
// once would clear the machine's variables under the running program.
void Game::RequestStop() {
  stopRequested = true;
}

// Ends a play, or undoes a start that failed halfway, and does nothing when neither applies. The
// order matters: run state cleared, storage saved, switches restored, and the callback last, so a
// callback that starts a new play captures the restored switches.
void Game::Stop(bool notifyFinished) {
  const bool wasRunning = isRunning;
  isRunning = false;
  stopRequested = false;
  // A start that threw has isRunning false but its switches captured; it must pass this test to
  // get them back.
  if (!wasRunning && !runtimeState.IsCaptured()) return;
  ClearRunState();
  if (RWUILayer* layer = RWUILayer::singleton()) layer->Clear();
  if (storage) {
    // A failed save is logged and swallowed, because the switches below have to be restored in any
    // case.
    try {
      storage->Save();
    } catch (const std::exception& e) {
      Utils::LogError(std::string("RuzavadorizFaireRuneweaveGame: the script storage was not saved: ") +
                      e.what());
    }
  }
  runtimeState.Restore();
  if (wasRunning && notifyFinished && onFinished) onFinished();
}

// Used at both ends of a play. It empties results, variables and events but keeps the compiled
// script, so the same game can start again without a new compile.
void Game::ClearRunState() {
  if (machine) {
    machine->ClearResults();
    machine->ClearVariables();
  }
  if (gameModel) {
    gameModel->ClearCache();
    gameModel->ClearResults();
    gameModel->SetStartEvent(false);
    gameModel->SetLoopEvent(false);
    gameModel->CurrentTotalTime = 0;
  }
}

// Runs once; later calls return at the first line. With isDisposed set first, Preload, Start and a
// late compile result are all refused from here on.
void Game::Dispose() {
  if (isDisposed) return;
  isDisposed = true;
  Stop(false);
  DisposeCompiledMachine();
  // Stop returns before its own save when no play was on, so the storage is saved here as well.
  if (storage) {
    try {
      storage->Save();
    } catch (const std::exception& e) {
      Utils::LogError(std::string("RuzavadorizFaireRuneweaveGame: the script storage was not saved: ") +
                      e.what());
    }
  }
}

// Brings the host back to having no script. Works at any stage, including a half-built machine,
// and raises the request number so that a pending result is refused.
void Game::DisposeCompiledMachine() {
  isPreloading = false;
  ++preloadRequestId;
  preloadingScriptName.clear();
  loadedScriptName.clear();
  main = nullptr;
  if (machine) {
    // Taken off first, so that errors raised during the teardown no longer reach the host's
    // handler.
    machine->OnError = nullptr;
    machine->ClearResults();
    // The machine lets go of its component before the game object is destroyed, so it does not
    // enter its own destruction still pointing at it.
    if (Runeweave::Runtime::Engine::Machine* component = machine->Component()) {
      machine->ForgetComponent();
      engine::World::Get().Destroy(&component->gameObject());
    }
    // A compile still on its worker is joined here; its result is never delivered.
    machine.reset();
  }
  // The model goes after the machine, whose globals were registered with it.
  if (gameModel) {
    gameModel->Dispose();
    gameModel.reset();
  }
}

// Takes errors from the machine's OnError, from the compile and from the catch blocks here. Each
// one is shown to the player in red and passed to the diagnostics overlay if there is one; only
// those from outside a run are also logged. An aborted run sets runAborted_, which UpdateTic reads
// once Execute returns.
void Game::HandleRuneweaveError(const std::exception& exception) {
  const std::u16string message = u" " + Runeweave::RuneweaveException::MessageOf(exception) + u" ";
  GameplayActionMessages::SetMessage(message, ColorConstants::red, ActionMessageLine::DEFAULT_DURATION);
  if (DiagnosticsUI* overlay = DiagnosticsUI::singleton()) overlay->AddRuneweaveError(message);
  if (runningMain_ && dynamic_cast<const Runeweave::Runtime::RunAbortedException*>(&exception))
    runAborted_ = true;
  // An error of a run comes back as its result, which the model logs; the rest is logged here.
  if (runningMain_) return;
  std::string text = std::string("RuzavadorizFaireRuneweaveGame: ") + exception.what();
  if (const auto* missing = dynamic_cast<const GameNotFound*>(&exception))
    text += " (" + missing->fileName + ")";
  Utils::LogError(text);
}

// ---- The switches kept around a play.

Game::RuntimeState Game::RuntimeState::Capture() {
  RuntimeState state;
  state.hudFlags = Hud::enabledFlags;
  state.abilityActivationFullDisable = AbilityActivationHUD::activationFullDisable;
  const GameStates* states = GameStates::Singleton();
  state.userCanLeaveQuest = states ? states->userCanLeaveQuest : false;
  state.bannerEnabled = states ? states->bannerEnabled : false;
  const Hero* hero = states ? states->hero.get() : nullptr;
  state.heroRenderingEnabled = hero ? hero->renderingEnabled : true;
  const Level* level = states ? states->level.get() : nullptr;
  state.levelRenderingEnabled = level ? level->EnableRendering : true;
  const UtilityBeltKeyShortcuts* belt = UtilityBeltKeyShortcuts::singleton();
  state.utilityBeltInputEnabled = belt ? belt->inputEnabled : true;
  state.utilityBeltPrintEnabled = belt ? belt->printEnabled : true;
  state.moveSpeedBuffsEnabled = HeroAI::moveSpeedBuffsEnabled;
  state.npcDialogEnabled = NPCDialogBubble::dialogEnabled;
  const ZidaRaderController* host = ZidaRaderController::singleton();
  state.zidaraderMasterSwitch = host ? host->zidaraderEnabledMasterSwitch() : true;
  const CustomQuestsController* board = CustomQuestsController::singleton();
  state.customQuestsEnabled = board ? board->enabled() : true;
  // Without a controller the ids stay unset, and RestoreAmbient then does nothing.
  if (const AmbianceController* ambience = AmbianceController::singleton())
    state.ambientIds = ambience->GetCurrentAmbientIDs();
  state.captured = true;
  return state;
}

// Turns off the player's own scripts and the custom quests only. The other captured switches are
// left as they are for the program to change.
void Game::RuntimeState::SuspendRuneweaveContexts() {
  if (ZidaRaderController* host = ZidaRaderController::singleton())
    host->SetZidaraderEnabledMasterSwitch(false);
  if (CustomQuestsController* board = CustomQuestsController::singleton()) board->SetEnabled(false);
}

// Works once per capture: captured is cleared at the end, so a second Stop cannot write old values
// over newer ones.
void Game::RuntimeState::Restore() {
  if (!captured) return;
  Hud::enabledFlags = hudFlags;
  AbilityActivationHUD::activationFullDisable = abilityActivationFullDisable;
  // The owners are looked up again instead of being kept from the capture, since hero or level may
  // have been replaced or removed during the play.
  if (GameStates* states = GameStates::Singleton()) {
    states->userCanLeaveQuest = userCanLeaveQuest;
    states->bannerEnabled = bannerEnabled;
    if (Hero* hero = states->hero.get()) hero->renderingEnabled = heroRenderingEnabled;
    if (Level* level = states->level.get()) level->EnableRendering = levelRenderingEnabled;
  }
  if (UtilityBeltKeyShortcuts* belt = UtilityBeltKeyShortcuts::singleton()) {
    belt->inputEnabled = utilityBeltInputEnabled;
    belt->printEnabled = utilityBeltPrintEnabled;
  }
  HeroAI::moveSpeedBuffsEnabled = moveSpeedBuffsEnabled;
  NPCDialogBubble::dialogEnabled = npcDialogEnabled;
  if (ZidaRaderController* host = ZidaRaderController::singleton())
    host->SetZidaraderEnabledMasterSwitch(zidaraderMasterSwitch);
  if (CustomQuestsController* board = CustomQuestsController::singleton())
    board->SetEnabled(customQuestsEnabled);
  RestoreAmbient();
  captured = false;
}

// Ambience the program stopped comes back; ambience it replaced by its own stays.
void Game::RuntimeState::RestoreAmbient() const {
  AmbianceController* ambience = AmbianceController::singleton();
  // Any ambience playing now means there is nothing to bring back, and an empty list would
  // otherwise add one empty id.
  if (!ambience || !ambientIds || ambientIds->empty() || !ambience->GetCurrentAmbientIDs().empty()) return;
  size_t at = 0;
  // Splits the list at its commas. For "cave,rain" the first comma is at 4, giving "cave"; the
  // search goes on from 5, finds none, and the rest, "rain", is the last id.
  for (;;) {
    const size_t comma = ambientIds->find(u',', at);
    ambience->AddAmbient(
        std::u16string_view(*ambientIds).substr(at, comma == std::u16string::npos ? comma : comma - at));
    if (comma == std::u16string::npos) break;
    at = comma + 1;
  }
}

}  // namespace glyphrun
