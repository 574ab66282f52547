// The automatic play's tic: step accumulators, the target scans in their fixed order, the
// walk along and across the location, the attack and the pick-up, and the facing rule.
#include "actors/HeroAI.h"

#include <cmath>
#include <string>

#include "actors/ActorRun.h"
#include "actors/Enemy.h"
#include "actors/HarvestTool.h"
#include "actors/HarvestableResource.h"
#include "actors/Hero.h"
#include "actors/StatModController.h"
#include "actors/WayPoint.h"
#include "engine/TemplateFields.h"
#include "foundation/core/Format.h"
#include "foundation/records/Quest.h"
#include "game/level/GameCamera.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"
#include "items/Inventory.h"
#include "items/Pickup.h"

namespace glyphrun {

namespace {

Level* RunningLevel() {
  return ActorRun::TheLevel();
}

bool TwoWay(const Level* level) {
  return level && level->questData && level->questData->twoWay;
}

// e x (column - hero column), in 64 bits so no column difference overflows.
int64_t Along(int32_t e, int32_t column, int32_t heroColumn) {
  return static_cast<int64_t>(e) * (static_cast<int64_t>(column) - heroColumn);
}

// Distances are measured in 64 bits but nearestDistance holds 32, so a value out of range
// saturates here instead of wrapping to the opposite sign.
int32_t Clamp32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

Character* CharacterOf(const HarvestableResource* resource) {
  return resource ? resource->character.get() : nullptr;
}

}  // namespace

// What one tic's scans share.
struct HeroAI::Scan {
  Level* level = nullptr;
  Hero* hero = nullptr;
  int32_t d = 1;  // the facing: +1 right, -1 otherwise
  // In a one-way location this stays 1, so "ahead" means to the right even while the hero looks
  // left; in a two-way location it equals d.
  int32_t e = 1;  // the search direction
  bool twoWay = false;
  bool clear = false;
  // Set by ScanEnemies when the nearest foe is awake and within weapon reach; resources and
  // pickups are then not scanned this tic.
  bool skipHarvestAndPickups = false;
};

void HeroAI::ReadFields(const engine::TemplateFields& fields) {
  HeroController::ReadFields(fields);
  baseMovesPerSecondX = fields.Int("baseMovesPerSecondX", baseMovesPerSecondX);
  baseMovesPerSecondZ = fields.Int("baseMovesPerSecondZ", baseMovesPerSecondZ);
}

// The base method must run first, because it fills the hero handle used for the subscription.
void HeroAI::Awake() {
  HeroController::Awake();
  if (Hero* h = hero.get()) {
    h->OnPostUpdateTic.Subscribe(this, [this](Character*) { FaceForeTarget(); });
  }
}

Hero* HeroAI::TheHero() {
  if (!hero) hero = engine::Handle<Hero>(GetComponent<Hero>());
  return hero.get();
}

int32_t HeroAI::movesPerSecondX() const {
  int32_t v = baseMovesPerSecondX;
  const Hero* h = hero.get();
  if (h && moveSpeedBuffsEnabled) {
    if (StatModController* c = h->statModController.get()) v = c->ModMovesPerSecond(v);
  }
  // The floor of 0 keeps a strong slowing modifier from yielding a negative speed, which would run
  // the step accumulator backwards.
  return std::max(v, 0);
}

int32_t HeroAI::movesPerSecondZ() const {
  int32_t v = baseMovesPerSecondZ;
  const Hero* h = hero.get();
  if (h && moveSpeedBuffsEnabled) {
    if (StatModController* c = h->statModController.get()) v = c->ModMovesPerSecond(v);
  }
  return std::max(v, 0);
}

// Turns speed into whole steps, chooses targets afresh, walks, and then attacks or picks up from
// the new position. A frozen or paused tic returns before accumulators and targets are touched, so
// both keep their previous values.
void HeroAI::UpdateTic() {
  Hero* h = TheHero();
  if (!h || h->frozenTics > 0) return;
  // Each tic takes off a thirtieth of a second, so a pause of 1 lasts about 30 tics.
  if (remainingPause > 0) {
    remainingPause -= 0.0333333f;
    return;
  }

  const int32_t speedX = movesPerSecondX();
  const int32_t speedZ = movesPerSecondZ();
  // Fractions of a step carry over between tics. At speed 10 a step falls due every third tic; at
  // speed 45 the first tic gives 1 step and keeps 15, and the next reaches 60 and gives 2.
  moveStepAccumulatorX = RunMath::Add(moveStepAccumulatorX, speedX);
  moveStepAccumulatorZ = RunMath::Add(moveStepAccumulatorZ, speedZ);
  int32_t stepsX = 0;
  int32_t stepsZ = 0;
  if (moveStepAccumulatorX >= MOVEMENT_FPS) {
    stepsX = moveStepAccumulatorX / MOVEMENT_FPS;
    moveStepAccumulatorX %= MOVEMENT_FPS;
  }
  if (moveStepAccumulatorZ >= MOVEMENT_FPS) {
    stepsZ = moveStepAccumulatorZ / MOVEMENT_FPS;
    moveStepAccumulatorZ %= MOVEMENT_FPS;
  }

  Scan scan;
  scan.level = RunningLevel();
  scan.hero = h;
  scan.d = h->lookDirection == Character::LookDirection::Right ? 1 : -1;
  scan.twoWay = TwoWay(scan.level);
  scan.e = scan.twoWay ? scan.d : 1;
  scan.clear = ComputeClearFlag();

  targetEnemy.reset();
  targetHarvest.reset();
  nearestHarvest.reset();
  harvestTool.reset();
  targetPickup.reset();
  targetWaypoint.reset();
  // Each scan below competes against this distance and lowers it when it wins, so the starting
  // value is also the farthest a foe can be and still count.
  nearestDistance = 99999;
  nextEnemyWithinRange = false;

  // The order decides ties: a resource may replace a foe at the same distance, while a pickup or
  // way point must be strictly nearer. Since each winner resets the targets it displaces, at most
  // one of foe, resource and pickup is left afterwards.
  if (scan.level) {
    ScanEnemies(scan);
    if (!scan.skipHarvestAndPickups) {
      ScanHarvestables(scan);
      ScanPickups(scan);
    }
    ScanWayPoints(scan);
  }

  // A nearer pickup or way point may have displaced the target of an attack in progress, so the
  // attack is dropped here; otherwise the state would bar walking below.
  if (!targetEnemy && !targetHarvest && h->currentState == Hero::State::Attacking) h->CancelAttack();

  int32_t spentX = 0;
  int32_t spentZ = 0;
  const bool canWalk = h->currentState == Hero::State::Idle || h->currentState == Hero::State::Walking;
  const bool somewhereToGo = !scan.clear || targetPickup || targetHarvest || targetWaypoint;
  if (canWalk && somewhereToGo && scan.level) {
    spentX = WalkColumns(scan, stepsX);
    spentZ = WalkRows(stepsZ);
  }
  // Steps that were not tried are not saved up. The accumulator is set so that the next tic brings
  // exactly one step: at speed 10 it becomes 20, and 20 + 10 reaches 30. The hero thus starts
  // promptly after an attack without a burst of stored steps.
  if (stepsX - spentX >= 1) moveStepAccumulatorX = MOVEMENT_FPS - speedX;
  if (stepsZ - spentZ >= 1) moveStepAccumulatorZ = MOVEMENT_FPS - speedZ;

  if (Enemy* foe = targetEnemy.get()) h->TryToAttack(foe);
  if (Character* resource = CharacterOf(targetHarvest.get())) h->TryToAttack(resource);

  // The pickup must share the hero's row and lie 2 or 3 columns away on the side it faces.
  // WalkColumns aims for this gap, stopping its approach at 3 and backing off from 1 to 2.
  if (glyphrun::Pickup* pickup = targetPickup.get();
      pickup && h->currentState != Hero::State::Attacking && pickup->PositionZ == h->PositionZ) {
    const int64_t dx = static_cast<int64_t>(pickup->PositionX) - h->PositionX;
    const bool right = h->lookDirection == Character::LookDirection::Right;
    const bool left = h->lookDirection == Character::LookDirection::Left;
    if ((right && (dx == 2 || dx == 3)) || (left && (dx == -2 || dx == -3))) h->Pickup(pickup);
  }
}

// True means nothing is left to advance for, so UpdateTic walks only if a pickup, resource or way
// point is targeted. Without a level or hero the answer is also true.
bool HeroAI::ComputeClearFlag() const {
  const Level* level = RunningLevel();
  const Hero* h = hero.get();
  if (!level || !h) return true;
  const bool hasSections = level->questData && Level::HasSections(*level->questData);
  // A running finite countdown keeps the hero walking even with no foes left; an infinite one
  // skips this test.
  if (std::isfinite(level->secondsLeft) && level->secondsLeft >= 1 && !hasSections) return false;
  bool clear = level->enemies.empty();
  // Only a lone dead or vanished foe counts as cleared. With two or more entries the location is
  // not clear, even if they are all dead.
  if (level->enemies.size() == 1) {
    const Enemy* only = level->enemies[0].get();
    clear = !only || !only->Alive();
  }
  if (hasSections) {
    const double n = static_cast<double>(level->SectionCount());
    // With 3 sections the bound is 207 - 69 - 34.5 = 103.5, so a hero at column 103 still has to
    // go on, while at 104 the foes alone decide.
    if (static_cast<double>(h->PositionX) < 69.0 * n - 69.0 - 34.5) clear = false;
  }
  return clear;
}

void HeroAI::ScanEnemies(Scan& scan) {
  Hero& h = *scan.hero;
  Enemy* nearest = nullptr;
  Enemy* second = nullptr;
  int64_t nearestG = 99999;
  int64_t secondG = 99999;
  const auto& foes = scan.level->enemies;
  for (size_t i = 0; i < foes.size(); ++i) {
    Enemy* foe = foes[i].get();
    if (!foe || !foe->Alive() || !foe->hostile) continue;
    const int64_t g = Along(scan.e, foe->PositionX, h.PositionX);
    // Foes behind the hero or in its own column are not targets.
    if (g < 1) continue;
    // The former nearest foe moves down to second place, so one pass finds both. On equal
    // distances the earlier list entry stays nearest.
    if (g < nearestG) {
      second = nearest;
      secondG = nearestG;
      nearest = foe;
      nearestG = g;
    } else if (g < secondG) {
      second = foe;
      secondG = g;
    }
  }
  if (!nearest) return;
  targetEnemy = engine::Handle<Enemy>(nearest);
  nearestDistance = Clamp32(nearestG);
  // Reach is asked for each foe separately, as it may depend on the target. A sleeping foe in
  // reach stays the target but still lets resources and pickups compete.
  if (nearestG <= h.ComputeMaxWeaponRange(nearest)) {
    nextEnemyWithinRange = second && secondG <= h.ComputeMaxWeaponRange(second);
    if (nearest->CurrentState() != Enemy::State::Sleeping) scan.skipHarvestAndPickups = true;
  }
}

void HeroAI::ScanHarvestables(const Scan& scan) {
  Hero& h = *scan.hero;
  const Inventory* inventory = Inventory::singleton();
  if (!inventory) return;
  const auto& resources = scan.level->harvestableResources;
  for (size_t i = 0; i < resources.size(); ++i) {
    HarvestableResource* resource = resources[i].get();
    const Character* body = CharacterOf(resource);
    if (!body || !body->Alive()) continue;
    const int64_t distance = Along(scan.e, body->PositionX, h.PositionX);
    if (distance < 0 || distance > nearestDistance) continue;
    HarvestTool* tool = inventory->GetToolToHarvest(resource->resourceType);
    if (!tool) continue;
    // nearestHarvest records the closest resource the inventory has a tool for, even if that tool
    // is not held. It feeds the diagnostic text; only targetHarvest steers the hero.
    const Character* nearestBody = CharacterOf(nearestHarvest.get());
    if (!nearestBody) {
      nearestHarvest = engine::Handle<HarvestableResource>(resource);
    } else if (scan.twoWay) {
      if (Along(scan.d, body->PositionX, h.PositionX) < Along(scan.d, nearestBody->PositionX, h.PositionX)) {
        nearestHarvest = engine::Handle<HarvestableResource>(resource);
      }
    } else if (body->PositionX < nearestBody->PositionX && body->PositionX >= h.PositionX) {
      nearestHarvest = engine::Handle<HarvestableResource>(resource);
    }
    const engine::GameObject* toolObject = &tool->gameObject();
    // The tool and the weapon are components of one game object, so comparing their objects tells
    // whether the tool is in a hand.
    const bool inHand = (h.LeftHand() && &h.LeftHand()->gameObject() == toolObject) ||
                        (h.RightHand() && &h.RightHand()->gameObject() == toolObject);
    if (inHand) {
      targetEnemy.reset();
      targetHarvest = engine::Handle<HarvestableResource>(resource);
      harvestTool = engine::Handle<HarvestTool>(tool);
      nearestDistance = Clamp32(distance);
    }
  }
}

void HeroAI::ScanPickups(const Scan& scan) {
  const Hero& h = *scan.hero;
  const auto& pickups = scan.level->pickups;
  for (size_t i = 0; i < pickups.size(); ++i) {
    glyphrun::Pickup* pickup = pickups[i].get();
    if (!pickup || !pickup->Alive()) continue;
    int64_t distance = static_cast<int64_t>(pickup->PositionX) - h.PositionX;
    if (scan.twoWay) {
      distance *= scan.d;
      if (distance < 0) continue;
    }
    // In a one-way location a pickup behind has a negative distance and so beats anything ahead.
    // With the hero at 60 and the pickup at 55, back steps take the hero to 53, where the pickup
    // lies 2 columns ahead.
    if (distance < nearestDistance) {
      targetEnemy.reset();
      targetHarvest.reset();
      targetPickup = engine::Handle<glyphrun::Pickup>(pickup);
      nearestDistance = Clamp32(distance);
    }
  }
}

void HeroAI::ScanWayPoints(const Scan& scan) {
  const Hero& h = *scan.hero;
  WayPoint* best = nullptr;
  int64_t bestL = 0;
  const auto& points = scan.level->wayPoints;
  for (size_t i = 0; i < points.size(); ++i) {
    WayPoint* point = points[i].get();
    if (!point || !point->Alive()) continue;
    const int64_t l = Along(scan.e, point->PositionX, h.PositionX);
    if (l < 0) continue;
    if (!best || l < bestL) {
      best = point;
      bestL = l;
    }
  }
  if (!best) return;
  if (bestL < nearestDistance) {
    targetEnemy.reset();
    targetHarvest.reset();
    targetPickup.reset();
    targetWaypoint = engine::Handle<WayPoint>(best);
    nearestDistance = Clamp32(bestL);
  } else if (bestL <= best->disabledAbilitiesRange) {
    targetWaypoint = engine::Handle<WayPoint>(best);
  }
}

// The targets stay fixed during the loop, but distances are taken anew for each step, so the hero
// stops at the right column even with several steps in one tic.
int32_t HeroAI::WalkColumns(const Scan& scan, int32_t steps) {
  Hero& h = *scan.hero;
  const Level& level = *scan.level;
  const int32_t forward = scan.twoWay ? scan.d : 1;
  const bool lookingRight = h.lookDirection == Character::LookDirection::Right;
  const int64_t cameraLeft = static_cast<int64_t>(level.gameCamera().PositionX) - 34;
  int32_t spent = 0;
  for (; spent < steps;) {
    // Counted before the checks, so a step refused by a limit or by being close enough is used up
    // too.
    ++spent;
    Enemy* foe = targetEnemy.get();
    const Character* harvest = CharacterOf(targetHarvest.get());
    const glyphrun::Pickup* pickup = targetPickup.get();
    const WayPoint* point = targetWaypoint.get();
    int32_t move = 0;
    if (pickup && Along(scan.e, pickup->PositionX, h.PositionX) <= 1) {
      // Back step, away from the facing, so the pickup ends up 2 columns ahead.
      if (!scan.twoWay) {
        move = -1;
      } else if (lookingRight) {
        if (static_cast<int64_t>(h.PositionX) - 1 < cameraLeft) break;
        move = -1;
      } else {
        if (h.PositionX >= level.heroLimitX) break;
        move = 1;
      }
    } else {
      const bool barred = scan.twoWay && !lookingRight ? static_cast<int64_t>(h.PositionX) - 1 < cameraLeft
                                                       : h.PositionX >= level.heroLimitX;
      if (barred) break;
      if (!foe && !harvest && !pickup) {
        // With only a way point as target, the walk ends on its column.
        if (point && Along(scan.e, point->PositionX, h.PositionX) <= 0) break;
        move = forward;
      } else {
        // The minimum of 1 keeps the hero out of the foe's column. With a minimum range of 8, a
        // foe 12 columns away is approached until the gap is 8.
        const int64_t minRange = foe ? std::max(1, h.ComputeMinWeaponRange(foe)) : 1;
        const int64_t o = foe ? Along(scan.e, foe->PositionX, h.PositionX) : 0;
        bool go = foe && o > minRange;
        // A foe expected to die does not hold the hero at weapon range: it walks on down to a gap
        // of 4, unless the second foe is already in reach.
        go = go || (foe && foe->willProbablyDie && o >= 5 && !nextEnemyWithinRange);
        if (harvest) {
          const Weapon* toolWeapon = harvestTool ? harvestTool->GetComponent<Weapon>() : nullptr;
          const int64_t reach = toolWeapon ? toolWeapon->baseRange : 1;
          go = go || Along(scan.e, harvest->PositionX, h.PositionX) > reach;
        }
        go = go || (pickup && Along(scan.e, pickup->PositionX, h.PositionX) >= 4);
        if (!go) break;
        move = forward;
      }
    }
    h.PositionX = RunMath::Add(h.PositionX, move);
    h.SetState(Hero::State::Walking);
  }
  return spent;
}

int32_t HeroAI::WalkRows(int32_t steps) {
  Hero& h = *hero;
  const Character* goal = targetEnemy.get();
  if (!goal) goal = CharacterOf(targetHarvest.get());
  if (!goal) goal = targetPickup.get();
  if (!goal) goal = targetWaypoint.get();
  if (!goal) return 0;
  int32_t spent = 0;
  // Unlike column steps, only rows actually moved are counted, so UpdateTic sees the rest as
  // untried and primes the next step.
  for (; spent < steps && h.PositionZ != goal->PositionZ; ++spent) {
    h.PositionZ = RunMath::Add(h.PositionZ, goal->PositionZ > h.PositionZ ? 1 : -1);
    h.SetState(Hero::State::Walking);
  }
  return spent;
}

// In a two-way location the facing chooses the search direction, so it is left alone here. In a
// one-way location a hero looking left is turned back toward a foe on its right.
void HeroAI::FaceForeTarget() {
  Hero* h = hero.get();
  if (!h) return;
  if (TwoWay(RunningLevel())) return;
  const Enemy* foe = targetEnemy.get();
  if (foe && foe->PositionX > h->PositionX) h->lookDirection = Character::LookDirection::Right;
}

std::u16string HeroAI::DiagnosticString() const {
  std::u16string text;
  const Hero* h = hero.get();
  if (const Enemy* foe = targetEnemy.get()) {
    text = u"foe: " + foe->id + u"(" + ToText(foe->GetStateNumericRepresentation()) + u")";
  } else if (const glyphrun::Pickup* pickup = targetPickup.get()) {
    text = u"pickup: " + pickup->id;
  } else {
    text = u"target: ";
    if (const WayPoint* point = targetWaypoint.get()) text += point->id;
    if (const HarvestTool* tool = harvestTool.get()) {
      if (const auto* item = tool->GetComponent<Item>()) text += item->ToString();
    }
  }
  text += u" .distance: " + ToText(nearestDistance);
  if (const Character* body = CharacterOf(nearestHarvest.get())) {
    // This is the plain column difference, negative to the left, whereas nearestDistance is
    // measured along the search direction.
    const int32_t dx = h ? RunMath::Sub(body->PositionX, h->PositionX) : body->PositionX;
    text += u", harvest: " + body->id + u" .distance: " + ToText(dx);
  }
  return text;
}

}  // namespace glyphrun
