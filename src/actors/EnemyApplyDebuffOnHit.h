// A foe that puts a debuff on whoever it hits (EnemyApplyDebuffOnHit) or on whoever hits it
// (EnemyApplyDebuffWhenHit), made from a template with the component's element, symbol,
// duration and base value.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "items/ItemData.h"

namespace engine {
struct Template;
}

namespace glyphrun {

class Character;
class Enemy;
struct Damage;

class EnemyApplyDebuffOnHit : public engine::Component {
 public:
  std::string debuffPath = "Weapons/StatModifiers/debuff_damage";
  std::u16string customHudSymbol = u"\u221E";
  float debuffBaseValue = -2;
  int32_t debuffDuration = 60;
  ItemData::Element element = ItemData::Element::Poison;
  // Loaded from debuffPath on first use when not set.
  const engine::Template* debuffPrefab = nullptr;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  // Makes the debuff and adds it to the target; a dead target gets none.
  void ApplyTo(Character& target);

 protected:
  virtual void HandleTookDamage(Character* character, const Damage& damage);
  engine::Handle<Enemy> foe_;
};

class EnemyApplyDebuffWhenHit : public EnemyApplyDebuffOnHit {
 protected:
  void HandleTookDamage(Character* character, const Damage& damage) override;
};

}  // namespace glyphrun
