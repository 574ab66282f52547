// The ridge's Yeti: it sleeps in armour that must be broken before it wakes; awake, it picks a
// chilling attack, its own strike or a wall summons by the hero's distance and its hit-point
// thresholds, and pushes a hero who stands too close.
#pragma once

#include <cstdint>
#include <string>

#include "actors/Enemy.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "foundation/core/EnumNames.h"

namespace glyphrun {

class AsciiSprite;
class Weapon;

class Yeti : public Enemy {
 public:
  enum class YetiState : int32_t {
    Asleep = 0,
    Attacking = 1,
    ApplyingChill = 2,
    SummoningWall = 3,
    Dead = 4
  };

  static constexpr float ARMOR_DECAY_PER_SECOND = -10;
  static constexpr float WAKE_PAUSE_SECONDS = 5.2f;
  static constexpr int32_t PUSH_BACK_TIC = 40;
  static constexpr int32_t SUMMON_TIC = 88;

  // ---- Set on the template (child object names, template paths, numbers).
  engine::Handle<Weapon> chillWeapon, summonWallWeapon;
  engine::Handle<AsciiSprite> chillCast, chillPerf, summonWallCast, summonWallPerf;
  // A character; the ice elemental is a foe.
  std::string wallTemplate, elementalTemplate;
  int32_t pushDistance = 16;
  int32_t wallOffsetX = -6;
  int32_t elementalOffsetX = -1;
  bool summonWall_1 = true, summonWall_2 = true;
  bool summonElemental_1 = true, summonElemental_2 = true;
  bool pushIfTooClose = false;

  // ---- Live.
  engine::Handle<Weapon> defaultWeapon;
  engine::Handle<AsciiSprite> defaultCast, defaultPerf;
  int32_t elapsedYetiTics = 0;
  // 0 at first, so the first evaluation only records the hit points.
  int32_t lastHitpointsEvaluated = 0;

  using Enemy::Die;

  [[nodiscard]] YetiState yetiState() const { return yetiState_; }

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  void SetState(State newState) override;
  void UpdateTic() override;
  void Die(DeathReason reason, const Damage* damage) override;
  [[nodiscard]] int32_t GetStateNumericRepresentation() const override;

  void SetYetiState(YetiState newState);
  void EvaluateWeaponSwitch();
  void SummonWall();
  static void PlayBossMusic();

 private:
  void HandleCharacterTookDamage(Character* character);

  YetiState yetiState_ = YetiState::Asleep;
  engine::Subscription tookDamage_;
  bool wallLogged_ = false, elementalLogged_ = false;
  std::string partPaths_[6];
};

}  // namespace glyphrun

template <>
struct glyphrun::EnumNames<glyphrun::Yeti::YetiState> {
  using E = glyphrun::Yeti::YetiState;
  static constexpr std::pair<E, std::u16string_view> entries[] = {{E::Asleep, u"Asleep"},
                                                                  {E::Attacking, u"Attacking"},
                                                                  {E::ApplyingChill, u"ApplyingChill"},
                                                                  {E::SummoningWall, u"SummoningWall"},
                                                                  {E::Dead, u"Dead"}};
};
