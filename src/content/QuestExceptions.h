// Per-quest scripted exceptions of the story. For now only the book crafts have one: their
// workstation rows come with the story, so a lost item or a foe book in the inventory does not
// offer them yet. Loaded records stay as they are, and starting or completing one does nothing.
// Adding the utility belt unlocks the loadouts.
#pragma once

#include <string_view>

namespace glyphrun {

namespace Data {
struct Quest;
}

class Item;

class QuestExceptions {
 public:
  [[nodiscard]] static bool CanMakeAvailable(std::u16string_view questId) {
    return questId != u"craft_goal_book" && questId != u"craft_foe_book";
  }
  static void AfterQuestDataLoaded(Data::Quest& /*quest*/) {}
  static void AfterItemAdded(const Item& item);
  static void HandleQuestStarting(const Data::Quest& /*quest*/) {}
  static void AfterQuestCompleted(const Data::Quest& /*quest*/) {}
  // The quest repairs run after a load, before the progress patches.
  static void AfterProgressLoaded() {}
  // A location's own step while its timed task runs on its row.
  static void UpdateTic(const Data::Quest& /*quest*/) {}
};

}  // namespace glyphrun
