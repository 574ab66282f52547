// Meldra, Storm Street's boss: on a fixed rhythm she picks the weapon of her next attack, the
// summons of her goons once the summoning interval has run out, else her blade for a hero
// within its reach and her bolts for one farther off.
#pragma once

#include <cstdint>
#include <string>

#include "actors/Enemy.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiSprite;
class CharacterRepeatTriggerSpawner;
class DebuffStatMod;
class Weapon;

class MeldraLogic : public Enemy {
 public:
  enum class Behavior : int32_t { Melee = 0, Range = 1, Spawn = 2 };

  // ---- Set on the template (child object names and tics).
  engine::Handle<Weapon> meleeWeapon, rangeWeapon, spawnWeapon;
  engine::Handle<AsciiSprite> meleeCast, meleePerf, rangesCast, rangePerf, spawnCast, spawnPerf;
  // A child's spawner, or the one on her own object when the field is not set.
  engine::Handle<CharacterRepeatTriggerSpawner> MeldraGoonSpawner;
  int32_t attackIntervalStart = 0;
  int32_t attackInterval = 0;
  int32_t spawnIntervalStart = 0;
  int32_t spawnInterval = 0;

  // ---- Live: the running counters, in tics.
  int32_t AttackInterval = 0;
  int32_t SpawnInterval = 0;
  bool nextAttackIsSpawn = false;
  Behavior behavior = Behavior::Melee;
  int32_t behaviorElapsedTics = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void UpdateTic() override;
  [[nodiscard]] int32_t GetStateNumericRepresentation() const override;
  [[nodiscard]] int32_t GetStateTimeRepresentation() const override;

  void SetBehavior(Behavior newBehavior);
  // The template's modifier on a living target, from her current weapon; none otherwise.
  DebuffStatMod* ApplyDebuff(const std::string& templatePath, Character& victim, int32_t duration);

 private:
  std::string partPaths_[10];
};

}  // namespace glyphrun
