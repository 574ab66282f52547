// An alarm construct: when it first wants to attack it deploys (walking first to a post that
// follows the camera, when the hero has passed it), stands still for a while and then sounds
// an alarm, during which its repeat spawner brings in reinforcements at a fixed rhythm.
#pragma once

#include <cstdint>
#include <string>

#include "actors/Enemy.h"
#include "engine/Handle.h"
#include "foundation/core/EnumNames.h"

namespace glyphrun {

class AsciiAnimation;
class CharacterRepeatTriggerSpawner;

class EnemyConstructAlarm : public Enemy {
 public:
  enum class AlarmState : int32_t { waiting = 0, deploy = 1, alert = 2 };

  // Columns from the camera's position to the reinforcements' spawn column.
  static constexpr int32_t SECTION_SPAWN_OFFSET = 50;

  engine::Handle<CharacterRepeatTriggerSpawner> mySpawner;
  // Child objects holding each phase's AsciiSprite and AsciiAnimation.
  engine::Handle<AsciiAnimation> deployAnim;
  int32_t deployDuration = 60;
  engine::Handle<AsciiAnimation> alertAnim;
  int32_t alertSpawnTics = 0;
  int32_t alertSpawnModulo = 0;
  AlarmState alarmState = AlarmState::waiting;
  int32_t elapsedAlarmTics = 0;
  bool walkingToDeployPosition = false;
  int32_t deployTargetX = 0;
  int32_t deployTargetZ = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void UpdateTic() override;
  void SetState(State newState) override;

  [[nodiscard]] int32_t GetDeployTargetX() const;
  void BeginDeploy(bool startAttack);
  void SetAlarmState(AlarmState newState);
  [[nodiscard]] bool ShouldWalkToDeployPosition() const;
  void WalkToDeployPosition();
  void UpdateSpawnerPositionOffset();

 private:
  // The foe's walk toward a cell, started and ended in code (no script callback).
  void SetDestination(int32_t x, int32_t z);
  void ClearDestination();

  std::string deployAnimPath_;
  std::string alertAnimPath_;
  engine::Handle<AsciiAnimation> shownAnim_;
};

}  // namespace glyphrun

template <>
struct glyphrun::EnumNames<glyphrun::EnemyConstructAlarm::AlarmState> {
  using E = glyphrun::EnemyConstructAlarm::AlarmState;
  static constexpr std::pair<E, std::u16string_view> entries[] = {
      {E::waiting, u"waiting"}, {E::deploy, u"deploy"}, {E::alert, u"alert"}};
};
