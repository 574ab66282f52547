// The summon's template fields, creation, its states with their sprites and sounds, the tic
// (following the hero, stepping, attacking), drawing and the debuffs it puts on others.
#include "abilities/Summon.h"

#include <cstdlib>

#include "actors/ActorRun.h"
#include "actors/DebuffStatMod.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/HeroAI.h"
#include "actors/ModifierTemplates.h"
#include "actors/Weapon.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "game/level/RunMath.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

namespace {

// The order is shared with spritePaths_ and with the slots array in Awake; a key moved here must
// be moved there too.
constexpr const char* SPRITE_KEYS[5] = {"wakeupSprite", "walkSprite", "attackCastSprite", "attackPerfSprite",
                                        "deathSprite"};

// Widened to 64 bits before subtracting, so coordinates such as 2000000000 and -2000000000 give
// 4000000000 and do not overflow.
int64_t Distance(int32_t a, int32_t b) {
  return std::llabs(static_cast<int64_t>(a) - b);
}

}  // namespace

void Summon::ReadFields(const engine::TemplateFields& fields) {
  Character::ReadFields(fields);
  wakeupDistance = fields.Int("wakeupDistance", wakeupDistance);
  wakeupTics = fields.Int("wakeupTics", wakeupTics);
  spriteRightFacingByDefault = fields.Bool("spriteRightFacingByDefault", spriteRightFacingByDefault);
  awakeSfx = fields.String("awakeSfx", awakeSfx);
  deathSfx = fields.String("deathSfx", deathSfx);
  // Only the paths are kept here; Awake looks up the child objects by them, so the fields must be
  // read first.
  for (int i = 0; i < 5; ++i) spritePaths_[i] = engine::Utf16ToUtf8(fields.String(SPRITE_KEYS[i]));
}

void Summon::Awake() {
  Character::Awake();
  engine::Handle<AsciiSprite>* slots[5] = {&wakeupSprite, &walkSprite, &attackCastSprite, &attackPerfSprite,
                                           &deathSprite};
  for (int i = 0; i < 5; ++i) {
    // A path left empty is allowed and leaves the slot empty, for which SetState shows the idle
    // sprite. A path that finds no sprite is logged and ends the same way.
    if (spritePaths_[i].empty()) continue;
    engine::GameObject* child = gameObject().Find(spritePaths_[i]);
    AsciiSprite* sprite = child ? child->GetComponent<AsciiSprite>() : nullptr;
    if (!sprite) Utils::LogError("Summon '" + name() + "' finds no sprite at \"" + spritePaths_[i] + "\"");
    *slots[i] = engine::Handle<AsciiSprite>(sprite);
  }
  weapon = engine::Handle<Weapon>(gameObject().GetComponentInChildren<Weapon>());
  if (Weapon* w = weapon.get()) w->Owner = engine::Handle<Character>(this);
  // Remembered before the first SetState, which clears mySprite and needs idleSprite to fall back
  // on.
  idleSprite = mySprite;
  for (auto* s : {&wakeupSprite, &walkSprite, &attackCastSprite, &attackPerfSprite}) {
    if (AsciiSprite* sprite = s->get()) sprite->Load();
  }
  if (const Character* hero = TheHero()) lookDirection = hero->lookDirection;
}

void Summon::Init() {
  Character::Init();
  if (Weapon* w = weapon.get()) {
    // The abilities are loaded before the weapon is announced as equipped, so listeners meet it
    // complete.
    w->LoadAbilities();
    FireEquippedWeapon(this, w);
  }
  UpdateArmor();
  // UpdateArmor comes first so that the summon starts with its full, current maximum.
  Armor = MaxArmor;
  // The state is set before the summon is announced. With wakeupTics below 1 listeners already
  // find it in Idle.
  SetState(State::WakingUp);
  OnSummonSummoned.Raise(this);
}

void Summon::OnDestroy() {
  ForgetOwners();
}

void Summon::ForgetOwners() {
  sourceWeapon.reset();
  owner.reset();
}

