// The objectives that count damage dealt, healing received and damage prevented. A hit counts
// what it took off (nothing on an actor already down, no overkill) unless a member says else.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "events/EventObjectiveBase.h"
#include "items/ItemData.h"

namespace glyphrun {

class Character;
struct Damage;

// The frame of the members that judge each hit after it applied.
class HitObjective : public EventObjectiveBase {
 public:
  using EventObjectiveBase::EventObjectiveBase;
  void Init() override;
  void End() override { damaged_.Unsubscribe(); }

 protected:
  virtual void OnHit(Character* actor, const Damage& damage) = 0;

 private:
  engine::ScopedSubscription damaged_;
};

class EventObjectiveAbilityDamage : public HitObjective {
 public:
  EventObjectiveAbilityDamage(int32_t objectiveGoal, std::u16string sourceItemId, std::u16string abilityId,
                              std::u16string_view weaponName);
  [[nodiscard]] bool CheckConditions() override;

 protected:
  void OnHit(Character* actor, const Damage& damage) override;

 private:
  std::u16string sourceItemId_;
  std::u16string abilityId_;
};

// Armour taken off foes, judged before the hit applies.
class EventObjectiveArmorDamage : public EventObjectiveBase {
 public:
  explicit EventObjectiveArmorDamage(int32_t objectiveGoal) : EventObjectiveArmorDamage(u"armor_damage", objectiveGoal) {}
  void Init() override;
  void End() override { going_.Unsubscribe(); }
  // What one hit takes off a foe's armour: the amount, or the armour rounded down.
  [[nodiscard]] static int32_t ArmorTaken(float armor, int32_t amount);

 protected:
  EventObjectiveArmorDamage(std::u16string objectiveId, int32_t objectiveGoal);

 private:
  engine::ScopedSubscription going_;
};

class EventObjectiveNormalArmorDamage : public EventObjectiveArmorDamage {
 public:
  explicit EventObjectiveNormalArmorDamage(int32_t objectiveGoal) : EventObjectiveArmorDamage(u"normal_armor_damage", objectiveGoal) {}
};

class EventObjectiveDamageSpecificFoe : public HitObjective {
 public:
  EventObjectiveDamageSpecificFoe(int32_t objectiveGoal, std::u16string foeId, std::u16string_view foeName);

 protected:
  void OnHit(Character* actor, const Damage& damage) override;

 private:
  std::u16string foeId_;
};

class EventObjectiveElementDamage : public HitObjective {
 public:
  EventObjectiveElementDamage(int32_t objectiveGoal, ItemData::Element element, std::u16string_view elementName);

 protected:
  void OnHit(Character* actor, const Damage& damage) override;

 private:
  ItemData::Element element_;
};

class EventObjectiveElementDamageSpecificWeapon : public HitObjective {
 public:
  EventObjectiveElementDamageSpecificWeapon(int32_t objectiveGoal, ItemData::Element element, std::u16string weaponId,
                                            std::u16string_view weaponName);

 protected:
  void OnHit(Character* actor, const Damage& damage) override;

 private:
  std::u16string weaponId_;
  ItemData::Element element_;
};

class EventObjectiveHugeDamageHits : public HitObjective {
 public:
  EventObjectiveHugeDamageHits(int32_t objectiveGoal, int32_t minimumdmg);

 protected:
  void OnHit(Character* actor, const Damage& damage) override;

 private:
  int32_t minimumdmg_;
};

class EventObjectiveSummonDamage : public HitObjective {
 public:
  EventObjectiveSummonDamage(int32_t objectiveGoal, std::u16string sourceItemId, std::u16string summonID,
                             std::u16string_view summonName);
  [[nodiscard]] bool CheckConditions() override;

 protected:
  void OnHit(Character* actor, const Damage& damage) override;

 private:
  std::u16string sourceItemId_;
  std::u16string summonID_;
};

class EventObjectiveTagDamage : public HitObjective {
 public:
  EventObjectiveTagDamage(int32_t objectiveGoal, std::u16string tag, std::u16string_view damageSource);

 protected:
  void OnHit(Character* actor, const Damage& damage) override;

 private:
  std::u16string tag_;
};

class EventObjectiveWarmstoneThrowDamage : public HitObjective {
 public:
  explicit EventObjectiveWarmstoneThrowDamage(int32_t objectiveGoal);

 protected:
  void OnHit(Character* actor, const Damage& damage) override;
};

class EventObjectiveWeaponDamage : public HitObjective {
 public:
  EventObjectiveWeaponDamage(int32_t objectiveGoal, std::u16string weaponId, std::u16string_view weaponName);
  [[nodiscard]] bool CheckConditions() override;

 protected:
  void OnHit(Character* actor, const Damage& damage) override;

 private:
  std::u16string weaponId_;
};

class EventObjectiveHeal : public EventObjectiveBase {
 public:
  EventObjectiveHeal(int32_t objectiveGoal, bool countOverHeal);
  void Init() override;
  void End() override { healed_.Unsubscribe(); }

 private:
  bool countOverHeal_;
  engine::ScopedSubscription healed_;
};

class EventObjectivePreventDamageWithPoison : public HitObjective {
 public:
  explicit EventObjectivePreventDamageWithPoison(int32_t objectiveGoal);

 protected:
  void OnHit(Character* actor, const Damage& damage) override;
};

class EventObjectivePreventDamageWithShield : public HitObjective {
 public:
  explicit EventObjectivePreventDamageWithShield(int32_t objectiveGoal);

 protected:
  void OnHit(Character* actor, const Damage& damage) override;
};

// The five elements' damage totals of the balanced-element challenges: a bullet hit on a foe
// adds to its element's total (uncapped) and shows that element's card; the spread decides.
struct BalancedElementTotals {
  int32_t iceDamage = 0, fireDamage = 0, poisonDamage = 0, vigorDamage = 0, aetherDamage = 0;
  // A bullet hit on a foe of Ice, Fire, Poison, Vigor or AEther; the others change nothing.
  void AddHit(Character* actor, const Damage& damage, int32_t damageRange);
  // The greatest of 0 and the totals less the smallest of 999999 and the totals.
  [[nodiscard]] int32_t Spread() const;
  void Clear() { iceDamage = fireDamage = poisonDamage = vigorDamage = aetherDamage = 0; }
};

class EventObjectiveDamageBalancedElemental : public HitObjective, public BalancedElementTotals {
 public:
  EventObjectiveDamageBalancedElemental(int32_t objectiveGoal, int32_t damageRange);
  void Init() override;
  void End() override;

 protected:
  void OnHit(Character* actor, const Damage& damage) override { AddHit(actor, damage, damageRange_); }

 private:
  int32_t damageRange_;
  engine::ScopedSubscription completed_;
};

}  // namespace glyphrun
