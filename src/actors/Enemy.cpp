// The foe's template fields, creation and initialisation, its five states with their entry
// actions, the tic (clean-up, weapon, scripted walk, waking, chasing and attacking), the damage
// and death handlers, weakness and defence, and drawing.
#include "actors/Enemy.h"

#include <cstdlib>

#include "abilities/Summon.h"
#include "actors/ActorRun.h"
#include "actors/Bullet.h"
#include "actors/Damage.h"
#include "actors/Hero.h"
#include "actors/StatModController.h"
#include "actors/Weapon.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "events/EventController.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/records/Quest.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"
#include "render/audio/SfxController.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

namespace {

// Runs a foe as a state machine driven by UpdateTic. ReadFields stores sprite paths, Awake turns
// them into sprites and claims the weapon, and Init loads the weapon and subscribes the handlers
// for damage, death and missed blows. SetState makes the state changes: it picks the picture,
// restarts the timer and tells listeners. EngageTic chooses between attacking and stepping; once
// an attack runs, the weapon's own phase decides when the foe engages again and which picture Draw
// shows. stateElapsedTics serves both as time in the state and as step timer, so a step also
// restarts the state's time.
constexpr const char* SPRITE_KEYS[8] = {"sleepingSprite",    "wakeupSprite",     "walkSprite",
                                        "attackCastSprite",  "attackPerfSprite", "attackCastSprite2",
                                        "attackPerfSprite2", "deathSprite"};

Hero* TheHero() {
  return ActorRun::TheHero();
}

// Counts as one-way while there is no level or no quest data.
bool TwoWay() {
  const Level* level = ActorRun::TheLevel();
  return level && level->questData && level->questData->twoWay;
}

void PlaySound(const std::u16string& id) {
  if (id.empty()) return;
  if (SfxController* sfx = SfxController::singleton()) (void)sfx->Play(id);
}

// The damage kind and the foe's own tag must match: "pierce" damage with the suffix "_weak" needs
// the tag "pierce_weak", and "blunt_weak" does not answer it.
bool TagPair(const TagList& damageTags, const TagList& own, std::u16string_view suffix) {
  for (std::u16string_view kind : {u"pierce", u"blunt", u"slash"}) {
    if (damageTags.Contains(kind) && own.Contains(std::u16string(kind) + std::u16string(suffix))) return true;
  }
  return false;
}

}  // namespace

void Enemy::ReadFields(const engine::TemplateFields& fields) {
  Character::ReadFields(fields);
  showInHud = fields.Bool("showInHud", showInHud);
  distanceToCleanup = fields.Int("distanceToCleanup", distanceToCleanup);
  ticsPerMove = fields.Int("ticsPerMove", ticsPerMove);
  immobile = fields.Bool("immobile", immobile);
  sleepIfNoWeapon = fields.Bool("sleepIfNoWeapon", sleepIfNoWeapon);
  hostile = fields.Bool("hostile", hostile);
  impactDamage = fields.Int("impactDamage", impactDamage);
  wakeupDistance = fields.Int("wakeupDistance", wakeupDistance);
  wakeupTics = fields.Int("wakeupTics", wakeupTics);
  awakeSfx = fields.String("awakeSfx", awakeSfx);
  deathSfx = fields.String("deathSfx", deathSfx);
  // Only the paths are kept here; Awake looks up the children. The index ties SPRITE_KEYS,
  // spritePaths_ and the slots array in Awake together, so all three must keep the same order.
  for (int i = 0; i < 8; ++i) spritePaths_[i] = engine::Utf16ToUtf8(fields.String(SPRITE_KEYS[i]));
}

