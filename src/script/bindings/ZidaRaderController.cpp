// The script host: building the machine and the program, the tic of play, the bridge's turns,
// the progress section and the save slot's script storage.
#include "script/bindings/ZidaRaderController.h"

#include <cmath>

#include "actors/ZidaRaderIcon.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/SlimJson.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "game/quests/QuestController.h"
#include "persistence/ProgressSections.h"
#include "persistence/SaveFiles.h"
#include "script/AStorage.h"
#include "script/bindings/RuneweaveGlobals.h"
#include "script/bindings/bridge/ZuveRudazedad.h"
#include "script/bindings/editor/ZidaraderInputProvider.h"
#include "script/compile/Script.h"
#include "script/runtime/Machine.h"
#include "script/runtime/engine/Machine.h"
#include "script/storage/RuneweaveStorage.h"
#include "services/screens/DevicePerformanceGUI.h"
#include "ui/screens/SoulstoneScreen.h"

namespace glyphrun {

using Runeweave::Value;

namespace {

// The save system's store as the language sees it: whatever back end is selected at the time
// of each call; without one it holds nothing and refuses to keep anything.
class SaveSystemStore final : public Runeweave::AStorage {
 public:
  // Like the other members, this asks for the back end anew on each call, so a back end chosen or
  // replaced later is picked up without rebuilding what uses this store.
  bool Exists(std::u16string_view relFilename) override {
    Runeweave::AStorage* s = Store();
    return s && s->Exists(relFilename);
  }
  std::optional<std::u16string> LoadTextFile(std::u16string_view relFilename) override {
    Runeweave::AStorage* s = Store();
    return s ? s->LoadTextFile(relFilename) : std::nullopt;
  }
  void SaveTextFile(std::u16string_view relFilename, std::u16string_view text) override {
    Runeweave::AStorage* s = Store();
    // Throws instead of dropping the text silently; SaveStorage catches this and logs it.
    if (!s) throw std::runtime_error("The save system has no storage.");
    s->SaveTextFile(relFilename, text);
  }
  void Delete(std::u16string_view relFilename) override {
    if (Runeweave::AStorage* s = Store()) s->Delete(relFilename);
  }
  engine::DateTime GetModifiedTime(std::u16string_view relFilename) override {
    Runeweave::AStorage* s = Store();
    // Without a back end the answer is a default time, not an error.
    return s ? s->GetModifiedTime(relFilename) : engine::DateTime();
  }
  std::u16string GetStoragePath() override {
    Runeweave::AStorage* s = Store();
    return s ? s->GetStoragePath() : std::u16string();
  }

