// The mine's bronze guardian: it wakes slowly, and each hammer blow knocks the hero into the air,
// pins him there and throws him back; after each such cycle its hammer powers up a level. At the
// top level a fuse burns, and the next finished blow explodes, which ends the run in a white-out.
#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "actors/Enemy.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "foundation/core/EnumNames.h"
#include "render/grid/IAsciiObject.h"

namespace glyphrun {

class AsciiAnimation;
class AsciiRenderProcedural;
class AsciiSprite;
class EnemyHelmet;
class Sfx;
class Weapon;

class BronzeGuardian : public Enemy, public IPostAsciiRendererEffect {
 public:
  enum class GuardianState : int32_t {
    Asleep = 0,
    PreWakeupDelay = 1,
    Idle = 2,
    Attacking = 3,
    KnockUp = 4,
    Stuck = 5,
    Recovering = 6,
    PrePowerUpDelay = 7,
    PoweringUp = 8,
    Boom = 9,
    GameOver = 10,
    Dead = 11,
  };

  // One hammer level: its pictures (child names on the template) and its weapon.
  struct HammerData {
    engine::Handle<AsciiSprite> idle, cast, perf, death, powerUp;
    engine::Handle<Weapon> weapon;
    std::string paths[6];
  };

  static constexpr int32_t PRE_WAKEUP_TICS = 30;
  static constexpr int32_t KNOCK_UP_TICS = 10;
  static constexpr int32_t RECOVER_TICS = 20;
  static constexpr int32_t PRE_POWER_UP_TICS = 30;
  static constexpr int32_t POWER_UP_TEXT_TIC = 45;
  static constexpr int32_t POWER_UP_TICS = 55;
  static constexpr int32_t BOOM_TICS = 105;
  static constexpr int32_t FUSE_LEVEL = 3;
  // Boom throws the hero this far back and this high (off the screen).
  static constexpr int32_t BOOM_THROW_X = 40;
  static constexpr int32_t BOOM_THROW_HEIGHT = 100;
  static constexpr int32_t BOOM_FROZEN_TICS = 90;
  static constexpr int32_t WHITE_OUT_TIC = 9;
  // Below this game state number the game is not in play (the effect leaves the grid).
  static constexpr int32_t LAST_STATE_BEFORE_PLAY = 38;

  // ---- Set on the template.
  int32_t idleHeroDistance = 20;
  int32_t stuckHeroDistance = 3;
  int32_t deadHeroDistance = 16;
  int32_t stuckDuration = 175;
  std::vector<HammerData> hammerPowers;
  int32_t maxHammerPower = 0;
  engine::Handle<AsciiAnimation> powerUpEyeFlash;

  // ---- Live.
  int32_t elapsedGuardianTics = 0;
  int32_t recoverHeroStartX = 0;
  int32_t recoverHeroStartY = 0;
  int32_t currentHammerPower = 0;
  engine::Handle<EnemyHelmet> myHelmet;
  engine::Handle<AsciiRenderProcedural> lastRenderer;
  engine::Handle<Sfx> fuseSfx;

  using Enemy::Die;

  [[nodiscard]] GuardianState guardianState() const { return guardianState_; }
  void SetGuardianState(GuardianState newState);
  void SetPower(int32_t newPowerLevel);

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Init() override;
  void Start() override;
  void OnDestroy() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void Die(DeathReason reason, const Damage* damage) override;
  void SetState(State newState) override;
  void ApplyPostEffect(AsciiRenderProcedural& r) override;

 private:
  void GuardianTic();
  void HandleAttackEnded(Character* attacker);
  void HandleCharacterGoingToTakeDamage(Character* character, Damage& damage);
  void HandlePostDraw(AsciiRenderProcedural& r);
  void LeaveRenderer();

  GuardianState guardianState_ = GuardianState::Asleep;
  engine::Subscription attackEnded_;
  engine::Subscription goingToTakeDamage_;
  engine::Subscription postDraw_;
  std::string eyeFlashPath_;
  bool subscribed_ = false;
  // The last hero limit it put on the level.
  int32_t heroLimitSet_ = INT32_MIN;
};

}  // namespace glyphrun

template <>
struct glyphrun::EnumNames<glyphrun::BronzeGuardian::GuardianState> {
  using E = glyphrun::BronzeGuardian::GuardianState;
  static constexpr std::pair<E, std::u16string_view> entries[] = {{E::Asleep, u"Asleep"},
                                                                  {E::PreWakeupDelay, u"PreWakeupDelay"},
                                                                  {E::Idle, u"Idle"},
                                                                  {E::Attacking, u"Attacking"},
                                                                  {E::KnockUp, u"KnockUp"},
                                                                  {E::Stuck, u"Stuck"},
                                                                  {E::Recovering, u"Recovering"},
                                                                  {E::PrePowerUpDelay, u"PrePowerUpDelay"},
                                                                  {E::PoweringUp, u"PoweringUp"},
                                                                  {E::Boom, u"Boom"},
                                                                  {E::GameOver, u"GameOver"},
                                                                  {E::Dead, u"Dead"}};
};
