// The elite modifiers that change a foe directly: its numbers, its tags, a behaviour part or
// a buff. Products are taken in single precision and rounded to even.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "abilities/EliteModifierBase.h"
#include "items/ItemData.h"

namespace engine {
// Only pointers to it are used below, so the declaration is enough.
struct Template;
}

namespace glyphrun {

class EliteModifierBerserker : public EliteModifierBase {
 public:
  // Share of the weapon's base damage that is added on top, so 0.75 turns 100 into 175.
  float DAMAGE_BONUS = 0.75f;
  // Used by the description alone. Apply takes its tics off as literal numbers, so a change here
  // must be matched there.
  int32_t ATTACK_SPEED_BONUS = 5;
  // Tics taken off each step, both in the text and in Apply.
  int32_t MOVEMENT_BONUS = 2;
  EliteModifierBerserker();
  [[nodiscard]] std::u16string GetDescription() const override;
  void Apply(Character& character) override;
};

class EliteModifierBlessed : public EliteModifierBase {
 public:
  EliteModifierBlessed();
  void Apply(Character& character) override;
};

class EliteModifierEnfused : public EliteModifierBase {
 public:
  int32_t EXPLOSION_DAMAGE = 30;
  static constexpr std::string_view EXPLOSION_PREFAB = "Quests/BronzeMine/Boss/BombCartDeath";
  EliteModifierEnfused();
  [[nodiscard]] std::u16string GetDescription() const override;
  void Apply(Character& character) override;
};

class EliteModifierFalseGod : public EliteModifierBase {
 public:
  // In tics. The description and the added part both read this member, so they stay in step.
  int32_t duration = 300;
  EliteModifierFalseGod();
  [[nodiscard]] std::u16string GetDescription() const override;
  void Apply(Character& character) override;
};

class EliteModifierGranite : public EliteModifierBase {
 public:
  // Factor on the weapon's base damage, not an amount added.
  int32_t DAMAGE = 8;
  // Divisor of the tics per step, so a larger value means fewer tics between steps. The
  // description does not mention it.
  float MOVEMENT_SPEED = 2;
  EliteModifierGranite();
  [[nodiscard]] std::u16string GetDescription() const override;
  void Apply(Character& character) override;
};

class EliteModifierLastStand : public EliteModifierBase {
 public:
  // In tics, shown as 2 seconds.
  int32_t duration = 60;
  EliteModifierLastStand();
  [[nodiscard]] std::u16string GetDescription() const override;
  void Apply(Character& character) override;
};

class EliteModifierLucky : public EliteModifierBase {
 public:
  float crit_multi = 4;
  float crit_chance = 100;
  EliteModifierLucky();
  [[nodiscard]] std::u16string GetDescription() const override;
  void Apply(Character& character) override;
};

class EliteModifierMetamorph : public EliteModifierBase {
 public:
  EliteModifierMetamorph();
  void Apply(Character& character) override;
};

class EliteModifierMonarch : public EliteModifierBase {
 public:
  // Foes this object may still crown. Apply lowers it, so the modifier carries state from one foe
  // to the next, and a new object starts again at 1.
  int32_t monarchs = 1;
  // Share of the maximum that is added, so 3 leaves the foe with four times its hit points.
  float HP_GAIN = 3;
  float ARMOR_GAIN = 3;
  // Tics taken off each step, as a flat amount and not a factor.
  int32_t MOVEMENT_SPEED = 1;
  int32_t DAMAGE = 2;
  EliteModifierMonarch();
  [[nodiscard]] std::u16string GetDescription() const override;
  void Apply(Character& character) override;
};

class EliteModifierMundane : public EliteModifierBase {
 public:
  EliteModifierMundane();
  void Apply(Character& character) override;
};

class EliteModifierPersistence : public EliteModifierBase {
 public:
  // In tics; the same number goes to the part and, divided by 30, into the text.
  int32_t debuffTicDuraton = 1800;
  EliteModifierPersistence();
  [[nodiscard]] std::u16string GetDescription() const override;
  void Apply(Character& character) override;
};

class EliteModifierPlated : public EliteModifierBase {
 public:
  // Share of maximum hit points taken away.
  float HP_LOSS = 0.5f;
  // Also a share of maximum hit points, not of armour, so a foe without armour still gains some.
  float ARMOR_GAIN = 2;
  EliteModifierPlated();
  [[nodiscard]] std::u16string GetDescription() const override;
  void Apply(Character& character) override;
};

// Rebirth, reflective, stoic and tenacious: one buff from a template, loaded on first use.
class EliteModifierBuff : public EliteModifierBase {
 public:
  // The key forms the text ids and the icon path. The buff path is only stored here, so creating
  // the modifier loads nothing.
  EliteModifierBuff(std::u16string modifierId, std::u16string_view key, std::string buffPath);
  void Apply(Character& character) override;

 protected:
  std::string buffPath_;
  // Not deleted here. It is null both before the first Apply and after a failed load; loaded_
  // tells the two apart.
  const engine::Template* buffPrefab_ = nullptr;
  bool loaded_ = false;
};

class EliteModifierRebirth : public EliteModifierBuff {
 public:
  EliteModifierRebirth();
};

class EliteModifierReflective : public EliteModifierBuff {
 public:
  EliteModifierReflective();
};

class EliteModifierStoic : public EliteModifierBuff {
 public:
  EliteModifierStoic();
};

class EliteModifierTenacious : public EliteModifierBuff {
 public:
  EliteModifierTenacious();
};

class EliteModifierRegen : public EliteModifierBase {
 public:
  // Multiplied by the quest level, so this is the rate at level 1; level 10 gives 50.
  float REGEN_PER_SECOND = 5;
  EliteModifierRegen();
  [[nodiscard]] std::u16string GetDescription() const override;
  void Apply(Character& character) override;
};

class EliteModifierSpore : public EliteModifierBase {
 public:
  EliteModifierSpore();
  void Apply(Character& character) override;
};

class EliteModifierTitan : public EliteModifierBase {
 public:
  // Share of the maximum that is added: 1.5 leaves the foe with two and a half times its hit
  // points.
  float HP_GAIN = 1.5f;
  EliteModifierTitan();
  [[nodiscard]] std::u16string GetDescription() const override;
  void Apply(Character& character) override;
};

class EliteModifierVampire : public EliteModifierBase {
 public:
  EliteModifierVampire();
  void Apply(Character& character) override;
};

class EliteModifierVenom : public EliteModifierBase {
 public:
  float crit_multi = 0;
  float crit_chance = 100;
  std::string debuffPath = "Weapons/StatModifiers/debuff_damage";
  ItemData::Element debuffelement = ItemData::Element::Poison;
  // Negative by default. It is kept as an integer for the text and turned into a float for the
  // part.
  int32_t debuffBaseValue = -2;
  int32_t debuffDuration = 60;
  EliteModifierVenom();
  [[nodiscard]] std::u16string GetDescription() const override;
  void Apply(Character& character) override;
};

}  // namespace glyphrun
