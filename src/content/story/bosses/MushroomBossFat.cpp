// The fat boss's defence cycle, its choice of strike and its half of the pair's defeat.
#include "content/story/bosses/MushroomBossFat.h"

#include <utility>

#include "abilities/HeavyHammerActivatedAbility.h"
#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "content/story/bosses/BossParts.h"
#include "content/story/bosses/MushroomBoss.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "game/level/RunMath.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

namespace {

// Runs a four-step behaviour on top of the Enemy state machine. ReadFields stores child paths and
// tunings, and Awake turns the paths into weapons and sprites. UpdateTic then counts tics and
// calls SetBehavior, which does the entry work of each step and resets the step clock. The
// Attacking step has no timed exit: SetState leaves it once the base state returns from Attacking
// to Engaging. HandleDied runs beside all this, off the death event.
enum Part { PUNCH, SLAM, SLAM_CAST, SLAM_PERF, DEFENSE_IN, DEFENSE_OUT };
// The order must match Part, since ReadFields and Awake use one index for both the key and the
// stored path.
constexpr const char* PART_KEYS[6] = {"punchWeapon", "slamWeapon",      "slamCast",
                                      "slamPerf",    "defenseInSprite", "defenseOutSprite"};

void ShowRestarted(engine::Handle<AsciiSprite>& slot, const engine::Handle<AsciiSprite>& sprite) {
  // With no sprite the slot keeps what it showed, so a missing child never blanks the boss.
  if (!sprite) return;
  slot = sprite;
  if (auto* animation = sprite->GetComponent<AsciiAnimation>()) BossParts::Restart(animation);
}

}  // namespace

void MushroomBossFat::ReadFields(const engine::TemplateFields& fields) {
  Enemy::ReadFields(fields);
  for (int i = 0; i < 6; ++i) partPaths_[i] = engine::Utf16ToUtf8(fields.String(PART_KEYS[i]));
  initialDefenseDelay = fields.Int("initialDefenseDelay", initialDefenseDelay);
  defenseArmorBase = fields.Float("defenseArmorBase", defenseArmorBase);
  defenseArmorPerLevel = fields.Float("defenseArmorPerLevel", defenseArmorPerLevel);
  maxDefenseDuration = fields.Int("maxDefenseDuration", maxDefenseDuration);
  defenseOutDuration = fields.Int("defenseOutDuration", defenseOutDuration);
}

void MushroomBossFat::Awake() {
  Enemy::Awake();
  engine::GameObject& root = gameObject();
  punchWeapon = BossParts::Find<Weapon>(root, partPaths_[PUNCH], PART_KEYS[PUNCH]);
  slamWeapon = BossParts::Find<Weapon>(root, partPaths_[SLAM], PART_KEYS[SLAM]);
  slamCast = BossParts::Find<AsciiSprite>(root, partPaths_[SLAM_CAST], PART_KEYS[SLAM_CAST]);
  slamPerf = BossParts::Find<AsciiSprite>(root, partPaths_[SLAM_PERF], PART_KEYS[SLAM_PERF]);
  defenseInSprite = BossParts::Find<AsciiSprite>(root, partPaths_[DEFENSE_IN], PART_KEYS[DEFENSE_IN]);
  defenseOutSprite = BossParts::Find<AsciiSprite>(root, partPaths_[DEFENSE_OUT], PART_KEYS[DEFENSE_OUT]);
  for (AsciiSprite* sprite :
       {slamCast.get(), slamPerf.get(), defenseInSprite.get(), defenseOutSprite.get()}) {
    if (sprite) sprite->Load();
  }
  // The base's own attack sprites are kept as the punch's pair, because SetBehavior overwrites
  // attackCastSprite and attackPerfSprite whenever it picks the slam.
  punchCast = attackCastSprite;
  punchPerf = attackPerfSprite;
  if (!punchWeapon) punchWeapon = weapon;
  weapon = punchWeapon;
  if (Weapon* punch = punchWeapon.get()) punch->Owner = engine::Handle<Character>(this);
  // When both names lead to one weapon, it is not set up a second time.
  if (Weapon* slam = slamWeapon.get(); slam && slam != punchWeapon.get()) {
    slam->Owner = engine::Handle<Character>(this);
    slam->LoadAbilities();
  }
  died_ = OnCharacterDied.Subscribe(
      this, [this](Character* c, DeathReason r, const Damage* d) { HandleDied(c, r, d); });
}

void MushroomBossFat::OnDestroy() {
  OnCharacterDied.Unsubscribe(std::exchange(died_, {}));
  Enemy::OnDestroy();
}

