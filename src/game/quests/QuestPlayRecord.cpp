// The played list as it stood when the latest run started.
#include "game/quests/QuestPlayRecord.h"

#include <string>

#include "game/quests/QuestController.h"

namespace glyphrun::QuestPlayRecord {

namespace {
std::u16string lastQuestId;
bool lastPlayedBefore = false;
}  // namespace

void NoteStarting(std::u16string_view questId, bool playedBefore) {
  lastQuestId = std::u16string(questId);
  lastPlayedBefore = playedBefore;
}

bool PlayedBeforeThisVisit(std::u16string_view questId) {
  if (!lastQuestId.empty() && questId == lastQuestId) return lastPlayedBefore;
  const QuestController* quests = QuestController::singleton();
  return quests && quests->HasPlayed(questId);
}

}  // namespace glyphrun::QuestPlayRecord
