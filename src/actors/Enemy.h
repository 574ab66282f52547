// The base of every foe and boss: it sleeps until the hero comes near or it is hurt, wakes,
// walks toward its target a cell at a time, attacks with the weapon below it in its object
// tree and plays its death; foes left far behind are removed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "actors/Character.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "script/expose/ScriptCallback.h"

namespace glyphrun {

class AsciiSprite;
class Bullet;
class Weapon;

class Enemy : public Character {
 public:
  enum class State : int32_t { Sleeping = 0, WakingUp = 1, Engaging = 2, Attacking = 3, Dying = 4 };

  // ---- Set on the template.
  bool showInHud = true;
  // Columns relative to the hero behind which the foe is removed.
  int32_t distanceToCleanup = -60;
  int32_t ticsPerMove = 4;
  bool immobile = false;
  bool sleepIfNoWeapon = true;
  bool hostile = true;
  // Extra damage dealt at once when an attack starts; 0 or less: none.
  int32_t impactDamage = 0;
  int32_t wakeupDistance = 0;
  int32_t wakeupTics = 0;
  engine::Handle<AsciiSprite> sleepingSprite, wakeupSprite, walkSprite;
  engine::Handle<AsciiSprite> attackCastSprite, attackPerfSprite, attackCastSprite2, attackPerfSprite2;
  engine::Handle<AsciiSprite> deathSprite;
  std::u16string awakeSfx;
  std::u16string deathSfx;

  // ---- Live.
  // (foe, new state, previous state) after every change.
  engine::Event<Enemy*, State, State> OnEnemyStateChange;
  // The cell of a scripted walk.
  std::optional<std::pair<int32_t, int32_t>> destination;
  engine::Event<Enemy*> OnDestinationReached;
  bool destinationReached = false;
  State previousState = State::Sleeping;
  // Tics in the state; also the step timer.
  int32_t stateElapsedTics = 0;
  engine::Handle<Character> target;
  engine::Handle<AsciiSprite> idleSprite;
  engine::Handle<Weapon> weapon;
  // What a script's walk calls on arrival (only when it gave a function).
  ScriptCallback destinationReachedCallbackMethod;
  std::optional<std::vector<Runeweave::Value>> destinationReachedCallbackParameters;

  static inline engine::Event<Enemy*> OnEnemyEngaged;
  static inline engine::Event<Enemy*, DeathReason, const Damage*> OnBossDefeated;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Init() override;
  void OnDestroy() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  [[nodiscard]] bool HasDefenceAgainstDamageType(const TagList& damageTags) const override;
  [[nodiscard]] bool IsWeakAgainstDamageType(const TagList& damageTags) const override;

  [[nodiscard]] State CurrentState() const { return currentState_; }
  virtual void SetState(State newState);
  [[nodiscard]] virtual int32_t GetStateNumericRepresentation() const;
  [[nodiscard]] virtual int32_t GetStateTimeRepresentation() const;
  [[nodiscard]] bool IsAwake() const { return currentState_ != State::Sleeping && currentState_ != State::Dying; }
  void WakeUp();
  [[nodiscard]] int32_t ComputeTicsPerMove() const;
  void SetSpriteFrame(int32_t totalStateTics, int32_t elapsedTics) const;
  static void PlayAnimationIfAvailable(AsciiSprite* sprite);
  void FireBossDefeated(DeathReason reason, const Damage* damage) { OnBossDefeated.Raise(this, reason, damage); }
  void CollectRuneweaveMembers(RuneweaveMembers& members) override;

 protected:
  // ---- Script members (EnemyScript.cpp).
  Runeweave::Value SetDestinationFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value ClearDestinationFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value SetHostile(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value SetStateFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value GetTicsPerMove();
  void SetTicsPerMove(const Runeweave::Value& v);
  Runeweave::Value GetWalkSprite();
  void SetWalkSprite(const Runeweave::Value& v);

 private:
  // The decision of the engaging state: attack when in reach, else step toward the target.
  void EngageTic();
  void FaceHero();
  void HandleTookDamage(Character* character, const Damage& damage);
  void HandleDied(Character* character, DeathReason reason);
  void HandleBulletLifetimeEnded(Bullet* bullet);
  // Detaches the script's arrival handler and forgets its function and values.
  void DropScriptCallback();

  engine::Subscription scriptArrival_;

  State currentState_ = State::Sleeping;
  engine::Handle<AsciiSprite> castSprite_;
  engine::Handle<AsciiSprite> perfSprite_;
  bool initialised_ = false;
  std::string spritePaths_[8];
};

}  // namespace glyphrun

template <>
struct glyphrun::EnumNames<glyphrun::Enemy::State> {
  using E = glyphrun::Enemy::State;
  static constexpr std::pair<E, std::u16string_view> entries[] = {{E::Sleeping, u"Sleeping"},
                                                                  {E::WakingUp, u"WakingUp"},
                                                                  {E::Engaging, u"Engaging"},
                                                                  {E::Attacking, u"Attacking"},
                                                                  {E::Dying, u"Dying"}};
};
