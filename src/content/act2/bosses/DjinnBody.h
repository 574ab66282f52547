// The djinn's body, summoned by its lamp: it borrows the lamp's hit points and armour and hands
// every hit on to it; it reveals itself with a poison attack that can knock the hero back
// through the lamp, makes its aether attacks, ends with a final one and vanishes.
#pragma once

#include <cstdint>
#include <string>

#include "actors/Enemy.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "foundation/core/EnumNames.h"

namespace glyphrun {

class AsciiSprite;
class DebuffStatMod;
class DjinnLamp;
class Weapon;

class DjinnBody : public Enemy {
 public:
  enum class Behavior : int32_t { Reveal = 0, Attacking = 1, FinalAttack = 2 };

  // ---- Set on the template (child object names, a modifier template path, numbers).
  engine::Handle<Weapon> poisonWeapon, aetherWeapon, aetherWeapon2;
  engine::Handle<AsciiSprite> poisonCast, poisonPerf, aetherCast, aetherPerf, aether2Cast, aether2Perf;
  std::string poisonDebuff;
  int32_t poisonDuration = 120;
  // The knock-back happens when the hero is within this distance on the lamp's left.
  int32_t knockbackDistance = 43;
  // Repetitions of Attacking after the first.
  int32_t aetherAttacks = 6;

  // ---- Live.
  int32_t aetherAttacksDone = 0;
  engine::Handle<DjinnLamp> djinnLamp;
  int32_t behaviorElapsedTics = 0;
  int32_t behaviorDuration = 15;

  [[nodiscard]] Behavior CurrentBehavior() const { return behavior_; }

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void UpdateTic() override;
  void UpdateHitpoints() override;
  void UpdateArmor() override;
  [[nodiscard]] int32_t GetStateNumericRepresentation() const override;
  [[nodiscard]] int32_t GetStateTimeRepresentation() const override;

  void SetBehavior(Behavior newBehavior);
  // The lamp that summoned it; from then on a body whose lamp is gone leaves with it.
  void LinkLamp(DjinnLamp& lamp);
  DebuffStatMod* ApplyDebuff(const std::string& templatePath, Character& targetCharacter, int32_t duration);
  void HandleCharacterGoingToTakeDamage(Character* character, Damage& damage);

 private:
  void RevealTic();
  void EndBehavior();

  Behavior behavior_ = Behavior::Reveal;
  engine::Subscription goingToTakeDamage_;
  bool lampLinked_ = false;
  std::string partPaths_[9];
};

}  // namespace glyphrun

template <>
struct glyphrun::EnumNames<glyphrun::DjinnBody::Behavior> {
  using E = glyphrun::DjinnBody::Behavior;
  static constexpr std::pair<E, std::u16string_view> entries[] = {
      {E::Reveal, u"Reveal"}, {E::Attacking, u"Attacking"}, {E::FinalAttack, u"FinalAttack"}};
};
