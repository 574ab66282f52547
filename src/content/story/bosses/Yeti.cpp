// The Yeti's own states around the foe cycle: the armoured sleep, the weapon it picks after
// each attack, the summons and the push, its death report and the numbers scripts read.
#include "content/story/bosses/Yeti.h"

#include <utility>

#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "content/story/bosses/BossParts.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "game/level/RunMath.h"
#include "render/audio/Music.h"
#include "render/audio/MusicController.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "services/platform/AchievementController.h"

namespace glyphrun {

namespace {

// Keeps a second state, yetiState_, beside the base foe's state and lets it choose the weapon and
// attack sprites. SetState links the two: it holds the sleep while armour lasts, saves the default
// weapon on the first state after waking, and picks again when an attack gives way to Engaging.
// That pick, in EvaluateWeaponSwitch, weighs the hero's distance and the hit points lost since the
// last pick. UpdateTic then times the summons and the push by elapsedYetiTics, which SetYetiState
// restarts.
enum Part { CHILL, CHILL_CAST, CHILL_PERF, WALL, WALL_CAST, WALL_PERF };
// Kept in the order of Part, as paths are stored by index and read back by Part name.
constexpr const char* PART_KEYS[6] = {"chillWeapon",      "chillCast",      "chillPerf",
                                      "summonWallWeapon", "summonWallCast", "summonWallPerf"};

}  // namespace

void Yeti::ReadFields(const engine::TemplateFields& fields) {
  Enemy::ReadFields(fields);
  for (int i = 0; i < 6; ++i) partPaths_[i] = engine::Utf16ToUtf8(fields.String(PART_KEYS[i]));
  ActorFields::ReadPath(fields, "wallTemplate", wallTemplate);
  ActorFields::ReadPath(fields, "elementalTemplate", elementalTemplate);
  pushDistance = fields.Int("pushDistance", pushDistance);
  wallOffsetX = fields.Int("wallOffsetX", wallOffsetX);
  elementalOffsetX = fields.Int("elementalOffsetX", elementalOffsetX);
  summonWall_1 = fields.Bool("summonWall_1", summonWall_1);
  summonWall_2 = fields.Bool("summonWall_2", summonWall_2);
  summonElemental_1 = fields.Bool("summonElemental_1", summonElemental_1);
  summonElemental_2 = fields.Bool("summonElemental_2", summonElemental_2);
  pushIfTooClose = fields.Bool("pushIfTooClose", pushIfTooClose);
}

void Yeti::Awake() {
  Enemy::Awake();
  engine::GameObject& root = gameObject();
  chillWeapon = BossParts::Find<Weapon>(root, partPaths_[CHILL], PART_KEYS[CHILL]);
  chillCast = BossParts::Find<AsciiSprite>(root, partPaths_[CHILL_CAST], PART_KEYS[CHILL_CAST]);
  chillPerf = BossParts::Find<AsciiSprite>(root, partPaths_[CHILL_PERF], PART_KEYS[CHILL_PERF]);
  summonWallWeapon = BossParts::Find<Weapon>(root, partPaths_[WALL], PART_KEYS[WALL]);
  summonWallCast = BossParts::Find<AsciiSprite>(root, partPaths_[WALL_CAST], PART_KEYS[WALL_CAST]);
  summonWallPerf = BossParts::Find<AsciiSprite>(root, partPaths_[WALL_PERF], PART_KEYS[WALL_PERF]);
  // Only sprites are loaded here; the two extra weapons get their owner and abilities when
  // SetYetiState takes them up.
  for (auto* s : {&chillCast, &chillPerf, &summonWallCast, &summonWallPerf}) {
    if (AsciiSprite* sprite = s->get()) sprite->Load();
  }
  tookDamage_ = OnCharacterTookDamage.Subscribe(
      this, [this](Character* c, const Damage&) { HandleCharacterTookDamage(c); });
}

void Yeti::OnDestroy() {
  OnCharacterTookDamage.Unsubscribe(std::exchange(tookDamage_, {}));
  Enemy::OnDestroy();
}

void Yeti::SetYetiState(YetiState newState) {
  // Weapon and both attack sprites move together so that an attack is not drawn with another
  // weapon's pictures. The default set passes own as false because it was already in use before
  // the first switch.
  auto take = [this](const engine::Handle<Weapon>& w, const engine::Handle<AsciiSprite>& cast,
                     const engine::Handle<AsciiSprite>& perf, bool own) {
    weapon = w;
    attackCastSprite = cast;
    attackPerfSprite = perf;
    if (Weapon* held = w.get(); held && own) {
      held->Owner = engine::Handle<Character>(this);
      held->LoadAbilities();
    }
  };
  switch (newState) {
    case YetiState::Attacking:
      take(defaultWeapon, defaultCast, defaultPerf, false);
      break;
    case YetiState::ApplyingChill:
      take(chillWeapon, chillCast, chillPerf, true);
      break;
    case YetiState::SummoningWall:
      take(summonWallWeapon, summonWallCast, summonWallPerf, true);
      break;
    // Neither state attacks, so the weapon in hand is left alone; SetState relies on this to find
    // the default weapon still there after the sleep.
    case YetiState::Asleep:
    case YetiState::Dead:
      break;
  }
  yetiState_ = newState;
  // Restarted even when the same state is set again, so a second wall in a row reaches its summon
  // tic too.
  elapsedYetiTics = 0;
}

void Yeti::SetState(State newState) {
  bool woke = false;
  if (newState == State::Sleeping || newState == State::WakingUp) {
    SetYetiState(YetiState::Asleep);
    if (newState == State::WakingUp) {
      // It cannot wake while armoured: the base state stays as it was.
      if (Armor > 0) return;
      // Whatever was lost during the sleep is restored, so the fight starts from full hit points.
      SetHitpoints(MaxHitpoints);
      if (Hero* hero = ActorRun::TheHero()) {
        hero->PauseAI(WAKE_PAUSE_SECONDS);
        hero->CancelAttack();
      }
      PlayBossMusic();
      woke = true;
    }
  } else if (newState == State::Dying) {
    SetYetiState(YetiState::Dead);
  } else if (yetiState_ == YetiState::Asleep) {
    // Saved before the switch to the chill weapon overwrites these fields; Attacking later
    // restores them. Asleep is left just below, so this runs once per sleep.
    defaultWeapon = weapon;
    defaultCast = attackCastSprite;
    defaultPerf = attackPerfSprite;
    SetYetiState(YetiState::ApplyingChill);
  } else if (newState == State::Engaging && CurrentState() == State::Attacking) {
    EvaluateWeaponSwitch();
  }
  // The high value holds only for the waking state, and the next change sets it back to 5. A wake
  // refused by armour returns earlier and leaves it as it was.
  sortTiebreaker = woke ? 999 : 5;
  Enemy::SetState(newState);
}

void Yeti::EvaluateWeaponSwitch() {
  const Hero* hero = ActorRun::TheHero();
  // Without a hero the distance is 0, which falls in the close-range branch and picks the chill.
  const int64_t d = hero ? static_cast<int64_t>(PositionX) - hero->PositionX : 0;
  const int32_t m = MaxHitpoints;
  const int32_t hp = Hitpoints();
  // With pushIfTooClose, distances 1 and 2 count as close as well. Closeness is tested before the
  // thresholds, and the hit points are still stored below, so a threshold passed during this pick
  // does not bring a wall later.
  if (d < 1 || (pushIfTooClose && d < 3)) {
    SetYetiState(YetiState::ApplyingChill);
  } else if (2 * static_cast<int64_t>(m) / 3 < lastHitpointsEvaluated &&
             2 * static_cast<int64_t>(m) / 3 >= hp) {
    SetYetiState(summonWall_1 ? YetiState::SummoningWall : YetiState::ApplyingChill);
    lastHitpointsEvaluated = hp;
    return;
  } else if (m / 3 < lastHitpointsEvaluated && m / 3 >= hp) {
    SetYetiState(summonWall_2 ? YetiState::SummoningWall : YetiState::ApplyingChill);
  } else {
    SetYetiState(YetiState::Attacking);
  }
  lastHitpointsEvaluated = hp;
}

void Yeti::UpdateTic() {
  Enemy::UpdateTic();
  if (!Alive()) return;
  elapsedYetiTics = RunMath::Add(elapsedYetiTics, 1);
  Hero* hero = ActorRun::TheHero();
  const int32_t pushLine = RunMath::Sub(PositionX, pushDistance);
  if (CurrentState() == State::Sleeping) {
    // Matches the test in SetState, which refuses to wake while any armour is left.
    if (Armor <= 0) {
      WakeUp();
      PlayBossMusic();
    }
    return;
  }
  if (CurrentState() == State::WakingUp) {
    // On a single tic of the waking, a hero past the line is put straight onto it: with the Yeti
    // at 100 and a push distance of 20, anyone beyond 80 lands at 80.
    if (stateElapsedTics == PUSH_BACK_TIC && hero && hero->PositionX > pushLine) hero->PositionX = pushLine;
    return;
  }
  if (yetiState_ != YetiState::ApplyingChill && yetiState_ != YetiState::SummoningWall) return;
  // Equality gives one summons per entry into the state.
  if (yetiState_ == YetiState::SummoningWall && elapsedYetiTics == SUMMON_TIC) SummonWall();
  const Weapon* w = weapon.get();
  // While the weapon performs, the hero slides one step left every third tic and stops at the
  // line; from 86 to a line at 80 takes six steps. This holds for the chill and the wall alike.
  if (hero && w && w->IsPerforming() && elapsedYetiTics % 3 == 0 && hero->PositionX > pushLine)
    hero->PositionX = RunMath::Sub(hero->PositionX, 1);
}

void Yeti::SummonWall() {
  const int32_t m = MaxHitpoints;
  const int32_t hp = Hitpoints();
  // Exactly at half neither holds: the wall comes alone.
  if ((summonElemental_1 && hp > m / 2) || (summonElemental_2 && hp < m / 2)) {
    (void)BossParts::SpawnAt(elementalTemplate, *this, RunMath::Add(PositionX, elementalOffsetX), PositionY,
                             PositionZ, elementalLogged_);
  }
  (void)BossParts::SpawnAt(wallTemplate, *this, RunMath::Add(PositionX, wallOffsetX), PositionY, PositionZ,
                           wallLogged_);
}

void Yeti::PlayBossMusic() {
  MusicController* music = MusicController::singleton();
  if (!music || !music->enabled()) return;
  if (Music* track = music->currentMusic()) track->Play(0.5f, 0);
}

void Yeti::HandleCharacterTookDamage(Character* character) {
  // Asleep covers the base WakingUp state as well, since SetState sets it for both.
  if (character != this || yetiState_ != YetiState::Asleep) return;
  // The first hit starts the armour draining, and UpdateTic wakes the Yeti once it is gone; each
  // further hit only restarts the sleeping animation.
  armorPerSecond = ARMOR_DECAY_PER_SECOND;
  if (AsciiSprite* sleeping = sleepingSprite.get()) {
    if (auto* animation = sleeping->GetComponent<AsciiAnimation>()) BossParts::Restart(animation);
  }
}

void Yeti::Die(DeathReason reason, const Damage* damage) {
  const bool wasAlive = Alive();
  Enemy::Die(reason, damage);
  // Both checks are needed: a call on a dead Yeti, or one it survives, must not report.
  if (wasAlive && !Alive()) AchievementController::singleton().ReportHrimnirDefeated();
}

int32_t Yeti::GetStateNumericRepresentation() const {
  const int32_t base = Enemy::GetStateNumericRepresentation();
  // The offset follows the Yeti's own state, whatever the base state is: a base of 3 reads as 103
  // under the chill and 113 under the wall.
  if (yetiState_ == YetiState::ApplyingChill) return base + 100;
  if (yetiState_ == YetiState::SummoningWall) return base + 110;
  return base;
}

}  // namespace glyphrun
