// A summoned ally of the hero: it wakes up in front of the hero, keeps its place a few columns
// ahead on the side the hero faces, attacks the hero's target with a weapon of its own and dies
// when unsummoned, replaced or killed. The base of every summon kind.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "actors/Character.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "foundation/core/EnumNames.h"
#include "script/types/RuneweaveRuntimeException.h"
#include "script/types/Value.h"

namespace glyphrun {

class AsciiSprite;
class DebuffStatMod;
class Weapon;

class Summon : public Character {
 public:
  enum class State : int32_t { WakingUp = 0, Idle = 1, Walking = 2, Attacking = 3, Dying = 4, Custom = 5 };

  // ---- Set on the template.
  // Columns from the hero on the side it faces; also where a new summon is placed.
  int32_t wakeupDistance = 0;
  // Below 1 the summon skips waking up.
  int32_t wakeupTics = 0;
  engine::Handle<AsciiSprite> wakeupSprite, walkSprite, attackCastSprite, attackPerfSprite, deathSprite;
  // The sprites face right unflipped.
  bool spriteRightFacingByDefault = true;
  std::u16string awakeSfx;
  std::u16string deathSfx;

  // ---- Live.
  // The character's own sprite when it was created.
  engine::Handle<AsciiSprite> idleSprite;
  // The weapon that summoned it and that weapon's holder; a foe it hurts turns on the owner.
  engine::Handle<Weapon> sourceWeapon;
  engine::Handle<Character> owner;
  // Its own weapon, a child of its object; the summon holds it.
  engine::Handle<Weapon> weapon;
  State currentState = State::WakingUp;
  State previousState = State::WakingUp;
  int32_t stateElapsedTics = 0;
  // Steps on the spot left before a walking summon that reached its place stands idle.
  int32_t walkCountdown = 0;

  // (summon, new state, previous state) after every recorded change.
  engine::Event<Summon*, State, State> OnSummonStateChange;
  static inline engine::Event<Summon*> OnSummonSummoned;
  static inline engine::Event<Summon*> OnSummonDied;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Init() override;
  void OnDestroy() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  using Character::Die;
  void Die(DeathReason reason, const Damage* damage) override;

  virtual void SetState(State newState);
  // The foe the hero's automatic play fights, while it is switched on.
  [[nodiscard]] virtual Character* FindAttackTarget() const;
  // A kind's named property for scripts; the base knows none.
  [[nodiscard]] virtual Runeweave::Value GetCustomProperty(const std::u16string& name) const {
    throw Runeweave::RuneweaveRuntimeException(u"Unknown variable '" + name + u"' for summon " + id);
  }

  // True when an attack began.
  bool TryAttack();
  // 0 moves it there at once, else the tics between steps.
  [[nodiscard]] int32_t ComputeTicsPerMove(int32_t targetX, int32_t targetY, int32_t targetZ) const;
  // The state for scripts; while attacking, 30 + the weapon's state.
  [[nodiscard]] virtual int32_t GetStateNumericRepresentation() const;
  [[nodiscard]] virtual int32_t GetStateTimeRepresentation() const;
  static void PlayAnimationIfAvailable(AsciiSprite* sprite);
  // The frame of the shown sprite for a state that lasts totalStateTics.
  void SetSpriteFrame(int32_t totalStateTics, int32_t elapsedTics) const;
  // The template's debuff on a living target, from the summon's weapon and element; none when it
  // cannot be made (logged).
  DebuffStatMod* AddDebuff(Character* target, std::string_view templatePath);

 protected:
  // The hero the summon follows, or none outside a run.
  [[nodiscard]] static Character* TheHero();
  // The shown sprite faces the summon's look direction.
  void MirrorSprite() const;
  // The destruction hook's part: the summoner and its weapon are forgotten.
  void ForgetOwners();

 private:
  void StateTic(Character& hero);
  void WalkTic(int32_t targetX, int32_t targetY, int32_t targetZ);

  std::string spritePaths_[5];
};

}  // namespace glyphrun

template <>
struct glyphrun::EnumNames<glyphrun::Summon::State> {
  using E = glyphrun::Summon::State;
  static constexpr std::pair<E, std::u16string_view> entries[] = {
      {E::WakingUp, u"WakingUp"},   {E::Idle, u"Idle"},   {E::Walking, u"Walking"},
      {E::Attacking, u"Attacking"}, {E::Dying, u"Dying"}, {E::Custom, u"Custom"}};
};