void Enemy::Awake() {
  Character::Awake();
  engine::Handle<AsciiSprite>* slots[8] = {&sleepingSprite,    &wakeupSprite,     &walkSprite,
                                           &attackCastSprite,  &attackPerfSprite, &attackCastSprite2,
                                           &attackPerfSprite2, &deathSprite};
  for (int i = 0; i < 8; ++i) {
    if (spritePaths_[i].empty()) continue;
    engine::GameObject* child = gameObject().Find(spritePaths_[i]);
    AsciiSprite* sprite = child ? child->GetComponent<AsciiSprite>() : nullptr;
    // A wrong path is logged and leaves an empty handle, which SetState and Draw treat as a
    // picture the foe does not have.
    if (!sprite) Utils::LogError("Foe '" + name() + "' finds no sprite at \"" + spritePaths_[i] + "\"");
    *slots[i] = engine::Handle<AsciiSprite>(sprite);
  }

  // A weapon that is already set wins over the one found among the children; either way the foe
  // becomes its owner.
  if (!weapon) weapon = engine::Handle<Weapon>(gameObject().GetComponentInChildren<Weapon>());
  if (Weapon* w = weapon.get()) w->Owner = engine::Handle<Character>(this);

  // Must come before the sleeping picture replaces mySprite: SetState falls back to idleSprite
  // whenever a state brings no picture of its own.
  idleSprite = mySprite;
  if (AsciiSprite* s = sleepingSprite.get()) {
    s->Load();
    mySprite = sleepingSprite;
  }
  for (auto* s : {&wakeupSprite, &walkSprite, &attackCastSprite, &attackPerfSprite, &attackCastSprite2,
                  &attackPerfSprite2}) {
    if (AsciiSprite* sprite = s->get()) sprite->Load();
  }
  castSprite_ = attackCastSprite;
  perfSprite_ = attackPerfSprite;

  if (hostile && Alive() && TwoWay()) {
    FaceHero();
  } else {
    lookDirection = LookDirection::Left;
  }
}

void Enemy::Init() {
  Character::Init();
  if (Weapon* w = weapon.get()) {
    w->LoadAbilities();
    FireEquippedWeapon(this, w);
  }
  // During the armour objective a foe without armour gets as much as it has hitpoints, but at
  // least 5: 20 hitpoints give 20, 3 give 5. The 64-bit value keeps the absolute value of the
  // lowest int from overflowing.
  if (MaxArmor <= 0) {
    const EventController* events = EventController::instance();
    if (events && events->IsObjectiveActive(u"armor_damage")) {
      const int64_t hp = std::llabs(static_cast<int64_t>(Hitpoints()));
      MaxArmor = static_cast<float>(std::max<int64_t>(5, hp));
    }
  }
  UpdateArmor();
  Armor = MaxArmor;
  if (sortTiebreaker < 0) sortTiebreaker = 5;
  // Init may run again to reload the weapon and refill the armour, but a second round of
  // subscriptions would make each handler run twice per event.
  if (initialised_) return;
  initialised_ = true;
  // Owned by the foe: these end when it is destroyed.
  OnCharacterTookDamage.Subscribe(this, [this](Character* c, const Damage& d) { HandleTookDamage(c, d); });
  OnCharacterDied.Subscribe(this, [this](Character* c, DeathReason r, const Damage*) { HandleDied(c, r); });
  Bullet::OnLifetimeEnded.Subscribe(this, [this](Bullet* b) { HandleBulletLifetimeEnded(b); });
}

void Enemy::OnDestroy() {
  DropScriptCallback();
  OnDestinationReached.Clear();
  target.reset();
}

void Enemy::FaceHero() {
  const Hero* hero = TheHero();
  if (!hero) return;
  // The pictures face left as drawn, so they are flipped only for a foe that looks right. A foe in
  // the hero's own column looks left.
  lookDirection = PositionX < hero->PositionX ? LookDirection::Right : LookDirection::Left;
  if (AsciiSprite* s = mySprite.get()) s->SetFlipX(lookDirection == LookDirection::Right);
}

void Enemy::PlayAnimationIfAvailable(AsciiSprite* sprite) {
  if (!sprite) return;
  if (auto* animation = sprite->GetComponent<AsciiAnimation>()) animation->Play();
}