Character* Summon::TheHero() {
  return ActorRun::TheHero();
}

void Summon::PlayAnimationIfAvailable(AsciiSprite* sprite) {
  if (!sprite) return;
  if (auto* animation = sprite->GetComponent<AsciiAnimation>()) animation->Play();
}

void Summon::SetState(State newState) {
  // Cleared so that a state which picks no sprite below can be recognised and given the idle one.
  mySprite.reset();
  switch (newState) {
    case State::Dying:
      ActorRun::PlaySfx(deathSfx);
      if (deathSprite) {
        mySprite = deathSprite;
        PlayAnimationIfAvailable(mySprite.get());
      }
      break;
    case State::Walking:
      mySprite = walkSprite ? walkSprite : idleSprite;
      if (walkSprite) PlayAnimationIfAvailable(mySprite.get());
      break;
    case State::WakingUp:
      ActorRun::PlaySfx(awakeSfx);
      // A summon that does not wake up is idle at once; the waking state is never announced.
      if (wakeupTics < 1) {
        // The inner call does the whole change to Idle. The return is needed, or the code below
        // would then store and announce WakingUp over it.
        SetState(State::Idle);
        return;
      }
      if (wakeupSprite) {
        mySprite = wakeupSprite;
        PlayAnimationIfAvailable(mySprite.get());
      }
      break;
    case State::Idle:
    case State::Attacking:
    case State::Custom:
      break;
  }
  if (!mySprite) mySprite = idleSprite;
  // The fields are all updated before the event is raised, so a listener that reads the summon
  // sees the new state with its count at 0.
  const State old = currentState;
  previousState = old;
  currentState = newState;
  stateElapsedTics = 0;
  OnSummonStateChange.Raise(this, newState, old);
}

void Summon::UpdateTic() {
  Character::UpdateTic();
  // Its death may have ended with this tic: the object is gone.
  if (!alive()) return;
  // A dying summon still gets its tics, but its weapon stands still. The weapon moves before
  // StateTic, which therefore sees the phase reached in this tic.
  if (Weapon* w = weapon.get(); w && Alive()) w->UpdateTic();
  stateElapsedTics = RunMath::Add(stateElapsedTics, 1);
  Character* hero = TheHero();
  // Without a hero there is no place to walk to, so only the counters and the weapon advance.
  if (!hero) return;
  StateTic(*hero);
  MirrorSprite();
}

void Summon::StateTic(Character& hero) {
  lookDirection = hero.lookDirection;
  // The place to stand is in front of the hero: with the hero at x 100 and a wakeupDistance of 8
  // it is 108 when he looks right and 92 when he looks left.
  const int32_t targetX = hero.lookDirection == LookDirection::Left
                              ? RunMath::Sub(hero.PositionX, wakeupDistance)
                              : RunMath::Add(hero.PositionX, wakeupDistance);
  const int32_t targetY = hero.PositionY;
  const int32_t targetZ = hero.PositionZ;
  switch (currentState) {
    case State::WakingUp:
      if (stateElapsedTics >= wakeupTics) SetState(State::Idle);
      break;
    case State::Idle:
      // Attacking goes before walking, so a summon out of place still strikes first when it can.
      if (TryAttack()) {
        SetState(State::Attacking);
      } else if (PositionX != targetX || PositionY != targetY || PositionZ != targetZ) {
        SetState(State::Walking);
      }
      break;
    case State::Walking:
      WalkTic(targetX, targetY, targetZ);
      break;
    case State::Attacking: {
      Weapon* w = weapon.get();
      // The end of the attack is read from the weapon, since the summon keeps no length for it.
      if (w && (w->IsWaiting() || w->IsOnCooldown())) {
        SetState(State::Idle);
        // A ready summon starts its next attack in this same tic.
        if (w->IsReady()) UpdateTic();
      }
      break;
    }
    case State::Dying:
    case State::Custom:
      break;
  }
}

