// Reading the quest catalogue: the quest files in their order, derived star levels, sequel
// chains and groups; and the catalogue's lookups.
#include "game/quests/QuestController.h"

#include <algorithm>

#include "content/QuestExceptions.h"
#include "engine/Assets.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/ExceptionHandlingUI.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/records/QuestCollection.h"

namespace glyphrun {

namespace {

// More derived levels than this per record is a data error, not a reason to run out of memory.
constexpr int32_t MAX_DERIVED_LEVELS = 100;

// Keeps the low 32 bits, so a sum past the int32_t range wraps around: 2147483648 becomes
// -2147483648.
int32_t Wrap(int64_t value) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

// Nothing for a file that is missing or not a quest file (logged).
std::optional<Data::QuestCollection> ReadCollection(const std::optional<std::u16string>& text,
                                                    std::u16string_view what) {
  if (!text) return std::nullopt;
  try {
    // Any parse failure ends here as an empty result, so one unreadable file does not stop the
    // others from loading.
    return Data::QuestCollection::FromString(*text);
  } catch (const std::exception& e) {
    Utils::LogError(u"The " + std::u16string(what) + u" could not be read: " + engine::Utf8ToUtf16(e.what()));
    return std::nullopt;
  }
}

std::optional<std::u16string> LoadQuestFile(const std::string& path) {
  if (path.empty()) return std::nullopt;
  const auto text = engine::Assets::LoadText(path);
  if (!text) {
    Utils::LogError("Quest file " + path + " was not found.");
    return std::nullopt;
  }
  return engine::Utf8ToUtf16(*text);
}

bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

}  // namespace

std::u16string QuestController::CompletionKey(const Data::Quest& quest) {
  std::u16string key = quest.id.value_or(u"");
  // Id "crypt" at level 3 gives "crypt3"; at level 0 it stays "crypt".
  if (quest.level > 0) key += ToText(quest.level);
  return key;
}

void QuestController::ReadFields(const engine::TemplateFields& fields) {
  ftueQuestsFile = engine::Utf16ToUtf8(fields.String("ftueQuestsFile"));
  workstationQuestsFile = engine::Utf16ToUtf8(fields.String("workstationQuestsFile"));
  // Emptied first, so reading the fields again replaces the paths instead of appending to them.
  additionalQuestFiles.clear();
  for (const std::u16string& path : fields.Array("additionalQuestFiles")) {
    additionalQuestFiles.push_back(engine::Utf16ToUtf8(path));
  }
  DEBUG_VERBOSE = fields.Bool("DEBUG_VERBOSE", false);
}

void QuestController::Start() {
  std::vector<std::optional<std::u16string>> additional;
  for (const std::string& path : additionalQuestFiles) {
    // A path that fails to load still adds an empty entry, which LoadQuestData reports; an empty
    // path adds none.
    if (!path.empty()) additional.push_back(LoadQuestFile(path));
  }
  LoadQuestData(LoadQuestFile(ftueQuestsFile), LoadQuestFile(workstationQuestsFile), additional);
}

// Rebuilds the catalogue in a fixed order: quests of the additional files, then the main file,
// then the workstation file. The order decides results, because AddQuest finds a sequel's root
// only among records already added, and the first record or group with an id keeps that id in the
// dictionaries.
void QuestController::LoadQuestData(const std::optional<std::u16string>& ftueText,
                                    const std::optional<std::u16string>& workstationText,
                                    const std::vector<std::optional<std::u16string>>& additionalTexts) {
  quests_.clear();
  questsDict_.clear();
  questGroups_.clear();
  questGroupDict_.clear();

  if (DEBUG_VERBOSE) Utils::Log(u"Quest Data: " + ftueText.value_or(u""));
  const auto ftue = ReadCollection(ftueText, u"main quest file");
  if (!ftue || !ftue->quests) ExceptionHandlingUI::Report(u"Failed to load ftue quests.");
  if (DEBUG_VERBOSE) Utils::Log(u"Workstation Data: " + workstationText.value_or(u""));
  const auto workstation = ReadCollection(workstationText, u"workstation quest file");
  if (!workstation || !workstation->quests)
    ExceptionHandlingUI::Report(u"Failed to load workstation quests.");

  for (const auto& text : additionalTexts) {
    const auto collection = ReadCollection(text, u"additional quest file");
    if (!collection || !collection->quests) {
      ExceptionHandlingUI::Report(u"Failed to load additional quest " + text.value_or(u""));
    }
    // A collection without quests has been reported but still contributes its groups.
    if (!collection) continue;
    if (collection->quests) AddQuestsOfFile(*collection->quests);
    AddGroups(collection->questGroups);
  }
  if (ftue && ftue->quests) AddQuestsOfFile(*ftue->quests);
  if (workstation && workstation->quests) AddQuestsOfFile(*workstation->quests);
  if (ftue) AddGroups(ftue->questGroups);
  if (workstation) AddGroups(workstation->questGroups);

  if (DEBUG_VERBOSE) {
    for (size_t i = 0; i < quests_.size(); ++i) {
      Utils::Log(u"Quest [" + ToText(static_cast<int64_t>(i)) + u"]: \n" + quests_[i]->ToString());
    }
  }
  // Needs the ids of all files, so it runs after the last one; the listeners then receive the
  // finished catalogue.
  ReportIdsThatExtendOthers();
  OnQuestsLoaded.Raise(quests_);
}

// Adds each record and then the levels between its own and procGenLevel: a record of level 1 with
// procGenLevel 4 also yields levels 2, 3 and 4. A procGenLevel at or below the record's own level
// yields nothing more.
void QuestController::AddQuestsOfFile(const std::vector<Data::Quest>& records) {
  for (const Data::Quest& record : records) {
    const auto fileRecord = std::make_shared<Data::Quest>(record);
    // The file record goes in before its derived levels, since they look it up as their root and
    // copy the values it has inherited by then.
    AddQuest(fileRecord);
    const int32_t base = fileRecord->level;
    if (fileRecord->procGenLevel <= 0 || fileRecord->procGenLevel <= base) continue;
    int64_t last = fileRecord->procGenLevel;
    // Level 1 asking for 500 is cut to a last level of 101. The difference is taken in 64 bits, so
    // extreme levels cannot overflow it.
    if (last - base > MAX_DERIVED_LEVELS) {
      Utils::LogError(u"Quest " + fileRecord->id.value_or(u"") + u" asks for levels up to " +
                      ToText(fileRecord->procGenLevel) + u"; only " + ToText(MAX_DERIVED_LEVELS) +
                      u" levels are derived.");
      last = base + static_cast<int64_t>(MAX_DERIVED_LEVELS);
    }
    int64_t runningTotal = 0;  // shared by all budget sections of the record and its levels
    // Ascending order lets AddQuest hang each level on the one just added. The 64-bit counter can
    // step past a last level of 2147483647 and end the loop.
    for (int64_t j = static_cast<int64_t>(base) + 1; j <= last; ++j) {
      auto derived = std::make_shared<Data::Quest>();
      derived->CopyUnsetValuesFrom(*fileRecord);
      derived->level = static_cast<int32_t>(j);
      // A derived level is the next link of its quest's chain.
      if (!derived->sequel) derived->sequel = fileRecord->id;
      if (derived->sections) {
        for (Data::QuestSection& section : *derived->sections) {
          if (section.fixedEncounters) {
            for (Data::Encounter& e : *section.fixedEncounters) {
              // Only encounters at the record's own level rise with it: deriving level 3 from
              // level 1 turns a level 1 encounter into 3 and leaves a level 5 encounter alone.
              if (e.level == base) e.level = static_cast<int32_t>(j);
            }
          }
          if (section.procGen && section.procGen->maxLevel == base) {
            Data::ProcGen& procGen = *section.procGen;
            procGen.maxLevel = static_cast<int32_t>(j);
            // Grows for each matching section, even one with its own rate, so section order
            // affects the budgets that use the total.
            runningTotal += j;
            // With base level 1 and 10 points, a rate of 5 gives level 3 a budget of 10 + 5 * 2 =
            // 20. A negative rate selects the running total instead: with a single matching
            // section, levels 2, 3 and 4 add 2, 5 and 9, giving 12, 15 and 19.
            procGen.points =
                procGen.pointsPerLevel >= 0
                    ? Wrap(procGen.points + static_cast<int64_t>(procGen.pointsPerLevel) * (j - base))
                    : Wrap(procGen.points + runningTotal);
          }
        }
      }
      AddQuest(derived);
    }
  }
}

// Links a sequel into its root's chain, fills its unset values from the root, then stores it. A
// sequel whose root is not yet known is logged and stored without links or inherited values.
void QuestController::AddQuest(const QuestPtr& quest) {
  if (quest->sequel) {
    const auto rootIt = questsDict_.find(*quest->sequel);
    if (rootIt != questsDict_.end()) {
      const QuestPtr root = rootIt->second;
      quest->sequelRoot = root;
      // A level 3 quest is hung on the level 2 record of the chain. When that level is missing, a
      // warning is logged and WalkChain cannot reach the new quest from the root.
      if (const QuestPtr previous = GetQuestByIdAndDifficulty(*quest->sequel, quest->level - 1)) {
        previous->sequelNext = quest;
      }
      // A sequel keeps its own triggers, even none.
      auto ownTriggers = quest->triggers;
      quest->CopyUnsetValuesFrom(*root);
      quest->triggers = std::move(ownTriggers);
    } else {
      Utils::LogError(u"Quest is a sequel with id " + *quest->sequel +
                      u", but the root quest was not found.");
    }
  }
  quests_.push_back(quest);
  // The first record with an id remains the start of its chain; later ones with the same id, and
  // those without any, are found only through quests_ or the links.
  if (quest->id && !questsDict_.contains(*quest->id)) questsDict_.emplace(*quest->id, quest);
  // Comes last, so it works on a record that already has its links and inherited values.
  QuestExceptions::AfterQuestDataLoaded(*quest);
}

void QuestController::AddGroups(const std::optional<std::vector<Data::QuestGroup>>& groups) {
  if (!groups) return;
  for (const Data::QuestGroup& group : *groups) {
    // A group without an id or a quest list is skipped without a message.
    if (!group.id || group.id->empty() || !group.groupedQuestIds) continue;
    if (questGroupDict_.contains(*group.id)) {
      Utils::LogError(u"Quest group " + *group.id + u" is defined twice; the first definition is kept.");
      continue;
    }
    auto stored = std::make_shared<Data::QuestGroup>(group);
    questGroups_.push_back(stored);
    questGroupDict_.emplace(*group.id, std::move(stored));
  }
}

// Completion keys and statistics ids append the level to the id, so an id that is another id
// followed by digits could be mistaken for one of its levels.
void QuestController::ReportIdsThatExtendOthers() const {
  std::vector<std::u16string> ids;
  ids.reserve(questsDict_.size());
  for (const auto& [id, quest] : questsDict_) ids.push_back(id);
  // The dictionary has no fixed order; sorting makes the messages come out the same way each time.
  std::sort(ids.begin(), ids.end());
  for (const std::u16string& id : ids) {
    // Strips trailing digits one at a time: "crypt12" is checked against "crypt1" and then
    // "crypt". Stopping at n = 1 keeps the prefix from becoming empty.
    for (size_t n = id.size(); n > 1 && IsDigit(id[n - 1]); --n) {
      const std::u16string prefix = id.substr(0, n - 1);
      if (questsDict_.contains(prefix)) {
        Utils::LogError(u"Quest id " + id + u" is the quest id " + prefix +
                        u" followed by digits; their completion keys and statistics cannot be told apart.");
      }
    }
  }
}

bool QuestController::QuestExists(std::u16string_view questId) const {
  return questsDict_.contains(std::u16string(questId));
}

QuestController::QuestPtr QuestController::GetQuestById(std::u16string_view questId) const {
  const std::u16string id(questId);
  if (const auto it = questsDict_.find(id); it != questsDict_.end()) return it->second;
  // The id set spares a scan of the list for unknown ids; a catalogue quest with the same id has
  // already won above.
  if (availableWorkstationQuestIds_.contains(questId)) {
    for (const QuestPtr& quest : availableWorkstationQuests_) {
      if (quest->id == id) return quest;
    }
  }
  Utils::LogWarning(u"Couldn't find quest " + id);
  return nullptr;
}

QuestController::QuestPtr QuestController::WalkChain(const QuestPtr& root, int32_t difficulty) {
  QuestPtr current = root;
  // Each link is one level above the one before, so the walk ends.
  while (current && current->level < difficulty) {
    QuestPtr next = current->sequelNext.lock();
    // Stops at a link that does not climb, so links forming a circle cannot trap the loop.
    if (!next || next->level <= current->level) break;
    current = std::move(next);
  }
  // The level must match exactly: on a chain of levels 1, 2 and 3, asking for 0 or 4 gives
  // nothing.
  return current && current->level == difficulty ? current : nullptr;
}

QuestController::QuestPtr QuestController::GetQuestByIdAndDifficulty(std::u16string_view questId,
                                                                     int32_t difficulty) const {
  const QuestPtr root = GetQuestById(questId);
  if (!root) return nullptr;
  QuestPtr found = WalkChain(root, difficulty);
  if (!found) {
    Utils::LogWarning(u"Couldn't find quest " + std::u16string(questId) + u" with difficulty " +
                      ToText(difficulty));
  }
  return found;
}

// Answers without logging, unlike GetQuestByIdAndDifficulty. A catalogue quest with this id
// settles the answer alone; the workstation list is searched only when the catalogue lacks the id.
bool QuestController::HasQuestByIdAndDifficulty(std::u16string_view questId, int32_t difficulty) const {
  const auto it = questsDict_.find(std::u16string(questId));
  if (it != questsDict_.end()) return WalkChain(it->second, difficulty) != nullptr;
  for (const QuestPtr& quest : availableWorkstationQuests_) {
    if (quest->id == questId) return WalkChain(quest, difficulty) != nullptr;
  }
  return false;
}

QuestController::GroupPtr QuestController::GetQuestGroupById(std::u16string_view questGroupId) const {
  const auto it = questGroupDict_.find(std::u16string(questGroupId));
  return it == questGroupDict_.end() ? nullptr : it->second;
}

engine::DateTime QuestController::GetReleaseDateForQuestByIdAndDifficulty(std::u16string_view questId,
                                                                          int32_t difficulty) const {
  const QuestPtr quest = GetQuestByIdAndDifficulty(questId, difficulty);
  // A missing level has already been logged by the lookup, so the caller just receives a date.
  return quest ? quest->releaseDate : engine::DateTime::MinValue();
}

}  // namespace glyphrun
