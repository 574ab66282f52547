// The objectives that count the hero's activated abilities, summons, potions, the shovel's
// pocket sand, and hits dealt while a buff is on the hero.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "abilities/Potion.h"
#include "engine/Event.h"
#include "events/EventObjectiveBase.h"
#include "items/ItemData.h"

namespace glyphrun {

// Declares objectives that share one life cycle: a constructor stores the filter, Init subscribes
// to a game signal, and End unsubscribes. Each class here holds its subscription as a scoped
// member, so destroying the objective also ends its counting. Variants derive from a counting
// class and pass other arguments to its protected constructor or override its test, without a
// handler of their own.
class StatModifier;

// Counts the ability bar's accepted activations of one ability; with scriptOnly, only those a
// script's command made.
class EventObjectiveAbilityActivate : public EventObjectiveBase {
 public:
  EventObjectiveAbilityActivate(int32_t objectiveGoal, std::u16string sourceItemId, std::u16string abilityId,
                                std::u16string_view weaponName, bool skipIfItemIsMissing);
  void Init() override;
  void End() override { activated_.Unsubscribe(); }
  [[nodiscard]] bool CheckConditions() override;

 protected:
  // For subclasses that need their own id or scriptOnly; it sets no description, so the calling
  // constructor must do that.
  EventObjectiveAbilityActivate(std::u16string objectiveId, int32_t objectiveGoal, std::u16string sourceItemId,
                                std::u16string abilityId, bool scriptOnly);

 private:
  // Read only by CheckConditions; the activation handler matches abilityId_ instead, so the two
  // ids may differ.
  std::u16string sourceItemId_;
  std::u16string abilityId_;
  bool scriptOnly_;
  engine::ScopedSubscription activated_;
};

class EventObjectiveRuneweaveAbility : public EventObjectiveAbilityActivate {
 public:
  EventObjectiveRuneweaveAbility(int32_t objectiveGoal, std::u16string sourceItemId, std::u16string abilityId,
                                 std::u16string_view weaponName);
};

// Counts summons whose id equals summonID_; owning the source item is a condition for being
// offered, not for counting.
class EventObjectiveSummonSummon : public EventObjectiveBase {
 public:
  EventObjectiveSummonSummon(int32_t objectiveGoal, std::u16string sourceItemId, std::u16string summonID,
                             std::u16string_view summonName);
  void Init() override;
  void End() override { summoned_.Unsubscribe(); }
  [[nodiscard]] bool CheckConditions() override;

 private:
  std::u16string sourceItemId_;
  std::u16string summonID_;
  engine::ScopedSubscription summoned_;
};

class EventObjectiveDrinkPotion : public EventObjectiveBase {
 public:
  EventObjectiveDrinkPotion(int32_t objectiveGoal, Potion::Type potionType, std::u16string_view potionName);
  void Init() override;
  void End() override { drunk_.Unsubscribe(); }

 private:
  // Potion::Type::Empty accepts any potion.
  Potion::Type potionType_;
  engine::ScopedSubscription drunk_;
};

class EventObjectivePocketSand : public EventObjectiveBase {
 public:
  explicit EventObjectivePocketSand(int32_t objectiveGoal);
  void Init() override;
  void End() override { sand_.Unsubscribe(); }

 private:
  engine::ScopedSubscription sand_;
};

// One count per hit the hero deals for every modifier group on it whose first modifier passes.
class EventObjectiveAttackWithBuff : public EventObjectiveBase {
 public:
  EventObjectiveAttackWithBuff(int32_t objectiveGoal, std::u16string debuffId, std::u16string_view debuffName);
  void Init() override;
  void End() override { damaged_.Unsubscribe(); }

 protected:
  // Leaves debuffId_ unset, so a subclass built through it has to override GroupCounts.
  EventObjectiveAttackWithBuff(std::u16string objectiveId, int32_t objectiveGoal);
  // Asked once per non-empty debuff stack at each hit by the hero, with the stack's first
  // modifier. Overrides should be cheap and free of side effects.
  [[nodiscard]] virtual bool GroupCounts(const StatModifier& first) const;

 private:
  std::u16string debuffId_;
  engine::ScopedSubscription damaged_;
};

// Counts by the modifier's element instead of its id, so different debuffs of one element each add
// to the same hit.
class EventObjectiveAttackWithElementBuff : public EventObjectiveAttackWithBuff {
 public:
  EventObjectiveAttackWithElementBuff(int32_t objectiveGoal, ItemData::Element element, std::u16string_view elementName);

 protected:
  [[nodiscard]] bool GroupCounts(const StatModifier& first) const override;

 private:
  ItemData::Element element_;
};

}  // namespace glyphrun