void Summon::WalkTic(int32_t targetX, int32_t targetY, int32_t targetZ) {
  const int32_t ticsPerMove = ComputeTicsPerMove(targetX, targetY, targetZ);
  // 0 is not a speed but the sign that the place is too far off to walk to: the summon is put
  // there at once and stands.
  if (ticsPerMove == 0) {
    PositionX = targetX;
    PositionY = targetY;
    PositionZ = targetZ;
    SetState(State::Idle);
    return;
  }
  // Tried on every walking tic, also on those between two steps.
  if (TryAttack()) {
    SetState(State::Attacking);
    return;
  }
  if (stateElapsedTics < ticsPerMove) return;
  // In this state the counter times the steps, so it restarts without a change of state.
  stateElapsedTics = 0;
  // Each axis moves by its own step in the same tic, so the summon can go diagonally.
  if (PositionX != targetX) {
    PositionX = RunMath::StepToward(PositionX, targetX);
    walkCountdown = 4;
  }
  if (PositionY != targetY) {
    PositionY = RunMath::StepToward(PositionY, targetY);
    walkCountdown = 4;
  }
  if (PositionZ != targetZ) {
    PositionZ = RunMath::StepToward(PositionZ, targetZ);
    // The return skips the decrement below, so 3 here equals the 4 of the other axes less 1.
    // Either way three more step times without movement follow, counting 2, 1, 0, before Idle.
    walkCountdown = 3;
    return;
  }
  // Having reached its place it walks on the spot a few steps before it stands.
  walkCountdown = RunMath::Sub(walkCountdown, 1);
  if (walkCountdown <= 0) SetState(State::Idle);
}

int32_t Summon::ComputeTicsPerMove(int32_t targetX, int32_t targetY, int32_t targetZ) const {
  const int64_t dx = Distance(targetX, PositionX);
  // Past 60 in x or 21 in y or z the answer is 0, which WalkTic takes as a jump; exactly 60 or 21
  // is still walked.
  if (dx > 60 || Distance(targetY, PositionY) > 21 || Distance(targetZ, PositionZ) > 21) return 0;
  // When the hero turns round, his place for the summon moves by twice wakeupDistance. With 8, a
  // gap of 16 is walked at 2 tics a step and only 17 or more at 1. The absolute value keeps the
  // limit meaningful for a negative distance.
  return dx > 2 * std::llabs(static_cast<int64_t>(wakeupDistance)) ? 1 : 2;
}

// The summon chooses no foe itself: it shares the target of the hero's AI, and with that AI
// missing or disabled it does not attack.
Character* Summon::FindAttackTarget() const {
  const Hero* hero = ActorRun::TheHero();
  const HeroAI* ai = hero ? hero->AI() : nullptr;
  if (!ai || !ai->enabled()) return nullptr;
  return ai->targetEnemy.get();
}

bool Summon::TryAttack() {
  Weapon* w = weapon.get();
  if (!w || !w->IsReady()) return false;
  Character* target = FindAttackTarget();
  if (!target) return false;
  // A difference of 0 or 1 in z is accepted; from 2 on the foe is out of reach.
  if (Distance(PositionZ, target->PositionZ) >= 2) return false;
  // The reach is measured to the right only: a foe on the summon's left is always in reach.
  if (static_cast<int64_t>(PositionX) < static_cast<int64_t>(target->PositionX) - w->range) return false;
  w->Attack(this, true);
  return true;
}

void Summon::Die(DeathReason reason, const Damage* damage) {
  // Asked before the base call, which may change the answer, so that the dying state and the event
  // happen for the first death only.
  if (!Alive()) {
    Character::Die(reason, damage);  // logs the second death
    return;
  }
  Character::Die(reason, damage);
  SetState(State::Dying);
  OnSummonDied.Raise(this);
}

