// The alarm's three phases, the walk to the post and the reinforcements' spawn column.
#include "abilities/EnemyConstructAlarm.h"

#include <utility>

#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "actors/CharacterRepeatTriggerSpawner.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "engine/GameObject.h"
#include "foundation/Utils.h"
#include "game/level/GameCamera.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

namespace {

// An empty path gives an empty handle without a word, since a phase may go without a picture. A
// path that leads to no animation is logged and gives an empty handle too, so callers must test
// what they get.
engine::Handle<AsciiAnimation> FindAnimation(engine::GameObject& root, const std::string& path) {
  if (path.empty()) return {};
  engine::GameObject* child = root.Find(path);
  AsciiAnimation* animation = child ? child->GetComponent<AsciiAnimation>() : nullptr;
  if (!animation)
    Utils::LogError("Alarm construct '" + root.name + "' finds no animation at \"" + path + "\"");
  return engine::Handle<AsciiAnimation>(animation);
}

// The sprite set on the animation wins; otherwise the one on the same object is taken. Null in
// gives null out.
AsciiSprite* SpriteOf(AsciiAnimation* animation) {
  if (!animation) return nullptr;
  if (AsciiSprite* s = animation->Sprite.get()) return s;
  return animation->GetComponent<AsciiSprite>();
}

// The camera's column; without a level the construct's own, so nothing moves.
int32_t CameraX(int32_t fallback) {
  const Level* level = ActorRun::TheLevel();
  return level ? level->gameCamera().PositionX : fallback;
}

}  // namespace

void EnemyConstructAlarm::ReadFields(const engine::TemplateFields& fields) {
  Enemy::ReadFields(fields);
  ActorFields::ReadPath(fields, "deployAnim", deployAnimPath_);
  ActorFields::ReadPath(fields, "alertAnim", alertAnimPath_);
  deployDuration = fields.Int("deployDuration", deployDuration);
  alertSpawnTics = fields.Int("alertSpawnTics", alertSpawnTics);
  alertSpawnModulo = fields.Int("alertSpawnModulo", alertSpawnModulo);
}

void EnemyConstructAlarm::Awake() {
  Enemy::Awake();
  mySpawner = engine::Handle<CharacterRepeatTriggerSpawner>(GetComponent<CharacterRepeatTriggerSpawner>());
  // A handle that is already set is kept; the path is only looked up to fill an empty one.
  if (!deployAnim) deployAnim = FindAnimation(gameObject(), deployAnimPath_);
  if (!alertAnim) alertAnim = FindAnimation(gameObject(), alertAnimPath_);
}

void EnemyConstructAlarm::Start() {
  Enemy::Start();
  // Whole division comes before the cast: 60 gives 2, and so does 75. This only sets the
  // animation's length; the phase itself ends by the tic count in UpdateTic.
  if (AsciiAnimation* deploy = deployAnim.get()) deploy->duration = static_cast<float>(deployDuration / 30);
  for (AsciiAnimation* animation : {deployAnim.get(), alertAnim.get()}) {
    if (AsciiSprite* sprite = SpriteOf(animation)) sprite->Load();
  }
}

void EnemyConstructAlarm::OnDestroy() {
  if (walkingToDeployPosition) ClearDestination();
  Enemy::OnDestroy();
}

// The post is 30 columns left of the camera's position: camera 100 gives 70. The 30 added to the
// fallback cancels out, so without a level the result is the construct's own column.
int32_t EnemyConstructAlarm::GetDeployTargetX() const {
  return RunMath::Sub(CameraX(RunMath::Add(PositionX, 30)), 30);
}

// Walks only when it stands left of both the hero and the post. With camera 100 and hero 90, a
// construct at 60 walks to 70, while one at 75 deploys where it stands.
bool EnemyConstructAlarm::ShouldWalkToDeployPosition() const {
  const Hero* hero = ActorRun::TheHero();
  if (!ActorRun::HasGame() || !hero || !ActorRun::TheLevel()) return false;
  if (PositionX >= hero->PositionX) return false;
  return PositionX < GetDeployTargetX();
}

// Gates the first attack. While the alarm waits, a request to attack either becomes a walk, which
// returns before the base state changes, or enters Attacking and deploys. Once the alarm has left
// waiting, attacks go straight to the base.
void EnemyConstructAlarm::SetState(State newState) {
  if (newState != State::Attacking) {
    Enemy::SetState(newState);
    // Between swings the alarm's own picture stays up.
    if (newState == State::Engaging && alarmState != AlarmState::waiting) {
      if (AsciiSprite* sprite = SpriteOf(shownAnim_.get())) mySprite = engine::Handle<AsciiSprite>(sprite);
    }
    return;
  }
  if (alarmState == AlarmState::waiting && ShouldWalkToDeployPosition()) {
    WalkToDeployPosition();
    return;
  }
  Enemy::SetState(State::Attacking);
  if (alarmState == AlarmState::waiting) BeginDeploy(false);
}

