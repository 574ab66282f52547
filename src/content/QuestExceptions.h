// Per-quest scripted exceptions of the story. The goal book's craft is held back until its row
// comes with the story; the foe book's opens by the foe book's own rule and, completed, turns the
// parchments into the book. Loaded records stay as they are. Adding the utility belt unlocks the
// loadouts.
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
  [[nodiscard]] static bool CanMakeAvailable(std::u16string_view questId) {
    return questId != u"craft_goal_book";
  }
  static void AfterQuestDataLoaded(Data::Quest& /*quest*/) {}
  static void AfterItemAdded(const Item& item);
  static void HandleQuestStarting(const Data::Quest& /*quest*/) {}
  static void AfterQuestCompleted(const Data::Quest& quest);
  // The foe book screen's intro for a crafted book; the screen fills it in when it is made.
  static inline std::function<void()> scheduleFoeBookIntro;
  // The quest repairs run after a load, before the progress patches.
  static void AfterProgressLoaded() {}
  // A location's own step while its timed task runs on its row.
  static void UpdateTic(const Data::Quest& /*quest*/) {}
};

}  // namespace glyphrun
