// Gives each objective id its own reward card, shown as a toast for 3 seconds and extended on
// every new report, and drives the goal book's card (the state machine's shared one). Cards
// of collapsed toasts go back to a pool.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Singleton.h"
#include "ui/ToastQueue.h"

namespace glyphrun {

class Item;
class RewardProgressCard;

class RewardProgressCardManager : public engine::Component, public engine::Singleton<RewardProgressCardManager> {
 public:
  static constexpr float DISPLAY_SECONDS = 3;

  [[nodiscard]] static RewardProgressCardManager* singleton() { return instance(); }

  std::string customQuestProgressCardPrefab;
  std::map<std::u16string, engine::Handle<RewardProgressCard>, std::less<>> cardsPerObjective;
  std::map<std::u16string, ToastQueue::ToastPtr, std::less<>> toastsPerObjective;
  std::vector<engine::Handle<RewardProgressCard>> pool;
  ToastQueue::ToastPtr goalBookToast;

  // Answers the goals' question for the goal book's card.
  RewardProgressCardManager();

  void ReadFields(const engine::TemplateFields& fields) override;

  RewardProgressCard* SetupQuest(std::u16string_view objectiveId, Item* item, int32_t currentProgress,
                                 int32_t targetProgress, int32_t maxProgress, std::u16string_view description,
                                 int32_t showStars);
  RewardProgressCard* SetupGoalBook(Item* item, int32_t currentProgress, int32_t targetProgress, int32_t maxProgress);

 private:
  // Display time back to 3 seconds; back in when it has gone past resting.
  static void Extend(ToastQueue::ToastObject& toast);
  void HandleQuestToastCollapsing(ToastQueue::ToastObject* toast);
};

}  // namespace glyphrun
