// The crusader shield: while it is worn, every hit an attacker lands on the hero adds a
// sanctity stack to the hero, up to the ability's "sanctity_stacks".
#pragma once

#include <string>

#include "actors/Weapon.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace glyphrun {

class Character;
class DebuffStatMod;
class WeaponActivatedAbility;
struct Damage;

class CrusaderShield : public Weapon {
 public:
  // The ability beside it, whose stats time and count the stacks.
  engine::Handle<WeaponActivatedAbility> activatedAbility;
  // One sanctity stack; its id is "sanctity".
  std::string sanctityBuffPrefab;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  void HandleEquipped() override;
  void HandleUnequipped() override;

  void HandleCharacterTookDamage(Character* character, const Damage& damage);
  // The stack put on the target, or none (a dead target, a template that makes none).
  DebuffStatMod* AddBuff(Character& bearer, const std::string& templatePath);

 private:
  [[nodiscard]] float Stat(std::u16string_view statId) const;

  engine::Subscription tookDamage_;
};

}  // namespace glyphrun
