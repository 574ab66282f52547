// Meldra's attack rhythm: the counters held while she wakes, the choice of weapon once a period
// has run, the summons' push of the next choice and the goon wave on its first perform tic.
#include "content/act2/bosses/MeldraLogic.h"

#include <cstdint>
#include <iterator>
#include <utility>

#include "actors/ActorRun.h"
#include "actors/CharacterRepeatTriggerSpawner.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "content/story/bosses/BossParts.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "game/level/RunMath.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

namespace {

// Runs a boss that swaps between three sets of weapon, cast sprite and perform sprite. Awake turns
// the template's child names into handles and arms the melee set; after that UpdateTic drives
// everything. Each tic it advances the counters, lets the base class act, then may pick a new set
// through SetBehavior, which writes the inherited weapon and sprite slots. The state getters
// report the current choice and its age.
enum Part {
  MELEE,
  MELEE_CAST,
  MELEE_PERF,
  RANGE,
  RANGE_CAST,
  RANGE_PERF,
  SPAWN,
  SPAWN_CAST,
  SPAWN_PERF,
  SPAWNER
};
// Entries stand in the order of Part, since a Part value indexes both this table and partPaths_; a
// new part needs the same position in each, and room in partPaths_.
constexpr const char* PART_KEYS[] = {"meleeWeapon", "meleeCast",        "meleePerf",   "rangeWeapon",
                                     "rangesCast",  "rangePerf",        "spawnWeapon", "spawnCast",
                                     "spawnPerf",   "MeldraGoonSpawner"};

}  // namespace

void MeldraLogic::ReadFields(const engine::TemplateFields& fields) {
  Enemy::ReadFields(fields);
  for (size_t i = 0; i < std::size(PART_KEYS); ++i)
    partPaths_[i] = engine::Utf16ToUtf8(fields.String(PART_KEYS[i]));
  attackIntervalStart = fields.Int("attackIntervalStart", attackIntervalStart);
  attackInterval = fields.Int("attackInterval", attackInterval);
  spawnIntervalStart = fields.Int("spawnIntervalStart", spawnIntervalStart);
  spawnInterval = fields.Int("spawnInterval", spawnInterval);
}

void MeldraLogic::Awake() {
  Enemy::Awake();
  engine::GameObject& root = gameObject();
  const std::pair<engine::Handle<AsciiSprite>*, Part> sprites[] = {
      {&meleeCast, MELEE_CAST}, {&meleePerf, MELEE_PERF}, {&rangesCast, RANGE_CAST},
      {&rangePerf, RANGE_PERF}, {&spawnCast, SPAWN_CAST}, {&spawnPerf, SPAWN_PERF}};
  for (const auto& [slot, part] : sprites) {
    *slot = BossParts::Find<AsciiSprite>(root, partPaths_[part], PART_KEYS[part]);
    if (AsciiSprite* sprite = slot->get()) sprite->Load();
  }
  const std::pair<engine::Handle<Weapon>*, Part> weapons[] = {
      {&meleeWeapon, MELEE}, {&rangeWeapon, RANGE}, {&spawnWeapon, SPAWN}};
  for (const auto& [slot, part] : weapons) {
    *slot = BossParts::Find<Weapon>(root, partPaths_[part], PART_KEYS[part]);
    if (Weapon* w = slot->get()) {
      w->Owner = engine::Handle<Character>(this);
      w->LoadAbilities();
    }
  }
  MeldraGoonSpawner =
      partPaths_[SPAWNER].empty()
          ? engine::Handle<CharacterRepeatTriggerSpawner>(root.GetComponent<CharacterRepeatTriggerSpawner>())
          : BossParts::Find<CharacterRepeatTriggerSpawner>(root, partPaths_[SPAWNER], PART_KEYS[SPAWNER]);
  // Must come after the lookups above, because SetBehavior copies the handles as they are at that
  // moment.
  SetBehavior(Behavior::Melee);
}

