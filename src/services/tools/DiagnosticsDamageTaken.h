// Counts the damage the hero takes per foe, for balancing by hand. Nothing connects its
// handlers; the level's reset calls PrintAndReset, which does nothing.
#pragma once

#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Singleton.h"

namespace glyphrun {

class Character;
struct Damage;

class DiagnosticsDamageTaken : public engine::Component, public engine::Singleton<DiagnosticsDamageTaken> {
 public:
  bool ENABLED = false;
  bool ENABLE_ENEMY_KILLED_DURATION = false;
  std::map<std::u16string, int, std::less<>> damagePerEnemy;
  engine::Handle<Character> activeEnemy;
  int activeEnemyStartTime = 0;

  [[nodiscard]] static DiagnosticsDamageTaken* singleton() { return instance(); }
  static void PrintAndReset() {}

  void ReadFields(const engine::TemplateFields& fields) override;
  void OnCharacterTookDamage(Character* character, const Damage& damage);
  void OnCharacterGoingToTakeDamage(Character* /*character*/, const Damage& /*damage*/) {}
  void OnCharacterDied(Character* /*character*/, const std::u16string& /*reason*/, const Damage& /*damage*/) {}
  void ClearDamagePerEnemy() { damagePerEnemy.clear(); }
  void PrintDamagePerEnemy() const;
};

}  // namespace glyphrun
