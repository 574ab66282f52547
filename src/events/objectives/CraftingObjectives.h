// The objectives of the anvil and the moondial: the best star level reached by an item of an
// element, of a kind or of one id (progress only rises), and runes mutated.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "events/EventObjectiveBase.h"
#include "items/ItemData.h"

namespace glyphrun {

class Item;

// The frame of the three star-level members: an item made raises the progress to its star
// count (display level - 1), never lowers it.
class BestCraftObjective : public EventObjectiveBase {
 public:
  BestCraftObjective(std::u16string objectiveId, int32_t objectiveGoal, bool listensToRerolls)
      : EventObjectiveBase(std::move(objectiveId), objectiveGoal), rerolls_(listensToRerolls) {}
  void Init() override;
  void End() override;

 protected:
  [[nodiscard]] virtual bool Qualifies(const Item& item) const = 0;

 private:
  void Made(const Item* item);
  bool rerolls_;
  engine::ScopedSubscription fuse_, reroll_;
};

class EventObjectiveCraftElement : public BestCraftObjective {
 public:
  EventObjectiveCraftElement(int32_t objectiveGoal, ItemData::Element element, std::u16string_view elementName,
                             std::optional<std::u16string> keyword, std::optional<std::u16string> keywordName);

 protected:
  [[nodiscard]] bool Qualifies(const Item& item) const override;

 private:
  ItemData::Element element_;
  std::optional<std::u16string> keyword_;
};

class EventObjectiveCraftType : public BestCraftObjective {
 public:
  EventObjectiveCraftType(int32_t objectiveGoal, std::u16string keyword, std::u16string_view keywordName);

 protected:
  [[nodiscard]] bool Qualifies(const Item& item) const override;

 private:
  std::u16string keyword_;
};

class EventObjectiveAnvilFuse : public BestCraftObjective {
 public:
  EventObjectiveAnvilFuse(int32_t objectiveGoal, std::u16string itemId, std::u16string_view itemName);

 protected:
  [[nodiscard]] bool Qualifies(const Item& item) const override;

 private:
  std::u16string itemId_;
};

class EventObjectiveMutateRunes : public EventObjectiveBase {
 public:
  explicit EventObjectiveMutateRunes(int32_t objectiveGoal);
  void Init() override;
  void End() override { mutate_.Unsubscribe(); }

 private:
  engine::ScopedSubscription mutate_;
};

}  // namespace glyphrun