int32_t Summon::GetStateNumericRepresentation() const {
  if (currentState == State::Attacking) {
    // Adding 30 to the weapon's state gives each phase of the attack its own number: weapon state
    // 2 becomes 32. GetStateTimeRepresentation switches to the weapon's clock under the same
    // condition, so the two belong together.
    if (const Weapon* w = weapon.get()) return 30 + static_cast<int32_t>(w->CurrentState());
  }
  return static_cast<int32_t>(currentState);
}

int32_t Summon::GetStateTimeRepresentation() const {
  if (currentState == State::Attacking) {
    if (const Weapon* w = weapon.get()) return w->StateElapsedTics();
  }
  return stateElapsedTics;
}

void Summon::SetSpriteFrame(int32_t totalStateTics, int32_t elapsedTics) const {
  AsciiSprite* sprite = mySprite.get();
  if (!sprite) return;
  // Also keeps the division below away from a total of 0.
  if (totalStateTics < 1) {
    sprite->SetFrameIndex(0);
    return;
  }
  const int64_t frames = sprite->FrameCount();
  // Spreads the frames evenly over the state and then holds the last one. With 4 frames over 10
  // tics, tic 3 gives 12 / 10 = frame 1, tic 8 gives frame 3, and tic 10 or later stays at 3.
  const int64_t frame =
      elapsedTics < totalStateTics ? static_cast<int64_t>(elapsedTics) * frames / totalStateTics : frames - 1;
  sprite->SetFrameIndex(static_cast<int>(frame));
}

void Summon::MirrorSprite() const {
  AsciiSprite* sprite = mySprite.get();
  if (!sprite) return;
  // The flip is needed only when the summon looks away from the side its sprite was drawn for.
  sprite->SetFlipX(spriteRightFacingByDefault ? lookDirection == LookDirection::Left
                                              : lookDirection == LookDirection::Right);
}

void Summon::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  const Weapon* w = weapon.get();
  if (currentState == State::Attacking && w) {
    auto show = [this](const engine::Handle<AsciiSprite>& sprite) {
      // Drawing repeats within a phase, and without this test the animation would restart each
      // time.
      if (mySprite.get() == sprite.get()) return;
      mySprite = sprite;
      PlayAnimationIfAvailable(mySprite.get());
    };
    // The sprites for casting and performing are chosen while drawing, because the weapon changes
    // phase without the summon leaving Attacking. If a phase has no sprite, the one already shown
    // stays.
    if (w->IsCasting() && attackCastSprite) {
      show(attackCastSprite);
      SetSpriteFrame(w->GetCastTics(), w->StateElapsedTics());
    } else if (w->IsPerforming() && attackPerfSprite) {
      show(attackPerfSprite);
      SetSpriteFrame(w->GetPerfTics(), w->StateElapsedTics());
    }
  } else if (currentState == State::WakingUp) {
    SetSpriteFrame(wakeupTics, stateElapsedTics);
  }
  MirrorSprite();
  Character::Draw(r, offsetX, offsetY);
}

DebuffStatMod* Summon::AddDebuff(Character* target, std::string_view templatePath) {
  // A missing or dead target is a normal case and gives none without a log, unlike a template that
  // makes nothing.
  if (!target || !target->Alive()) return nullptr;
  const engine::Template* prefab = templatePath.empty() ? nullptr : Utils::LoadPrefab(templatePath);
  DebuffStatMod* debuff = ModifierTemplates::InstantiateDebuff(prefab, templatePath, this);
  if (!debuff) {
    Utils::LogError(u"Could not instantiate debuff " + engine::Utf8ToUtf16(templatePath) + u" for summon " +
                    ActorRun::ObjectText(*this));
    return nullptr;
  }
  debuff->SetSourceItem(weapon.get());
  debuff->character = engine::Handle<Character>(target);
  // Set after the source item, so the summon's own element is the one that counts.
  debuff->element = GetElement();
  debuff->statData = debuff->replacementStat;
  // Carrier, element and stat are in place before Init, and the target receives the debuff only
  // once it is initialised.
  debuff->Init();
  target->AddStatModifier(debuff);
  return debuff;
}

}  // namespace glyphrun