void EnemyConstructAlarm::SetDestination(int32_t x, int32_t z) {
  destination = std::pair{x, z};
  destinationReached = false;
  if (walkSprite) {
    mySprite = walkSprite;
    PlayAnimationIfAvailable(mySprite.get());
  }
}

void EnemyConstructAlarm::ClearDestination() {
  destination.reset();
}

void EnemyConstructAlarm::WalkToDeployPosition() {
  // The column is kept so that UpdateTic can tell when the camera has moved the post. The row is
  // the construct's own, so the walk runs along it.
  deployTargetX = GetDeployTargetX();
  deployTargetZ = PositionZ;
  walkingToDeployPosition = true;
  SetDestination(deployTargetX, deployTargetZ);
}

void EnemyConstructAlarm::UpdateTic() {
  Enemy::UpdateTic();
  // A foe that is dead after the base tic neither walks on nor counts alarm tics, so no more
  // reinforcements are asked for.
  if (!Alive()) return;
  if (walkingToDeployPosition) {
    // The post follows the camera.
    const int32_t x = GetDeployTargetX();
    // A new destination is set only when the column changes; doing it every tic would also ask for
    // the walk animation every tic.
    if (x != deployTargetX) {
      deployTargetX = x;
      SetDestination(deployTargetX, deployTargetZ);
    }
    if (PositionX == deployTargetX && PositionZ == deployTargetZ) {
      walkingToDeployPosition = false;
      ClearDestination();
      BeginDeploy(true);
    }
  }
  // The tic it deploys in counts as the deploy's first, whichever way it got there.
  if (walkingToDeployPosition || alarmState == AlarmState::waiting) return;
  elapsedAlarmTics = RunMath::Add(elapsedAlarmTics, 1);
  if (alarmState == AlarmState::alert) {
    CharacterRepeatTriggerSpawner* spawner = mySpawner.get();
    // The test for 1 or more comes first and keeps the remainder from dividing by zero. With 45
    // tics and modulo 10, spawns fall on tics 10, 55 and 100 of the alert; a modulo of 45 or more
    // would never match.
    if (alertSpawnTics >= 1 && elapsedAlarmTics % alertSpawnTics == alertSpawnModulo && spawner) {
      spawner->doSpawn = true;
    }
  } else if (alarmState == AlarmState::deploy && elapsedAlarmTics >= deployDuration) {
    SetAlarmState(AlarmState::alert);
  }
}

void EnemyConstructAlarm::BeginDeploy(bool startAttack) {
  Hero* hero = ActorRun::TheHero();
  Weapon* w = weapon.get();
  if (startAttack && hero && w && w->IsWaiting()) {
    // The base is called by name because this class's SetState, with the alarm still waiting,
    // would start the deploy a second time. A busy or absent weapon skips the attack but not the
    // deploy.
    Enemy::SetState(State::Attacking);
    w->Attack(hero, true);
  }
  SetAlarmState(AlarmState::deploy);
}

void EnemyConstructAlarm::SetAlarmState(AlarmState newState) {
  alarmState = newState;
  // Each phase counts from zero, so the alert's spawn rhythm does not depend on how long the
  // deploy took.
  elapsedAlarmTics = 0;
  AsciiAnimation* animation = nullptr;
  switch (newState) {
    case AlarmState::alert:
      animation = alertAnim.get();
      break;
    case AlarmState::deploy:
      // Nothing in this class makes it mobile again. The spawn offset below is worked out once,
      // from the camera's place at this moment.
      immobile = true;
      UpdateSpawnerPositionOffset();
      animation = deployAnim.get();
      break;
    case AlarmState::waiting:
      return;
  }
  // Recorded even when there is none, so that SetState does not bring back the picture of the
  // phase before.
  shownAnim_ = engine::Handle<AsciiAnimation>(animation);
  if (!animation) return;
  if (AsciiSprite* sprite = SpriteOf(animation)) mySprite = engine::Handle<AsciiSprite>(sprite);
  animation->Stop();
  animation->Play();
}

void EnemyConstructAlarm::UpdateSpawnerPositionOffset() {
  CharacterRepeatTriggerSpawner* spawner = mySpawner.get();
  if (!spawner) return;
  const bool right = lookDirection == LookDirection::Right;
  // With camera 100 and the construct at 70, looking right gives column 150 and offset -80, which
  // mirrors to 80; looking left gives column 50 and offset -20.
  const int32_t column =
      RunMath::Add(CameraX(PositionX), right ? SECTION_SPAWN_OFFSET : -SECTION_SPAWN_OFFSET);
  // The spawner mirrors its offset for a construct that looks right, so the offset is taken
  // that way round too: either way the reinforcements come in 50 columns from the camera.
  const int32_t offset = right ? RunMath::Sub(PositionX, column) : RunMath::Sub(column, PositionX);
  spawner->positionOffset = IntPosition(offset, 0, 0);
}

}  // namespace glyphrun
