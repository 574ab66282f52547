// The queue of reward and announcement pop-ups: shown one after the other in queuing order,
// each until its panel has closed. The game loop enters its pop-up state while any is pending.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Singleton.h"
#include "game/quests/OfflineFarmController.h"

namespace glyphrun {

class AsciiRenderProcedural;
class AsciiSprite;
class CosmeticSetPopup;
class DialogNineSlice;
class EventCompletedDialog;
class BaseBookScreen;
class Item;
class ItemFoundDialog;
class OfflineFarmRewards;

class SequentialPopupManager : public engine::Component, public engine::Singleton<SequentialPopupManager> {
 public:
  enum class Mode : int32_t {
    ItemFound = 0,
    EventCompleted = 1,
    OfflineFarmRewards = 2,
    FoeBookScreen = 3,
    GoalBookScreen = 4,
    CosmeticSet = 5,
  };
  enum class State : int32_t { Disabled = 0, Active = 1 };

  [[nodiscard]] static SequentialPopupManager* singleton() { return instance(); }

  std::string itemFoundDialogTemplate;
  std::string eventCompletedDialogTemplate;
  std::string offlineFarmRewardsDialogTemplate;
  std::string cosmeticSetPopupTemplate;
  engine::Handle<ItemFoundDialog> itemFoundDialog;
  engine::Handle<EventCompletedDialog> eventCompletedDialog;
  engine::Handle<OfflineFarmRewards> offlineFarmRewardsDialog;
  engine::Handle<CosmeticSetPopup> cosmeticSetPopup;
  Mode currentMode = Mode::ItemFound;
  State currentState = State::Disabled;
  std::deque<Mode> popupQueue;
  std::deque<engine::Handle<Item>> itemFoundQueue;
  std::deque<int32_t> itemCountQueue;
  std::deque<bool> itemWasAutoUpgradedQueue;

  void ReadFields(const engine::TemplateFields& fields) override;
  // Listens to the model's news of offline rewards, sets and goals.
  void Awake() override;
  // Makes the item-found, event and offline dialogs once.
  void Initialize();
  void Enqueue(Mode newMode);
  [[nodiscard]] bool IsPending() const { return !popupQueue.empty(); }
  void ScheduleItemFound(Item* item, int32_t count, bool wasAutoUpgraded);
  // The dialog is set up now: two rewards scheduled before their turn both show the last.
  void ScheduleEventReward(std::u16string_view titleStr, AsciiSprite* sprite);
  void ScheduleOfflineFarmRewards(const OfflineFarmController::RewardsInfo& rewardsInfo);
  void Activate() { NextPopup(); }
  void UpdateTic();
  void Draw(AsciiRenderProcedural& r);
  [[nodiscard]] bool ShouldDrawMoneyHud() const;
  void SetMode(Mode newMode);
  void NextPopup();
  void SetState(State newState) { currentState = newState; }

  // The panel of a mode, or null when it does not exist.
  [[nodiscard]] DialogNineSlice* PopupOf(Mode mode) const;
  // The book the current mode shows (foe or goal book), or none.
  [[nodiscard]] BaseBookScreen* Book() const;

 private:
  template <class T>
  engine::Handle<T> MakeDialog(const std::string& path, const char* what);
};

}  // namespace glyphrun
