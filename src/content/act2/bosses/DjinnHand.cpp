// The hand's walk back before the hero, its waves and its stand at the camera-limit section.
#include "content/act2/bosses/DjinnHand.h"

#include <string>
#include <utility>

#include "actors/ActorRun.h"
#include "actors/CharacterRepeatTriggerSpawner.h"
#include "actors/Damage.h"
#include "actors/Hero.h"
#include "engine/TemplateFields.h"
#include "foundation/Utils.h"
#include "foundation/records/Quest.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"

namespace glyphrun {

void DjinnHand::ReadFields(const engine::TemplateFields& fields) {
  Enemy::ReadFields(fields);
  distanceToSpawn = fields.Int("distanceToSpawn", distanceToSpawn);
  spawnDelayTics = fields.Int("spawnDelayTics", spawnDelayTics);
  distanceToRetreat = fields.Int("distanceToRetreat", distanceToRetreat);
  retreatTicsPerMove = fields.Int("retreatTicsPerMove", retreatTicsPerMove);
  if (retreatTicsPerMove < 1) {
    Utils::LogError("Djinn hand '" + fields.source() + "' has retreatTicsPerMove " +
                    std::to_string(retreatTicsPerMove) + ": read as 1");
    retreatTicsPerMove = 1;
  }
  retreatDistance = fields.Int("retreatDistance", retreatDistance);
  retreatDistanceRemaining = fields.Int("retreatDistanceRemaining", retreatDistanceRemaining);
  fightAtCameraLimit = fields.Bool("fightAtCameraLimit", fightAtCameraLimit);
}

void DjinnHand::Awake() {
  Enemy::Awake();
  // The handler captures this, so OnDestroy has to unsubscribe before the hand is gone.
  goingToTakeDamage_ = OnCharacterGoingToTakeDamage.Subscribe(
      this, [this](Character* c, Damage& d) { HandleCharacterGoingToTakeDamage(c, d); });
}

void DjinnHand::Start() {
  Enemy::Start();
  // Both handles may stay empty: without a hero the hand makes no move that depends on him, and
  // without a spawner its waves pass with no foes started.
  hero = engine::Handle<Hero>(ActorRun::TheHero());
  spawner = engine::Handle<CharacterRepeatTriggerSpawner>(GetComponent<CharacterRepeatTriggerSpawner>());
  SetBehavior(Behavior::Intro);
}

void DjinnHand::OnDestroy() {
  OnCharacterGoingToTakeDamage.Unsubscribe(std::exchange(goingToTakeDamage_, {}));
  Enemy::OnDestroy();
}

void DjinnHand::SetBehavior(Behavior newBehavior) {
  switch (newBehavior) {
    case Behavior::Intro:
      behaviorDuration = INTRO_TICS;
      break;
    case Behavior::Spawning:
      // The five extra tics keep the behaviour going past the tic that starts the wave. With a
      // delay of 15 the wave starts on tic 15 and the hand moves on at tic 21.
      behaviorDuration = RunMath::Add(spawnDelayTics, 5);
      break;
    case Behavior::Waiting:
    case Behavior::AfterSpawn:
    case Behavior::Retreat:
    case Behavior::Fight:
      // Zero lets Decide run on every tic, beginning with the first, so these behaviours wait on
      // distances and not on time.
      behaviorDuration = 0;
      break;
  }
  behavior_ = newBehavior;
  behaviorElapsedTics = 0;
}

bool DjinnHand::AtCameraLimitSection() const {
  const Level* run = ActorRun::TheLevel();
  if (!run || !run->questData) return false;
  const int32_t limit = run->questData->cameraLimitSection;
  // NO_LIMIT is ruled out before the comparison because it marks a quest without such a section.
  // Sections beyond the limit count as well.
  return limit != Data::Quest::NO_LIMIT && run->sectionIndex() >= limit;
}

void DjinnHand::UpdateTic() {
  behaviorElapsedTics = RunMath::Add(behaviorElapsedTics, 1);
  Enemy::UpdateTic();
  if (behavior_ == Behavior::Retreat) {
    // The divisor is tested first, as the field is public and a zero would break the remainder.
    if (retreatTicsPerMove > 0 && behaviorElapsedTics % retreatTicsPerMove == 0 &&
        retreatDistanceRemaining > 0) {
      // Backing away means moving right, two cells at a time. The default 69 takes 35 moves,
      // leaves -1 and so covers 70 cells.
      PositionX = RunMath::Add(PositionX, CELLS_PER_MOVE);
      retreatDistanceRemaining = RunMath::Sub(retreatDistanceRemaining, CELLS_PER_MOVE);
    }
  } else if (behavior_ == Behavior::Spawning && behaviorElapsedTics == spawnDelayTics) {
    if (CharacterRepeatTriggerSpawner* s = spawner.get()) s->doSpawn = true;
  }
  if (!Alive() || behaviorElapsedTics <= behaviorDuration) return;
  Decide();
}

// The usual round is Retreat, Waiting, Spawning, AfterSpawn and back to Retreat, with Intro
// leading into the first retreat. It is asked only of a living hand whose current duration has run
// out.
void DjinnHand::Decide() {
  const Hero* h = hero.get();
  const int64_t heroX = h ? h->PositionX : INT32_MIN;
  switch (behavior_) {
    case Behavior::Intro:
      if (h && heroX >= static_cast<int64_t>(PositionX) - wakeupDistance) {
        retreatDistanceRemaining = retreatDistance;
        SetBehavior(Behavior::Retreat);
      }
      break;
    case Behavior::Waiting: {
      const CharacterRepeatTriggerSpawner* s = spawner.get();
      // With the hand at 200 and a distance of 50, a hero at 150 sets off the wave. A flag still
      // raised on the spawner holds the next wave back.
      if (h && heroX + distanceToSpawn >= PositionX && !(s && s->doSpawn)) SetBehavior(Behavior::Spawning);
      break;
    }
    case Behavior::Spawning:
      SetBehavior(Behavior::AfterSpawn);
      break;
    case Behavior::AfterSpawn:
      // The hero has to come closer than for the wave: at the default 24, a hand at 200 stays
      // until he reaches 176.
      if (!h || heroX + distanceToRetreat < PositionX) break;
      if (fightAtCameraLimit && AtCameraLimitSection()) {
        SetBehavior(Behavior::Fight);
      } else {
        retreatDistanceRemaining = retreatDistance;
        SetBehavior(Behavior::Retreat);
      }
      break;
    case Behavior::Retreat: {
      const Level* run = ActorRun::TheLevel();
      const bool onLimit = run && run->questData &&
                           run->questData->cameraLimitSection != Data::Quest::NO_LIMIT &&
                           run->sectionIndex() == run->questData->cameraLimitSection;
      // Counting down from 69 by twos, the first value below 31 is 29, so the hand leaves after 20
      // moves if it is then in the limit section. This test wants exactly that section, unlike
      // AtCameraLimitSection.
      if (onLimit && !fightAtCameraLimit && retreatDistanceRemaining < LEAVE_BELOW_CELLS) {
        Die(DeathReason::DecorationCleanup);
      } else if (retreatDistanceRemaining <= 0) {
        SetBehavior(Behavior::Waiting);
      }
      break;
    }
    // There is no way out of Fight here; the hand stands until it dies.
    case Behavior::Fight:
      break;
  }
}

void DjinnHand::HandleCharacterGoingToTakeDamage(Character* character, Damage& damage) {
  // The test is on the setting and not on the behaviour, so a hand that will fight can already be
  // hurt while it retreats.
  if (character == this && !fightAtCameraLimit) damage.amount = 0;
}

int32_t DjinnHand::GetStateNumericRepresentation() const {
  const int32_t base = Enemy::GetStateNumericRepresentation();
  if (CurrentState() != State::Attacking) return base;
  // Follows the enum's values, from 100 for Intro to 150 for Fight; renumbering the enum changes
  // these results.
  return base + 100 + 10 * static_cast<int32_t>(behavior_);
}

int32_t DjinnHand::GetStateTimeRepresentation() const {
  if (behavior_ != Behavior::Intro) return behaviorElapsedTics;
  return Enemy::GetStateTimeRepresentation();
}

}  // namespace glyphrun