// Visits a weapon shared by both slots once, otherwise its cooldown would grow by two a tic. The
// plain function pointer means callers can pass only lambdas without captures.
void MushroomBossFat::ForEachWeapon(void (*fn)(Weapon&)) {
  Weapon* punch = punchWeapon.get();
  Weapon* slam = slamWeapon.get();
  if (punch) fn(*punch);
  if (slam && slam != punch) fn(*slam);
}

void MushroomBossFat::SetBehavior(Behavior newBehavior) {
  switch (newBehavior) {
    case Behavior::DefenseIn: {
      ForEachWeapon([](Weapon& w) {
        w.cooldown = DEFENCE_COOLDOWN;
        w.UpdateAttackSpeed();
        w.SetState(Weapon::State::Cooldown);
      });
      // This delay runs on through DefenseOut, so breaking the armour early does not bring the
      // strike forward. With 165 tics and armour gone at tic 40, DefenseOut lasts the remaining
      // 125 tics; after a full defence it lasts only its own 13.
      attackDelayRemaining = maxDefenseDuration;
      // At level 3 the defaults give 50 + 50 * 3 = 200 armour, before the fatigue loss is taken
      // off.
      float gain = defenseArmorBase + defenseArmorPerLevel * static_cast<float>(level);
      gain -= HeavyHammerActivatedAbility::CalculateArmorLostToFatigue(*this, gain);
      MaxArmor = gain;
      Armor = gain;
      FireOnArmorGained(this, gain);
      ShowRestarted(mySprite, defenseInSprite);
      break;
    }
    case Behavior::DefenseOut:
      Armor = 0;
      MaxArmor = 0;
      ShowRestarted(mySprite, defenseOutSprite);
      break;
    case Behavior::Attacking: {
      ForEachWeapon([](Weapon& w) {
        w.cooldown = 0;
        w.UpdateAttackSpeed();
      });
      const Hero* hero = ActorRun::TheHero();
      const int64_t reach = punchWeapon ? punchWeapon->baseRange : 0;
      // A hero exactly at the punch's base range is still punched, as is one to the boss's right,
      // where the difference is negative. Without a hero or a slam weapon the punch is used.
      if (hero && slamWeapon && static_cast<int64_t>(PositionX) - hero->PositionX > reach) {
        weapon = slamWeapon;
        attackCastSprite = slamCast;
        attackPerfSprite = slamPerf;
      } else {
        weapon = punchWeapon;
        attackCastSprite = punchCast;
        attackPerfSprite = punchPerf;
      }
      break;
    }
    case Behavior::InitialDelay:
      break;
  }
  currentBehavior = newBehavior;
  behaviorElapsedTics = 0;
}

void MushroomBossFat::UpdateTic() {
  Enemy::UpdateTic();
  behaviorElapsedTics = RunMath::Add(behaviorElapsedTics, 1);
  attackDelayRemaining = RunMath::Sub(attackDelayRemaining, 1);
  switch (currentBehavior) {
    case Behavior::InitialDelay:
      // Holding the clock at zero makes the initial delay count from the end of waking up.
      if (CurrentState() == State::Sleeping || CurrentState() == State::WakingUp) behaviorElapsedTics = 0;
      if (behaviorElapsedTics >= initialDefenseDelay) {
        MushroomBoss::RestoreAI();
        SetBehavior(Behavior::DefenseIn);
      }
      break;
    case Behavior::DefenseIn:
      if (behaviorElapsedTics >= maxDefenseDuration || Armor <= 0) SetBehavior(Behavior::DefenseOut);
      break;
    case Behavior::DefenseOut:
      if (behaviorElapsedTics >= defenseOutDuration && attackDelayRemaining < 1)
        SetBehavior(Behavior::Attacking);
      break;
    case Behavior::Attacking:
      break;
  }
  if (currentBehavior != Behavior::Attacking) {
    ForEachWeapon([](Weapon& w) { w.cooldown = RunMath::Add(w.cooldown, 1); });
  }
}

void MushroomBossFat::SetState(State newState) {
  Enemy::SetState(newState);
  // Tested after the base call, on the state actually reached and not the one asked for. A
  // finished strike thus starts the next defence.
  if (CurrentState() == State::Engaging && previousState == State::Attacking)
    SetBehavior(Behavior::DefenseIn);
}

// Hears of other characters' deaths too, hence the id test. If this boss falls first the flag is
// still false and nothing is raised here; if the partner fell first, this boss's own death raises
// the event.
void MushroomBossFat::HandleDied(Character* character, DeathReason reason, const Damage* damage) {
  if (!character) return;
  if (character == this) {
    if (skinnyBossDied) FireBossDefeated(reason, damage);
  } else if (character->id == PARTNER_ID) {
    skinnyBossDied = true;
  }
}

}  // namespace glyphrun
