// Location statistics: the tallies of the current run from gameplay events, their smoothed
// averages per quest and difficulty, and the offline farming part of the quest save section.
#include <algorithm>
#include <cmath>

#include "actors/Character.h"
#include "actors/Damage.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "engine/Text.h"
#include "events/EventController.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/core/FormatError.h"
#include "game/quests/OfflineFarmController.h"

namespace glyphrun {

namespace {

// Adds in unsigned arithmetic, where overflow is defined and wraps around; a signed overflow would
// be undefined behaviour. Only the low 32 bits of b matter, so the largest value plus 1 becomes
// the smallest.
int32_t Add(int32_t a, int64_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(static_cast<uint64_t>(b)));
}

// The id of one of the quest's difficulties: the quest id alone or followed only by digits.
bool IsStatsIdOfQuest(std::u16string_view statsId, std::u16string_view questId) {
  // Taking the prefix works on an id shorter than the quest id, as the cut simply ends early. The
  // second cut would throw there, so it must stay after this test.
  if (statsId.substr(0, questId.size()) != questId) return false;
  const std::u16string_view rest = statsId.substr(questId.size());
  // True for an empty rest as well, so the bare quest id matches. For "temple", "temple12" belongs
  // to the quest and "temple_x" doesn't.
  return std::all_of(rest.begin(), rest.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

bool HasTag(const Damage& damage, std::u16string_view tag) {
  return std::find(damage.tags.begin(), damage.tags.end(), tag) != damage.tags.end();
}

}  // namespace

void OfflineFarmController::Awake() {
  // These two events feed the tallies of health and dealt damage. Ki, resources and experience
  // arrive through the Report methods instead.
  Character::OnCharacterTookDamage.Subscribe(
      this, [this](Character* c, const Damage& d) { HandleCharacterTookDamage(c, d); });
  Character::OnCharacterWasHealed.Subscribe(
      this, [this](Character* c, const Damage& d) { HandleCharacterWasHealed(c, d); });
}

std::u16string OfflineFarmController::StatsId(std::u16string_view questId, int32_t difficulty) {
  std::u16string id(questId);
  // "temple" at 7 becomes "temple7"; at 0 or below it stays "temple". That bare record is also
  // where the last played difficulty is kept.
  if (difficulty > 0) id += ToText(difficulty);
  return id;
}

OfflineFarmController::StatsPtr OfflineFarmController::GetStatsForQuest(std::u16string_view questId,
                                                                        int32_t difficulty,
                                                                        bool createIfNeeded) {
  const std::u16string id = StatsId(questId, difficulty);
  // The set answers quickly whether a search is worthwhile. It has to hold the same ids as the
  // list: an id missing from it would make this method add a second record.
  if (questStatIds_.contains(id)) {
    for (const StatsPtr& stats : questStats_) {
      if (stats->questId == id) return stats;
    }
  }
  if (!createIfNeeded) return nullptr;
  auto stats = std::make_shared<Data::QuestStats>();
  stats->questId = id;
  questStats_.push_back(stats);
  questStatIds_.insert(id);
  // The pointer is shared with the list, so what a caller changes in the record is what gets
  // saved.
  return stats;
}

OfflineFarmController::StatsPtr OfflineFarmController::GetStatsForQuestTemporaryData(
    std::u16string_view questId, int32_t difficulty) const {
  if (!questStatsTemporary_) return nullptr;
  const std::u16string id = StatsId(questId, difficulty);
  // If a quest was cleared more than once, the record set aside first is found first.
  for (const StatsPtr& stats : *questStatsTemporary_) {
    if (stats->questId == id) return stats;
  }
  return nullptr;
}

void OfflineFarmController::ClearStatsForQuest(std::u16string_view questId) {
  if (!questStatsTemporary_) questStatsTemporary_.emplace();
  // Runs from the back because erasing moves the later records down; going forward would skip the
  // one after each erased record. The test before the decrement also ends the loop at 0 without
  // the unsigned index wrapping.
  for (size_t i = questStats_.size(); i-- > 0;) {
    const std::u16string id = questStats_[i]->questId.value_or(u"");
    if (!IsStatsIdOfQuest(id, questId)) continue;
    questStatsTemporary_->push_back(questStats_[i]);
    questStats_.erase(questStats_.begin() + static_cast<std::ptrdiff_t>(i));
    // Removed together with the record, so that GetStatsForQuest creates a fresh one the next time
    // it is asked to.
    questStatIds_.erase(id);
  }
}

void OfflineFarmController::ReportQuestDifficultySelected(std::u16string_view questId, int32_t difficulty) {
  // Stored in the quest's record for difficulty 0, whatever difficulty was chosen. Choices of 2 or
  // less leave the remembered value as it was.
  if (difficulty > 2) GetStatsForQuest(questId, 0, true)->lastPlayedDifficulty = difficulty;
  loopCount = 0;
  ClearLoopTrackingStats();
}

int32_t OfflineFarmController::GetLastPlayedDifficulty(std::u16string_view questId) {
  const StatsPtr stats = GetStatsForQuest(questId, 0, false);
  // Gives 0 when nothing was remembered, and also after ClearStatsForQuest, which sets the bare
  // record aside with the others.
  return stats ? stats->lastPlayedDifficulty : 0;
}

void OfflineFarmController::ReportQuestCompletionTime(std::u16string_view questId, int32_t difficulty,
                                                      int32_t time) {
  if (difficulty < 3) return;
  if (const EventController* events = EventController::instance();
      events && events->IsPreventingLocationStatsUpdate()) {
    return;
  }
  Data::QuestStats& s = *GetStatsForQuest(questId, difficulty, true);
  // A best time below 1 means none was recorded yet, so the first completion is taken as it is.
  if (s.bestTime < 1 || s.bestTime > time) s.bestTime = time;
  // The first completion of a series counts little: the hero may have just changed equipment.
  const float a = loopCount == 0 ? 0.03f : 0.21f;
  // The old average keeps the rest of the weight. With an average of 1000 tics and a run of 2000,
  // the first completion of a series gives 970 + 60 = 1030, a later one 790 + 420 = 1210.
  const float b = 1.0f - a;
  loopCount = Add(loopCount, 1);
  auto blend = [a, b](float average, int32_t value) { return b * average + a * static_cast<float>(value); };
  // An average time of 0 marks a record without completions. Its first values are taken whole,
  // since blending them with 0 would make them far too small. The health averages follow the
  // time's state because 0 is a valid result for them.
  if (s.averageTime <= 0) {
    s.averageTime = static_cast<float>(time);
    s.averageHPLost = static_cast<float>(totalHealthLost);
    s.averageHPGained = static_cast<float>(totalHealthGained);
  } else {
    s.averageTime = blend(s.averageTime, time);
    s.averageHPLost = blend(s.averageHPLost, totalHealthLost);
    s.averageHPGained = blend(s.averageHPGained, totalHealthGained);
  }
  // The resource average follows the ki average's state, not its own.
  if (s.averageKiGained <= 0) {
    s.averageKiGained = static_cast<float>(totalKiGained);
    s.averageResGained = static_cast<float>(totalResGained);
  } else {
    s.averageKiGained = blend(s.averageKiGained, totalKiGained);
    s.averageResGained = blend(s.averageResGained, totalResGained);
  }
  s.averageXpGained =
      s.averageXpGained <= 0 ? static_cast<float>(totalXpGained) : blend(s.averageXpGained, totalXpGained);
  s.averageDamageDealt = s.averageDamageDealt <= 0 ? static_cast<float>(totalDamageDealt)
                                                   : blend(s.averageDamageDealt, totalDamageDealt);
  // The next loop must be tallied from zero. loopCount stays, so further completions of the series
  // get the larger weight.
  ClearLoopTrackingStats();
}

void OfflineFarmController::ReportResourceGained(Data::Resource type, int64_t amount) {
  if (type == Data::Resource::Xi) {
    totalKiGained = Add(totalKiGained, amount);
  } else {
    // All resources other than Xi share one total regardless of type. The estimate picks the type
    // from the quest when it turns the average into a gain.
    totalResGained = Add(totalResGained, amount);
  }
}

void OfflineFarmController::ReportXpGained(int32_t amount) {
  totalXpGained = Add(totalXpGained, amount);
}

void OfflineFarmController::HandleCharacterTookDamage(Character* c, const Damage& dmg) {
  // A null character fails both casts and is ignored. For the hero the health actually lost is
  // counted, for an enemy the amount of the damage.
  if (dynamic_cast<Hero*>(c) != nullptr) {
    totalHealthLost = Add(totalHealthLost, dmg.hitpointsLost);
  } else if (dynamic_cast<Enemy*>(c) != nullptr) {
    totalDamageDealt = Add(totalDamageDealt, dmg.amount);
  }
}

void OfflineFarmController::HandleCharacterWasHealed(Character* c, const Damage& heal) {
  // Potion healing is left out because the offline estimate simulates refills on its own; counted
  // here too, it would help the hero twice.
  if (dynamic_cast<Hero*>(c) != nullptr && !HasTag(heal, u"potion")) {
    totalHealthGained = Add(totalHealthGained, heal.amount);
  }
}

void OfflineFarmController::ClearLoopTrackingStats() {
  totalHealthLost = totalHealthGained = totalKiGained = totalXpGained = totalResGained = totalDamageDealt = 0;
}

void OfflineFarmController::Serialize() const {
  SlimJson::AddProperty(u"stats", questStats_);
  if (activeRun) {
    // Turned into text before it is added, since ToString begins and ends a record of its own.
    const std::u16string run = activeRun->ToString();
    SlimJson::AddProperty(u"activeRun", std::u16string_view(run));
  }
  // An unset date is not written, and Parse treats the missing key as unset. The same holds for
  // the upgrade date.
  if (lastRewardTime != engine::DateTime::MinValue())
    SlimJson::AddProperty(u"lastRewardTime", lastRewardTime);
  if (lastSkullnataUpgradeTime != engine::DateTime::MinValue()) {
    SlimJson::AddProperty(u"skullnata", lastSkullnataUpgradeTime);
  }
}

void OfflineFarmController::Parse(std::u16string_view sjson) {
  // Starts from an empty state so that nothing of a previously loaded slot remains where a key is
  // missing or malformed.
  ClearProgress();
  auto logBad = [](std::u16string_view key, const FormatError& e) {
    Utils::LogError(u"quest_data: the value of " + std::u16string(key) + u" is malformed (" +
                    engine::Utf8ToUtf16(e.what()) + u"); it is ignored.");
  };
  std::optional<std::vector<std::u16string>> records;
  try {
    records = SlimJson::ParseArray(sjson, u"stats");
  } catch (const FormatError& e) {
    logBad(u"stats", e);
  }
  if (records) {
    for (const std::u16string& text : *records) {
      // Each record has its own handler, so a malformed one is logged and skipped while the others
      // still load.
      try {
        Data::QuestStats stats = Data::QuestStats::FromString(text);
        // The id is copied out before the record is moved into the list, because it is needed
        // afterwards for the set.
        const std::u16string id = stats.questId.value_or(u"");
        if (questStatIds_.contains(id)) continue;  // the first record of an id wins
        questStats_.push_back(std::make_shared<Data::QuestStats>(std::move(stats)));
        questStatIds_.insert(id);
      } catch (const FormatError& e) {
        logBad(u"stats", e);
      }
    }
  }
  try {
    // The member is assigned only once the whole text has been read, so a malformed run leaves no
    // half-filled one behind.
    if (const auto run = SlimJson::Parse(sjson, u"activeRun")) activeRun = ActiveRunInfo::FromString(*run);
  } catch (const FormatError& e) {
    logBad(u"activeRun", e);
  }
  try {
    if (SlimJson::HasKey(sjson, u"lastRewardTime")) {
      lastRewardTime = SlimJson::ParseDateTime(sjson, u"lastRewardTime", engine::DateTime::MinValue());
    }
  } catch (const FormatError& e) {
    logBad(u"lastRewardTime", e);
  }
  try {
    // The key is checked first because ClearProgress keeps this date: without a stored value the
    // one in memory stays, rather than being replaced by the default.
    if (SlimJson::HasKey(sjson, u"skullnata")) {
      lastSkullnataUpgradeTime = SlimJson::ParseDateTime(sjson, u"skullnata", engine::DateTime::MinValue());
    }
  } catch (const FormatError& e) {
    logBad(u"skullnata", e);
  }
}

// The last upgrade day is not progress of the slot and survives.
void OfflineFarmController::ClearProgress() {
  // List and set are emptied together to stay in step. The records set aside go too, so they can't
  // pay out a run of another slot.
  questStats_.clear();
  questStatIds_.clear();
  questStatsTemporary_.reset();
  activeRun.reset();
  lastRewardTime = engine::DateTime::MinValue();
}

// The keys must match those written by ToString. The start time is the one value read without a
// default.
OfflineFarmController::ActiveRunInfo OfflineFarmController::ActiveRunInfo::FromString(
    std::u16string_view sjson) {
  ActiveRunInfo run;
  run.questId = SlimJson::Parse(sjson, u"questId", u"");
  run.difficulty = SlimJson::ParseInt(sjson, u"difficulty", 0);
  run.treasuresPerLoop = SlimJson::ParseInt(sjson, u"treasuresPerLoop", 1);
  run.startTime = SlimJson::ParseDateTime(sjson, u"startTime");
  run.seed = SlimJson::ParseInt(sjson, u"seed", 0);
  return run;
}

std::u16string OfflineFarmController::ActiveRunInfo::ToString() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"questId", std::u16string_view(questId));
  SlimJson::AddProperty(u"difficulty", difficulty);
  SlimJson::AddProperty(u"treasuresPerLoop", treasuresPerLoop);
  SlimJson::AddProperty(u"startTime", startTime);
  SlimJson::AddProperty(u"seed", seed);
  return SlimJson::EndSerialization();
}

