// The guardian's states beside the foe cycle: the wake-up delay, the knock-up, pin and recovery
// of the hero, the hammer levels, the fuse, the explosion's white-out and the end of the run.
#include "content/story/bosses/BronzeGuardian.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "actors/Damage.h"
#include "actors/EnemyHelmet.h"
#include "actors/Hero.h"
#include "actors/RunTransitions.h"
#include "actors/Weapon.h"
#include "content/story/bosses/BossParts.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/AdditionalSettings.h"
#include "foundation/ColorConstants.h"
#include "foundation/Te.h"
#include "game/level/FloatingText.h"
#include "game/level/GlobalGameplayEvent.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"
#include "render/audio/AmbianceController.h"
#include "render/audio/MusicController.h"
#include "render/audio/Sfx.h"
#include "render/audio/SfxController.h"
#include "render/effects/CameraShake.h"
#include "render/effects/TransitionManager.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "services/platform/AchievementController.h"

namespace glyphrun {

namespace {

using GS = BronzeGuardian::GuardianState;

// Runs the guardian's own state machine beside the foe cycle of the base class. SetState turns the
// foe's wake-up, attack and death into guardian states, SetGuardianState does the work of entering
// one, and GuardianTic moves on by tic count: a blow leads through knock-up, pin and recovery to a
// stronger hammer. At the fuse level a finished attack leads to Boom, where Draw hooks the
// guardian into the renderer and ApplyPostEffect paints the flash. The states also move the hero
// and limit how far he may walk, so OnDestroy has to undo what is still in force.
constexpr const char* HAMMER_KEYS[6] = {"idle", "cast", "perf", "death", "powerUp", "weapon"};

float Clamp01(float t) {
  return std::clamp(t, 0.0f, 1.0f);
}

int32_t Round(float v) {
  // In the default rounding mode halves go to the even number: 7.5 gives 8 and 8.5 also gives 8.
  return static_cast<int32_t>(std::nearbyint(v));
}

void PlaySound(std::u16string_view id) {
  if (SfxController* sfx = SfxController::singleton()) (void)sfx->Play(id);
}

}  // namespace

void BronzeGuardian::ReadFields(const engine::TemplateFields& fields) {
  Enemy::ReadFields(fields);
  idleHeroDistance = fields.Int("idleHeroDistance", idleHeroDistance);
  stuckHeroDistance = fields.Int("stuckHeroDistance", stuckHeroDistance);
  deadHeroDistance = fields.Int("deadHeroDistance", deadHeroDistance);
  stuckDuration = fields.Int("stuckDuration", stuckDuration);
  maxHammerPower = fields.Int("maxHammerPower", maxHammerPower);
  eyeFlashPath_ = engine::Utf16ToUtf8(fields.String("powerUpEyeFlash"));
  // Emptied first, so reading the fields again replaces the levels and does not append to them.
  hammerPowers.clear();
  for (const engine::TemplateFields& entry : fields.Records("hammerPowers")) {
    HammerData hammer;
    // The key order is also the index order of paths: Awake takes 0 to 4 as sprites and 5 as the
    // weapon.
    for (int i = 0; i < 6; ++i) hammer.paths[i] = engine::Utf16ToUtf8(entry.String(HAMMER_KEYS[i]));
    hammerPowers.push_back(std::move(hammer));
  }
}

void BronzeGuardian::Awake() {
  Enemy::Awake();
  engine::GameObject& root = gameObject();
  powerUpEyeFlash = BossParts::Find<AsciiAnimation>(root, eyeFlashPath_, "powerUpEyeFlash");
  for (HammerData& h : hammerPowers) {
    // Must list the handles in the order of the first five HAMMER_KEYS, since the same index picks
    // the path and the name in the log.
    engine::Handle<AsciiSprite>* sprites[5] = {&h.idle, &h.cast, &h.perf, &h.death, &h.powerUp};
    for (int i = 0; i < 5; ++i) {
      *sprites[i] =
          BossParts::Find<AsciiSprite>(root, h.paths[i], std::string("hammerPowers.") + HAMMER_KEYS[i]);
      if (AsciiSprite* s = sprites[i]->get()) s->Load();
    }
    h.weapon = BossParts::Find<Weapon>(root, h.paths[5], "hammerPowers.weapon");
  }
  // Level 0 is the guardian as it stands on the template; its hammer, when named, is the one in hand.
  if (!hammerPowers.empty() && hammerPowers[0].weapon) weapon = hammerPowers[0].weapon;
  if (Weapon* w = weapon.get()) w->Owner = engine::Handle<Character>(this);
}

void BronzeGuardian::Init() {
  Enemy::Init();
  myHelmet = engine::Handle<EnemyHelmet>(GetComponent<EnemyHelmet>());
  SetGuardianState(GS::Asleep);
  // Each Init puts the guardian back to sleep, but the handlers are subscribed only once; a second
  // set would react twice to one attack.
  if (subscribed_) return;
  subscribed_ = true;
  attackEnded_ = OnCharacterAttackEnded.Subscribe(
      this, [this](Character* attacker, Character*, Weapon*) { HandleAttackEnded(attacker); });
  goingToTakeDamage_ = OnCharacterGoingToTakeDamage.Subscribe(
      this, [this](Character* c, Damage& d) { HandleCharacterGoingToTakeDamage(c, d); });
}

void BronzeGuardian::Start() {
  Enemy::Start();
  if (AsciiSprite* s = BossParts::SpriteOf(powerUpEyeFlash.get())) s->Load();
  if (SfxController* sfx = SfxController::singleton()) sfx->Preload(u"bronze_guardian_fuse");
  postDraw_ = OnPostDrawCharacter.Subscribe(
      this, [this](Character*, AsciiRenderProcedural& r, int, int) { HandlePostDraw(r); });
}

// Takes back what reaches beyond the guardian: event handlers, the renderer hook, the hero's limit
// and height, and the fuse sound. The limit is lifted only while it still equals the value this
// guardian wrote, so one set by something else since then stays.
void BronzeGuardian::OnDestroy() {
  OnCharacterAttackEnded.Unsubscribe(std::exchange(attackEnded_, {}));
  OnCharacterGoingToTakeDamage.Unsubscribe(std::exchange(goingToTakeDamage_, {}));
  OnPostDrawCharacter.Unsubscribe(std::exchange(postDraw_, {}));
  // The grid must not call a guardian that is gone.
  LeaveRenderer();
  // Its limit goes with it: the drops of its fall lie past the dead guardian's limit, and a hero
  // kept from them would hold the level for good.
  if (Level* run = ActorRun::TheLevel(); run && run->heroLimitX == heroLimitSet_) run->heroLimitX = INT32_MAX;
  // Gone while it holds the hero in the air, it lets the hero down.
  if (guardianState_ == GS::KnockUp || guardianState_ == GS::Stuck || guardianState_ == GS::Recovering) {
    if (Hero* hero = ActorRun::TheHero()) hero->PositionY = 0;
  }
  if (Sfx* fuse = fuseSfx.get()) fuse->Stop();
  Enemy::OnDestroy();
}

// Clearing the handle makes a second call harmless, and it also lets Draw register again if the
// state is still Boom.
void BronzeGuardian::LeaveRenderer() {
  if (AsciiRenderProcedural* r = lastRenderer.get()) r->RemovePostEffect(this);
  lastRenderer.reset();
}

void BronzeGuardian::SetState(State newState) {
  const State current = CurrentState();
  if (newState == State::WakingUp && current != State::WakingUp) {
    // The foe cycle asks every tic while it sleeps; only a request after the delay wakes it.
    if (guardianState_ == GS::Asleep) {
      SetGuardianState(GS::PreWakeupDelay);
      return;
    }
    if (guardianState_ == GS::PreWakeupDelay) return;
    Enemy::SetState(newState);
    return;
  }
  // Leaving the wake-up returns early, so the first blow starts from a weapon on cooldown and the
  // mapping to guardian states below is not reached.
  if (current == State::WakingUp) {
    CameraShake::ShakeCamera(3, 0.2f);
    if (newState == State::Engaging) PlaySound(u"bronze_guardian_steps");
    if (Weapon* w = weapon.get()) w->SetState(Weapon::State::Cooldown);
    Enemy::SetState(newState);
    return;
  }
  // A recovery already under way is left to finish: it lowers the hero itself and then picks Dead,
  // because the guardian is no longer alive. Restarting it would begin the throw again from
  // mid-air.
  if (newState == State::Dying && guardianState_ != GS::Recovering) {
    const Hero* hero = ActorRun::TheHero();
    // A hero pinned in the air is brought down before the guardian counts as dead.
    SetGuardianState(hero && hero->PositionY != 0 ? GS::Recovering : GS::Dead);
  } else if (newState == State::Attacking) {
    SetGuardianState(GS::Attacking);
  }
  Enemy::SetState(newState);
}

void BronzeGuardian::SetGuardianState(GuardianState newState) {
  Hero* hero = ActorRun::TheHero();
  if (Level* run = ActorRun::TheLevel()) {
    const int32_t distance = newState == GS::Stuck  ? stuckHeroDistance
                             : newState == GS::Dead ? deadHeroDistance
                                                    : idleHeroDistance;
    // The limit is measured from the guardian. With the default distances and a guardian at 100,
    // it is 97 while Stuck, 84 when Dead and 80 in the other states.
    run->heroLimitX = RunMath::Sub(PositionX, distance);
    heroLimitSet_ = run->heroLimitX;
    // Only entering Idle moves a hero who stands past the limit.
    if (newState == GS::Idle && hero && hero->PositionX > run->heroLimitX) hero->PositionX = run->heroLimitX;
  }
  switch (newState) {
    case GS::Dead:
      if (Sfx* fuse = fuseSfx.get()) fuse->Stop();
      fuseSfx.reset();
      break;
    case GS::Recovering:
      // The throw back is computed from this starting point on each tic, not from the hero's last
      // position, so it must be stored on entry.
      if (hero) {
        recoverHeroStartX = hero->PositionX;
        recoverHeroStartY = hero->PositionY;
      }
      break;
    case GS::PoweringUp: {
      // The picture comes from the level being left, since SetPower raises the level only when
      // this state ends.
      const size_t power = static_cast<size_t>(currentHammerPower);
      if (power < hammerPowers.size() && hammerPowers[power].powerUp) {
        mySprite = hammerPowers[power].powerUp;
        if (AsciiAnimation* a = mySprite->GetComponent<AsciiAnimation>()) BossParts::Restart(a);
      }
      BossParts::Restart(powerUpEyeFlash.get());
      PlaySound(u"bronze_guardian_power_up");
      break;
    }
    case GS::Boom:
      GlobalGameplayEvent::Execute(GlobalGameplayEvent::Type::DisablePause, u"");
      if (hero) {
        hero->PositionX = RunMath::Sub(hero->PositionX, BOOM_THROW_X);
        hero->PositionY = BOOM_THROW_HEIGHT;
        hero->PauseAI(5);
        hero->SetState(Hero::State::Idle);
      }
      CameraShake::ShakeCamera(30, 0.3f);
      if (AmbianceController* ambience = AmbianceController::singleton()) ambience->StopAllAmbient(0.07f);
      if (MusicController* music = MusicController::singleton()) music->FadeToSilence(0.07f);
      if (SfxController* sfx = SfxController::singleton()) {
        // Silences what is playing, the fuse included, so the fuse handle is dropped; the ringing
        // must start after this or it would be cut too.
        sfx->StopAllSfx();
        fuseSfx.reset();
        (void)sfx->Play(u"bronze_guardian_ears_ring");
      }
      if (hero) hero->frozenTics = BOOM_FROZEN_TICS;
      if (SfxController* sfx = SfxController::singleton()) sfx->muteDuration = 3;
      break;
    case GS::GameOver:
      RunTransitions::TransitionToState(GameStateId::QuestScreen,
                                        static_cast<int32_t>(TransitionManager::Type::WhiteToBlack));
      // The state becomes GameOver right after, and Draw registers only in Boom, so the effect
      // stays off.
      LeaveRenderer();
      break;
    default:
      break;
  }
  // Written last, so the code above still runs under the old state. Entering the current state
  // again also restarts its count, and the next GuardianTic sees 1.
  guardianState_ = newState;
  elapsedGuardianTics = 0;
}

void BronzeGuardian::SetPower(int32_t newPowerLevel) {
  if (hammerPowers.empty()) return;
  // With four levels, a request for 9 gives 3, so the index below is always in range.
  const int32_t power = std::clamp<int32_t>(newPowerLevel, 0, static_cast<int32_t>(hammerPowers.size()) - 1);
  // The level starts at 0, so a request for 0 at the start ends here; that is why Awake puts the
  // first weapon in hand itself.
  if (power == currentHammerPower) return;
  currentHammerPower = power;
  HammerData& h = hammerPowers[static_cast<size_t>(power)];
  idleSprite = h.idle;
  attackCastSprite = h.cast;
  attackPerfSprite = h.perf;
  deathSprite = h.death;
  // A level with no weapon of its own keeps the one already in hand, though its pictures still
  // change.
  if (Weapon* w = h.weapon.get()) {
    weapon = h.weapon;
    w->Owner = engine::Handle<Character>(this);
    w->LoadAbilities();
    w->SetState(Weapon::State::Cooldown);
  }
  if (power == FUSE_LEVEL && h.idle) {
    // The top level's picture carries its burning fuse.
    for (AsciiAnimation* a : h.idle->gameObject().GetComponentsInChildren<AsciiAnimation>()) {
      if (a && !a->Playing()) a->Play();
    }
  }
}

void BronzeGuardian::UpdateTic() {
  // The foe cycle goes first, so a guardian state it enters gets its tic 1 within the same update.
  Enemy::UpdateTic();
  GuardianTic();
}

void BronzeGuardian::GuardianTic() {
  elapsedGuardianTics = RunMath::Add(elapsedGuardianTics, 1);
  const int32_t n = elapsedGuardianTics;
  Hero* hero = ActorRun::TheHero();
  switch (guardianState_) {
    case GS::PreWakeupDelay:
      if (n >= PRE_WAKEUP_TICS) SetGuardianState(GS::Idle);
      break;
    case GS::Attacking:
      // The attack state covers the wind-up too; the hero goes up only once the weapon is
      // performing.
      if (const Weapon* w = weapon.get(); w && w->IsPerforming()) SetGuardianState(GS::KnockUp);
      break;
    case GS::KnockUp: {
      const float t = static_cast<float>(n) / KNOCK_UP_TICS;
      const float arc = 2 * t - 1;
      // A rise to 3 plus an arc of 6: tic 1 gives 2.46, so 2; tic 5 gives 1.5 + 6 = 7.5, so 8; tic
      // 10 gives 3, where the pin takes over.
      if (hero) hero->PositionY = Round(3 * Clamp01(t) + 6 * (1 - arc * arc));
      if (n >= KNOCK_UP_TICS) SetGuardianState(GS::Stuck);
      break;
    }
    case GS::Stuck: {
      if (n >= stuckDuration) {
        SetGuardianState(GS::Recovering);
        break;
      }
      if (!hero) break;
      // Widened to 64 bits so that the subtraction cannot overflow.
      const int64_t d = static_cast<int64_t>(PositionX) - hero->PositionX;
      // The height depends on the distance and is set again on each tic, so it follows a hero who
      // moves: 18 or more gives 3, 14 to 17 gives 1, 9 to 13 gives 2, and nearer gives 3.
      hero->PositionY = d >= 18 ? 3 : d >= 14 ? 1 : d >= 9 ? 2 : 3;
      break;
    }
    case GS::Recovering: {
      const float t = static_cast<float>(n) / RECOVER_TICS;
      const float c = Clamp01(t);
      const float arc = 2 * t - 1;
      if (hero) {
        // The throw ends on the idle limit, so entering Idle later does not have to pull the hero
        // back if neither has moved.
        const float endX = static_cast<float>(RunMath::Sub(PositionX, idleHeroDistance));
        hero->PositionX =
            Round(c * (endX - static_cast<float>(recoverHeroStartX)) + static_cast<float>(recoverHeroStartX));
        // An arc of 7 over a falling start height. For a guardian at 100 and a hero at 97, 3 high,
        // tic 10 gives X 88.5, so 88, and Y 7 + 1.5 = 8.5, so 8; tic 20 gives 80 and 0, exactly on
        // the ground.
        hero->PositionY = Round(7 * (1 - arc * arc) + static_cast<float>(recoverHeroStartY) * (1 - c));
      }
      // This state also serves a guardian killed with the hero in the air, so it chooses between
      // going on and Dead.
      if (n >= RECOVER_TICS) SetGuardianState(Alive() ? GS::PrePowerUpDelay : GS::Dead);
      break;
    }
    case GS::PrePowerUpDelay:
      // Both must hold: 30 tics gone and no attack running. An attack that outlasts the delay only
      // postpones the change.
      if (n >= PRE_POWER_UP_TICS && CurrentState() != State::Attacking)
        SetGuardianState(currentHammerPower < maxHammerPower ? GS::PoweringUp : GS::Idle);
      break;
    case GS::PoweringUp:
      // Equality shows the text once, ten tics before the level rises.
      if (n == POWER_UP_TEXT_TIC) {
        if (FloatingText* text = ShowFloatingText(Te::xt(u"POWER UP"), ColorConstants::green, 0)) {
          text->positionX = RunMath::Sub(text->positionX, 8);
          text->positionY = RunMath::Sub(text->positionY, 2);
        }
      }
      if (n >= POWER_UP_TICS) {
        SetPower(RunMath::Add(currentHammerPower, 1));
        if (currentHammerPower == FUSE_LEVEL) {
          // The handle is kept so that death, the explosion or destruction can stop the sound.
          if (SfxController* sfx = SfxController::singleton()) fuseSfx = sfx->Play(u"bronze_guardian_fuse");
        }
        // SetPower changes idleSprite but not the picture on show, which is still the power-up
        // one.
        mySprite = idleSprite;
        SetGuardianState(GS::Idle);
      }
      break;
    case GS::Boom:
      if (n >= BOOM_TICS) SetGuardianState(GS::GameOver);
      break;
    default:
      break;
  }
}

void BronzeGuardian::HandleAttackEnded(Character* attacker) {
  // The event covers other attackers, hence the first test. The guardian state is not checked: at
  // the fuse level, the guardian's finished attack moves it to Boom from whatever state it is in.
  if (attacker == this && currentHammerPower == FUSE_LEVEL) SetGuardianState(GS::Boom);
}

void BronzeGuardian::HandleCharacterGoingToTakeDamage(Character* character, Damage& damage) {
  // Relies on the enum's order: Boom, GameOver and Dead come after PoweringUp and take no damage.
  // A state added after PoweringUp would share this. The damage comes by reference, so the zero
  // reaches the sender.
  if (character == this && static_cast<int32_t>(guardianState_) > static_cast<int32_t>(GS::PoweringUp))
    damage.amount = 0;
}

void BronzeGuardian::Die(DeathReason reason, const Damage* damage) {
  // Compared before and after, so the defeat is reported only by the call that ends its life, not
  // by a repeated one or one the base class does not carry out.
  const bool wasAlive = Alive();
  Enemy::Die(reason, damage);
  if (wasAlive && !Alive()) AchievementController::singleton().ReportGuardianDefeated();
}

void BronzeGuardian::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  Enemy::Draw(r, offsetX, offsetY);
  // The renderer is at hand only while drawing, so the effect is hooked in at the first draw of
  // Boom; the stored handle keeps later draws from adding it again.
  if (guardianState_ == GS::Boom && !lastRenderer) {
    r.AddPostEffect(this);
    lastRenderer = engine::Handle<AsciiRenderProcedural>(&r);
  }
}

