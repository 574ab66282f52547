// The perfected form's energy ball: its flight in float columns, the latch, the burst.
#include "content/screens/DysangelosSuperEnergyBall.h"

#include <algorithm>
#include <cmath>

#include "actors/ActorRun.h"
#include "actors/Damage.h"
#include "actors/Hero.h"
#include "content/screens/DysangelosPerfected.h"
#include "content/screens/StoryScene.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "game/level/RunMath.h"
#include "render/sprites/AsciiAnimation.h"

namespace glyphrun {

// Flies the ball by adding a velocity to a float column each tic, then steps it through latch,
// charge and burst. UpdateTic counts tics in the current state and calls Fly or Follow, while
// SetState zeroes that count and does the work due on entry. Following falls back to Flying when
// the hero vanishes. The handle to the boss gates both the latch and the damage, and the boss's
// defeat event sends the ball straight to Done.
void DysangelosSuperEnergyBall::ReadFields(const engine::TemplateFields& f) {
  Decoration::ReadFields(f);
  damageBase = f.Int("damageBase", damageBase);
  damagePerLevel = f.Int("damagePerLevel", damagePerLevel);
  damageRadius = f.Int("damageRadius", damageRadius);
  accelerationX = f.Float("accelerationX", accelerationX);
}

// PositionX must be set before this runs, because the turning and give-up columns are both
// measured from the value captured here.
void DysangelosSuperEnergyBall::Init() {
  Decoration::Init();
  initialX = PositionX;
  f_posX = static_cast<float>(PositionX);
}

void DysangelosSuperEnergyBall::OnDestroy() {
  defeatedSub_.Unsubscribe();
  dysangelos = {};
  Decoration::OnDestroy();
}

// The old subscription is dropped first, so a ball moved to another boss no longer ends with the
// former one. With null, BossAlive stays false and the ball can neither latch nor hurt.
void DysangelosSuperEnergyBall::SetDysangelos(DysangelosPerfected* boss) {
  dysangelos = engine::Handle<DysangelosPerfected>(boss);
  defeatedSub_.Unsubscribe();
  if (boss) {
    defeatedSub_ = boss->OnDefeated.SubscribeScoped(
        this, [this](DysangelosPerfected* beaten) { HandleDysangelosDefeated(beaten); });
  }
}

void DysangelosSuperEnergyBall::HandleDysangelosDefeated(DysangelosPerfected* /*boss*/) {
  defeatedSub_.Unsubscribe();
  dysangelos = {};
  SetState(State::Done);
}

bool DysangelosSuperEnergyBall::BossAlive() const {
  const DysangelosPerfected* boss = dysangelos.get();
  return boss && boss->Alive();
}

void DysangelosSuperEnergyBall::SetState(State state) {
  currentState = state;
  stateElapsedTics = 0;
  switch (state) {
    case State::Following:
      if (auto* anm = gameObject().GetComponent<AsciiAnimation>()) {
        anm->Stop();
        anm->SetElapsedTime(0);
        anm->Play();
      }
      StoryScene::PlaySound(u"perfected_energy_ball");
      break;
    case State::Perf:
      // The hit is tried once, on entry; the remaining Perf tics only let the burst play out.
      TryDamagePlayer();
      break;
    case State::Done:
      if (Alive()) Die(DeathReason::LifetimeEnded);
      break;
    case State::Flying:
    case State::Cast:
      break;
  }
}

void DysangelosSuperEnergyBall::UpdateTic() {
  // Its own tic only: the decoration's clean-up behind the hero does not apply to it.
  stateElapsedTics = RunMath::Add(stateElapsedTics, 1);
  switch (currentState) {
    case State::Flying:
      Fly();
      break;
    case State::Following:
      Follow();
      break;
    case State::Cast:
      if (stateElapsedTics >= CAST_TICS) SetState(State::Perf);
      break;
    case State::Perf:
      if (stateElapsedTics >= PERF_TICS) SetState(State::Done);
      break;
    case State::Done:
      break;
  }
}

// Summoned at column 100, the ball speeds up leftwards to one column a tic and brakes from column
// 70, overshooting by about ten columns before it comes back. If it has passed the hero but not
// yet column 70, no branch applies and it coasts. With no hero, INT32_MIN keeps the leftward
// branch open.
void DysangelosSuperEnergyBall::Fly() {
  const Hero* hero = ActorRun::TheHero();
  const int64_t heroX = hero ? hero->PositionX : INT32_MIN;
  const int64_t turnAt = static_cast<int64_t>(initialX) - TURN_DISTANCE;
  if (velocityX > 0) {
    velocityX = std::min(velocityX + accelerationX, 1.0f);
  } else if (PositionX > turnAt && PositionX >= heroX) {
    velocityX = std::max(velocityX - accelerationX, -1.0f);
  } else if (PositionX <= turnAt) {
    velocityX = std::min(velocityX + accelerationX, 1.0f);
  }
  f_posX += velocityX;
  // The bounds are the largest floats that still fit in int32_t, so the cast cannot overflow.
  PositionX = static_cast<int32_t>(std::clamp(std::nearbyint(f_posX), -2147483520.0f, 2147483520.0f));
  if (velocityX > 0 && hero && !hero->isInvisible && PositionX >= heroX + 1 && BossAlive()) {
    PositionX = RunMath::Add(hero->PositionX, 1);
    f_posX = static_cast<float>(PositionX);
    SetState(State::Following);
  } else if (static_cast<int64_t>(PositionX) > static_cast<int64_t>(initialX) + GIVE_UP_DISTANCE) {
    SetState(State::Done);
  }
}

void DysangelosSuperEnergyBall::Follow() {
  const Hero* hero = ActorRun::TheHero();
  // Tics 1 to 20 follow and tic 21 starts the cast. From then on the ball stays put, so the hero
  // has 22 tics to walk out of the radius.
  if (stateElapsedTics <= FOLLOW_TICS) {
    if (!hero || hero->isInvisible) {
      // The hero vanished under it: it flies on to the right.
      velocityX = 0.1f;
      SetState(State::Flying);
      return;
    }
    PositionX = RunMath::StepToward(PositionX, RunMath::Add(hero->PositionX, 1));
    f_posX = static_cast<float>(PositionX);
    return;
  }
  SetState(State::Cast);
}

void DysangelosSuperEnergyBall::TryDamagePlayer() {
  if (!BossAlive()) return;
  DysangelosPerfected* boss = dysangelos.get();
  Hero* hero = ActorRun::TheHero();
  if (!hero || std::llabs(static_cast<int64_t>(hero->PositionX) - PositionX) > damageRadius) return;
  Damage damage;
  // With the defaults, level 10 gives 30 + 5 * 10 = 80.
  damage.amount = RunMath::Add(damageBase, RunMath::Mul(damagePerLevel, level));
  damage.isCritical = true;
  damage.Owner = engine::Handle<Character>(boss);
  damage.tags.push_back(u"magic");
  hero->InflictDamage(damage);
  StoryScene::PlaySound(u"perfected_energy_ball_hit");
}

}  // namespace glyphrun
