// The least quest board: its definitions, one script scope per quest, the location handed to
// them at each start, their hooks and waits.
#include "content/CustomQuestsController.h"

#include <algorithm>
#include <exception>

#include "actors/ActorRun.h"
#include "engine/Assets.h"
#include "engine/Clock.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "foundation/records/CustomQuest.h"
#include "foundation/records/CustomQuestInstance.h"
#include "foundation/records/Quest.h"
#include "game/level/Level.h"
#include "script/bindings/RuneweaveGlobals.h"
#include "script/bindings/ZidaRaderGameModel.h"
#include "script/bindings/quests/RWCustomQuest.h"
#include "script/bindings/quests/RWLevel.h"
#include "script/runtime/Machine.h"
#include "persistence/AStorage.h"
#include "persistence/SaveFiles.h"
#include "script/RemoteScripts.h"

namespace glyphrun {

CustomQuestsController::CustomQuestsController() = default;

CustomQuestsController::~CustomQuestsController() {
  // The scopes go before the machine that compiled them. A quest is held by what it holds
  // (its executable, its bound functions): cut that, or it is never freed.
  for (const Runeweave::Ref<RWCustomQuest>& quest : questObjects_) quest->Unbind();
  questObjects_.clear();
  level_ = {};
}

void CustomQuestsController::ReadFields(const engine::TemplateFields& fields) {
  definitionsFile_ = engine::Utf16ToUtf8(fields.String("definitionsFile"));
}

void CustomQuestsController::Awake() {
  LoadDefinitions();
  Level::OnReset.Subscribe(this, [this](Level* level) {
    if (level && level->questData) OnLocationStart(*level);
  });
}

void CustomQuestsController::LoadDefinitions() {
  definitions_.clear();
  if (definitionsFile_.empty()) return;
  const std::optional<std::string> text = engine::Assets::LoadText(definitionsFile_);
  if (!text) {
    Utils::LogError("CustomQuestsController: cannot read the definitions \"" + definitionsFile_ + "\"");
    return;
  }
  const std::u16string all = engine::Utf8ToUtf16(*text);
  std::size_t lineNumber = 0;
  for (std::size_t start = 0; start < all.size();) {
    const std::size_t end = std::min(all.find(u'\n', start), all.size());
    const std::u16string line = all.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (line.find_first_not_of(u" \t\r") == std::u16string::npos) continue;
    try {
      definitions_.push_back(std::make_shared<const Data::CustomQuest>(Data::CustomQuest::FromString(line)));
    } catch (const std::exception& e) {
      Utils::LogError("CustomQuestsController: " + definitionsFile_ + " line " + std::to_string(lineNumber) +
                      ": " + e.what());
    }
  }
}

std::optional<std::u16string> CustomQuestsController::LoadScript(std::u16string_view scriptName) const {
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

void CustomQuestsController::StartQuests() {
  questsStarted_ = true;
  std::vector<std::shared_ptr<const Data::CustomQuest>> offered;
  for (const auto& def : definitions_) {
    if (def->isEnabled && def->scriptName && def->IsReleased()) offered.push_back(def);
  }
  if (offered.empty()) return;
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
    instance->instanceId = static_cast<int32_t>(activeQuests.size());
    instance->def = def;
    instance->started = true;
    instance->loaded = true;
    auto quest = Runeweave::MakeRef<RWCustomQuest>(instance, this);
    quest->executable = runeweave_->Compile(Runeweave::Ref<Runeweave::RuneweaveObject>(quest.get()), *text,
                                            *def->scriptName, false);
    if (!quest->executable) continue;  // the machine has reported the script's errors
    (void)runeweave_->Execute(*quest->executable);
    activeQuests.push_back(instance);
    questObjects_.push_back(quest);
    OnQuestStarted.Raise(instance);
    CallHook(*quest, u"OnQuestStart");
  }
}

void CustomQuestsController::OnLocationStart(Level& level) {
  if (!questsStarted_) StartQuests();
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

void CustomQuestsController::CallHook(RWCustomQuest& quest, std::u16string_view hook) {
  if (!quest.executable || !quest.HasFunction(Runeweave::Id(hook), false)) return;
  try {
    (void)quest.executable->Execute(Runeweave::Id(hook), {}, nullptr, false);
  } catch (const std::exception& e) {
    if (runeweave_) runeweave_->HandleException(e);
  }
}

void CustomQuestsController::Update() {
  for (std::size_t i = 0; i < questObjects_.size(); ++i) {
    const Runeweave::Ref<RWCustomQuest> quest = questObjects_[i];
    quest->Update();
  }
}

void CustomQuestsController::UpdateTic() {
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

RWCustomQuest* CustomQuestsController::QuestObject(std::size_t i) const {
  return i < questObjects_.size() ? questObjects_[i].get() : nullptr;
}

bool CustomQuestsController::CompleteQuest(const InstancePtr& quest) {
  if (!quest || quest->completed) return false;
  quest->completed = true;
  OnQuestCompleted.Raise(quest);
  return true;
}

void CustomQuestsController::SetCooldown(const InstancePtr& quest, int32_t seconds) {
  if (!quest) return;
  const engine::DateTime end = engine::Clock::Get().UtcNow().AddSeconds(seconds);
  for (auto& [id, when] : cooldowns_) {
    if (id == quest->instanceId) {
      when = end;
      return;
    }
  }
  cooldowns_.emplace_back(quest->instanceId, end);
}

engine::DateTime CustomQuestsController::CooldownEnd(const InstancePtr& quest) const {
  for (const auto& [id, when] : cooldowns_) {
    if (quest && id == quest->instanceId) return when;
  }
  return engine::DateTime();
}

}  // namespace glyphrun
