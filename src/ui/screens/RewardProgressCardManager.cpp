// The objective cards' toasts and pool, and the goal book's card.
#include "ui/screens/RewardProgressCardManager.h"

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "foundation/Utils.h"
#include "game/GameStates.h"
#include "persistence/progress/GoalController.h"
#include "ui/screens/RewardProgressCard.h"

namespace glyphrun {

// Connects progress reports to reward cards and their toasts. The constructor installs a callback
// through which the goals reach the goal book's card, while SetupQuest serves objectives by id. An
// objective's first report takes a card from the pool or builds one and adds a toast; later
// reports refill the same card and extend that toast. When the toast collapses, its handler
// returns the card to the pool and forgets the id, so the next report starts afresh.
RewardProgressCardManager::RewardProgressCardManager() {
  BaseGoals::setupProgressCard = [](Item* reward, int32_t current, int32_t target,
                                    int32_t max) -> BaseGoals::NextStepOnCard {
    // Looked up on each call, so the callback holds no pointer to the manager that installed it.
    RewardProgressCardManager* cards = singleton();
    RewardProgressCard* card = cards ? cards->SetupGoalBook(reward, current, target, max) : nullptr;
    if (!card) return {};
    // The returned step captures a plain pointer, so it must be used while the card exists. An
    // empty step means there was no card to fill.
    return [card](Item* next, int32_t nextTarget, int32_t nextMax) { card->SetupNext(next, nextTarget, nextMax); };
  };
}

void RewardProgressCardManager::ReadFields(const engine::TemplateFields& f) {
  customQuestProgressCardPrefab = engine::Utf16ToUtf8(f.String("customQuestProgressCardPrefab"));
}

void RewardProgressCardManager::Extend(ToastQueue::ToastObject& toast) {
  toast.duration = DISPLAY_SECONDS;
  // Depends on the order of the toast states: those after Idle count as leaving.
  if (toast.currentState > ToastQueue::ToastObject::State::Idle) toast.SetState(ToastQueue::ToastObject::State::In1);
}

RewardProgressCard* RewardProgressCardManager::SetupQuest(std::u16string_view objectiveId, Item* item,
                                                          int32_t currentProgress, int32_t targetProgress,
                                                          int32_t maxProgress, std::u16string_view description,
                                                          int32_t showStars) {
  const std::u16string id(objectiveId);
  RewardProgressCard* card = nullptr;
  const auto known = cardsPerObjective.find(id);
  // An entry whose handle has gone empty counts as new and is overwritten with a fresh card.
  const bool isNew = known == cardsPerObjective.end() || !known->second;
  if (!isNew) {
    card = known->second.get();
  } else {
    // Pooled handles can be empty too, so they are popped until one still has a card.
    while (!card && !pool.empty()) {
      card = pool.back().get();
      pool.pop_back();
    }
    if (!card) {
      engine::GameObject* copy = engine::Templates::Instantiate(customQuestProgressCardPrefab, &transform());
      card = copy ? copy->GetComponent<RewardProgressCard>() : nullptr;
      if (!card) {
        Utils::LogError("The reward card template " + customQuestProgressCardPrefab + " holds no RewardProgressCard.");
        return nullptr;
      }
    }
    cardsPerObjective[id] = engine::Handle<RewardProgressCard>(card);
  }
  // Set before Setup, which lays out the text and computes the card's height from it.
  card->desc = std::u16string(description);
  card->Setup(item, currentProgress, targetProgress, maxProgress, showStars);
  // A known objective returns here, so its toast is neither added nor subscribed to a second time.
  if (!isNew) {
    if (const auto toast = toastsPerObjective.find(id); toast != toastsPerObjective.end() && toast->second) {
      Extend(*toast->second);
    }
    return card;
  }
  ToastQueue* toasts = ToastQueue::singleton();
  ToastQueue::ToastPtr toast = toasts ? toasts->Add(card, 0, DISPLAY_SECONDS) : nullptr;
  if (toast) {
    // The collapse handler finds the card and the toast by this id.
    toast->id = id;
    toastsPerObjective[id] = toast;
    toast->OnCollapsing.Subscribe(this, [this](ToastQueue::ToastObject* t) { HandleQuestToastCollapsing(t); });
  }
  return card;
}

void RewardProgressCardManager::HandleQuestToastCollapsing(ToastQueue::ToastObject* toast) {
  if (!toast) return;
  // Copied because erasing the map entry below may release the toast that owns the string.
  const std::u16string id = toast->id;
  toast->OnCollapsing.Clear();
  if (const auto card = cardsPerObjective.find(id); card != cardsPerObjective.end()) {
    if (card->second) pool.push_back(card->second);
    cardsPerObjective.erase(card);
  }
  toastsPerObjective.erase(id);
}

RewardProgressCard* RewardProgressCardManager::SetupGoalBook(Item* item, int32_t currentProgress,
                                                             int32_t targetProgress, int32_t maxProgress) {
  GameStates* machine = GameStates::Singleton();
  RewardProgressCard* card = machine ? machine->rewardProgressCard.get() : nullptr;
  if (!card) return nullptr;
  card->Setup(item, currentProgress, targetProgress, maxProgress, 0);
  // The goal book has one shared card, so a live toast is only extended. Its collapse resets the
  // pointer, and the next report adds a new toast.
  if (goalBookToast) {
    Extend(*goalBookToast);
    return card;
  }
  ToastQueue* toasts = ToastQueue::singleton();
  goalBookToast = toasts ? toasts->Add(card, 0, DISPLAY_SECONDS) : nullptr;
  if (goalBookToast) {
    goalBookToast->OnCollapsing.Subscribe(this, [this](ToastQueue::ToastObject* t) {
      if (t) t->OnCollapsing.Clear();
      goalBookToast.reset();
    });
  }
  return card;
}

}  // namespace glyphrun