void BronzeGuardian::HandlePostDraw(AsciiRenderProcedural& r) {
  if (guardianState_ != GS::PoweringUp || hidden) return;
  AsciiSprite* flash = BossParts::SpriteOf(powerUpEyeFlash.get());
  const AsciiSprite* body = mySprite.get();
  if (!flash || !body) return;
  const bool broken = myHelmet && myHelmet->currentState == EnemyHelmet::State::Broken;
  // Placed where the body was last drawn, so the flash follows it, and one row higher when the
  // helmet is broken.
  flash->Draw(r, body->lastDrawX(), body->lastDrawY() - (broken ? 1 : 0), 1.0f, colorTint);
}

void BronzeGuardian::ApplyPostEffect(AsciiRenderProcedural& r) {
  // The renderer can outlast the run, so the effect takes itself off once the game is no longer in
  // play.
  if (static_cast<int32_t>(ActorRun::State()) <= LAST_STATE_BEFORE_PLAY) LeaveRenderer();
  const engine::Color flash =
      AdditionalSettings::isScreenFlash() ? ColorConstants::white : ColorConstants::grey;
  const int32_t n = elapsedGuardianTics;
  if (guardianState_ != GS::Boom) return;
  // Tics 1, 4 and 5 flicker; from tic 9 to the end of Boom the screen stays blank.
  const bool inverted = n == 1 || n == 4 || n == 5;
  const bool whiteOut = n >= WHITE_OUT_TIC;
  if (!inverted && !whiteOut) return;
  for (int y = 0; y < r.height; ++y) {
    for (int x = 0; x < r.width; ++x) {
      AsciiCellProcedural* cell = r.GetCell(x, y, true);
      if (!cell) continue;
      if (whiteOut) {
        // The text gets the same color as its background, which hides the picture completely.
        cell->SetForeground(flash);
      } else {
        // The old background must be read before it is overwritten below; in the other order the
        // text would vanish instead of showing in reverse.
        cell->SetForeground(cell->GetBackground());
      }
      cell->SetBackground(flash);
    }
  }
}

}  // namespace glyphrun
