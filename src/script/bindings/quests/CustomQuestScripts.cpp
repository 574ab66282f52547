// The board's scripts: compiled and started at the first location start, each location
// handed to them, their hooks called, and what they queue applied each tic.
#include "script/bindings/quests/CustomQuestScripts.h"

#include <exception>

#include "actors/ActorRun.h"
#include "engine/Assets.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "foundation/records/CustomQuest.h"
#include "foundation/records/CustomQuestInstance.h"
#include "foundation/records/Quest.h"
#include "game/level/Level.h"
#include "persistence/AStorage.h"
#include "persistence/SaveFiles.h"
#include "script/RemoteScripts.h"
#include "script/bindings/RuneweaveGlobals.h"
#include "script/bindings/ZidaRaderGameModel.h"
#include "script/bindings/quests/RWCustomQuest.h"
#include "script/bindings/quests/RWLevel.h"
#include "script/runtime/Machine.h"

namespace glyphrun {

CustomQuestScripts::CustomQuestScripts(CustomQuestsController& board) : board_(board) {}

CustomQuestScripts::~CustomQuestScripts() {
  // The scopes go before the machine that compiled them. A quest is held by what it holds
  // (its executable, its bound functions): cut that, or it is never freed.
  for (const Runeweave::Ref<RWCustomQuest>& quest : questObjects_) quest->Unbind();
  questObjects_.clear();
  level_ = {};
}

CustomQuestScripts* CustomQuestScripts::Of(const CustomQuestsController& board) {
  return dynamic_cast<CustomQuestScripts*>(board.scripts());
}

std::optional<std::u16string> CustomQuestScripts::LoadScript(std::u16string_view scriptName) {
  // Only names inside the script folder: no "..", no absolute path.
  if (Runeweave::RemoteScripts::SafeName(scriptName).empty()) return std::nullopt;
  if (const std::shared_ptr<AStorage>& store = SaveFiles::singleton().storage) {
    const std::u16string path = u"Runeweave/" + std::u16string(scriptName) + u".txt";
    if (store->Exists(path)) return store->LoadTextFile(path);
  }
  const std::string shipped = "Runeweave/" + engine::Utf16ToUtf8(scriptName);
  if (!engine::Assets::IsSafeAssetPath(shipped)) return std::nullopt;
  const std::optional<std::string> text = engine::Assets::LoadText(shipped);
  return text ? std::optional<std::u16string>(engine::Utf8ToUtf16(*text)) : std::nullopt;
}

void CustomQuestScripts::Start(const std::vector<std::shared_ptr<const Data::CustomQuest>>& offered) {
  gameModel_ = std::make_shared<ZidaRaderGameModel>();
  // The player's master switch is the player's program's, not the board's.
  gameModel_->bindToZidarader = false;
  runeweave_ = std::make_unique<Runeweave::Machine>();
  runeweave_->CreateComponent(u"CustomQuests");
  RuneweaveGlobals::RegisterAll(*runeweave_, gameModel_);
  RWLevel::RegisterStatics(*runeweave_);
  // The board's dialog layer ticks the board.
  if (const auto& makeUi = ActorRun::Running().makeCustomQuestsUi) makeUi();
  for (const auto& def : offered) {
    const std::optional<std::u16string> text = LoadScript(*def->scriptName);
    if (!text) {
      Utils::LogError(u"CustomQuestsController: no script \"" + *def->scriptName + u"\" for the quest \"" +
                      def->id.value_or(u"") + u"\"");
      continue;
    }
    auto instance = std::make_shared<Data::CustomQuestInstance>();
    instance->customQuestId = def->id;
    instance->instanceId = static_cast<int32_t>(board_.activeQuests.size());
    instance->def = def;
    instance->started = true;
    instance->loaded = true;
    auto quest = Runeweave::MakeRef<RWCustomQuest>(instance, &board_);
    quest->executable = runeweave_->Compile(Runeweave::Ref<Runeweave::RuneweaveObject>(quest.get()), *text,
                                            *def->scriptName, false);
    if (!quest->executable) continue;  // the machine has reported the script's errors
    (void)runeweave_->Execute(*quest->executable);
    board_.activeQuests.push_back(instance);
    questObjects_.push_back(quest);
    board_.OnQuestStarted.Raise(instance);
    CallHook(*quest, u"OnQuestStart");
  }
}

void CustomQuestScripts::OnLocationStart(Level& level) {
  if (questObjects_.empty()) return;
  level_ = Runeweave::MakeRef<RWLevel>(level, level.questData->rwObject());
  level_->gameModel = gameModel_;
  const Runeweave::Value binding(Runeweave::Ref<Runeweave::RuneweaveObject>(level_.get()));
  for (std::size_t i = 0; i < questObjects_.size(); ++i) {
    const Runeweave::Ref<RWCustomQuest> quest = questObjects_[i];
    quest->SetLevel(binding);
    CallHook(*quest, u"OnLocStart");
  }
}

void CustomQuestScripts::CallHook(RWCustomQuest& quest, std::u16string_view hook) {
  if (!quest.executable || !quest.HasFunction(Runeweave::Id(hook), false)) return;
  try {
    (void)quest.executable->Execute(Runeweave::Id(hook), {}, nullptr, false);
  } catch (const std::exception& e) {
    if (runeweave_) runeweave_->HandleException(e);
  }
}

void CustomQuestScripts::Update() {
  for (std::size_t i = 0; i < questObjects_.size(); ++i) {
    const Runeweave::Ref<RWCustomQuest> quest = questObjects_[i];
    quest->Update();
  }
}

void CustomQuestScripts::UpdateTic() {
  if (!level_ || !ActorRun::IsPlaying() || questObjects_.empty()) return;
  const Runeweave::Ref<RWLevel> level = level_;
  if (gameModel_) gameModel_->HandleSimulationTic();
  try {
    level->UpdateTic();
  } catch (const std::exception& e) {
    if (runeweave_) runeweave_->HandleException(e);
  }
  for (std::size_t i = 0; i < questObjects_.size(); ++i) {
    const Runeweave::Ref<RWCustomQuest> quest = questObjects_[i];
    CallHook(*quest, u"OnTic");
  }
  // What the scripts queued since the last tic (their start, the location start, the waits,
  // the updates and hooks of this one) is applied as the player's program's is: prints drawn
  // this tic, an error logged and shown once while it repeats, and the list emptied.
  if (gameModel_ && runeweave_) gameModel_->ExecuteResults(runeweave_->Results());
}

RWCustomQuest* CustomQuestScripts::QuestObject(std::size_t i) const {
  return i < questObjects_.size() ? questObjects_[i].get() : nullptr;
}

}  // namespace glyphrun
