// The objectives that count what the hero does to foes short of a kill: debuffs on bosses or
// foes (a refresh counts as an addition), stuns from one weapon, piercing and pushing hits,
// and examinations with the Sight Stone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "events/EventObjectiveBase.h"
#include "items/ItemData.h"

namespace glyphrun {

// Declares objectives that turn combat and examination events into progress. The debuff and stun
// counters share one base that owns the subscriptions, and they differ in the predicate that
// judges the affected actor and the modifier. Piercing, pushback and examination objectives each
// own a single subscription instead. Init is where listening begins and End where it stops, so an
// objective gains nothing from these events outside that span.
class Character;
class StatModifier;

// The common frame of the debuff-kind counters: one handler for the added and the refreshed
// event; a subclass says what counts.
class DebuffCountingObjective : public EventObjectiveBase {
 public:
  using EventObjectiveBase::EventObjectiveBase;
  void Init() override;
  void End() override;

 protected:
  // Gets no flag telling an added debuff from a refreshed one, so an override cannot treat the two
  // differently. It is const, which keeps the judgement apart from the counting: an implementation
  // decides from its arguments and its own fields.
  [[nodiscard]] virtual bool Counts(Character* actor, StatModifier* modifier) const = 0;

 private:
  // Two handles because the added and the refreshed debuff arrive as separate events. Both must be
  // held while the objective counts, or half of the events would be lost.
  engine::ScopedSubscription added_, reset_;
};

class EventObjectiveDebuffBosses : public DebuffCountingObjective {
 public:
  // The id is taken by value because a field keeps it. The name is only a view with no field here,
  // so it needs to stay valid just for the call.
  EventObjectiveDebuffBosses(int32_t objectiveGoal, std::u16string debuffId, std::u16string_view debuffName);

 protected:
  [[nodiscard]] bool Counts(Character* actor, StatModifier* modifier) const override;

 private:
  std::u16string debuffId_;
};

class EventObjectiveDebuffFoes : public DebuffCountingObjective {
 public:
  EventObjectiveDebuffFoes(int32_t objectiveGoal, std::u16string debuffId, std::u16string_view debuffName,
                           std::u16string foeType, std::u16string_view typeName);

 protected:
  [[nodiscard]] bool Counts(Character* actor, StatModifier* modifier) const override;

 private:
  std::u16string debuffId_;
  std::u16string foeType_;
};

// Holds an element where its siblings hold a debuff id, so it is not tied to one named debuff.
class EventObjectiveElementDebuffFoes : public DebuffCountingObjective {
 public:
  EventObjectiveElementDebuffFoes(int32_t objectiveGoal, ItemData::Element element, std::u16string_view elementName);

 protected:
  [[nodiscard]] bool Counts(Character* actor, StatModifier* modifier) const override;

 private:
  ItemData::Element element_;
};

class EventObjectiveMaskDebuffBosses : public DebuffCountingObjective {
 public:
  EventObjectiveMaskDebuffBosses(int32_t objectiveGoal, std::u16string debuffID, std::u16string_view debuffName);
  // Takes no event, unlike Counts: it is asked about the objective as a whole, not about one
  // debuff.
  [[nodiscard]] bool CheckConditions() override;

 protected:
  [[nodiscard]] bool Counts(Character* actor, StatModifier* modifier) const override;

 private:
  std::u16string debuffID_;
};

class EventObjectiveStunBossesWithWeapon : public DebuffCountingObjective {
 public:
  EventObjectiveStunBossesWithWeapon(int32_t objectiveGoal, std::u16string debuffId, std::u16string weaponId,
                                     std::u16string_view weaponName);
  [[nodiscard]] bool CheckConditions() override;

 protected:
  [[nodiscard]] bool Counts(Character* actor, StatModifier* modifier) const override;
  // Lets a derived objective supply its own objectiveId, which the public constructor has no
  // parameter for.
  EventObjectiveStunBossesWithWeapon(std::u16string objectiveId, int32_t objectiveGoal, std::u16string debuffId,
                                     std::u16string weaponId);
  // Protected, not private as in the sibling classes, so that the derived class's Counts can read
  // both ids.
  std::u16string debuffId_;
  std::u16string weaponId_;
};

// Replaces only Counts. CheckConditions is inherited, so a change to it in the base class reaches
// this objective too.
class EventObjectiveStunFoesWithWeapon : public EventObjectiveStunBossesWithWeapon {
 public:
  EventObjectiveStunFoesWithWeapon(int32_t objectiveGoal, std::u16string debuffId, std::u16string weaponId,
                                   std::u16string_view weaponName);

 protected:
  [[nodiscard]] bool Counts(Character* actor, StatModifier* modifier) const override;
};

class EventObjectivePierceFoes : public EventObjectiveBase {
 public:
  EventObjectivePierceFoes(int32_t objectiveGoal, std::u16string weaponId, std::u16string_view weaponName);
  void Init() override;
  void End() override { damaged_.Unsubscribe(); }

 private:
  std::u16string weaponId_;
  engine::ScopedSubscription damaged_;
};

class EventObjectivePushbackFoes : public EventObjectiveBase {
 public:
  EventObjectivePushbackFoes(int32_t objectiveGoal, std::u16string weaponId, std::u16string_view weaponName);
  void Init() override;
  void End() override { damaged_.Unsubscribe(); }

 private:
  std::u16string weaponId_;
  engine::ScopedSubscription damaged_;
};

class EventObjectiveSightstoneSpecificFoe : public EventObjectiveBase {
 public:
  EventObjectiveSightstoneSpecificFoe(int32_t objectiveGoal, std::u16string foeID, std::u16string_view foeName);
  void Init() override;
  void End() override { examined_.Unsubscribe(); }

 protected:
  EventObjectiveSightstoneSpecificFoe(std::u16string objectiveId, int32_t objectiveGoal, std::u16string foeID);

 private:
  std::u16string foeID_;
  engine::ScopedSubscription examined_;
};

// Inherits Init and End, so examinations reach it through the base class's handler and
// subscription; only its construction differs.
class EventObjectiveSightstoneMysteriousFoe : public EventObjectiveSightstoneSpecificFoe {
 public:
  // JoinTags is static, so the tag text can be built before the object exists, for instance among
  // the arguments to the base constructor.
  EventObjectiveSightstoneMysteriousFoe(int32_t objectiveGoal, std::u16string foeID, const std::vector<std::u16string>& tags);
  // The tag texts, translated and joined in the active language's way.
  [[nodiscard]] static std::u16string JoinTags(const std::vector<std::u16string>& tags);
};

}  // namespace glyphrun
