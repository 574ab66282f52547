// What the final boss's fighting forms share below the screens: one attack of a form's list,
// the order the bearer walks its list in, the delayed hit of its super attack, and the quest
// level that decides how far the chain of forms goes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "items/ItemData.h"

namespace glyphrun {

class AsciiSprite;
class Character;
class Weapon;
struct Damage;

// One entry of a form's attack list: the cast and perform sprites and the weapon, all children
// of the form's object named on its template.
struct AttackData {
  std::string castPath, perfPath, weaponPath;
  engine::Handle<AsciiSprite> cast, perf;
  engine::Handle<Weapon> weapon;
};

namespace FinalBossStage {

// Attacks 0 .. n - 2 in order `loopsBeforeSuper` times, then the last one, then again from 0.
// `loopCount` carries the loops between calls. An empty list answers -1.
[[nodiscard]] int32_t NextAttackIndex(int32_t attackIndex, int32_t count, int32_t loopsBeforeSuper,
                                      int32_t& loopCount);

// The level of the running quest: the record's star level, 0 outside a run.
[[nodiscard]] int32_t QuestLevel();
// The running quest's id, for log lines.
[[nodiscard]] std::u16string QuestId();

// A critical hit during the perfected form's super-attack loops: one and a half times the
// amount, halves to even (11 deals 16).
[[nodiscard]] int32_t LoopCriticalAmount(int32_t amount);

}  // namespace FinalBossStage

// The damage each element dealt the perfected form since its last defence, by element value.
struct ElementalDamageTally {
  std::array<int32_t, 7> elementalDamageTaken{};

  // Only hits of more than 0 count.
  void Add(ItemData::Element element, int32_t amount);
  // The element that dealt strictly more than any other; none on a tie, with nothing taken, or
  // when it is Stone. Every total starts again from 0.
  [[nodiscard]] std::optional<ItemData::Element> TakeStrictLargest();
};

// The super attack lands in silence and hurts later: the hit that the weapon "super_attack"
// deals is zeroed and arms a countdown of `DELAY` fighting tics, after which its full damage
// strikes the hero as a critical ranged hit.
class DelayedSuperAttack {
 public:
  static constexpr std::u16string_view WEAPON_ID = u"super_attack";
  static constexpr int32_t DELAY = 25;

  int32_t superAttackDamageBase = 10;
  int32_t superAttackDamagePerLevel = 3;
  // -1 while not armed.
  int32_t superAttackDamageCountdown = -1;

  // Before any character takes damage: swallows the super attack's hit by `owner`.
  void HandleGoingToTakeDamage(const Character* owner, const Weapon* current, Damage& damage);
  // One fighting tic; the delayed hit lands on `hero` when the countdown ends.
  void UpdateFighting(Character* owner, const Weapon* current, Character* hero);
  [[nodiscard]] int32_t DamageAmount(int32_t level) const;

 private:
  [[nodiscard]] static bool IsSuper(const Weapon* weapon);
};

}  // namespace glyphrun