 private:
  // Gives a borrowed pointer, or null when no back end is selected. It is used within one call and
  // not kept, since the save system owns the object.
  static Runeweave::AStorage* Store() { return SaveFiles::singleton().storage.get(); }
};

// A new game's program: the instructions as comment lines, an empty line, the default program.
std::vector<std::u16string> NewGameProgram() {
  std::vector<std::u16string> lines;
  for (const std::u16string& line : Utils::BreakIntoLines(Te::xt(u"tid_runeweave_instructions"),
                                                          ZidaRaderController::INSTRUCTIONS_WIDTH)) {
    // Each instruction line becomes a comment, so it isn't run as code; empty lines stay empty
    // without the slashes.
    lines.push_back(line.empty() ? line : u"// " + line);
  }
  lines.emplace_back();
  const std::vector<std::u16string>& defaults = ZidaRaderController::defaultProgram();
  lines.insert(lines.end(), defaults.begin(), defaults.end());
  return lines;
}

// The time stamp for script traces; it is 0 when no level is being played.
int32_t LevelTime() {
  const GameStates* states = GameStates::Singleton();
  const Level* level = states ? states->level.get() : nullptr;
  return level ? level->gameTime() : 0;
}

}  // namespace

const std::vector<std::u16string>& ZidaRaderController::defaultProgram() {
  // Built once on first use and kept until the program ends, so the returned reference stays
  // valid; NewGameProgram copies the lines from it.
  static const std::vector<std::u16string> lines = {u"import UI/ZidaraderButton",
                                                    u"?hp < 7",
                                                    u"  activate potion",
                                                    u"?loc = caves",
                                                    u"  equipL sword",
                                                    u"  equipR shield",
                                                    u"  ?foe = boss",
                                                    u"    equip crossbow"};
  return lines;
}

ZidaRaderController::ZidaRaderController() : saveStore_(std::make_shared<SaveSystemStore>()) {
  // What the floors below ask of the host, answered by whichever host is the singleton.
  ZidaRaderIcon::hostEnabled = [] {
    const ZidaRaderController* host = singleton();
    return host && host->enabled();
  };
  ProgressSections::Offer(u"zida_rader", ProgressSections::OfInstance(&ZidaRaderController::singleton));
}

// OnDestroy may already have run by now. Each of its steps copes with members that are already
// empty, so the second pass does nothing.
ZidaRaderController::~ZidaRaderController() {
  OnDestroy();
}

void ZidaRaderController::Awake() {
  // The host starts switched off; the button press below, a loaded progress section or a program
  // override turns it on.
  SetEnabled(false);
  SoulstoneScreen::OnZidaRaderPressed.Subscribe(this, [this] {
    // Only the host that is the current singleton reacts to the press.
    if (singleton() == this) SetEnabled(true);
  });
}

void ZidaRaderController::ReadFields(const engine::TemplateFields& fields) {
  // A field missing from the template leaves the bridge limits at their present values and sets
  // the port to its default. The limits reach the bridge in UpdateZuveRudazedadState.
  rodeDevuvorPort = fields.Int("rodeDevuvorPort", RODEDEVUVOR_PORT);
  bridgeLimits.acceptSeconds = fields.Float("acceptWait", static_cast<float>(bridgeLimits.acceptSeconds));
  bridgeLimits.turnSeconds = fields.Float("turnWait", static_cast<float>(bridgeLimits.turnSeconds));
  bridgeLimits.pieceSeconds = fields.Float("pieceWait", static_cast<float>(bridgeLimits.pieceSeconds));
  bridgeLimits.asyncRequestsPerTic = fields.Int("asyncRequestsPerTic", bridgeLimits.asyncRequestsPerTic);
}

// Takes things down in order of dependence: the bridge was started with references to the machine
// and the game model, so it must stop before either of them goes.
void ZidaRaderController::OnDestroy() {
  StopBridge();
  main_ = nullptr;
  mainScript_.reset();
  runeweave_.reset();
  if (gameModel_) gameModel_->Dispose();
  gameModel_.reset();
  storage_.reset();
}

// --- the program ----------------------------------------------------------------------------

const std::vector<std::u16string>& ZidaRaderController::program() const {
  if (!programSet_) {
    // A new game's program, once the texts it opens with are known.
    programSet_ = true;
    program_ = NewGameProgram();
    programModified_ = NextStamp(programModified_);
  }
  return program_;
}

// Gives a stamp later than the previous one, whatever the clock says. If the clock stands still or
// has been set back, the result is the previous stamp plus one tick; Activate relies on the
// difference to notice an edit.
engine::DateTime ZidaRaderController::NextStamp(const engine::DateTime& previous) {
  const engine::DateTime now = engine::Clock::Get().UtcNow();
  // Two edits within one reading of the clock still differ, so each is compiled.
  return now > previous ? now : previous.AddTicks(1);
}

void ZidaRaderController::SetProgram(std::vector<std::u16string> lines) {
  // Setting the same lines again keeps the stamp, so Activate doesn't treat the script as changed.
  // Lines set for the first time always get a new stamp.
  const bool same = programSet_ && lines == program_;
  program_ = std::move(lines);
  programSet_ = true;
  if (!same) programModified_ = NextStamp(programModified_);
}

void ZidaRaderController::SetProgramOverride(std::vector<std::u16string> lines) {
  // The lines are kept, not just applied, so that ClearProgress and Parse can put them back over
  // whatever they load.
  programOverride_ = std::move(lines);
  ApplyProgramOverride();
}

// The progress (quests first) is read before this section, so what it set stays set.
void ZidaRaderController::ApplyProgramOverride() {
  if (!programOverride_) return;
  // Enabling the host is not enough: Activate does nothing until this quest is available, so it is
  // unlocked first.
  if (QuestController* quests = QuestController::singleton(); quests && !quests->IsAvailable(UNLOCK_QUEST))
    quests->MakeAvailable(UNLOCK_QUEST);
  SetProgram(*programOverride_);
  SetEnabled(true);
}

// --- play -----------------------------------------------------------------------------------

void ZidaRaderController::BuildMachine() {
  runeweave_ = std::make_unique<Runeweave::Machine>();
  runeweave_->CreateComponent(u"Zidarader");
  RuneweaveGlobals::RegisterAll(*runeweave_, gameModel_);
  // The variable is read through this host, whose teardown releases the machine. A script sees the
  // time of the last measured run, because frameTime_ is updated only after Execute returns.
  runeweave_->RegisterVariable(u"perf.frameTime", [this] { return Value(frameTime_); });
}

// Gets everything ready for play: the model, then the machine built on it, then the storage and
// the program. What exists already is reused, so calling it again keeps the machine and brings
// only a changed program up to date.
void ZidaRaderController::Activate() {
  const QuestController* quests = QuestController::singleton();
  // Kept in a member because UpdateTic and the storage methods test it too; while it is false, the
  // tic runs no script.
  hasZidaRader_ = quests && quests->IsAvailable(UNLOCK_QUEST);
  if (!hasZidaRader_) return;
  if (!hasCopiedRuneweaveFolder_) {
    CopyRuneweaveFolder();
    hasCopiedRuneweaveFolder_ = true;
  }
  if (!gameModel_) {
    gameModel_ = std::make_shared<ZidaRaderGameModel>();
    gameModel_->SetInputProvider(GetComponent<ZidaraderInputProvider>());
    // Reads the static trace hook when a result is applied, so a trace set later still takes
    // effect.
    gameModel_->onResultApplied = [](const Runeweave::RuneweaveResult& result) {
      if (scriptTrace) scriptTrace(LevelTime(), result);
    };
  }
  if (!runeweave_) BuildMachine();
  LoadStorage();
  const std::vector<std::u16string>& lines = program();
  // The script object is made once and later edited in place, so the machine goes on working with
  // the object it compiled. The stamps tell whether its lines are out of date.
  if (!mainScript_) {
    mainScript_ = std::make_shared<Runeweave::Compiler::Script>(
        lines, std::u16string(Runeweave::Machine::MAIN_SCRIPT_NAME));
    mainScript_->modifiedTimestamp = programModified_;
  } else if (mainScript_->modifiedTimestamp != programModified_) {
    mainScript_->SetLines(lines);
    mainScript_->modifiedTimestamp = programModified_;
  }
  // Only the first activation compiles here; edits to a script that is already compiled are left
  // to RecompileDirty below.
  if (!main_) main_ = runeweave_->Compile(mainScript_, true);
  runeweave_->RecompileDirty();
  // The storage may have been made before this model existed, so it is handed over here as well as
  // in LoadStorage.
  gameModel_->SetStorage(storage_);
  gameModel_->PrepareToRun();
  // Results left from before this activation are dropped, so they aren't carried into the new run.
  gameModel_->ClearResults();
}

// One tic of play: the model's tic, the bridge's turn, the script's run, then the results are
// carried out. Results wait until the script and the bridge's post step are done, so both can
// contribute to the same tic.
void ZidaRaderController::UpdateTic() {
  if (!hasZidaRader_ || !enabled() || !masterSwitch_ || !runeweave_ || !gameModel_) {
    // The start event is dropped even when nothing runs, so a script enabled later in the level
    // doesn't see a stale start.
    if (gameModel_) gameModel_->SetStartEvent(false);
    StopBridge();
    return;
  }
  gameModel_->HandleSimulationTic();
  // Read from the program's first line on each tic, so an edit to that line changes the mode
  // without a restart.
  const std::u16string mode = GetCurrentRodeDevuvorMode();
  UpdateZuveRudazedadState(mode);
  if (mode == u"exclusive") {
    // In this mode the bridge takes the script's place: the main program isn't run, and the
    // results come from the bridge's step.
    if (zuveRudazedad_) zuveRudazedad_->Step(u"exclusive");
  } else {
    // In sync mode the bridge gets two turns, one before the program and one after it; in async
    // mode it gets a single turn, before the program.
    if (mode == u"sync" && zuveRudazedad_) zuveRudazedad_->Step(u"pre");
    if (mode == u"async" && zuveRudazedad_) zuveRudazedad_->StepAsync();
    if (main_) {
      const engine::IClock& clock = engine::Clock::Get();
      const double start = clock.RealtimeSinceStartup();
      (void)runeweave_->Execute(*main_);
      // Whole milliseconds, rounded down: a run of 0.0167 seconds is stored as 16, and one under a
      // millisecond as 0.
      frameTime_ = static_cast<int32_t>(std::floor((clock.RealtimeSinceStartup() - start) * 1000.0));
      if (DevicePerformanceGUI* overlay = DevicePerformanceGUI::singleton())
        overlay->AddRuneweaveMilliseconds(static_cast<float>(frameTime_));
    }
    if (mode == u"sync" && zuveRudazedad_) zuveRudazedad_->Step(u"post");
  }
  gameModel_->ExecuteResults(runeweave_->Results());
  // Both events last for a single tic, so they are cleared only after the script has run and its
  // results are carried out.
  gameModel_->SetStartEvent(false);
  gameModel_->SetLoopEvent(false);
}

void ZidaRaderController::ClearVariables() {
  if (runeweave_) runeweave_->ClearVariables();
  if (gameModel_) gameModel_->ClearResults();
  // Also turns the master switch back on, without which UpdateTic would skip the script.
  masterSwitch_ = true;
}

// Only spaces are removed from the first line; the case must match.
std::u16string ZidaRaderController::GetCurrentRodeDevuvorMode() const {
  const std::vector<std::u16string>& lines = program();
  if (lines.empty()) return u"none";
  std::u16string first = lines.front();
  // Spaces anywhere in the line are ignored, so "// RodeDevuvor: sync" selects sync. Tabs are
  // kept, and so is other text, so a line with anything added gives "none".
  std::erase(first, u' ');
  if (first == u"//RodeDevuvor:exclusive") return u"exclusive";
  if (first == u"//RodeDevuvor:sync") return u"sync";
  if (first == u"//RodeDevuvor:async") return u"async";
  return u"none";
}

// Matches the bridge to the mode: "none" removes it, any other mode creates it if needed and tries
// to start it.
void ZidaRaderController::UpdateZuveRudazedadState(std::u16string_view currentMode) {
  if (currentMode == u"none") {
    StopBridge();
    return;
  }
  if (!zuveRudazedad_) zuveRudazedad_ = std::make_unique<ZuveRudazedad>();
  // Copied on each tic, so changed limits reach a bridge that is already running.
  zuveRudazedad_->limits = bridgeLimits;
  // While there is no connection, Start is called again on each tic, so a client may come or
  // return at any time during play.
  if (!zuveRudazedad_->IsConnected() && runeweave_ && gameModel_) {
    zuveRudazedad_->Start(*runeweave_, *gameModel_, rodeDevuvorPort);
  }
}

// Does nothing when there is no bridge, so the tic and the teardown can call it freely.
void ZidaRaderController::StopBridge() {
  if (!zuveRudazedad_) return;
  zuveRudazedad_->Stop();
  zuveRudazedad_.reset();
}

bool ZidaRaderController::CopyRuneweaveFolder() {
  return true;
}

// --- progress and storage ---------------------------------------------------------------------

void ZidaRaderController::ClearProgress() {
  SetEnabled(false);
  // The bridge goes with the machine it was started on.
  StopBridge();
  main_ = nullptr;
  mainScript_.reset();
  runeweave_.reset();
  if (gameModel_) {
    // The model is emptied while it still exists, then disposed and released; Activate builds a
    // new one.
    gameModel_->ClearResults();
    gameModel_->ClearCache();
    gameModel_->ResetGameElements();
    gameModel_->Dispose();
    gameModel_.reset();
  }
  storage_.reset();
  saveId_ = -1;
  SetProgram(NewGameProgram());
  ApplyProgramOverride();
}

std::u16string ZidaRaderController::Serialize() const {
  const bool indented = SlimJson::identationEnabled;
  // This setting is shared by all users of SlimJson, so it is put back below after the compact
  // text is made.
  SlimJson::identationEnabled = false;
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"enabled", enabled());
  SlimJson::AddProperty(u"program", program(), true);
  // A negative number means that no slot was taken yet; it is left out, and Parse then keeps the
  // -1 set by ClearProgress.
  if (saveId_ >= 0) SlimJson::AddProperty(u"saveId", saveId_);
  std::u16string text = SlimJson::EndSerialization();
  SlimJson::identationEnabled = indented;
  return text;
}

