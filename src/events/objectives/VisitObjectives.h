// The objectives that count visits and quest-board completions: distinct locations visited
// with an item in hand, one location visited with a cosmetic line in the hero's script, board
// quests completed or replayed, and the epic quest of the fifth remnant.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "events/EventObjectiveBase.h"
#include "events/objectives/ObjectiveRules.h"

namespace glyphrun {

class EventObjectiveVisitLocationCountWithItem : public EventObjectiveBase {
 public:
  EventObjectiveVisitLocationCountWithItem(int32_t objectiveGoal, std::u16string itemId, std::u16string_view itemName);
  void Init() override;
  void End() override { starting_.Unsubscribe(); }
  void ClearProgress() override;
  void ParseMore(std::u16string_view sjson) override;
  void SerializeMore() const override;
  [[nodiscard]] const std::vector<std::u16string>& locationsVisited() const { return locationsVisited_; }

 private:
  std::u16string itemId_;
  std::vector<std::u16string> locationsVisited_;
  engine::ScopedSubscription starting_;
};

class EventObjectiveVisitLocationWithCosmetic : public EventObjectiveBase {
 public:
  EventObjectiveVisitLocationWithCosmetic(int32_t objectiveGoal, std::u16string locationId, std::u16string_view locationName,
                                          std::u16string_view cosmeticPath);
  void Init() override;
  void End() override { starting_.Unsubscribe(); }

 private:
  std::u16string locationId_;
  ObjectiveRules::CosmeticPattern pattern_;
  engine::ScopedSubscription starting_;
};

// The frame of the three board-quest counters.
class BoardQuestObjective : public EventObjectiveBase {
 public:
  using EventObjectiveBase::EventObjectiveBase;
  void Init() override;
  void End() override { completed_.Unsubscribe(); }

 protected:
  [[nodiscard]] virtual bool Counts(const std::optional<std::u16string>& customQuestId) const = 0;

 private:
  engine::ScopedSubscription completed_;
};

class EventObjectiveCompleteQuest : public BoardQuestObjective {
 public:
  EventObjectiveCompleteQuest(int32_t objectiveGoal, std::optional<std::u16string> questId,
                              std::optional<std::u16string> questName);
  // Always true; a named quest's cooldown ends first, every time the pool asks.
  [[nodiscard]] bool CheckConditions() override;

 protected:
  [[nodiscard]] bool Counts(const std::optional<std::u16string>& customQuestId) const override;

 private:
  std::optional<std::u16string> questId_;
};

class EventObjectiveReplayQuest : public BoardQuestObjective {
 public:
  EventObjectiveReplayQuest(int32_t objectiveGoal, std::u16string questId, std::u16string_view questName);

 protected:
  [[nodiscard]] bool Counts(const std::optional<std::u16string>& customQuestId) const override;

 private:
  std::u16string questId_;
};

class EventObjectiveRem5Requirement : public BoardQuestObjective {
 public:
  EventObjectiveRem5Requirement();
  [[nodiscard]] bool CheckConditions() override;

 protected:
  [[nodiscard]] bool Counts(const std::optional<std::u16string>& customQuestId) const override;

 private:
  std::u16string questId_ = u"epic_remnants_five";
};

}  // namespace glyphrun
