// A hand of the djinn: it backs away as the hero comes on, starting a wave of foes from its
// spawner each time it stops; only a hand set to fight at the camera-limit section stands
// there and can be hurt, the others leave the run when they back into it.
#pragma once

#include <cstdint>

#include "actors/Enemy.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "foundation/core/EnumNames.h"

namespace glyphrun {

class CharacterRepeatTriggerSpawner;
class Hero;

class DjinnHand : public Enemy {
 public:
  enum class Behavior : int32_t {
    Intro = 0,
    Waiting = 1,
    Spawning = 2,
    AfterSpawn = 3,
    Retreat = 4,
    Fight = 5
  };

  static constexpr int32_t INTRO_TICS = 60;
  static constexpr int32_t CELLS_PER_MOVE = 2;
  // A hand leaving the camera-limit section goes once fewer cells than this are left to back away.
  static constexpr int32_t LEAVE_BELOW_CELLS = 31;

  // ---- Set on the template.
  int32_t distanceToSpawn = 50;
  int32_t spawnDelayTics = 15;
  int32_t distanceToRetreat = 24;
  // Below 1 is read as 1 (and logged): the retreat would never end.
  int32_t retreatTicsPerMove = 1;
  int32_t retreatDistance = 69;
  bool fightAtCameraLimit = false;

  // ---- Live.
  int32_t retreatDistanceRemaining = 0;
  engine::Handle<Hero> hero;
  engine::Handle<CharacterRepeatTriggerSpawner> spawner;
  int32_t behaviorElapsedTics = 0;
  int32_t behaviorDuration = 15;

  [[nodiscard]] Behavior CurrentBehavior() const { return behavior_; }

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void UpdateTic() override;
  [[nodiscard]] int32_t GetStateNumericRepresentation() const override;
  [[nodiscard]] int32_t GetStateTimeRepresentation() const override;

  void SetBehavior(Behavior newBehavior);
  void HandleCharacterGoingToTakeDamage(Character* character, Damage& damage);

 private:
  void Decide();
  [[nodiscard]] bool AtCameraLimitSection() const;

  Behavior behavior_ = Behavior::Waiting;
  engine::Subscription goingToTakeDamage_;
};

}  // namespace glyphrun

template <>
struct glyphrun::EnumNames<glyphrun::DjinnHand::Behavior> {
  using E = glyphrun::DjinnHand::Behavior;
  static constexpr std::pair<E, std::u16string_view> entries[] = {
      {E::Intro, u"Intro"},           {E::Waiting, u"Waiting"}, {E::Spawning, u"Spawning"},
      {E::AfterSpawn, u"AfterSpawn"}, {E::Retreat, u"Retreat"}, {E::Fight, u"Fight"}};
};