// Drops the old picture first, so that a state which sets none ends up with idleSprite. A state
// that cannot be held hands over to another by a nested call and returns at once; listeners then
// hear of the final state only, and previousState is the state really left.
void Enemy::SetState(State newState) {
  mySprite.reset();
  switch (newState) {
    case State::WakingUp:
      PlaySound(awakeSfx);
      // Without a wake-up time the foe engages in the same tic, after the sound has played.
      if (wakeupTics <= 0) {
        SetState(State::Engaging);
        return;
      }
      if (wakeupSprite) {
        mySprite = wakeupSprite;
        PlayAnimationIfAvailable(mySprite.get());
      }
      break;
    case State::Engaging:
      // Fills in the hero when the foe was woken by damage that had no owner.
      if (!target) target = engine::Handle<Character>(TheHero());
      if (!weapon && sleepIfNoWeapon) {
        SetState(State::Sleeping);
        return;
      }
      mySprite = walkSprite ? walkSprite : idleSprite;
      if (walkSprite) PlayAnimationIfAvailable(mySprite.get());
      OnEnemyEngaged.Raise(this);
      break;
    case State::Attacking:
      // The second pair of attack pictures is used about half the time, and only if its cast
      // picture exists. Without one the random generator is not called at all. Draw shows the
      // chosen pair later, as the weapon moves through its phases.
      if (!attackCastSprite2 || Level::RNG().NextDouble() <= 0.5) {
        castSprite_ = attackCastSprite;
        perfSprite_ = attackPerfSprite;
      } else {
        castSprite_ = attackCastSprite2;
        perfSprite_ = attackPerfSprite2;
      }
      break;
    case State::Dying:
      PlaySound(deathSfx);
      if (deathSprite) {
        mySprite = deathSprite;
        PlayAnimationIfAvailable(mySprite.get());
      }
      break;
    case State::Sleeping:
      break;
  }
  if (!mySprite) mySprite = idleSprite;
  // State and timer are set before the event is raised, so listeners see the foe already in its
  // new state. They may move it, as EnemyJumpBack does.
  previousState = currentState_;
  currentState_ = newState;
  stateElapsedTics = 0;
  OnEnemyStateChange.Raise(this, newState, previousState);
}

void Enemy::WakeUp() {
  // A foe that is already awake, or dying, must not start waking again. Neither distance nor
  // hostility is asked here, unlike in UpdateTic.
  if (currentState_ != State::Sleeping) return;
  target = engine::Handle<Character>(TheHero());
  SetState(State::WakingUp);
}

int32_t Enemy::ComputeTicsPerMove() const {
  if (StatModController* c = statModController.get()) return c->ModMovesPerSecond(ticsPerMove);
  return ticsPerMove;
}

// The order matters: removal comes before the stun check, so a stunned foe left behind still goes.
// The stun then stops weapon, timer, walk and decisions together. The weapon has its tic before
// the state is judged, so the state sees the weapon's newest phase.
void Enemy::UpdateTic() {
  Character::UpdateTic();
  Hero* hero = TheHero();
  if (!hero || !alive()) return;

  const bool twoWay = TwoWay();
  // Measured from the foe's right side. With the default of -60, a foe at 10 with width 3 and the
  // hero at 80 gives -67 and is removed. In a two-way level the limit is -100, so it stays.
  const int64_t behind = static_cast<int64_t>(PositionX) + collisionWidth - hero->PositionX;
  const int64_t limit = static_cast<int64_t>(distanceToCleanup) - (twoWay ? 40 : 0);
  if (behind < limit && Alive()) {
    Die(DeathReason::DecorationCleanup);
    return;
  }
  if (IsStunned()) return;
  if (twoWay && hostile && Alive()) FaceHero();
  if (hostile && Alive()) {
    if (Weapon* w = weapon.get()) w->UpdateTic();
  }
  stateElapsedTics = RunMath::Add(stateElapsedTics, 1);

  // While a destination is set the tic ends here, so the foe neither wakes by distance nor
  // attacks, even after it has arrived. An immobile foe just stands.
  if (destination) {
    if (!immobile && stateElapsedTics >= ComputeTicsPerMove()) {
      stateElapsedTics = 0;
      PositionZ = RunMath::StepToward(PositionZ, destination->second);
      PositionX = RunMath::StepToward(PositionX, destination->first);
      // The flag lets the event out once, although the foe keeps taking step tics at its
      // destination for as long as that is set.
      if (!destinationReached && PositionX == destination->first && PositionZ == destination->second) {
        destinationReached = true;
        OnDestinationReached.Raise(this);
      }
    }
    return;
  }

  // The distance is signed, so a foe the hero has already passed wakes too. With wakeupDistance 0
  // it wakes when the hero reaches its column.
  if (hostile && currentState_ == State::Sleeping &&
      static_cast<int64_t>(PositionX) - hero->PositionX <= wakeupDistance) {
    target = engine::Handle<Character>(hero);
    SetState(State::WakingUp);
    return;
  }

  switch (currentState_) {
    case State::WakingUp:
      // The timer was raised above, after SetState had zeroed it, so a wakeupTics of 1 ends waking
      // on the next tic that is not stunned.
      if (stateElapsedTics >= wakeupTics) SetState(State::Engaging);
      break;
    case State::Engaging:
      EngageTic();
      break;
    case State::Attacking: {
      Weapon* w = weapon.get();
      // The weapon is done with its attack once it waits or cools down; until then the foe stands
      // still in this state.
      if (hostile && w && (w->IsWaiting() || w->IsOnCooldown())) {
        SetState(State::Engaging);
        // A ready foe attacks again in this tic. Only the decision runs again: the foe's
        // modifiers, weapon and timers have had their tic. A foe that took the request for
        // something else of its own (a boss's flight) does not.
        if (currentState_ == State::Engaging && w->IsReady()) EngageTic();
      }
      break;
    }
    case State::Sleeping:
    case State::Dying:
      break;
  }
}

