// The sight stone: a stone held like a weapon whose attack examines a character instead of
// hurting it, once per kind of character while it stays equipped.
#pragma once

#include <string>
#include <vector>

#include "actors/Weapon.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace glyphrun {

class Character;

class SightstoneWeapon : public Weapon {
 public:
  using Weapon::Weapon;

  static constexpr std::u16string_view ITEM_ID = u"sight_stone";
  // Raised with the examined character when the examination card opens.
  static inline engine::Event<Character*> OnSightstoneActivated;

  // Ids examined since the stone was last equipped.
  std::vector<std::u16string> charactersExamined;
  engine::Handle<Character> currentTarget;

  void Awake() override;
  void OnDestroy() override;
  [[nodiscard]] bool CanAttack(const Character* examined) const override;
  void Attack(Character* examined, bool allowAlternateBullets) override;
  // Fires nothing.
  void Execute() override {}
  void SetState(State newState) override;

  [[nodiscard]] static bool IsSightstoneEquipped() { return GetEquippedSightstone() != nullptr; }
  [[nodiscard]] static Weapon* GetEquippedSightstone();

 private:
  engine::Subscription unequipped_;
};

}  // namespace glyphrun
