// The zida rader: a stone held like a weapon. Equipping it in play makes its holder hop back,
// away from its facing; it is ready again after its clock's cooldown, or at once outside play.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "actors/Weapon.h"
#include "engine/Event.h"

namespace glyphrun {

class AbilityClock;

class ZidaRaderWeapon : public Weapon {
 public:
  using Weapon::Weapon;

  static constexpr std::u16string_view ABILITY_NAME = u"mind";

  std::string dodgeVfxPrefab;
  int32_t cooldownDuration = 360;
  int32_t dodgeDistance = 15;
  bool isReady = true;
  bool dodgePending = false;
  std::shared_ptr<AbilityClock> clock;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void UpdateTic() override;
  void CheckTime();
  void DodgeBack();
  void HandleCharacterEquippedWeapon(Character* character, Weapon* weapon);

 private:
  engine::Subscription equipped_;
};

}  // namespace glyphrun