// Attacks as soon as the weapon is ready and the target is in reach, without waiting for the step
// timer; only steps are timed. Being immobile therefore stops the walk but not the attack.
void Enemy::EngageTic() {
  Character* aim = target.get();
  // The target no longer exists, so the foe goes back to sleep and can be woken anew.
  if (!aim) {
    SetState(State::Sleeping);
    return;
  }
  Weapon* w = weapon.get();
  // The target's width counts toward the reach: range 5 against width 1 reaches 6 columns. One row
  // of difference in depth is still close enough to attack.
  const int64_t reach = w ? static_cast<int64_t>(w->range) + aim->collisionWidth : 0;
  const int64_t dx = static_cast<int64_t>(aim->PositionX) - PositionX;
  const int64_t dz = static_cast<int64_t>(aim->PositionZ) - PositionZ;
  if (hostile && w && w->IsReady() && std::llabs(dz) <= 1 && std::llabs(dx) <= reach) {
    SetState(State::Attacking);
    // A foe with an attack list changes its weapon as it starts to attack.
    w = weapon.get();
    if (!w) return;
    w->Attack(aim, true);
    if (impactDamage >= 1) {
      Damage impact;
      impact.amount = impactDamage;
      // Names the foe as the source, which is what damage handlers such as EnemyApplyDebuffOnHit
      // compare.
      impact.Owner = engine::Handle<Character>(this);
      aim->InflictDamage(impact);
    }
    return;
  }
  if (immobile || stateElapsedTics < ComputeTicsPerMove()) return;
  stateElapsedTics = 0;
  // Depth is closed on every step, even in attack range, while columns change only outside the
  // reach. A foe without a weapon has no reach to aim for and follows in depth only.
  PositionZ = RunMath::StepToward(PositionZ, aim->PositionZ);
  if (!w) return;
  // The target is to the right; only in a two-way level does the foe turn back for it. With reach
  // 6, a foe at 20 and a target at 10 give dx -10, so it steps left to 19.
  if (dx > reach) {
    if (TwoWay()) PositionX = RunMath::Add(PositionX, 1);
  } else if (dx < -reach) {
    PositionX = RunMath::Sub(PositionX, 1);
  }
}

