// The djinn's lamp, the boss proper: hits on it count a quarter unless they are gemstone hits;
// it summons the bodies that fight for it, carries a hero that the body knocks back along an
// arc, and braces its armour between two bodies.
#pragma once

#include <cstdint>
#include <string>

#include "actors/Enemy.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "foundation/core/EnumNames.h"
#include "render/sprites/IntPosition.h"

namespace glyphrun {

class DjinnBody;
class Weapon;

class DjinnLamp : public Enemy {
 public:
  enum class Behavior : int32_t {
    Idle = 0,
    FirstBody = 1,
    SpawnBody = 2,
    KnockBack = 3,
    KnockBackDone = 4,
    Defensive = 5
  };

  static constexpr int32_t KNOCKBACK_TICS = 20;
  static constexpr float KNOCKBACK_HEIGHT = 7;
  static constexpr int32_t SUMMONING_TICS = 9999;

  // ---- Set on the template (a child object name, a template path, numbers).
  // Its authored cast + perf + cooldown, minus 1, is the length of the defensive phase.
  engine::Handle<glyphrun::Weapon> Weapon;
  std::string djinnBody;
  IntPosition bodyOffset;
  // Where a knocked-back hero lands: this far left of the lamp.
  int32_t idleHeroDistance = 45;

  // ---- Live.
  engine::Handle<DjinnBody> spawnedBody;
  int32_t recoverHeroStartX = 0, recoverHeroStartY = 0;
  int32_t behaviorElapsedTics = 0;
  int32_t behaviorDuration = 15;

  [[nodiscard]] Behavior CurrentBehavior() const { return behavior_; }

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  void UpdateTic() override;
  [[nodiscard]] int32_t GetStateNumericRepresentation() const override;
  [[nodiscard]] int32_t GetStateTimeRepresentation() const override;

  void SetBehavior(Behavior newBehavior);
  void HandleCharacterGoingToTakeDamage(Character* character, Damage& damage);

 private:
  void SummonBody();
  void CarryHero();

  Behavior behavior_ = Behavior::Idle;
  engine::Subscription goingToTakeDamage_;
  std::string weaponPath_;
  bool bodyLogged_ = false;
};

}  // namespace glyphrun

template <>
struct glyphrun::EnumNames<glyphrun::DjinnLamp::Behavior> {
  using E = glyphrun::DjinnLamp::Behavior;
  static constexpr std::pair<E, std::u16string_view> entries[] = {
      {E::Idle, u"Idle"},           {E::FirstBody, u"FirstBody"},         {E::SpawnBody, u"SpawnBody"},
      {E::KnockBack, u"KnockBack"}, {E::KnockBackDone, u"KnockBackDone"}, {E::Defensive, u"Defensive"}};
};
