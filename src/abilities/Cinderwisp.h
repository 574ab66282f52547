// The fire elemental: its hits set foes alight, and while anything burns its devour is on the
// HUD. Its numbers come from the stats of the weapon that summoned it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "abilities/Summon.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiAnimation;
class CinderwispDevourAbility;
class IgnitionStatMod;

class Cinderwisp : public Summon {
 public:
  // ---- Set on the template.
  // The burning debuff put on foes it hits (an IgnitionStatMod).
  std::string ignitionPrefab;
  // Played in the devour's own state.
  engine::Handle<AsciiAnimation> superAttackAnim;

  // ---- From the stats.
  int32_t ignitionDps = 1;
  int32_t maxIgnitionCount = 1;
  // The devour's impact, run once in its state.
  std::function<void()> damageTimingCallback;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  // The first frame: the stats of the summoning weapon.
  void Start() override;
  void OnDestroy() override;
  void UpdateTic() override;
  void SetState(State newState) override;
  using Summon::Die;
  void Die(DeathReason reason, const Damage* damage) override;
  // "ignition": how many ignitions burn in the whole level.
  [[nodiscard]] Runeweave::Value GetCustomProperty(const std::u16string& name) const override;

  void AddIgnition(Character* target);
  // Ends every burning ignition, the newest first.
  static void ClearAllIgnitions();
  // The running ignitions of the level, whoever lit them and whoever bears them.
  [[nodiscard]] static int32_t BurningIgnitions();
  // Keeps the impact and plays the devour: the impact runs 20 tics later.
  void PlaySuperAbilityState(std::function<void()> callback);

 private:
  void HandleCharacterTookDamage(Character* character, const Damage& damage);
  void HandleIgnitionDestroyed();
  [[nodiscard]] CinderwispDevourAbility* Devour() const;

  std::string animPath_;
};

}  // namespace glyphrun
