// The objectives that count things gained: resources and runes that slain foes drop while the
// objective is active, resources gained by any means, items found, the Zida Rader, chests
// opened and chests bought.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "events/EventObjectiveBase.h"
#include "foundation/records/Resource.h"
#include "items/ItemData.h"

namespace glyphrun {

class Item;

// The frame of the three drop objectives: a slain foe drops a pickup while the progress and
// the drops still lying in the run fall short of the goal.
class DropObjective : public EventObjectiveBase {
 public:
  DropObjective(std::u16string objectiveId, int32_t objectiveGoal, std::u16string dropPath);
  void Init() override;
  void End() override;
  [[nodiscard]] const std::u16string& dropPath() const { return dropPath_; }
  [[nodiscard]] int32_t droppedButNotCollected() const { return droppedButNotCollected_; }

 protected:
  // A gain of what the drop gives: it counts and one drop fewer lies in the run.
  void Gained(int32_t amount);
  // Subscribes the gain handler.
  virtual void SubscribeGain() = 0;
  engine::ScopedSubscription gain_;

 private:
  std::u16string dropPath_;
  int32_t droppedButNotCollected_ = 0;
  engine::ScopedSubscription died_, reset_;
};

class EventObjectiveCollectResourceDrop : public DropObjective {
 public:
  EventObjectiveCollectResourceDrop(int32_t objectiveGoal, Data::Resource resourceType);
  [[nodiscard]] static std::u16string GetDropPathForResource(Data::Resource resource);

 protected:
  void SubscribeGain() override;

 private:
  Data::Resource resourceType_;
};

class EventObjectiveCollectElementRuneDrop : public DropObjective {
 public:
  EventObjectiveCollectElementRuneDrop(int32_t objectiveGoal, ItemData::Element element);

 protected:
  EventObjectiveCollectElementRuneDrop(std::u16string objectiveId, int32_t objectiveGoal, ItemData::Element element,
                                       std::u16string dropPath);
  void SubscribeGain() override;

 private:
  ItemData::Element element_;
};

class EventObjectiveCollectVigorRuneDrop : public EventObjectiveCollectElementRuneDrop {
 public:
  EventObjectiveCollectVigorRuneDrop(int32_t objectiveGoal, std::u16string_view itemName);
};

class EventObjectiveCollectResource : public EventObjectiveBase {
 public:
  EventObjectiveCollectResource(int32_t objectiveGoal, Data::Resource resourceType, std::u16string_view itemName);
  void Init() override;
  void End() override { added_.Unsubscribe(); }

 private:
  Data::Resource resourceType_;
  engine::ScopedSubscription added_;
};

// Counts the gained count of items of one id (and, for the warm stone, only on the plateau).
class EventObjectiveFindItem : public EventObjectiveBase {
 public:
  EventObjectiveFindItem(int32_t objectiveGoal, std::u16string itemId, std::u16string_view itemName);
  void Init() override;
  void End() override { gained_.Unsubscribe(); }

 protected:
  EventObjectiveFindItem(std::u16string objectiveId, int32_t objectiveGoal, std::u16string itemId);
  void SubscribeGained();
  std::u16string itemId_;
  std::u16string onlyInLocation_;

 private:
  engine::ScopedSubscription gained_;
};

class EventObjectiveFindSpecificItem : public EventObjectiveFindItem {
 public:
  EventObjectiveFindSpecificItem(int32_t objectiveGoal, std::u16string itemId, std::u16string_view itemName);
  void Init() override { SubscribeGained(); }
};

class EventObjectiveFindCandy : public EventObjectiveFindSpecificItem {
 public:
  explicit EventObjectiveFindCandy(int32_t objectiveGoal);
};

class EventObjectiveFindTorch : public EventObjectiveFindSpecificItem {
 public:
  explicit EventObjectiveFindTorch(int32_t objectiveGoal);
};

class EventObjectiveFindWarmStone : public EventObjectiveFindSpecificItem {
 public:
  explicit EventObjectiveFindWarmStone(int32_t objectiveGoal);
};

class EventObjectiveGetZidaRader : public EventObjectiveBase {
 public:
  EventObjectiveGetZidaRader();
  void Init() override;
  void End() override { added_.Unsubscribe(); }
  [[nodiscard]] bool CheckConditions() override;

 private:
  engine::ScopedSubscription added_;
};

class EventObjectiveOpenTreasure : public EventObjectiveBase {
 public:
  EventObjectiveOpenTreasure(int32_t objectiveGoal, std::optional<std::u16string> treasureId,
                             std::optional<std::u16string> treasureName, std::optional<std::u16string> secondaryId);
  void Init() override;
  void End() override { opened_.Unsubscribe(); }
  [[nodiscard]] bool CheckConditions() override;

 private:
  std::optional<std::u16string> treasureId_;
  std::optional<std::u16string> secondaryId_;
  engine::ScopedSubscription opened_;
};

class EventObjectiveBuyTreasure : public EventObjectiveBase {
 public:
  EventObjectiveBuyTreasure(int32_t objectiveGoal, std::optional<std::u16string> treasureId,
                            std::optional<std::u16string> treasureName);
  void Init() override;
  void End() override { bought_.Unsubscribe(); }

 private:
  std::optional<std::u16string> treasureId_;
  engine::ScopedSubscription bought_;
};

}  // namespace glyphrun
