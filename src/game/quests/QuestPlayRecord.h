// Whether the quest whose run is starting had been played before this visit. A quest is marked
// played as its run starts, before its scenes are made, so a scene that treats returning
// players differently asks here rather than the played list.
#pragma once

#include <string_view>

namespace glyphrun::QuestPlayRecord {

// Called by the run's start, just before the quest is marked played.
void NoteStarting(std::u16string_view questId, bool playedBefore);
// For the quest last noted, what the played list said then; for any other, the list now.
[[nodiscard]] bool PlayedBeforeThisVisit(std::u16string_view questId);

}  // namespace glyphrun::QuestPlayRecord