int32_t OfflineFarmController::OfflineRunSummary::secondsRemaining() const {
  const double elapsed = (GetDateTimeNow() - startTime).TotalSeconds();
  // With 191 seconds in total and 100.7 elapsed, 191 - 100 leaves 91. After the end the result is
  // negative, so callers should expect values below 0.
  return static_cast<int32_t>(static_cast<int64_t>(totalSeconds) - static_cast<int64_t>(std::floor(elapsed)));
}

OfflineFarmController::OfflineRunSummary OfflineFarmController::OfflineRunSummary::FromString(
    std::u16string_view sjson) {
  OfflineRunSummary summary;
  // Three keys differ from the field names: "name", "count" and "seconds". They must stay the same
  // here and in ToString, or summaries already stored would lose these values.
  summary.locationName = SlimJson::Parse(sjson, u"name", u"");
  summary.treasureCount = SlimJson::ParseInt(sjson, u"count", 0);
  summary.secondsPerTreasure = SlimJson::ParseFloat(sjson, u"seconds", 0);
  summary.treasuresPerLoop = SlimJson::ParseInt(sjson, u"treasuresPerLoop", 1);
  summary.startTime = SlimJson::ParseDateTime(sjson, u"startTime");
  summary.totalSeconds = SlimJson::ParseInt(sjson, u"totalSeconds", 0);
  return summary;
}

std::u16string OfflineFarmController::OfflineRunSummary::ToString() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"name", std::u16string_view(locationName));
  SlimJson::AddProperty(u"count", treasureCount);
  SlimJson::AddProperty(u"seconds", secondsPerTreasure);
  SlimJson::AddProperty(u"treasuresPerLoop", treasuresPerLoop);
  SlimJson::AddProperty(u"startTime", startTime);
  SlimJson::AddProperty(u"totalSeconds", totalSeconds);
  return SlimJson::EndSerialization();
}

}  // namespace glyphrun
