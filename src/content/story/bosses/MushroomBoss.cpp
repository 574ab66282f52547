// The punch-and-shots rotation, the walk to the second phase and the prompt's countdown.
#include "content/story/bosses/MushroomBoss.h"

#include <utility>

#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "content/story/bosses/BossParts.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "game/level/GlobalGameplayEvent.h"
#include "game/level/RunMath.h"
#include "game/quests/QuestController.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

namespace {

// These values index both PART_KEYS and partPaths_, so the order here must match the order of the
// keys.
enum Part { PUNCH, SHOOT, SHOT_CAST, SHOT_PERF };
constexpr const char* PART_KEYS[4] = {"punchWeapon", "shootWeapon", "shotCast", "shotPerf"};

}  // namespace

void MushroomBoss::ReadFields(const engine::TemplateFields& fields) {
  Enemy::ReadFields(fields);
  for (int i = 0; i < 4; ++i) partPaths_[i] = engine::Utf16ToUtf8(fields.String(PART_KEYS[i]));
  totalShots = fields.Int("totalShots", totalShots);
  spawnsPhase2 = fields.Bool("spawnsPhase2", spawnsPhase2);
}

void MushroomBoss::Awake() {
  Enemy::Awake();
  engine::GameObject& root = gameObject();
  punchWeapon = BossParts::Find<Weapon>(root, partPaths_[PUNCH], PART_KEYS[PUNCH]);
  shootWeapon = BossParts::Find<Weapon>(root, partPaths_[SHOOT], PART_KEYS[SHOOT]);
  shotCast = BossParts::Find<AsciiSprite>(root, partPaths_[SHOT_CAST], PART_KEYS[SHOT_CAST]);
  shotPerf = BossParts::Find<AsciiSprite>(root, partPaths_[SHOT_PERF], PART_KEYS[SHOT_PERF]);
  // The base class's attack sprites serve as the punch pair. They are saved here because SetState
  // overwrites the live ones with the shot pair.
  punchCast = attackCastSprite;
  punchPerf = attackPerfSprite;
  for (AsciiSprite* sprite : {shotCast.get(), shotPerf.get()}) {
    if (sprite) sprite->Load();
  }
  // Without a punch weapon of its own, the boss punches with the one the base class already holds.
  if (!punchWeapon) punchWeapon = weapon;
  weapon = punchWeapon;
  if (Weapon* punch = punchWeapon.get()) punch->Owner = engine::Handle<Character>(this);
  // If both keys name the same weapon, it is not set up a second time.
  if (Weapon* shoot = shootWeapon.get(); shoot && shoot != punchWeapon.get()) {
    shoot->Owner = engine::Handle<Character>(this);
    shoot->LoadAbilities();
  }
  died_ =
      OnCharacterDied.Subscribe(this, [this](Character* c, DeathReason, const Damage*) { HandleDied(c); });
}

void MushroomBoss::OnDestroy() {
  OnCharacterDied.Unsubscribe(std::exchange(died_, {}));
  Enemy::OnDestroy();
}

void MushroomBoss::UsePunch() {
  behavior = Behavior::Punch;
  weapon = punchWeapon;
  attackCastSprite = punchCast;
  attackPerfSprite = punchPerf;
}

// The rotation moves on when an attack is left, before the base class sees the change, so the new
// state already has the next weapon and sprites. With totalShots 3, the punch sets shots to 0, the
// shots count 1, 2, 3, and the third brings the punch back.
void MushroomBoss::SetState(State newState) {
  if (CurrentState() == State::Attacking && newState != State::Attacking) {
    if (behavior == Behavior::Punch) {
      behavior = Behavior::Shoot;
      if (shootWeapon) weapon = shootWeapon;
      attackCastSprite = shotCast;
      attackPerfSprite = shotPerf;
      shots = 0;
    } else {
      shots = RunMath::Add(shots, 1);
      if (shots >= totalShots) UsePunch();
    }
  }
  Enemy::SetState(newState);
}

void MushroomBoss::HandleDied(Character* character) {
  // The event also reports other characters' deaths.
  if (character != this) return;
  if (spawnsPhase2) {
    // Pausing stays off during the walk until RestoreAI turns it on again.
    GlobalGameplayEvent::Execute(GlobalGameplayEvent::Type::DisablePause, u"");
    if (Hero* hero = ActorRun::TheHero()) {
      hero->SetMoveDestination(RunMath::Sub(PositionX, PHASE2_WALK_OFFSET), PositionZ, LookDirection::Right);
    }
    return;
  }
  const QuestController* quests = QuestController::singleton();
  // The countdown is also armed when there is no quest controller to ask.
  if (!quests || !quests->IsAvailable(u"undead_crypt_intro")) showOutroCountdown = OUTRO_COUNTDOWN;
}

void MushroomBoss::UpdateTic() {
  Enemy::UpdateTic();
  // The count starts at the boss's own death, so it relies on tics still arriving afterwards. From
  // 40 it reaches 0 on the 40th tic and asks for the prompt once; later tics stop here.
  if (showOutroCountdown <= 0) return;
  showOutroCountdown = RunMath::Sub(showOutroCountdown, 1);
  if (showOutroCountdown == 0 && showOutroPrompt) showOutroPrompt(OUTRO_MESSAGE);
}

void MushroomBoss::RestoreAI() {
  GlobalGameplayEvent::Execute(GlobalGameplayEvent::Type::EnablePause, u"");
  // Gives the hero back the control that SetMoveDestination took for the walk.
  if (Hero* hero = ActorRun::TheHero()) hero->RestoreAI();
}

}  // namespace glyphrun