// Weapon and sprites change together so that the visuals match the attack. Choosing the current
// behavior again still puts its weapon back to Waiting and restarts the elapsed count.
void MeldraLogic::SetBehavior(Behavior newBehavior) {
  switch (newBehavior) {
    case Behavior::Spawn:
      weapon = spawnWeapon;
      attackCastSprite = spawnCast;
      attackPerfSprite = spawnPerf;
      break;
    case Behavior::Range:
      weapon = rangeWeapon;
      attackCastSprite = rangesCast;
      attackPerfSprite = rangePerf;
      break;
    case Behavior::Melee:
      weapon = meleeWeapon;
      attackCastSprite = meleeCast;
      attackPerfSprite = meleePerf;
      break;
  }
  if (Weapon* w = weapon.get()) w->SetState(Weapon::State::Waiting);
  behavior = newBehavior;
  behaviorElapsedTics = 0;
}

void MeldraLogic::UpdateTic() {
  behaviorElapsedTics = RunMath::Add(behaviorElapsedTics, 1);
  AttackInterval = RunMath::Add(AttackInterval, 1);
  SpawnInterval = RunMath::Add(SpawnInterval, 1);
  // The flag stays set until a summons is chosen, so one that falls due in the middle of an attack
  // is kept for the next choice.
  if (SpawnInterval >= spawnInterval) nextAttackIsSpawn = true;

  Enemy::UpdateTic();
  if (!alive()) return;

  if (CurrentState() == State::WakingUp) {
    AttackInterval = attackIntervalStart;
    SpawnInterval = spawnIntervalStart;
  }
  // The period is subtracted rather than the counter zeroed, so tics run up outside Engaging count
  // towards the next choice. With attackInterval 100, a choice at 101 leaves 1, and the next comes
  // 100 tics later.
  if (Alive() && CurrentState() == State::Engaging && AttackInterval > attackInterval) {
    if (nextAttackIsSpawn) {
      SetBehavior(Behavior::Spawn);
      nextAttackIsSpawn = false;
      SpawnInterval = 0;
      // Half a period more is taken off after a summons: with 100, 101 drops to 51 here and to -49
      // below, so the next choice is 150 tics away.
      AttackInterval = RunMath::Sub(AttackInterval, attackInterval / 2);
    } else {
      const Hero* hero = ActorRun::TheHero();
      const Weapon* melee = meleeWeapon.get();
      // Signed, and positive while the hero has the smaller X; widened so the subtraction can't
      // overflow. With her at 30 and a baseRange of 6, a hero at 22 gives 8 and Range, one at 24
      // gives 6 and Melee.
      const int64_t distance = hero ? static_cast<int64_t>(PositionX) - hero->PositionX : 0;
      SetBehavior(distance > (melee ? melee->baseRange : 0) ? Behavior::Range : Behavior::Melee);
    }
    AttackInterval = RunMath::Sub(AttackInterval, attackInterval);
  }
  if (behavior == Behavior::Spawn) {
    const Weapon* w = weapon.get();
    CharacterRepeatTriggerSpawner* spawner = MeldraGoonSpawner.get();
    // Testing for elapsed tic 0 keeps a perform phase of several tics from requesting the wave
    // again on each of them.
    if (w && spawner && w->IsPerforming() && w->StateElapsedTics() == 0) spawner->doSpawn = true;
  }
}

DebuffStatMod* MeldraLogic::ApplyDebuff(const std::string& templatePath, Character& victim,
                                        int32_t duration) {
  return BossParts::ApplyDebuff(templatePath, *this, weapon.get(), victim, duration);
}

// While attacking, the offset keeps the three weapons apart: a base of 5 becomes 105 for melee,
// 115 for range and 125 for the summons.
int32_t MeldraLogic::GetStateNumericRepresentation() const {
  const int32_t base = Enemy::GetStateNumericRepresentation();
  if (CurrentState() != State::Attacking) return base;
  switch (behavior) {
    case Behavior::Range:
      return RunMath::Add(base, 110);
    case Behavior::Spawn:
      return RunMath::Add(base, 120);
    case Behavior::Melee:
      break;
  }
  return RunMath::Add(base, 100);
}

// Counts from the last SetBehavior call, so a change of state alone doesn't restart it.
int32_t MeldraLogic::GetStateTimeRepresentation() const {
  return behaviorElapsedTics;
}

}  // namespace glyphrun
