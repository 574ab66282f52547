// The lamp's behaviours: the first body on engaging, the defensive pause between bodies, the
// hero carried along the knock-back arc, and the quarter rule on its hits.
#include "content/act2/bosses/DjinnLamp.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "actors/Damage.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "content/act2/bosses/DjinnBody.h"
#include "content/story/bosses/BossParts.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "game/level/RunMath.h"

namespace glyphrun {

void DjinnLamp::ReadFields(const engine::TemplateFields& fields) {
  Enemy::ReadFields(fields);
  weaponPath_ = engine::Utf16ToUtf8(fields.String("Weapon"));
  ActorFields::ReadPath(fields, "djinnBody", djinnBody);
  ActorFields::ReadPosition(fields, "bodyOffset", bodyOffset);
  idleHeroDistance = fields.Int("idleHeroDistance", idleHeroDistance);
}

void DjinnLamp::Awake() {
  Enemy::Awake();
  // The member Weapon hides the type of the same name inside this class, hence the qualified name.
  Weapon = BossParts::Find<glyphrun::Weapon>(gameObject(), weaponPath_, "Weapon");
  // Ended in OnDestroy, because the handler captures this.
  goingToTakeDamage_ = OnCharacterGoingToTakeDamage.Subscribe(
      this, [this](Character* c, Damage& d) { HandleCharacterGoingToTakeDamage(c, d); });
  SetBehavior(Behavior::Idle);
}

void DjinnLamp::OnDestroy() {
  OnCharacterGoingToTakeDamage.Unsubscribe(std::exchange(goingToTakeDamage_, {}));
  Enemy::OnDestroy();
}

// Idle and Defensive lead on from UpdateTic, and KnockBack runs out there. The two summoning
// behaviours and KnockBackDone have no exit of their own: they last until the body asks for
// KnockBack or Defensive.
void DjinnLamp::SetBehavior(Behavior newBehavior) {
  switch (newBehavior) {
    case Behavior::FirstBody:
    case Behavior::SpawnBody:
      behaviorDuration = SUMMONING_TICS;
      // Stored first: the body reads which kind of summons made it on its first frame.
      behavior_ = newBehavior;
      SummonBody();
      break;
    case Behavior::Defensive: {
      Armor = MaxArmor;
      const glyphrun::Weapon* w = Weapon.get();
      // One less than the sum, because UpdateTic waits for the clock to exceed it: 10, 5 and 20
      // give 34, and the next body comes on tic 35. Without a weapon the -1 lets it come on the
      // first tic.
      const int64_t length = w ? static_cast<int64_t>(w->cast) + w->perf + w->cooldown - 1 : -1;
      behaviorDuration = static_cast<int32_t>(std::clamp<int64_t>(length, INT32_MIN, INT32_MAX));
      break;
    }
    case Behavior::Idle:
    case Behavior::KnockBack:
    case Behavior::KnockBackDone:
      break;
  }
  behavior_ = newBehavior;
  behaviorElapsedTics = 0;
}

void DjinnLamp::SummonBody() {
  Character* made = BossParts::SpawnAt(djinnBody, *this, RunMath::Add(PositionX, bodyOffset.x),
                                       RunMath::Add(PositionY, bodyOffset.y),
                                       RunMath::Add(PositionZ, bodyOffset.z), bodyLogged_);
  // The template path could name any character, so the type is checked before the body is used.
  auto* body = dynamic_cast<DjinnBody*>(made);
  if (made && !body) {
    // Another kind of character would never end the summons: it leaves at once.
    made->Die(DeathReason::DecorationCleanup);
    // The flag is shared with SpawnAt and set on the first report, so repeated summons do not
    // repeat the message.
    if (!std::exchange(bodyLogged_, true))
      Utils::LogError("Boss '" + name() + "' summons no DjinnBody from \"" + djinnBody + "\"");
    return;
  }
  if (!body) return;
  // Linked before waking, so the body already knows its lamp when it starts to act.
  body->LinkLamp(*this);
  spawnedBody = engine::Handle<DjinnBody>(body);
  body->WakeUp();
}

void DjinnLamp::UpdateTic() {
  behaviorElapsedTics = RunMath::Add(behaviorElapsedTics, 1);
  Enemy::UpdateTic();
  if (!Alive()) return;
  switch (behavior_) {
    case Behavior::Idle:
      if (CurrentState() == State::Engaging) SetBehavior(Behavior::FirstBody);
      break;
    case Behavior::KnockBack:
      // The hero is moved before the end is tested, so the last tic still puts him on the landing
      // point.
      CarryHero();
      if (behaviorElapsedTics >= KNOCKBACK_TICS) SetBehavior(Behavior::KnockBackDone);
      break;
    case Behavior::Defensive:
      if (behaviorElapsedTics > behaviorDuration) SetBehavior(Behavior::SpawnBody);
      break;
    case Behavior::FirstBody:
    case Behavior::SpawnBody:
    case Behavior::KnockBackDone:
      break;
  }
}

// Places the hero on a parabola worked out afresh from the clock, not from his present position,
// so other movement during the flight is overwritten.
void DjinnLamp::CarryHero() {
  Hero* hero = ActorRun::TheHero();
  if (!hero) return;
  const float e = static_cast<float>(behaviorElapsedTics);
  const float t = std::clamp(e / KNOCKBACK_TICS, 0.0f, 1.0f);
  // Runs from -1 to 1, which makes 1 - u * u zero at both ends and 1 halfway, where the full
  // height is added.
  const float u = 2 * e / KNOCKBACK_TICS - 1;
  // A distance from the start, not a position. With the lamp at 100, an idleHeroDistance of 30 and
  // a start at 90 it is -20: the hero is at 80 halfway and lands at 70.
  const float landX =
      static_cast<float>(static_cast<int64_t>(PositionX) - idleHeroDistance - recoverHeroStartX);
  const float x = landX * t + static_cast<float>(recoverHeroStartX);
  // The starting height fades out evenly, so the flight ends at 0 even if it began above that.
  const float y = static_cast<float>(recoverHeroStartY) * (1 - t) + (1 - u * u) * KNOCKBACK_HEIGHT;
  hero->PositionX = static_cast<int32_t>(std::nearbyint(x));
  hero->PositionY = static_cast<int32_t>(std::nearbyint(y));
}

void DjinnLamp::HandleCharacterGoingToTakeDamage(Character* character, Damage& damage) {
  if (character != this || damage.tags.Contains(u"Gemstone")) return;
  // Rounded up, so a small hit never vanishes: 10 becomes 3 and 1 stays 1. Damage tagged Gemstone
  // has already left above and keeps its full amount.
  damage.amount = static_cast<int32_t>(std::ceil(static_cast<double>(damage.amount) * 0.25));
}

int32_t DjinnLamp::GetStateNumericRepresentation() const {
  const int32_t base = Enemy::GetStateNumericRepresentation();
  if (CurrentState() != State::Attacking) return base;
  // FirstBody and the knock-back behaviours keep the base number; only the repeated summons and
  // the defensive pause are told apart.
  if (behavior_ == Behavior::SpawnBody) return base + 100;
  if (behavior_ == Behavior::Defensive) return base + 110;
  return base;
}

int32_t DjinnLamp::GetStateTimeRepresentation() const {
  // The same two behaviours that have their own numbers also report their own clock.
  if (behavior_ == Behavior::Defensive || behavior_ == Behavior::SpawnBody) return behaviorElapsedTics;
  return Enemy::GetStateTimeRepresentation();
}

}  // namespace glyphrun