void Enemy::HandleTookDamage(Character* character, const Damage& damage) {
  // The event is shared by all characters, so the foe picks out its own hits. Only a sleeping foe
  // reacts; one that is awake keeps its target.
  if (character != this || currentState_ != State::Sleeping) return;
  Character* attacker = damage.Owner.get();
  // A hit by a summoned creature turns the foe on the summoner instead of the creature.
  if (auto* summon = dynamic_cast<Summon*>(attacker)) attacker = summon->owner.get();
  target = engine::Handle<Character>(attacker);
  SetState(State::WakingUp);
}

void Enemy::HandleDied(Character* character, DeathReason reason) {
  if (character != this) return;
  // A foe left behind goes without the death sound, picture or state.
  if (reason == DeathReason::DecorationCleanup) {
    Cleanup();
  } else {
    SetState(State::Dying);
  }
}

void Enemy::HandleBulletLifetimeEnded(Bullet* bullet) {
  // Only the foe's own melee bullets count as a missed blow; a shot that runs out says nothing.
  if (!bullet || bullet->Owner.get() != this || !bullet->HasTag(u"melee")) return;
  (void)ShowFloatingText(Te::xt(u"MISSED"), 0);
}

bool Enemy::HasDefenceAgainstDamageType(const TagList& damageTags) const {
  return TagPair(damageTags, tags, u"_defence");
}

bool Enemy::IsWeakAgainstDamageType(const TagList& damageTags) const {
  return TagPair(damageTags, tags, u"_weak");
}

// Puts foe and weapon state into one number: 0 to 4 for the foe's own state, or 30 plus the
// weapon's state while attacking with one. GetStateTimeRepresentation switches to the weapon's
// timer under the same condition, so the two belong together.
int32_t Enemy::GetStateNumericRepresentation() const {
  if (currentState_ == State::Attacking) {
    if (const Weapon* w = weapon.get()) return 30 + static_cast<int32_t>(w->CurrentState());
  }
  return static_cast<int32_t>(currentState_);
}

int32_t Enemy::GetStateTimeRepresentation() const {
  if (currentState_ == State::Attacking) {
    if (const Weapon* w = weapon.get()) return w->StateElapsedTics();
  }
  return stateElapsedTics;
}

void Enemy::SetSpriteFrame(int32_t totalStateTics, int32_t elapsedTics) const {
  AsciiSprite* sprite = mySprite.get();
  if (!sprite) return;
  if (totalStateTics < 1 || elapsedTics < 0) {
    sprite->SetFrameIndex(0);
    return;
  }
  // Spreads the frames evenly over the state: 4 frames over 10 tics show frame 2 at tic 5 and
  // frame 3 at tic 9. From tic 10 on the last frame stays. The product is taken in 64 bits so that
  // long times cannot overflow.
  const int64_t frames = sprite->FrameCount();
  if (elapsedTics < totalStateTics) {
    sprite->SetFrameIndex(static_cast<int>(static_cast<int64_t>(elapsedTics) * frames / totalStateTics));
  } else {
    sprite->SetFrameIndex(static_cast<int>(std::max<int64_t>(frames - 1, 0)));
  }
}

void Enemy::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (currentState_ == State::Attacking) {
    if (const Weapon* w = weapon.get()) {
      auto show = [this](const engine::Handle<AsciiSprite>& picture) {
        // Runs on every draw, so it must leave a picture that is already shown alone; otherwise
        // the animation would restart each time.
        if (mySprite.get() == picture.get()) return;
        mySprite = picture;
        PlayAnimationIfAvailable(mySprite.get());
      };
      if (w->IsCasting() && castSprite_) {
        show(castSprite_);
        SetSpriteFrame(w->GetCastTics(), w->StateElapsedTics());
      } else if (w->IsPerforming() && perfSprite_) {
        show(perfSprite_);
        SetSpriteFrame(w->GetPerfTics(), w->StateElapsedTics());
      }
    }
  }
  if (currentState_ == State::WakingUp) SetSpriteFrame(wakeupTics, stateElapsedTics);
  // Set on every draw because the picture may have been swapped since the last one, and the new
  // sprite does not know the foe's direction.
  if (AsciiSprite* s = mySprite.get()) s->SetFlipX(lookDirection == LookDirection::Right);
  Character::Draw(r, offsetX, offsetY);
}

}  // namespace glyphrun
