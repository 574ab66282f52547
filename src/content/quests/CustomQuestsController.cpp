// The quest board's bookkeeping: definitions, records, queries, cooldowns, location
// requirements, its saved section, and the life of a quest's program on the board's machine.
#include "content/quests/CustomQuestsController.h"

#include "services/web/ReferralController.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <regex>

#include "actors/ActorRun.h"
#include "engine/Assets.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/DateWrapper.h"
#include "foundation/SlimJson.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/records/CustomQuest.h"
#include "foundation/records/CustomQuestInstance.h"
#include "foundation/records/Quest.h"
#include "game/GameConfig.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"

namespace glyphrun {

using Data::CustomQuest;

namespace {

// Runs the quest board: it loads the quest definitions, keeps a record of unlocks, completions and
// cooldowns per quest, and saves and restores all of it as one section. A new quest goes from
// CreateQuest through LoadProgram to OnQuestReady, which lists it in activeQuests and starts it;
// Unlist takes it off again and drops its script. TryInitialize has to run before Parse, because
// saved quests are matched against the loaded definitions and dropped when none fits. The script
// machine in scripts_ can be absent, so each use of it is guarded.
constexpr std::array<std::u16string_view, 5> FTUE_NAMES = {u"UnlockBasicQuests", u"CompleteFirstBasicQuest",
                                                           u"CompleteFirstEpicQuest",
                                                           u"CompleteSecondEpicQuest", u"FtueDone"};

// The place in FTUE_NAMES is the enum's value, so the names must stay in the enum's order. An
// unknown or empty name falls back to the first step.
CustomQuestsController::FTUEStep FTUEStepFromName(std::u16string_view name) {
  for (std::size_t i = 0; i < FTUE_NAMES.size(); ++i) {
    if (FTUE_NAMES[i] == name) return static_cast<CustomQuestsController::FTUEStep>(i);
  }
  return CustomQuestsController::FTUEStep::UnlockBasicQuests;
}

std::u16string Trim(std::u16string_view s) {
  const auto first = s.find_first_not_of(u" \t\r\n");
  if (first == std::u16string_view::npos) return {};
  const auto last = s.find_last_not_of(u" \t\r\n");
  return std::u16string(s.substr(first, last - first + 1));
}

// Strips outer white space and then one pair of quotes; spaces inside the quotes stay. A lone
// quote mark is shorter than two characters and comes back as it is.
std::u16string Unquoted(std::u16string_view s) {
  std::u16string t = Trim(s);
  if (t.size() >= 2 && t.front() == u'"' && t.back() == u'"') t = t.substr(1, t.size() - 2);
  return t;
}

// A missing key gives an empty list, and entries that are blank once unquoted are left out, so
// callers never get an empty id.
std::vector<std::u16string> IdList(std::u16string_view text, std::u16string_view key) {
  std::vector<std::u16string> ids;
  if (const auto array = SlimJson::ParseArray(text, key)) {
    for (const std::u16string& id : *array) {
      if (std::u16string t = Unquoted(id); !t.empty()) ids.push_back(std::move(t));
    }
  }
  return ids;
}

const std::u16string& IdOf(const CustomQuest& def) {
  static const std::u16string none;
  return def.id ? *def.id : none;
}

}  // namespace

std::u16string_view FTUEStepName(CustomQuestsController::FTUEStep step) {
  // The unsigned cast turns a negative step into a huge number, so the one bound check below
  // covers both ends.
  const auto i = static_cast<std::size_t>(step);
  return i < FTUE_NAMES.size() ? FTUE_NAMES[i] : FTUE_NAMES[0];
}

CustomQuestsController::CustomQuestsController() {
  nextSpawnDate = DateWrapper::Now();
  lastBasicQuestDate = DateWrapper::Today();
}

CustomQuestsController::~CustomQuestsController() {
  // The quests' script objects go first: they hold the board.
  for (const InstancePtr& quest : activeQuests) {
    if (quest && scripts_) scripts_->Drop(quest);
  }
  scripts_.reset();
}

void CustomQuestsController::ReadFields(const engine::TemplateFields& fields) {
  definitionsFile_ = engine::Utf16ToUtf8(fields.String("definitionsFile"));
  questSpawnRate = fields.Int("questSpawnRate", questSpawnRate);
  defaultCooldown = fields.Int("defaultCooldown", defaultCooldown);
}

// Awake and Start both try, and whichever comes first does the work; the initialized flag makes
// the other a no-op.
void CustomQuestsController::Awake() {
  TryInitialize();
}

void CustomQuestsController::Start() {
  TryInitialize();
}

void CustomQuestsController::TryInitialize() {
  if (initialized) return;
  LoadDefinitions();
  // The factory must be set before the first call. Without it the board still counts as
  // initialized and keeps its records, but each program load reports failure, and a factory set
  // afterwards is not picked up.
  if (makeScripts) {
    scripts_ = makeScripts(*this);
  } else {
    Utils::LogError("CustomQuestsController: nothing runs the quests' programs");
  }
  if (scripts_) scripts_->InitRuneweave();
  initialized = true;
}

// Rebuilds the definition lists from nothing, so a missing file or key leaves them empty and not
// half old. The current scene decides what goes into countableEpicQuests and startingQuests, so
// the game's configuration should stand before this runs.
void CustomQuestsController::LoadDefinitions() {
  questDefinitions.clear();
  questDefinitionsById.clear();
  countableEpicQuests.clear();
  startingQuests.clear();
  if (definitionsFile_.empty()) return;
  const std::optional<std::string> file = engine::Assets::LoadText(definitionsFile_);
  if (!file) {
    Utils::LogError("CustomQuestsController: cannot read the definitions \"" + definitionsFile_ + "\"");
    return;
  }
  const std::u16string text = engine::Utf8ToUtf16(*file);
  const std::optional<std::u16string> array = SlimJson::Parse(text, u"custom_quests");
  if (!array) {
    Utils::LogError("CustomQuestsController: " + definitionsFile_ + " has no \"custom_quests\"");
    return;
  }
  std::size_t index = 0;
  for (const std::u16string& element : SlimJson::ParseArrayElements(*array)) {
    ++index;
    // One bad definition is logged with its place, counted from 1, and skipped while the others
    // load. Both checks come before anything is stored, so a rejected definition leaves no trace,
    // and of two with the same id the first wins.
    try {
      auto def = std::make_shared<const CustomQuest>(CustomQuest::FromString(element));
      if (!def->id) throw std::runtime_error("no id");
      if (questDefinitionsById.contains(*def->id)) throw std::runtime_error("a second definition of its id");
      questDefinitions.push_back(def);
      questDefinitionsById.emplace(*def->id, def);
      if (IsCountableEpicQuestForCurrentScene(*def)) countableEpicQuests.push_back(def);
    } catch (const std::exception& e) {
      Utils::LogError("CustomQuestsController: " + definitionsFile_ + " definition " + std::to_string(index) +
                      ": " + e.what());
    }
  }
  // Each scene has its own key for its starting quests. With no particular scene, the Any case,
  // the list stays empty.
  switch (static_cast<CustomQuest::Scene>(GetCurrentQuestScene())) {
    case CustomQuest::Scene::Tidemark:
      startingQuests = IdList(text, u"starting_quests_tidemark");
      break;
    case CustomQuest::Scene::Hollowdeep:
      startingQuests = IdList(text, u"starting_quests_hollowdeep");
      break;
    case CustomQuest::Scene::VLRPG:
      startingQuests = IdList(text, u"starting_quests");
      break;
    default:
      break;
  }
}

// ---- Scenes and queries.

int32_t CustomQuestsController::GetCurrentQuestScene() {
  // Without a configuration, or when it names none of the three scenes, the answer is Any.
  const GameConfig* config = GameConfig::singleton();
  if (!config) return static_cast<int32_t>(CustomQuest::Scene::Any);
  if (config->IsTidemark()) return static_cast<int32_t>(CustomQuest::Scene::Tidemark);
  if (config->IsHollowdeep()) return static_cast<int32_t>(CustomQuest::Scene::Hollowdeep);
  if (config->IsVLRPG()) return static_cast<int32_t>(CustomQuest::Scene::VLRPG);
  return static_cast<int32_t>(CustomQuest::Scene::Any);
}

bool CustomQuestsController::IsQuestAssociatedWithCurrentScene(const CustomQuest& questDef) {
  // A None quest belongs nowhere, so it is turned away before the comparison. When the current
  // scene is itself Any, only quests marked Any pass.
  if (questDef.scene == CustomQuest::Scene::None) return false;
  return questDef.scene == CustomQuest::Scene::Any ||
         static_cast<int32_t>(questDef.scene) == GetCurrentQuestScene();
}

bool CustomQuestsController::IsCountableEpicQuestForCurrentScene(const CustomQuest& questDef) {
  return !questDef.IsBasic() && IsQuestAssociatedWithCurrentScene(questDef) && questDef.isEnabled &&
         questDef.IsReleased();
}

std::u16string_view CustomQuestsController::FirstEpicId() {
  return GetCurrentQuestScene() == static_cast<int32_t>(CustomQuest::Scene::Tidemark)
             ? std::u16string_view(u"epic_a_wholesome_endeavor")
             : std::u16string_view(u"epic_croaked");
}

bool CustomQuestsController::HasQueststoneUnlocked() {
  return Inventory::HasItemById(u"quest_stone");
}

CustomQuestsController::DefPtr CustomQuestsController::GetQuestDefinitionById(
    std::u16string_view questId) const {
  const auto it = questDefinitionsById.find(questId);
  return it != questDefinitionsById.end() ? it->second : nullptr;
}

CustomQuestsController::PlayerQuestRecord& CustomQuestsController::GetOrCreatePlayerQuestRecord(
    std::u16string_view questId) {
  // A linear search over a list that keeps the order in which records were added, which is also
  // the order they are saved in. Use the returned reference at once: adding or erasing a record
  // may move the others.
  for (auto& [id, record] : questRecords) {
    if (id == questId) return record;
  }
  PlayerQuestRecord record;
  record.questId = std::u16string(questId);
  questRecords.emplace_back(record.questId, record);
  return questRecords.back().second;
}

// The reading twin of GetOrCreatePlayerQuestRecord: it gives null for an unknown quest, so a query
// never adds an empty record to the save.
const CustomQuestsController::PlayerQuestRecord* CustomQuestsController::FindRecord(
    std::u16string_view questId) const {
  for (const auto& [id, record] : questRecords) {
    if (id == questId) return &record;
  }
  return nullptr;
}

std::vector<CustomQuestsController::DefPtr> CustomQuestsController::EpicQuestsUnlocked() const {
  std::vector<DefPtr> unlocked;
  for (const auto& [id, record] : questRecords) {
    // A record can outlive its definition, for instance when a save names a quest the file no
    // longer has. Such records are passed over here but stay in the list.
    const DefPtr def = GetQuestDefinitionById(id);
    if (def && !def->IsBasic() && IsQuestAssociatedWithCurrentScene(*def) && record.unlocked)
      unlocked.push_back(def);
  }
  return unlocked;
}

std::vector<CustomQuestsController::InstancePtr> CustomQuestsController::EpicQuestsActive() const {
  std::vector<InstancePtr> active;
  for (const InstancePtr& quest : activeQuests) {
    // The definition is checked before IsBasic is asked. An epic that is listed but not started
    // does not count as active.
    if (quest && quest->def.get() && !quest->IsBasic() && quest->started) active.push_back(quest);
  }
  return active;
}

int32_t CustomQuestsController::EpicQuestsActiveCount() const {
  return static_cast<int32_t>(EpicQuestsActive().size());
}

int32_t CustomQuestsController::EpicQuestsCompletedCount() const {
  int32_t count = 0;
  for (const auto& [id, record] : questRecords) {
    const DefPtr def = GetQuestDefinitionById(id);
    // Counts quests, not completions: an epic finished three times adds 1. The same test fills
    // countableEpicQuests, so the two numbers can be set against each other.
    if (record.completedCount > 0 && def && IsCountableEpicQuestForCurrentScene(*def)) ++count;
  }
  return count;
}

bool CustomQuestsController::IsEpicRevealed(std::u16string_view questId) const {
  return std::find(epicQuestsRevealed.begin(), epicQuestsRevealed.end(), questId) != epicQuestsRevealed.end();
}

int32_t CustomQuestsController::GetCompletedCount(std::u16string_view questId) const {
  const PlayerQuestRecord* record = FindRecord(questId);
  return record ? record->completedCount : 0;
}

bool CustomQuestsController::IsEpicUnlocked(std::u16string_view epicId) const {
  const PlayerQuestRecord* record = FindRecord(epicId);
  return record && record->unlocked;
}

bool CustomQuestsController::IsActive(std::u16string_view questId) const {
  for (const InstancePtr& quest : activeQuests) {
    if (quest && quest->customQuestId && *quest->customQuestId == questId) return true;
  }
  return false;
}

// Whole seconds since the Unix epoch, from the UTC clock; the division drops the fraction.
// Cooldown timestamps use this scale.
int64_t CustomQuestsController::UnixNow() const {
  return (DateWrapper::UtcNow().Ticks() - engine::DateTime::UnixEpochTicks) /
         engine::TimeSpan::TicksPerSecond;
}

bool CustomQuestsController::IsOnCooldown(const CustomQuest& questDef) const {
  const PlayerQuestRecord* record = FindRecord(IdOf(questDef));
  // A timestamp of 0 means no cooldown was ever set. The end must lie strictly after now: with an
  // end of 1000 the quest is blocked at 999 and free at 1000.
  return record && record->cooldownTimestamp >= 1 && record->cooldownTimestamp > UnixNow();
}

bool CustomQuestsController::IsOnCooldown(std::u16string_view epicId) const {
  const DefPtr def = GetQuestDefinitionById(epicId);
  return def && IsOnCooldown(*def);
}

// Without a cooldown the quest is playable now. An expired cooldown gives a date in the past, so a
// caller who subtracts the current time must expect a negative span.
engine::DateTime CustomQuestsController::GetQuestPlayableDate(const CustomQuest& questDef) const {
  const PlayerQuestRecord* record = FindRecord(IdOf(questDef));
  if (!record || record->cooldownTimestamp < 1) return DateWrapper::UtcNow();
  return engine::DateTime(
      engine::DateTime::UnixEpochTicks + record->cooldownTimestamp * engine::TimeSpan::TicksPerSecond,
      engine::DateTimeKind::Utc);
}

// Gives the text of the first location requirement that is not met, or nothing when all are met.
// An entry is either a bare location id, which needs 0 stars, or an id with a star count:
// "some_cave=4" asks for some_cave at 4 stars or more.
std::optional<std::u16string> CustomQuestsController::GetQuestLocationRequirement(
    const CustomQuest& questDef) const {
  if (!questDef.locReqs || questDef.locReqs->empty()) return std::nullopt;
  static const std::regex locMatchRegex("([a-z_]+)=([0-9]+)", std::regex::icase);
  QuestController* quests = QuestController::singleton();
  for (const std::u16string& entry : *questDef.locReqs) {
    const std::string narrow = engine::Utf16ToUtf8(entry);
    std::smatch match;
    std::u16string locationId = entry;
    int32_t stars = 0;
    if (std::regex_search(narrow, match, locMatchRegex)) {
      locationId = engine::Utf8ToUtf16(match[1].str());
      // Only the first nine digits are read, so the largest value is 999999999, which fits 32
      // bits, and a long run of digits cannot make stoll throw.
      stars = static_cast<int32_t>(std::min<long long>(std::stoll(match[2].str().substr(0, 9)), INT32_MAX));
    }
    // Without a quest controller no requirement counts as met.
    const bool met =
        quests && quests->IsAvailable(locationId) && quests->GetStarDifficultyForQuest(locationId) >= stars;
    if (!met)
      return Format(Te::xt(u"tid_quest_requires"), GenerateQuestNameAndDifficultyText(locationId, stars));
  }
  return std::nullopt;
}

// The reason a quest cannot be played, or nothing when it can. A missing location is reported
// before a cooldown, so a quest with both shows only the location.
std::optional<std::u16string> CustomQuestsController::GetQuestRestriction(const CustomQuest& questDef) const {
  try {
    if (auto requirement = GetQuestLocationRequirement(questDef)) return requirement;
    if (!IsOnCooldown(questDef)) return std::nullopt;
    const double left = (GetQuestPlayableDate(questDef) - DateWrapper::UtcNow()).TotalSeconds();
    // Clamped before the cast, because the cooldown may run out between the check above and this
    // second look at the clock, and because a double beyond the 32-bit range must not be cast.
    const auto seconds = static_cast<int32_t>(std::clamp(left, 0.0, 2147483647.0));
    return Format(Te::xt(u"tid_quest_cooldown"), Utils::FormatTimeCasual(seconds, false));
  } catch (const std::exception& e) {
    Utils::LogError(std::string("CustomQuestsController: ") + e.what());
    return std::u16string(u"An error occurred");
  }
}

std::u16string CustomQuestsController::GenerateQuestNameAndDifficultyText(std::u16string_view questId,
                                                                          int32_t difficulty) {
  QuestController* quests = QuestController::singleton();
  QuestPtr quest;
  // Looks for the location at the wanted difficulty and then at lower ones, since only its name is
  // needed. A difficulty of 3 tries 3, 2, 1 and 0; below 2 the break leaves a single try.
  for (int32_t d = difficulty; quests && !quest && d >= 0; --d) {
    if (quests->HasQuestByIdAndDifficulty(questId, d)) quest = quests->GetQuestByIdAndDifficulty(questId, d);
    if (difficulty < 2) break;
  }
  if (!quest)
    throw std::runtime_error("no location \"" + engine::Utf16ToUtf8(questId) + "\" at that difficulty");
  // The stars show the difficulty asked for, even when the name came from a lower one. Up to three
  // are drawn one by one; 5 becomes a 5 between two stars, and 0 leaves the bare name.
  std::u16string stars;
  if (difficulty == 1) stars = u"☆";
  if (difficulty == 2) stars = u"☆☆";
  if (difficulty == 3) stars = u"☆☆☆";
  if (difficulty > 3) stars = u"☆" + engine::Utf8ToUtf16(std::to_string(difficulty)) + u"☆";
  const std::u16string name = Te::xt(quest->name.value_or(u""));
  if (difficulty < 1) return name;
  // Chinese and Japanese text takes the stars without a space before them.
  return (Te::id == u"ZH-CN" || Te::id == u"JP") ? name + stars : name + u" " + stars;
}

// ---- Changes.

void CustomQuestsController::MarkScreenDirty() {
  if (screen.markDirty) screen.markDirty();
}

void CustomQuestsController::UnlockQuest(const CustomQuest& questDef) {
  // Only the first unlock goes on, so repeated calls, as when a saved epic loads again, neither
  // mark the next epic for a new search nor redraw the screen.
  if (IsEpicUnlocked(IdOf(questDef))) return;
  GetOrCreatePlayerQuestRecord(IdOf(questDef)).unlocked = true;
  dirtyNextEpicToUnlockId = true;
  MarkScreenDirty();
}

void CustomQuestsController::SetEpicRevealed(std::u16string_view questId) {
  if (!IsEpicRevealed(questId)) epicQuestsRevealed.emplace_back(questId);
}

// A negative cooldown means the board's default. Zero ends at the current second, which
// IsOnCooldown already treats as over.
void CustomQuestsController::SetCooldown(const InstancePtr& quest, int32_t cooldown) {
  if (!quest || !quest->customQuestId) return;
  GetOrCreatePlayerQuestRecord(*quest->customQuestId).cooldownTimestamp =
      UnixNow() + (cooldown < 0 ? defaultCooldown : cooldown);
}

void CustomQuestsController::ClearEpicQuestCooldown(std::u16string_view questId) {
  for (auto& [id, record] : questRecords) {
    // Setting the end to now is enough, since a cooldown holds only while its end is later than
    // now. A quest without a record is left without one.
    if (id == questId) record.cooldownTimestamp = UnixNow();
  }
}

void CustomQuestsController::ClearEpicCooldown() {
  nextSpawnDate = DateWrapper::Now();
  for (auto& [id, record] : questRecords) record.cooldownTimestamp = UnixNow();
}

void CustomQuestsController::SetStatus(const InstancePtr& quest, std::u16string_view status) {
  if (!quest) return;
  // A status that begins with "tid_" is a text key and is looked up first; anything else is shown
  // as it stands.
  quest->SetStatus(status.starts_with(u"tid_") ? std::u16string_view(Te::xt(status)) : status);
  // An epic whose program is not loaded yet changes its status without a redraw; OnQuestReady
  // marks the screen when the load ends.
  if ((quest->def.get() && quest->IsBasic()) || quest->loaded) MarkScreenDirty();
}

void CustomQuestsController::SetProgressTitle(const InstancePtr& quest, std::u16string_view title) {
  if (!quest) return;
  if (title.starts_with(u"tid_")) {
    quest->SetProgressTitle(Te::xt(title));
  } else {
    quest->SetProgressTitle(title);
  }
}

void CustomQuestsController::UpdateProgress(const InstancePtr& quest, int32_t progress, int32_t target,
                                            std::optional<int32_t> prevProgress) {
  if (!quest) return;
  // Read before the next line overwrites the progress; a caller who has already changed it can
  // hand in the old value.
  const int32_t previous = prevProgress.value_or(quest->progress);
  // Stored progress never passes the target: 7 of 5 is kept as 5.
  quest->progress = std::min(progress, target);
  quest->target = target;
  // The numbers are stored for any quest, but listeners and the screen hear only of quests on the
  // board that are not completed.
  if (std::find(activeQuests.begin(), activeQuests.end(), quest) == activeQuests.end() || quest->completed)
    return;
  if (progress > 0 && progress != previous) OnQuestProgress.Raise(quest, previous);
  MarkScreenDirty();
}

void CustomQuestsController::SetSeen(const InstancePtr& quest, bool seen) {
  if (!quest) return;
  quest->seen = seen;
  // Marking a quest unseen raises the reward badge at once. Marking it seen leaves the badge
  // alone, which is for UpdateBadge to settle.
  if (!seen) {
    badge = QuestStoneBadge::RewardAvailable;
    OnBadgeChanged.Raise(badge);
  }
}

void CustomQuestsController::RemoveQuest(std::u16string_view questId) {
  // A compile that is under way cannot simply be forgotten, as its callback would still arrive.
  // The id noted here makes the callback in LoadProgram drop the quest instead of handing it on.
  if (const DefPtr def = GetQuestDefinitionById(questId); def && IsQuestLoading(def)) {
    skipCompileOnCompleteEventForQuests.emplace(questId);
  }
  std::erase_if(questRecords, [questId](const auto& entry) { return entry.first == questId; });
  for (std::size_t i = 0; i < activeQuests.size(); ++i) {
    if (activeQuests[i] && activeQuests[i]->customQuestId && *activeQuests[i]->customQuestId == questId) {
      // Unlist shortens the list being walked, so the loop has to stop right after it. Only the
      // first instance with this id is taken off.
      Unlist(activeQuests[i]);
      break;
    }
  }
}

void CustomQuestsController::Unlist(const InstancePtr& quest) {
  const auto it = std::find(activeQuests.begin(), activeQuests.end(), quest);
  if (it == activeQuests.end()) return;
  // The argument may be a reference to the very list element that is erased next, as in
  // RemoveQuest. This copy keeps the instance alive and named until the script machine has dropped
  // it.
  const InstancePtr held = *it;
  activeQuests.erase(it);
  if (scripts_) scripts_->Drop(held);
}

// ---- Section.

std::u16string CustomQuestsController::Serialize() {
  // A disabled board (the fair, a mini-game) still writes its section: a save then would lose it.
  for (const InstancePtr& quest : activeQuests) {
    // A running quest's variables live in the script machine, so they are copied into the instance
    // first; ToString below would otherwise write old values.
    if (quest && quest->rwQuest && scripts_) quest->data = scripts_->Variables(quest);
  }
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"ftueStep", FTUEStepName(ftueStep));
  SlimJson::AddProperty(u"revealed", epicQuestsRevealed);
  std::vector<std::u16string> active;
  for (const InstancePtr& quest : activeQuests) {
    if (quest) active.push_back(quest->ToString());
  }
  SlimJson::AddProperty(u"active", active);
  SlimJson::AddProperty(u"counter", questCounter);
  if (!questRecords.empty()) {
    std::vector<std::u16string> records;
    for (const auto& [id, record] : questRecords) {
      // Each record is an object of its own, begun and ended while the section is still open, and
      // goes into the list as text. Values at their default are left out: a record that is only
      // unlocked holds just questId and unlocked, and Parse fills in the zeros.
      SlimJson::BeginSerialization();
      SlimJson::AddProperty(u"questId", record.questId);
      if (record.unlocked) SlimJson::AddProperty(u"unlocked", true);
      if (record.completedCount > 0) SlimJson::AddProperty(u"completed", record.completedCount);
      if (record.cooldownTimestamp > 0) SlimJson::AddProperty(u"cooldown", record.cooldownTimestamp);
      records.push_back(SlimJson::EndSerialization());
    }
    SlimJson::AddProperty(u"records", records);
  }
  SlimJson::AddProperty(u"completedCount", completedQuestsCount);
  SlimJson::AddProperty(u"nextSpawnDate", nextSpawnDate);
  SlimJson::AddProperty(u"epicSpawnPending", epicSpawnPending);
  SlimJson::AddProperty(u"basicQuestDate", lastBasicQuestDate);
  // The referral keys stand beside the board's own.
  if (const ReferralController* referral = ReferralController::singleton()) referral->Serialize();
  return SlimJson::EndSerialization();
}

