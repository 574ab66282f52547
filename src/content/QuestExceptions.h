// Per-quest scripted exceptions of the story. The foe book's craft opens by the foe book's own
// rule and, completed, turns the parchments into the book; the goal book's, opened by the first
// lost item, gives the book and shows its cover. Loaded records stay as they are. Adding the
// utility belt unlocks the loadouts.
#pragma once

#include <functional>
#include <string_view>

namespace glyphrun {

namespace Data {
struct Quest;
}

class Item;

class QuestExceptions {
 public:
  [[nodiscard]] static bool CanMakeAvailable(std::u16string_view /*questId*/) { return true; }
  static void AfterQuestDataLoaded(Data::Quest& /*quest*/) {}
  static void AfterItemAdded(const Item& item);
  static void HandleQuestStarting(const Data::Quest& /*quest*/) {}
  static void AfterQuestCompleted(const Data::Quest& quest);
  // The foe book screen's intro for a crafted book; the screen fills it in when it is made.
  static inline std::function<void()> scheduleFoeBookIntro;
  // The goal book's cover for a crafted book; the book fills it in when it is made.
  static inline std::function<void()> scheduleGoalBookCover;
  // The quest repairs run after a load, before the progress patches.
  static void AfterProgressLoaded() {}
  // A location's own step while its timed task runs on its row.
  static void UpdateTic(const Data::Quest& /*quest*/) {}
};

}  // namespace glyphrun
