// The least quest board: its definitions, the start of its quests at the first location start,
// their completion and cooldowns.
#include "content/CustomQuestsController.h"

#include <algorithm>
#include <exception>

#include "engine/Assets.h"
#include "engine/Clock.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "foundation/records/CustomQuest.h"
#include "foundation/records/CustomQuestInstance.h"
#include "foundation/records/Quest.h"
#include "game/level/Level.h"

namespace glyphrun {

// Loads the quest definitions in Awake, then waits for the first level reset that carries quest
// data. That reset passes the enabled, released definitions with a script to an object built by
// makeScripts, which must be filled by then because the start is tried once. Later location
// starts, frames and tics are forwarded to that object, or dropped when there is none. Completion
// and cooldowns are kept here, on the quest instance and in a list by instance id.
CustomQuestsController::CustomQuestsController() = default;

// Left to the default order, the locations and cooldowns, declared after the scripts, would be
// destroyed before them.
CustomQuestsController::~CustomQuestsController() {
  // The quests' scripts go first: they hold the board.
  scripts_.reset();
}

void CustomQuestsController::ReadFields(const engine::TemplateFields& fields) {
  definitionsFile_ = engine::Utf16ToUtf8(fields.String("definitionsFile"));
}

void CustomQuestsController::Awake() {
  LoadDefinitions();
  // A reset without quest data is ignored, so it does not use up the single start.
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
    // The last line may lack a newline; clamping to the size still yields it, and start then
    // passes the end and stops the loop.
    const std::size_t end = std::min(all.find(u'\n', start), all.size());
    const std::u16string line = all.substr(start, end - start);
    start = end + 1;
    // Counted before blank lines are skipped, so the logged number matches the file.
    ++lineNumber;
    if (line.find_first_not_of(u" \t\r") == std::u16string::npos) continue;
    // A record that fails to parse costs only its own line; the rest still load.
    try {
      definitions_.push_back(std::make_shared<const Data::CustomQuest>(Data::CustomQuest::FromString(line)));
    } catch (const std::exception& e) {
      Utils::LogError("CustomQuestsController: " + definitionsFile_ + " line " + std::to_string(lineNumber) +
                      ": " + e.what());
    }
  }
}

void CustomQuestsController::StartQuests() {
  // Set before the early returns, so an empty offer or a missing factory is not tried again at
  // each location.
  questsStarted_ = true;
  std::vector<std::shared_ptr<const Data::CustomQuest>> offered;
  for (const auto& def : definitions_) {
    if (def->isEnabled && def->scriptName && def->IsReleased()) offered.push_back(def);
  }
  if (offered.empty()) return;
  if (!makeScripts) {
    Utils::LogError("CustomQuestsController: nothing runs the quests' scripts");
    return;
  }
  scripts_ = makeScripts(*this);
  if (scripts_) scripts_->Start(offered);
}

void CustomQuestsController::OnLocationStart(Level& level) {
  // The start comes first, so scripts made by this reset also hear of this location.
  if (!questsStarted_) StartQuests();
  if (scripts_) scripts_->OnLocationStart(level);
}

void CustomQuestsController::Update() {
  if (scripts_) scripts_->Update();
}

void CustomQuestsController::UpdateTic() {
  if (scripts_) scripts_->UpdateTic();
}

bool CustomQuestsController::CompleteQuest(const InstancePtr& quest) {
  if (!quest || quest->completed) return false;
  // Marked before the event, so a listener that completes the quest again gets false instead of a
  // second event.
  quest->completed = true;
  OnQuestCompleted.Raise(quest);
  return true;
}

void CustomQuestsController::SetCooldown(const InstancePtr& quest, int32_t seconds) {
  if (!quest) return;
  const engine::DateTime end = engine::Clock::Get().UtcNow().AddSeconds(seconds);
  // An instance keeps one entry and the latest call wins: 3600 seconds followed by 60 ends 60
  // seconds after the second call.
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