void ZidaRaderController::Parse(std::u16string_view sjson) {
  // Everything is reset first, so a key missing from the section leaves the new game's value and
  // nothing from the previous game. An empty section is simply a new game.
  ClearProgress();
  if (sjson.empty()) return;
  SetEnabled(SlimJson::ParseBool(sjson, u"enabled", false));
  if (SlimJson::HasKey(sjson, u"program"))
    SetProgram(SlimJson::ParseArray(sjson, u"program").value_or(std::vector<std::u16string>()));
  if (SlimJson::HasKey(sjson, u"saveId")) saveId_ = SlimJson::ParseInt(sjson, u"saveId", 0);
  // Applied again, because the saved enabled flag and program have just overwritten what
  // ClearProgress had applied.
  ApplyProgramOverride();
}

// A game that has no slot number yet (a new one) takes the first free one here, so that its
// program has its storage from the first tic; the next progress save writes both. Without a
// save system's store there is nothing to keep it in, and the program has none.
void ZidaRaderController::LoadStorage() {
  // Activate calls this after building the machine, since the store is handed to the machine at
  // the end.
  if (!enabled() || !hasZidaRader_ || !runeweave_) return;
  if (saveId_ < 0 && !storage_ && SaveFiles::singleton().storage)
    saveId_ = Runeweave::RuneweaveStorage::FindAvailableSaveId(*saveStore_);
  if (saveId_ < 0) return;
  if (!storage_) {
    // The slot number, written as text, names the storage: number 3 gives "3".
    storage_ =
        std::make_shared<Runeweave::RuneweaveStorage>(*saveStore_, engine::U16(std::to_string(saveId_)));
    if (gameModel_) gameModel_->SetStorage(storage_);
  }
  storage_->Load(false);
  runeweave_->SetStorage(saveStore_);
}

