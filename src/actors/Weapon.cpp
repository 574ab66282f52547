// The weapon's template fields, creation and the attack cycle: states, timing by attack speed,
// range, the range test and the start of an attack.
#include "actors/Weapon.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "actors/Character.h"
#include "actors/StatModController.h"
#include "actors/WeaponStateSfx.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "foundation/records/Quest.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"
#include "items/InventoryResources.h"

namespace glyphrun {

namespace {

// Runs a weapon from template to shot. ReadFields stores settings and sprite paths, and Awake
// resolves the paths and enters the first state, so the fields must be read before it. Attack
// picks target and bullet and starts the cast; UpdateTic counts the phase and asks SetState for
// the next, and Execute follows the step into Performing. Phase lengths and range are refreshed on
// each tic, so a changed talent or stat modifier takes hold in the middle of a phase.
std::string Path(const engine::TemplateFields& fields, std::string_view key) {
  return engine::Utf16ToUtf8(fields.String(key));
}

Level* RunningLevel() {
  return ActorRun::TheLevel();
}

// SetState calls per weapon, so a change made inside a state-change handler is not undone.
std::unordered_map<const Weapon*, uint32_t>& StateChangeCalls() {
  static std::unordered_map<const Weapon*, uint32_t> calls;
  return calls;
}

}  // namespace

// Numbers and flags pass the member's present value as the fallback, so a key the template leaves
// out keeps its default; paths have no fallback and are guarded by Has.
void Weapon::ReadFields(const engine::TemplateFields& fields) {
  Item::ReadFields(fields);
  ActorFields::ReadEnum(fields, "handType", handType);
  ActorFields::ReadEnum(fields, "spendsResource", spendsResource);
  resourceSpentPerAttack = fields.Int("resourceSpentPerAttack", resourceSpentPerAttack);
  autoEquip = fields.Bool("autoEquip", autoEquip);
  baseDamage = fields.Int("baseDamage", baseDamage);
  baseRange = fields.Int("baseRange", baseRange);
  maxRange = fields.Int("maxRange", maxRange);
  baseChanceToAoe = fields.Float("baseChanceToAoe", baseChanceToAoe);
  cast = fields.Int("cast", cast);
  perf = fields.Int("perf", perf);
  cooldown = fields.Int("cooldown", cooldown);
  startOnCooldown = fields.Bool("startOnCooldown", startOnCooldown);
  ActorFields::ReadPosition(fields, "projectileExitLeftHand", projectileExitLeftHand);
  ActorFields::ReadPosition(fields, "projectileExit", projectileExit);
  if (fields.Has("bulletPrefab")) bulletPrefab = Path(fields, "bulletPrefab");
  if (fields.Has("alternativeBullets")) {
    alternativeBullets.clear();
    for (const engine::TemplateFields& a : fields.Records("alternativeBullets")) {
      AlternativeBullet alt;
      alt.prefab = Path(a, "prefab");
      ActorFields::ReadEnum(a, "elementType", alt.elementType);
      alt.minDistance = a.Int("minDistance", alt.minDistance);
      alt.maxDistance = a.Int("maxDistance", alt.maxDistance);
      alternativeBullets.push_back(std::move(alt));
    }
  }
  if (fields.Has("drawsArmDuring")) {
    const engine::TemplateFields d = fields.Record("drawsArmDuring");
    drawsArmDuring.idle = d.Bool("idle", drawsArmDuring.idle);
    drawsArmDuring.cast = d.Bool("cast", drawsArmDuring.cast);
    drawsArmDuring.perf = d.Bool("perf", drawsArmDuring.perf);
  }

  const std::pair<engine::Handle<AsciiSprite> Weapon::*, const char*> single[] = {
      {&Weapon::heroLeftHand, "heroLeftHand"},
      {&Weapon::heroRightHand, "heroRightHand"},
      {&Weapon::leftHandIdleSprite, "leftHandIdleSprite"},
      {&Weapon::leftHandCastSprite, "leftHandCastSprite"},
      {&Weapon::leftHandPerfSprite, "leftHandPerfSprite"},
      {&Weapon::leftHandPickingUpSprite, "leftHandPickingUpSprite"},
      {&Weapon::fullBodyPickupReplacement, "fullBodyPickupReplacement"},
      {&Weapon::idleSprite, "idleSprite"},
      {&Weapon::castSprite, "castSprite"},
      {&Weapon::perfSprite, "perfSprite"},
      {&Weapon::shieldRotationSprite, "shieldRotationSprite"},
      {&Weapon::leftChokeSprite, "leftChokeSprite"},
      {&Weapon::rightChokeSprite, "rightChokeSprite"}};
  // Only the child paths are kept here; the sprite handles are left to ResolveSprites in Awake.
  for (const auto& [member, key] : single) {
    if (fields.Has(key)) spritePaths_.emplace_back(member, Path(fields, key));
  }
  auto readSets = [&](const char* key, std::vector<AttackSprites>& sets) {
    if (!fields.Has(key)) return;
    sets.clear();
    for (const engine::TemplateFields& a : fields.Records(key)) {
      AttackSprites set;
      set.heroHandPath = Path(a, "heroHand");
      set.heroFullBodyPath = Path(a, "heroFullBody");
      set.idlePath = Path(a, "idleSprite");
      set.castPath = Path(a, "castSprite");
      set.perfPath = Path(a, "perfSprite");
      set.minDistance = a.Int("minDistance", set.minDistance);
      set.maxDistance = a.Int("maxDistance", set.maxDistance);
      sets.push_back(std::move(set));
    }
  };
  readSets("leftHandSprites", leftHandSprites);
  readSets("rightHandSprites", rightHandSprites);
}

void Weapon::Awake() {
  Item::Awake();
  ResolveSprites();
  // With three empty phases an attack would run from Casting back to Waiting inside one SetState
  // call and take no time at all.
  if (cast < 1 && perf < 1 && cooldown < 1) {
    cooldown = 1;
    Utils::LogWarning(id + u" cannot have cast, perf and cooldown all <= 0. Setting Cooldown = 1.");
  }
  SetState(startOnCooldown ? State::Cooldown : State::Waiting);
  questStartingSubscription_ =
      ActorRun::OnQuestStarting.Subscribe(this, [this](const std::shared_ptr<Data::Quest>&) {
        // A quest starts with the weapon ready, not with the rest of an old cooldown.
        if (currentState_ == State::Cooldown) SetState(State::Waiting);
      });
  // A sound component on the weapon's own object follows this weapon's cycle.
  if (auto* sounds = gameObject().GetComponent<WeaponStateSfx>()) sounds->SetWeapon(this);
}

void Weapon::OnDestroy() {
  Item::OnDestroy();
  // The map is keyed by address, so a stale count would pass to a later weapon built at the same
  // place.
  StateChangeCalls().erase(this);
  target.reset();
  ActorRun::OnQuestStarting.Unsubscribe(questStartingSubscription_);
  questStartingSubscription_ = {};
}

StatModController* Weapon::OwnerStatModController(const Character* character) {
  return character ? character->statModController.get() : nullptr;
}

StatModController* Weapon::OwnStatModController() const {
  // Weapons made in code have no object to carry a controller.
  try {
    return gameObject().GetComponent<StatModController>();
  } catch (const engine::NullReferenceError&) {
    return nullptr;
  }
}

bool Weapon::IsTwoWayQuest() {
  const Level* run = RunningLevel();
  return run && run->questData && run->questData->twoWay;
}

// A target tagged harvest can be attacked only by a weapon that has the tag too; a null target
// skips that test.
bool Weapon::CanAttack(const Character* targetCharacter) const {
  if (bulletPrefab.empty()) return false;
  if (targetCharacter && targetCharacter->HasTag(u"harvest") &&
      std::find(tags.begin(), tags.end(), u"harvest") == tags.end()) {
    return false;
  }
  return true;
}

bool Weapon::IsIdle() const {
  return currentState_ == State::UI || currentState_ == State::Waiting || currentState_ == State::Cooldown;
}

// The result is signed on a one-way run: with the holder at 10 and the target at 7 it is -3, but 3
// on a two-way quest. A missing holder counts as column 0.
int32_t Weapon::GetDistanceToTargetX(const Character* targetCharacter) const {
  if (!targetCharacter) return 0;
  const Character* holder = owner();
  const int32_t distance = RunMath::Sub(targetCharacter->PositionX, holder ? holder->PositionX : 0);
  if (!IsTwoWayQuest()) return distance;
  // The magnitude of the most negative distance wraps to itself, as the column sum does.
  return distance < 0 ? RunMath::Sub(0, distance) : distance;
}

// The depth may differ by one. On a one-way run a target at a lower column than the holder has a
// negative distance, so it passes for any range of 0 or more.
bool Weapon::IsTargetWithinRange(const Character* targetCharacter) const {
  if (!targetCharacter) return false;
  const Character* holder = owner();
  const int64_t dz = static_cast<int64_t>(targetCharacter->PositionZ) - (holder ? holder->PositionZ : 0);
  if (std::llabs(dz) > 1) return false;
  return GetDistanceToTargetX(targetCharacter) <= range;
}

// Checks only that the target lives; readiness, range and CanAttack are up to the caller. The
// bullet must be chosen before the last two calls: PredictsKill reads its template, and with no
// cast time SetState fires it at once.
void Weapon::Attack(Character* targetCharacter, bool allowAlternateBullets) {
  if (!targetCharacter || !targetCharacter->Alive()) return;
  target = engine::Handle<Character>(targetCharacter);
  distanceToTargetX = GetDistanceToTargetX(targetCharacter);
  selectedBulletPrefab = bulletPrefab;
  if (allowAlternateBullets) {
    // The first entry that fits wins, and both bounds are included: with 0 to 5 listed before 5 to
    // 9 for the same element, a distance of 5 takes the first.
    for (const AlternativeBullet& alt : alternativeBullets) {
      if (alt.elementType == element && alt.minDistance <= distanceToTargetX &&
          alt.maxDistance >= distanceToTargetX) {
        selectedBulletPrefab = alt.prefab;
        break;
      }
    }
  }
  targetCharacter->willProbablyDie = PredictsKill(*targetCharacter);
  SetState(State::Casting);
}

// A phase of no length is passed through: the next state is entered first, then the skipped one is
// reported, with the state now held given as the previous one. With cast 0 and perf 5, Casting
// enters Performing, fires and only then raises Casting. The inner calls are virtual, so an
// override sees them too.
void Weapon::SetState(State newState) {
  const State previous = currentState_;
  if (newState == State::Casting) {
    UpdateCurrentAttackSprites();
    if (GetCastTics() <= 0) {
      SetState(State::Performing);
      Execute();
      OnStateChange.Raise(*this, State::Casting, currentState_);
      return;
    }
  } else if (!currentAttackSprites_) {
    // Only casting picks a set anew; later phases keep it, so the pictures match through the whole
    // attack.
    UpdateCurrentAttackSprites();
  }
  if (newState == State::Cooldown) {
    if (GetCooldown() <= 0) {
      SetState(State::Waiting);
      OnStateChange.Raise(*this, State::Cooldown, currentState_);
      return;
    }
    UpdateSelectedSprite(newState);
    // The game clock is noted besides the tic count; UpdateTic ends the cooldown by whichever runs
    // out first.
    if (const Level* run = RunningLevel()) CooldownStartTime = run->gameTime();
  } else if (newState == State::Performing) {
    if (GetPerfTics() <= 0) {
      SetState(State::Cooldown);
      OnStateChange.Raise(*this, State::Performing, currentState_);
      return;
    }
    UpdateSelectedSprite(newState);
  } else if (newState == State::Waiting || newState == State::UI) {
    UpdateSelectedSprite(newState);
    if (newState == State::Waiting) CooldownStartTime = -99999;
  } else {
    UpdateSelectedSprite(newState);
  }
  // A nested call moves the count on, say from 7 to 8, which the comparison below notices.
  const uint32_t call = ++StateChangeCalls()[this];
  // Handlers run before the new state is stored, so CurrentState and the elapsed tics still
  // describe the old phase to them.
  OnStateChange.Raise(*this, newState, previous);
  // A handler that already moved the cycle on (an ability's second throw) keeps its state.
  if (StateChangeCalls()[this] != call) return;
  currentState_ = newState;
  stateElapsedTics_ = 0;
}

void Weapon::HandleEquipped() {
  UpdateAttackSpeed();
  UpdateRange();
}

void Weapon::UpdateTic() {
  stateElapsedTics_ = RunMath::Add(stateElapsedTics_, 1);
  UpdateAttackSpeed();
  UpdateRange();
  switch (currentState_) {
    case State::Casting:
      // Time is tested before the target, so a cast that ends on this tic fires even if the target
      // has just died. The count is raised before the test: a cast of 15 fires on the 15th call.
      if (stateElapsedTics_ >= GetCastTics()) {
        SetState(State::Performing);
        Execute();
      } else if (!target || !target->Alive()) {
        target.reset();
        SetState(State::Waiting);
      }
      break;
    case State::Performing:
      if (stateElapsedTics_ >= GetPerfTics()) SetState(State::Cooldown);
      break;
    case State::Cooldown: {
      bool over = stateElapsedTics_ >= GetCooldown();
      if (!over) {
        if (const Level* run = RunningLevel()) {
          over = static_cast<int64_t>(run->gameTime()) - CooldownStartTime >= GetCooldown();
        }
      }
      if (over) SetState(State::Waiting);
      break;
    }
    case State::Waiting:
    case State::UI:
      break;
  }
}

// A cast is dropped without a shot, but a performing weapon has had its shot and still owes the
// cooldown; a running cooldown goes on.
void Weapon::Interrupt() {
  switch (currentState_) {
    case State::UI:
    case State::Waiting:
    case State::Casting:
      SetState(State::Waiting);
      break;
    case State::Performing:
      SetState(State::Cooldown);
      break;
    case State::Cooldown:
      break;
  }
}

// The cooldown ends in a later UpdateTic, not here. With a cooldown of 30 and 10 tics gone, a cut
// of 15 makes it 25 and leaves 5 calls at most.
void Weapon::ReduceCooldown(int32_t tics) {
  if (currentState_ == State::Cooldown) stateElapsedTics_ = RunMath::Add(stateElapsedTics_, tics);
}

bool Weapon::CanShoot() const {
  if (spendsResource == Data::Resource::None) return true;
  return InventoryResources::singleton().GetResourceOfType(spendsResource) >= resourceSpentPerAttack;
}

void Weapon::UpdateAttackSpeed() {
  int32_t speed = 0;
  if (const Character* holder = owner(); holder && holder->talentTree) {
    speed = RunMath::Add(speed, holder->TalentInt(u"attack_speed"));
  }
  ForEachStatModController([&speed](StatModController& c) { speed = c.ModAttackSpeed(speed); });
  attackSpeed = speed;
  UpdateAttackTicsWithAttackSpeed(speed);
}

void Weapon::UpdateAttackTicsWithAttackSpeed(int32_t speed) {
  // The base times are compared too, since they are open fields that can change while the speed
  // stays the same.
  if (speed == lastAttackSpeed && cast == lastCast && perf == lastPerf && cooldown == lastCool) return;
  lastAttackSpeed = speed;
  lastCast = cast;
  lastPerf = perf;
  lastCool = cooldown;
  computedCast = CommonTimeCompute(cast, 1, speed);
  computedPerf = CommonTimeCompute(perf, 2, speed);
  computedCool = CommonTimeCompute(cooldown, 0, speed);
}

// With speed 7 the points 7, 4 and 1 go to cast, 5 and 2 to perf, 6 and 3 to cooldown, so times of
// 15, 5 and 5 become 12, 3 and 3; speed -7 gives 18, 7 and 7. A phase of 0 or 1 tic is left alone
// and a longer one stops at 1, so speed cannot remove a phase.
int32_t Weapon::CommonTimeCompute(int32_t tics, int32_t remainderCompare, int32_t speed) {
  // Speed points k = n .. 1 go to the phase whose remainder k mod 3 is; closed form of that deal.
  if (tics <= 1 || speed == 0) return tics;
  const int64_t n = std::llabs(static_cast<int64_t>(speed));
  const int64_t points = (n + (3 - remainderCompare) % 3) / 3;
  if (speed > 0) return static_cast<int32_t>(std::max<int64_t>(1, tics - points));
  return static_cast<int32_t>(std::min<int64_t>(INT32_MAX, tics + points));
}

void Weapon::UpdateRange() {
  int32_t r = baseRange;
  if (const Character* holder = owner(); holder && holder->talentTree) {
    r = RunMath::Add(r, holder->TalentInt(u"range"));
  }
  ForEachStatModController([&r](StatModController& c) { r = c.ModRange(r); });
  r = std::max(r, 1);
  // The cap never cuts the base range: base 1 with a bonus of 30 stops at a maxRange of 22, while
  // base 25 may still reach 25.
  range = std::min(r, std::max(maxRange, baseRange));
}

std::u16string Weapon::Property_GetHandType() const {
  return std::u16string(EnumToName(handType));
}

Weapon* Weapon::LoadFromFile(std::string_view prefabPath) {
  engine::GameObject* object = Utils::InstantiatePrefab(prefabPath);
  if (!object) return nullptr;
  if (auto* weapon = object->GetComponent<Weapon>()) return weapon;
  Utils::LogError(std::string(prefabPath) + " is not a Weapon");
  // The instance already exists by now, so it is destroyed and not left behind in the world.
  engine::World::Get().Destroy(object);
  return nullptr;
}

}  // namespace glyphrun