void CustomQuestsController::Parse(std::u16string_view sjson) {
  // Clearing comes first, so an empty section means a fresh board and no quest or script of the
  // former game is left over.
  ClearProgress();
  if (Trim(sjson).empty()) return;
  if (ReferralController* referral = ReferralController::singleton()) referral->Parse(sjson);
  try {
    ftueStep = FTUEStepFromName(Unquoted(SlimJson::Parse(sjson, u"ftueStep").value_or(u"")));
    for (std::u16string& id : IdList(sjson, u"revealed")) epicQuestsRevealed.push_back(std::move(id));
    if (const auto active = SlimJson::Parse(sjson, u"active")) {
      for (const std::u16string& element : SlimJson::ParseArrayElements(*active)) {
        // One unreadable quest is dropped, not the rest of the board.
        try {
          activeQuests.push_back(
              std::make_shared<Data::CustomQuestInstance>(Data::CustomQuestInstance::FromString(element)));
        } catch (const std::exception& e) {
          Utils::LogError(std::string("CustomQuestsController: a saved quest does not read: ") + e.what());
        }
      }
    }
    questCounter = SlimJson::ParseInt(sjson, u"counter", 0);
    completedQuestsCount = SlimJson::ParseInt(sjson, u"completedCount", 0);
    questRecords.clear();
    if (const auto records = SlimJson::Parse(sjson, u"records")) {
      for (const std::u16string& element : SlimJson::ParseArrayElements(*records)) {
        try {
          PlayerQuestRecord record;
          record.questId = Unquoted(SlimJson::Parse(element, u"questId").value_or(u""));
          // A record without an id could never be found again, so it is refused; the catch below
          // logs it and the next one is read.
          if (record.questId.empty()) throw std::runtime_error("a record without its quest id");
          record.unlocked = SlimJson::ParseBool(element, u"unlocked", false);
          record.completedCount = SlimJson::ParseInt(element, u"completed", 0);
          record.cooldownTimestamp = SlimJson::ParseLong(element, u"cooldown", 0);
          // When a save holds the same quest twice, the later record replaces the earlier one.
          GetOrCreatePlayerQuestRecord(record.questId) = record;
        } catch (const std::exception& e) {
          Utils::LogError(std::string("CustomQuestsController: a saved record does not read: ") + e.what());
        }
      }
    }
    // Sections without these dates count from the present moment.
    nextSpawnDate = SlimJson::HasKey(sjson, u"nextSpawnDate")
                        ? SlimJson::ParseDateTime(sjson, u"nextSpawnDate")
                        : DateWrapper::Now();
    lastBasicQuestDate = SlimJson::HasKey(sjson, u"basicQuestDate")
                             ? SlimJson::ParseDateTime(sjson, u"basicQuestDate")
                             : DateWrapper::Now();
    epicSpawnPending = SlimJson::ParseBool(sjson, u"epicSpawnPending", false);
    // Ties each saved quest to its definition and loads its program. The walk runs backwards so
    // that erasing one entry does not shift those still to come, and the check below covers a list
    // that has become shorter during a load.
    for (std::size_t i = activeQuests.size(); i-- > 0;) {
      if (i >= activeQuests.size()) continue;
      // A copy and not a reference, because the callback keeps it until the program is loaded and
      // the list may change by then.
      const InstancePtr quest = activeQuests[i];
      const DefPtr def =
          quest && quest->customQuestId ? GetQuestDefinitionById(*quest->customQuestId) : nullptr;
      if (!def) {
        Utils::LogWarning(u"Unable to find custom quest \"" +
                          (quest ? quest->customQuestId.value_or(u"") : u"") + u"\"");
        activeQuests.erase(activeQuests.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      quest->def = def;
      LoadProgram(def, quest, [this, quest](bool loaded, const std::vector<std::u16string>& errors) {
        // The false means no fresh start: the quest is already listed, so OnQuestReady neither
        // adds it again nor calls its start hook.
        OnQuestReady(quest, loaded, errors, false);
      });
      CreateReward(quest);
    }
  } catch (const std::exception& e) {
    Utils::LogError(std::string("CustomQuestsController: ") + e.what());
    Utils::LogError(u"Failed to load custom quests!");
  }
}

void CustomQuestsController::ClearProgress() {
  ftueStep = FTUEStep::UnlockBasicQuests;
  epicQuestsRevealed.clear();
  // Scripts are dropped while the list still names their quests; after the clear below nothing
  // here could tell the machine which ones to let go.
  for (const InstancePtr& quest : activeQuests) {
    if (quest && scripts_) scripts_->Drop(quest);
  }
  activeQuests.clear();
  questRecords.clear();
  questCounter = 0;
  completedQuestsCount = 0;
  nextSpawnDate = DateWrapper::Now();
  epicSpawnPending = false;
  // With the records gone, whatever was worked out as the next epic to unlock is out of date.
  dirtyNextEpicToUnlockId = true;
  lastBasicQuestDate = DateWrapper::Today();
  if (ReferralController* referral = ReferralController::singleton()) referral->ClearProgress();
}

// ---- Programs.

CustomQuestsController::InstancePtr CustomQuestsController::CreateQuest(const DefPtr& questDef,
                                                                        bool startQuest) {
  if (!questDef) return nullptr;
  auto quest = std::make_shared<Data::CustomQuestInstance>();
  quest->instanceId = questCounter;
  // Added as unsigned so that the counter wraps from 2147483647 to -2147483648 without signed
  // overflow, which would be undefined.
  questCounter = static_cast<int32_t>(static_cast<uint32_t>(questCounter) + 1u);
  quest->customQuestId = questDef->id;
  quest->def = questDef;
  SetStatus(quest, questDef->intro.value_or(u""));
  CreateReward(quest);
  // The callback holds the shared pointer, which keeps the instance alive through the compile even
  // when the caller ignores the result.
  LoadProgram(questDef, quest,
              [this, quest, startQuest](bool loaded, const std::vector<std::u16string>& errors) {
                OnQuestReady(quest, loaded, errors, startQuest);
              });
  return quest;
}

void CustomQuestsController::LoadProgram(const DefPtr& questDef, const InstancePtr& quest,
                                         Scripts::Loaded onComplete) {
  // Callers wait for an answer, so a load that cannot begin reports failure at once, before this
  // method returns.
  if (!scripts_ || !questDef || !quest) {
    if (onComplete) onComplete(false, {u"The board has no script machine."});
    return;
  }
  const std::u16string id = IdOf(*questDef);
  scripts_->LoadProgram(questDef, quest,
                        [this, id, quest, done = std::move(onComplete)](
                            bool loaded, const std::vector<std::u16string>& errors) {
                          // RemoveQuest leaves an id here when it removes a quest in mid-compile.
                          // The late result is dropped and OnQuestReady is not called, so the
                          // quest does not come back to the board.
                          if (skipCompileOnCompleteEventForQuests.contains(id)) {
                            Utils::Log(u"Ignoring compilation complete for quest " + id);
                            if (scripts_) scripts_->Drop(quest);
                            return;
                          }
                          if (done) done(loaded, errors);
                        });
}

bool CustomQuestsController::IsQuestLoading(const DefPtr& questDef) const {
  return questDef && scripts_ && scripts_->IsCompiling(questDef);
}

// The end of each load, for new quests and saved ones alike; startQuest tells them apart. On
// success the program is run first, then an epic is unlocked, and then a new quest is listed and
// started.
void CustomQuestsController::OnQuestReady(const InstancePtr& quest, bool loaded,
                                          const std::vector<std::u16string>& errors, bool startQuest) {
  if (!quest || !quest->def.get()) return;
  const DefPtr def = GetQuestDefinitionById(quest->customQuestId.value_or(u""));
  // While a treasure is being opened, a new quest's program still runs, but the quest is neither
  // listed nor started here.
  if (screen.isOpeningTreasure && screen.isOpeningTreasure()) startQuest = false;
  if (!loaded) {
    if (!errors.empty() && screen.showRowError && def) screen.showRowError(def, errors.front());
    // The board's own steps still finish: the badge, the screen, the definitions handed out.
    UpdateBadge();
    MarkScreenDirty();
    questDefsLoading.clear();
    return;
  }
  // The flag is set only for a new quest whose definition has an init part, so a restored quest
  // does not go through init again.
  if (scripts_) scripts_->RunProgram(quest, startQuest && quest->def->init.has_value());
  quest->loaded = true;
  if (!quest->IsBasic() && quest->def->isVisibleInQuestScreen) UnlockQuest(*quest->def);
  if (startQuest) {
    const std::u16string id = quest->customQuestId.value_or(u"");
    // Two basic quests have fixed places: quest_1 goes to the front and quest_2 second. A board of
    // A and B becomes A, quest_2, B. An empty board has no second place, so quest_2 is then simply
    // appended.
    if (quest->IsBasic() && id == u"quest_1") {
      activeQuests.insert(activeQuests.begin(), quest);
    } else if (quest->IsBasic() && id == u"quest_2" && !activeQuests.empty()) {
      activeQuests.insert(activeQuests.begin() + 1, quest);
    } else {
      activeQuests.push_back(quest);
    }
    // Started only once listed, because UpdateProgress stays silent for quests that are not in
    // activeQuests, and the start hook may already report progress.
    StartQuest(quest);
  }
  UpdateBadge();
  MarkScreenDirty();
  questDefsLoading.clear();
}

void CustomQuestsController::StartQuest(const InstancePtr& quest) {
  if (!quest || quest->started) return;
  // Set before the script is called, so a second start from within the hook returns at once.
  // Listeners hear of the start after the hook has run.
  quest->started = true;
  // A program without "OnQuestStart" fails its start; the machine reports it and the quest stays.
  if (scripts_) scripts_->Call(quest, u"OnQuestStart", false);
  OnQuestStarted.Raise(quest);
}

void CustomQuestsController::ReplayQuest(const DefPtr& questDef) {
  // Unlist erases from activeQuests, so the loop walks a copy. Every epic with a definition leaves
  // the board, started or not, while basic quests stay; then the wanted quest is created anew.
  const std::vector<InstancePtr> copy = activeQuests;
  for (const InstancePtr& quest : copy) {
    if (!quest || !quest->def.get() || quest->IsBasic()) continue;
    (void)GetOrCreatePlayerQuestRecord(quest->customQuestId.value_or(u""));
    Unlist(quest);
  }
  (void)CreateQuest(questDef, true);
}

void CustomQuestsController::AbandonQuest(const InstancePtr& quest) {
  if (!quest) return;
  // The hook has to run before Unlist, which drops the script it lives in.
  if (scripts_ && quest->rwQuest) scripts_->Call(quest, u"OnQuestAbandoned", true);
  // The unlock is kept in the quest's record, so an abandoned quest leaves the board but not the
  // list of unlocked ones.
  if (quest->def.get()) UnlockQuest(*quest->def);
  Unlist(quest);
  MarkScreenDirty();
}

void CustomQuestsController::UpdateTic() {
  // Neither spawning nor the scripts' tics go on while the board is disabled or the player lacks
  // the quest stone; Update below has no such gate.
  if (!enabled() || !HasQueststoneUnlocked()) return;
  TrySpawnQuests();
  if (scripts_) scripts_->UpdateTic();
}

void CustomQuestsController::Update() {
  // The machine finishes its compiles every frame; the quests' waits count only with the stone.
  if (scripts_) scripts_->Update();
}

// ---- Hooks the game calls.

CustomQuestsController::QuestPtr CustomQuestsController::HandlePreLoc(const QuestPtr& questData) {
  // Without a script machine the location passes through unchanged, and so does the difficulty in
  // the next method, so callers need no check of their own.
  return scripts_ && questData ? scripts_->HandlePreLoc(questData) : questData;
}

int32_t CustomQuestsController::OverrideLocationDifficulty(const Data::Quest& questData, int32_t difficulty) {
  return scripts_ ? scripts_->OverrideLocationDifficulty(questData, difficulty) : difficulty;
}

void CustomQuestsController::HandleQuestButtonPressed(const InstancePtr& quest) {
  if (scripts_ && quest) scripts_->HandleQuestButtonPressed(quest);
}

void CustomQuestsController::ConnectToAnvilScreen() {
  if (scripts_) scripts_->ConnectToAnvilScreen();
}

void CustomQuestsController::ConnectToCauldronScreen() {
  if (scripts_) scripts_->ConnectToCauldronScreen();
}

}  // namespace glyphrun
