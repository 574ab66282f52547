// The Hamartia event's two daily challenges: each holds one challenge per first-part location
// and takes on the day's weak location's goal, description and counting, keeping its id, its
// saved progress (rescaled to its share) and its place in the pool. Run flags, counted foes and
// element totals live in memory only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "actors/Character.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "events/EventObjectiveBase.h"
#include "events/objectives/DamageObjectives.h"
#include "items/ItemData.h"

namespace glyphrun {

class StatModifier;
struct Damage;
namespace Data {
struct Quest;
}

// What both challenges share: the day's setting and the moments it is taken.
class HamartiaDailyChallenge : public EventObjectiveBase {
 public:
  using EventObjectiveBase::EventObjectiveBase;
  // Subscribes the challenges' handlers, takes the day, then follows the game's state.
  void Init() override;
  void End() override;
  // A cleared or restored objective takes its next day's goal without rescaling.
  void ClearProgress() override {
    EventObjectiveBase::ClearProgress();
    currentWeakQuestId.reset();
  }

  // Takes the controller's weak location; false when it is the one already set.
  bool UpdateHamartiaDay();
  // The new goal, with the progress keeping its share: single precision, halves to even.
  void ReplaceGoalKeepPercentComplete(int32_t newGoal);
  // The day's challenge is taken on entering play and on opening the board (which is redrawn).
  void HandleStateChanged(int32_t newState);

  // The weak location whose challenge is set; none until the first setting after a load.
  std::optional<std::u16string> currentWeakQuestId;

 protected:
  [[nodiscard]] bool WeakIs(std::u16string_view location) const { return currentWeakQuestId == location; }
  // Sets the goal: the first setting keeps the progress as it is, later ones rescale it.
  void SetChallengeGoal(int32_t newGoal, bool first);
  virtual void Apply(const std::u16string& weak, bool first) = 0;
  // Fills handlers with the subscriptions of every location's challenge.
  virtual void Subscribe() = 0;
  std::vector<engine::ScopedSubscription> handlers;
};

class HamartiaObjectiveSpecialA : public HamartiaDailyChallenge {
 public:
  HamartiaObjectiveSpecialA();

  std::u16string locationId_Virovova;
  bool isRunValid_Virovova = false;
  std::u16string debuffId_IcyTemple;
  std::u16string tag_Rocky = u"physical";
  bool isRunValid_Rocky = false;

 protected:
  void Apply(const std::u16string& weak, bool first) override;
  void Subscribe() override;

 private:
  void OnStart(const Data::Quest& quest);
  void OnDamage(Character* actor, const Damage& damage);
  void OnComplete(const Data::Quest& quest);
};

class HamartiaObjectiveSpecialB : public HamartiaDailyChallenge {
 public:
  HamartiaObjectiveSpecialB();

  std::u16string itemId_Virovova = u"sword";
  bool isRunValid_Virovova = false;
  std::u16string tag_Caves = u"ranged";
  bool isRunValid_Caves = false;
  ItemData::Element element_Mushroom = ItemData::Element::Poison;
  std::u16string buffId_Halls = u"invisibility";
  // Foes met while the hero was invisible; a foe that left the level reads as null.
  std::vector<engine::Handle<Character>> foesCounted_Halls;
  std::u16string tag_Mine = u"Ignition";
  ItemData::Element element_Icy = ItemData::Element::Ice;
  std::u16string debuffId_Temple = u"buff_damage";
  BalancedElementTotals damage_Rocky;
  int32_t damageRange_Rocky = 0;

 protected:
  void Apply(const std::u16string& weak, bool first) override;
  void Subscribe() override;

 private:
  void OnStart();
  void OnDamage(Character* actor, const Damage& damage);
  void OnDebuff(Character* actor, StatModifier* modifier, bool added);
  void OnDied(Character* actor, Character::DeathReason reason);
  void OnComplete(const Data::Quest& quest);
  [[nodiscard]] bool Listed(const Character* actor);
};

}  // namespace glyphrun
