// The queue of reward pop-ups (items found, offline farming rewards): activated by the state
// machine when popups are pending, it shows them one at a time, each until confirmed or for
// SHOW_TICS, and is disabled again when the queue is empty.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Singleton.h"
#include "game/quests/OfflineFarmController.h"

namespace glyphrun {

class AsciiRenderProcedural;
class AsciiSprite;
class Item;

class SequentialPopupManager : public engine::Component, public engine::Singleton<SequentialPopupManager> {
 public:
  enum class State : int32_t { Disabled = 0, Showing = 1 };
  enum class Mode : int32_t { ItemFound = 0, ItemFoundUpgraded = 1, OfflineFarmRewards = 2 };
  static constexpr int32_t SHOW_TICS = 60;

  struct Popup {
    Mode mode = Mode::ItemFound;
    std::u16string text;
  };

  [[nodiscard]] static SequentialPopupManager* singleton() { return instance(); }

  // The latest offline farming rewards handed over (tests read them).
  static inline std::optional<OfflineFarmController::RewardsInfo> lastOfflineFarmRewards;
  // Queued on the manager of the scene, when there is one.
  static void ScheduleOfflineFarmRewards(const OfflineFarmController::RewardsInfo& rewardsInfo);

  State currentState = State::Disabled;
  std::deque<Popup> popups;

  void Initialize() { currentState = State::Disabled; }
  [[nodiscard]] bool IsPending() const { return !popups.empty(); }
  void Activate();
  void ScheduleItemFound(const Item* item, int32_t count, bool upgraded);
  // The event-completed dialog comes with the full queue; till then its title shows as a line.
  void ScheduleEventReward(std::u16string_view titleStr, AsciiSprite* /*sprite*/) {
    popups.push_back(Popup{Mode::ItemFound, std::u16string(titleStr)});
  }
  [[nodiscard]] bool ShouldDrawMoneyHud() const { return true; }

  void UpdateTic();
  void Draw(AsciiRenderProcedural& r);

 private:
  int32_t shownTics_ = 0;
};

}  // namespace glyphrun
