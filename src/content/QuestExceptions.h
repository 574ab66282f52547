// The hard-coded exceptions to the data-driven quest rules: hooks that one fixed caller invokes
// at one fixed moment (a quest starting, loaded, made available or completed, a save loaded, an
// item added, a timed row ticking). They keep no state: what they change lives in the quest
// controller, the flags, the inventory and the resources.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace glyphrun {

namespace Data {
struct Quest;
}

class Item;

class QuestExceptions {
 public:
  // No quest is held back.
  [[nodiscard]] static bool CanMakeAvailable(std::u16string_view /*questId*/) { return true; }
  static void AfterQuestDataLoaded(Data::Quest& quest);
  static void AfterItemAdded(const Item& item);
  static void HandleQuestStarting(Data::Quest& quest);
  static void AfterQuestCompleted(const Data::Quest& quest);
  // The repairs after a load, before the version patches.
  static void AfterProgressLoaded();
  // A timed row's tic while its task runs.
  static void UpdateTic(Data::Quest& quest);
  static void TryMakeAvailableUpgradeStarStone();
  static void MakeAvailableUpgradeStarStoneIfQuests(int32_t questCount, int32_t minStarDifficulty,
                                                    std::u16string_view workstationQuestId);

  // The foe book screen's intro for a crafted book; the screen fills it in when it is made.
  static inline std::function<void()> scheduleFoeBookIntro;
  // The goal book's cover for a crafted book; the book fills it in when it is made.
  static inline std::function<void()> scheduleGoalBookCover;
};

}  // namespace glyphrun