// Unlike LoadStorage, this doesn't ask whether the host is enabled or has a machine, and it
// doesn't load the saved contents; it only returns the storage or makes one.
std::shared_ptr<Runeweave::RuneweaveStorage> ZidaRaderController::GetOrCreateRuneweaveStorage() {
  if (storage_) return storage_;
  if (saveId_ < 0) saveId_ = Runeweave::RuneweaveStorage::FindAvailableSaveId(*saveStore_);
  storage_ = std::make_shared<Runeweave::RuneweaveStorage>(*saveStore_, engine::U16(std::to_string(saveId_)));
  if (gameModel_) gameModel_->SetStorage(storage_);
  return storage_;
}

void ZidaRaderController::SaveStorage() {
  try {
    // A storage that exists is saved even when the host is switched off, so changes made earlier
    // aren't lost.
    if (storage_) {
      storage_->Save();
      return;
    }
    // With no storage yet, one is made only for a host that is in use, so a game without scripts
    // takes no slot number.
    if (!enabled() || !hasZidaRader_ || !runeweave_) return;
    if (saveId_ < 0) saveId_ = Runeweave::RuneweaveStorage::FindAvailableSaveId(*saveStore_);
    if (saveId_ < 0) return;
    storage_ =
        std::make_shared<Runeweave::RuneweaveStorage>(*saveStore_, engine::U16(std::to_string(saveId_)));
    if (gameModel_) gameModel_->SetStorage(storage_);
    storage_->Save();
  } catch (const std::exception& e) {
    // The progress save goes on without the script storage (it stays marked changed).
    Utils::LogError(u"Script storage could not be saved: " + engine::U16(e.what()));
  }
}

}  // namespace glyphrun
