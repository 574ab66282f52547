// What the events ask of the screens and the state machine above them: the progress card,
// the quest board's redraw, saving, found-item pop-ups. Start-up fills the slots; an empty
// slot does nothing, so the model runs alone in tests. The trace sink takes --trace-events.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace glyphrun {

class Item;

struct EventHooks {
  // Shows the progress card of an objective from one progress to another; with levelUp the
  // card plays its completion animation.
  static inline std::function<void(std::u16string_view objectiveId, int32_t from, int32_t to, int32_t goal,
                                   std::u16string_view description, int32_t stars, bool levelUp)>
      showProgressCard;
  static inline std::function<void()> markQuestBoardDirty;
  // The reward progress card of a lost-item event, with its reward item; ownCard: the state
  // machine's own card instead of one from the card manager.
  static inline std::function<void(std::u16string_view eventId, Item* item, int32_t from, int32_t to, int32_t goal,
                                   int32_t stars, bool ownCard)>
      showRewardItemCard;
  // The card shown last goes on toward the next step with the next reward item.
  static inline std::function<void(Item* next, int32_t progress, int32_t goal)> continueRewardItemCard;
  // The event reward pop-up among the pop-ups after a run: a title and the item's icon.
  static inline std::function<void(std::u16string_view title, Item* item)> scheduleEventReward;
  static inline std::function<void()> tryToSaveProgress;
  static inline std::function<void(Item* item, int32_t count)> scheduleItemFound;
  // Queues the foe book's present introduction among the pop-ups after a run.
  static inline std::function<void()> scheduleFoeBookPresent;
  // One line per event fact; empty: not traced.
  static inline std::function<void(const std::string& line)> trace;

  static void Trace(const std::string& line) {
    if (trace) trace(line);
  }
  static void MarkQuestBoardDirty() {
    if (markQuestBoardDirty) markQuestBoardDirty();
  }
  static void TryToSaveProgress() {
    if (tryToSaveProgress) tryToSaveProgress();
  }
};

}  // namespace glyphrun
