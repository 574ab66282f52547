// The serpent's cycle, its damage rules, the wail's rubble and brick, and the tongue and
// lifted hero it draws over itself.
#include "content/story/bosses/Nagaraja.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "actors/CharacterSpawning.h"
#include "actors/Damage.h"
#include "actors/Hero.h"
#include "actors/RunTransitions.h"
#include "actors/Weapon.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "game/level/GlobalGameplayEvent.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"
#include "render/audio/MusicController.h"
#include "render/audio/SfxController.h"
#include "render/effects/TransitionManager.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "services/platform/AchievementController.h"

namespace glyphrun {

namespace {

using NS = Nagaraja::NagarajaState;

// Drives a scripted fight with its own state and tic clock beside the Enemy state machine.
// UpdateTic advances the clock and lets DurationRule or WailingTic pick the next state, while the
// damage handlers can cut in with a recoil or a wail. Each change goes through SetNagarajaState,
// which does the entry work and resets the clock. Drawing reads the same state and clock: Draw
// lays the tongue and the held hero over the body, and HandlePostDrawHero adds what is wound round
// the hero. Child paths read by ReadFields must be resolved in Awake before any of this can show.
constexpr const char* ANIMATION_KEYS[5] = {"bodyAttackAnm", "bodyDamagedAnm", "bodyEatAnm", "bodyWailingAnm",
                                           "tongueWrapFeetAnm"};
constexpr const char* TONGUE_KEYS[5] = {"tongueSmell", "tongueWrap", "tongueDamaged", "tongueLift",
                                        "tongueEat"};
// Fixes the row layout: 3 leading numbers plus 9 pairs make the 21 entries of a LiftRow.
constexpr int32_t LIFT_FRAMES = 9;
// In the same way 3 + 2 * 12 gives the 27 entries of eatData.
constexpr int32_t EAT_FRAMES = 12;

void PlaySound(std::u16string_view id, float delay = 0) {
  if (SfxController* sfx = SfxController::singleton()) (void)sfx->Play(id, true, delay);
}

// Prefers the sprite the animation names and falls back to one on the same object. Null in gives
// null out, so callers can pass an unresolved handle's pointer.
AsciiSprite* SpriteOf(AsciiAnimation* animation) {
  if (!animation) return nullptr;
  if (AsciiSprite* s = animation->Sprite.get()) return s;
  return animation->GetComponent<AsciiSprite>();
}

// An empty path means the part was not configured and returns null quietly; a path that leads to
// no such component is logged as well.
template <class T>
T* FindChild(engine::GameObject& root, const std::string& path) {
  if (path.empty()) return nullptr;
  engine::GameObject* child = root.Find(path);
  T* found = child ? child->GetComponent<T>() : nullptr;
  if (!found) Utils::LogError("Nagaraja '" + root.name + "' finds nothing to draw at \"" + path + "\"");
  return found;
}

// Nearest by absolute difference from a start of 9999; a later entry must be strictly nearer.
template <class List, class Key>
auto Nearest(const List& list, int32_t distance, Key key) -> decltype(&list.front()) {
  decltype(&list.front()) best = nullptr;
  // An entry 9999 or more away is never chosen, so even a filled list can give null.
  int64_t bestDifference = 9999;
  for (const auto& entry : list) {
    const int64_t difference = std::llabs(static_cast<int64_t>(key(entry)) - distance);
    if (difference < bestDifference) {
      bestDifference = difference;
      best = &entry;
    }
  }
  return best;
}

// The lift's columns are of the arena as the player sees it: the grid column under the camera,
// so the serpent fights the same way in whichever section of a location it lies. Without a
// level, the world column.
int32_t ScreenColumn(int32_t worldX) {
  const Level* level = ActorRun::TheLevel();
  return level ? level->WorldToScreenX(worldX) : worldX;
}

}  // namespace

// Rows run from distance 23 down to 5 in steps of two. In the first row the last frame, 8, reads
// slots 19 and 20, so the hero stands at -50 + 17 = -33 across and 91 - 10 = 81 down from the
// overlay's drawn position.
std::vector<Nagaraja::LiftRow> Nagaraja::DefaultLiftData() {
  return {
      {23, -50, 91, 1, 0, 1, -1, 3, -2, 5, -4, 6, -6, 9, -9, 15, -10, 17, -10, 17, -10},
      {21, -52, 91, 1, 0, 1, -1, 3, -2, 5, -4, 6, -6, 9, -9, 13, -10, 15, -10, 15, -10},
      {19, -54, 91, 1, 0, 1, -1, 3, -2, 5, -4, 6, -6, 9, -9, 11, -10, 13, -10, 13, -10},
      {17, -56, 91, 1, 0, 1, -1, 3, -2, 5, -4, 6, -6, 8, -9, 9, -10, 11, -10, 11, -10},
      {15, -58, 91, 1, 0, 1, -1, 3, -2, 5, -4, 6, -6, 7, -9, 8, -10, 9, -10, 9, -10},
      {13, -60, 91, 1, 0, 1, -1, 3, -2, 5, -4, 5, -6, 5, -9, 5, -10, 7, -10, 7, -10},
      {11, -62, 91, 1, 0, 1, -1, 2, -2, 3, -4, 3, -6, 3, -9, 3, -10, 5, -10, 5, -10},
      {9, -64, 91, 1, 0, 1, -1, 1, -2, 1, -4, 1, -6, 1, -9, 1, -10, 3, -10, 3, -10},
      {7, -68, 91, 1, 0, 0, -1, 0, -2, 0, -4, 0, -6, 0, -9, 0, -10, 2, -10, 2, -10},
      {5, -68, 91, 3, 0, 1, -1, 0, -2, 0, -4, 0, -6, 0, -9, 0, -10, 2, -10, 2, -10},
  };
}

// Draw takes the base offset from slots 1 and 2 and the frame pairs from slot 3 on. Frame 11 reads
// slots 25 and 26: -61 + 15 = -46 across and 77 - 10 = 67 down.
std::array<int32_t, 27> Nagaraja::DefaultEatData() {
  return {11,  -61, 77,  5, -10, 5, -10, 5,  -10, 5,  -10, 5,  -10, 5,
          -10, 5,   -10, 5, -10, 6, -10, 10, -10, 14, -10, 15, -10};
}

void Nagaraja::ReadFields(const engine::TemplateFields& fields) {
  Enemy::ReadFields(fields);
  idleTongueDuration = fields.Int("idleTongueDuration", idleTongueDuration);
  idlePoisonDuration = fields.Int("idlePoisonDuration", idlePoisonDuration);
  smellDuration = fields.Int("smellDuration", smellDuration);
  wrapDuration = fields.Int("wrapDuration", wrapDuration);
  delayDuration = fields.Int("delayDuration", delayDuration);
  damagedDuration = fields.Int("damagedDuration", damagedDuration);
  liftDuration = fields.Int("liftDuration", liftDuration);
  eatDuration = fields.Int("eatDuration", eatDuration);
  gameOverDuration = fields.Int("gameOverDuration", gameOverDuration);
  wailingDuration = fields.Int("wailingDuration", wailingDuration);
  for (size_t i = 0; i < animationPaths_.size(); ++i)
    ActorFields::ReadPath(fields, ANIMATION_KEYS[i], animationPaths_[i]);
  ActorFields::ReadPath(fields, "tongueChoke", tongueChokePath_);
  for (size_t i = 0; i < tonguePaths_.size(); ++i) {
    // A key that is absent leaves the list as it was, while one that is present replaces it whole
    // instead of adding to it.
    if (!fields.Has(TONGUE_KEYS[i])) continue;
    tonguePaths_[i].clear();
    for (const engine::TemplateFields& entry : fields.Records(TONGUE_KEYS[i]))
      tonguePaths_[i].emplace_back(entry.Int("range", 23), engine::Utf16ToUtf8(entry.String("sprite")));
  }
  ActorFields::ReadEnum(fields, "wailingType", wailingType);
  std::string path;
  ActorFields::ReadPath(fields, "rubblePrefab", path);
  if (!path.empty()) rubblePrefab = Utils::LoadPrefab(path);
  // Emptied so that the rubble's path cannot be taken for the brick's when the template names no
  // brick.
  path.clear();
  ActorFields::ReadPath(fields, "bigBrickPrefab", path);
  if (!path.empty()) bigBrickPrefab = Utils::LoadPrefab(path);
  fallingBrickBaseDamage = fields.Int("fallingBrickBaseDamage", fallingBrickBaseDamage);
  poisonsInARow = fields.Int("poisonsInARow", poisonsInARow);
  ignoreDotDamage = fields.Bool("ignoreDotDamage", ignoreDotDamage);
}

void Nagaraja::Awake() {
  Enemy::Awake();
  engine::GameObject& root = gameObject();
  // The order must follow ANIMATION_KEYS, as the lists below must follow TONGUE_KEYS; the index is
  // all that ties a path to its handle.
  engine::Handle<AsciiAnimation>* animations[5] = {&bodyAttackAnm, &bodyDamagedAnm, &bodyEatAnm,
                                                   &bodyWailingAnm, &tongueWrapFeetAnm};
  for (size_t i = 0; i < animationPaths_.size(); ++i) {
    if (AsciiAnimation* a = FindChild<AsciiAnimation>(root, animationPaths_[i]))
      *animations[i] = engine::Handle<AsciiAnimation>(a);
  }
  if (AsciiSprite* s = FindChild<AsciiSprite>(root, tongueChokePath_))
    tongueChoke = engine::Handle<AsciiSprite>(s);
  std::vector<TongueSprite>* lists[5] = {&tongueSmell, &tongueWrap, &tongueDamaged, &tongueLift, &tongueEat};
  for (size_t i = 0; i < tonguePaths_.size(); ++i) {
    for (const auto& [range, spritePath] : tonguePaths_[i]) {
      // A sprite that is not found is left out of the list, so the nearest-range search picks
      // among drawable entries and may settle on a farther range.
      if (AsciiSprite* s = FindChild<AsciiSprite>(root, spritePath))
        lists[i]->push_back({range, engine::Handle<AsciiSprite>(s)});
    }
  }
  Character::OnCharacterGoingToTakeDamage.Subscribe(
      this, [this](Character* c, Damage& d) { HandleCharacterGoingToTakeDamage(c, d); });
  Character::OnCharacterTookDamage.Subscribe(
      this, [this](Character* c, const Damage& d) { HandleCharacterTookDamage(c, d); });
  if (ActorRun::HasGame()) {
    // The hero must already exist at this point for the feet and choke sprites to be drawn over
    // it.
    if (Hero* hero = ActorRun::TheHero()) {
      hero->OnPostDrawHero.Subscribe(
          this, [this](Hero* h, AsciiRenderProcedural& r, int x, int y) { HandlePostDrawHero(h, r, x, y); });
    }
  }
}

void Nagaraja::Start() {
  Enemy::Start();
  for (AsciiAnimation* a : {bodyAttackAnm.get(), bodyDamagedAnm.get(), bodyEatAnm.get(), bodyWailingAnm.get(),
                            tongueWrapFeetAnm.get()}) {
    if (AsciiSprite* s = SpriteOf(a)) s->Load();
  }
}

// Ties the scripted state to the base one, judging by the state being left, so it must read
// CurrentState before the base call changes it. The Dying test comes after the WakingUp one, so a
// serpent killed while waking ends in Dead and not in the tongue cycle.
void Nagaraja::SetState(State newState) {
  const State current = CurrentState();
  if (current == State::WakingUp) SetNagarajaState(NS::IdleIntoTongue);
  if (current == State::Sleeping) PlayChains();
  if (newState == State::Dying) SetNagarajaState(NS::Dead);
  Enemy::SetState(newState);
}

void Nagaraja::Die(DeathReason reason, const Damage* damage) {
  // Read before the base call, which may change it, so that a further Die on a dead serpent
  // reports no second defeat.
  const bool wasAlive = Alive();
  Enemy::Die(reason, damage);
  if (wasAlive) AchievementController::singleton().ReportNagarajaDefeated();
}

// Scripted states are reported from 100 up, so TongueAttackWrap gives 104. Asleep and PoisonAttack
// leave the answer to the base; GetStateTimeRepresentation makes the same split, so number and
// time describe the same machine.
int32_t Nagaraja::GetStateNumericRepresentation() const {
  if (nagarajaState_ == NS::Asleep || nagarajaState_ == NS::PoisonAttack)
    return Enemy::GetStateNumericRepresentation();
  return SCRIPT_STATE_BASE + static_cast<int32_t>(nagarajaState_);
}

int32_t Nagaraja::GetStateTimeRepresentation() const {
  if (nagarajaState_ == NS::Asleep || nagarajaState_ == NS::PoisonAttack)
    return Enemy::GetStateTimeRepresentation();
  return elapsedNagarajaTics;
}

// Stopping first makes a repeated entry play anew. Without a sprite nothing changes and the body
// keeps its present drawing.
void Nagaraja::ShowAndRestart(AsciiAnimation* animation) {
  AsciiSprite* sprite = SpriteOf(animation);
  if (!sprite) return;
  mySprite = engine::Handle<AsciiSprite>(sprite);
  animation->Stop();
  animation->Play();
}

void Nagaraja::ShowWalkSprite() {
  // Already showing the walk sprite, it returns at once, so going from one idle state to another
  // does not restart the animation.
  if (!walkSprite || mySprite.get() == walkSprite.get()) return;
  mySprite = walkSprite;
  if (AsciiAnimation* a = walkSprite->GetComponent<AsciiAnimation>()) a->Stop();
  PlayAnimationIfAvailable(mySprite.get());
}

// Does the entry work while nagarajaState_ still holds the old state, then records the change.
// Entering the current state again is allowed and meaningful: PoisonAttack does so to repeat its
// shot. The hero may be null, in which case the steps that move it are skipped.
void Nagaraja::SetNagarajaState(NagarajaState newState) {
  Hero* hero = ActorRun::TheHero();
  switch (newState) {
    case NS::Asleep:
    case NS::IdleIntoTongue:
    case NS::IdleIntoPoison:
    case NS::Dead:
      ShowWalkSprite();
      break;
    case NS::TongueAttackSmell:
      ShowAndRestart(bodyAttackAnm.get());
      PlaySound(u"nagaraja_tongue_smell");
      break;
    case NS::TongueAttackWrap:
      // Only the feet animation restarts here; mySprite is untouched, so the body carries on with
      // the drawing that the smell state gave it.
      if (AsciiAnimation* a = tongueWrapFeetAnm.get()) {
        a->Stop();
        a->Play();
      }
      PlaySound(u"nagaraja_tongue_wrap", 0.2f);
      break;
    case NS::TongueAttackDelay:
    case NS::GameOver:
      break;
    case NS::TongueAttackLift:
      // From here the script can no longer be broken by hurting the serpent:
      // HandleCharacterGoingToTakeDamage blanks the hits. With the default durations 18 + 25 + 100
      // = 143 tics lead to the fade.
      GlobalGameplayEvent::Execute(GlobalGameplayEvent::Type::DisablePause, u"");
      if (hero) {
        hero->PauseAI(999);
        hero->SetState(Hero::State::Choked);
        hero->Cleanse();
        hero->PositionY = HERO_LIFT_Y;
        // Odd columns only: the lift rows are drawn for them.
        const int32_t column = ScreenColumn(hero->PositionX);
        // Column 40 is moved by 9 to 49, column 52 steps back to 51, and 51 stays. An even column
        // reaching the second branch is at least 50, so the step back cannot fall below
        // HERO_LIFT_X.
        if (column < HERO_LIFT_X) {
          hero->PositionX = RunMath::Add(hero->PositionX, RunMath::Sub(HERO_LIFT_X, column));
        } else if (column % 2 == 0) {
          hero->PositionX = RunMath::Sub(hero->PositionX, 1);
        }
      }
      if (MusicController* music = MusicController::singleton()) music->FadeToSilence(0.25f);
      PlaySound(u"nagaraja_tongue_lift");
      break;
    case NS::TongueAttackEat:
      ShowAndRestart(bodyEatAnm.get());
      // Eating uses one set of offsets for all distances, so the hero is brought to column 49
      // exactly: from column 55 it moves by -6.
      if (hero)
        hero->PositionX =
            RunMath::Add(hero->PositionX, RunMath::Sub(HERO_LIFT_X, ScreenColumn(hero->PositionX)));
      PlaySound(u"nagaraja_attack_eat", 0.75f);
      PlaySound(u"nagaraja_attack_swallow", 2);
      PlaySound(u"nagaraja_attack_lick", 2.8f);
      break;
    case NS::TongueDamaged:
      ShowAndRestart(bodyDamagedAnm.get());
      PlaySound(u"nagaraja_tongue_damaged");
      break;
    case NS::FadingOut:
      RunTransitions::TransitionToState(GameStateId::QuestScreen,
                                        static_cast<int32_t>(TransitionManager::Type::SlowFadeToBlack));
      break;
    case NS::PoisonAttack:
      // Puts the weapon back to Waiting on every entry, which is what lets a repeated entry fire
      // again.
      if (Weapon* w = weapon.get()) w->SetState(Weapon::State::Waiting);
      break;
    case NS::Wailing:
      ShowAndRestart(bodyWailingAnm.get());
      PlaySound(u"nagaraja_wail");
      break;
  }
  // Must come before the assignments below, since it prints the old state and how long it lasted.
  if (sceneTrace) {
    sceneTrace("scene Nagaraja " + engine::Utf16ToUtf8(EnumToName(newState)) + " (" +
               std::to_string(static_cast<int32_t>(newState)) + ") <- " +
               engine::Utf16ToUtf8(EnumToName(nagarajaState_)) + " (" +
               std::to_string(static_cast<int32_t>(nagarajaState_)) + ") after " +
               std::to_string(elapsedNagarajaTics));
  }
  prevNagarajaState_ = nagarajaState_;
  nagarajaState_ = newState;
  elapsedNagarajaTics = 0;
}

void Nagaraja::UpdateTic() {
  Enemy::UpdateTic();
  // Counted before the rules run, so the first tic after a change sees 1, and a state of duration
  // 20 ends on its 20th tic.
  elapsedNagarajaTics = RunMath::Add(elapsedNagarajaTics, 1);
  const int32_t n = elapsedNagarajaTics;
  if (nagarajaState_ == NS::Wailing) {
    WailingTic(n);
  } else {
    DurationRule(n);
  }
}

// Moves each timed state on once its duration is reached. With the defaults the hero is held after
// 124 + 90 + 20 = 234 tics, and the 60 tics of TongueAttackDelay are the chance to hurt the
// serpent. Both TongueDamaged and Wailing lead on to the poison idle, from which the cycle returns
// to the tongue.
void Nagaraja::DurationRule(int32_t n) {
  switch (nagarajaState_) {
    case NS::Asleep:
    case NS::FadingOut:
    case NS::Dead:
      break;
    case NS::IdleIntoTongue:
      if (n >= idleTongueDuration) SetNagarajaState(NS::TongueAttackSmell);
      break;
    case NS::IdleIntoPoison:
      if (n >= idlePoisonDuration) {
        // Cleared here and not on entering PoisonAttack, because that state re-enters itself while
        // the count is running.
        numPoisonsInRowAdded = 0;
        SetNagarajaState(NS::PoisonAttack);
      }
      break;
    case NS::TongueAttackSmell:
      if (n >= smellDuration) SetNagarajaState(NS::TongueAttackWrap);
      break;
    case NS::TongueAttackWrap:
      if (n >= wrapDuration) SetNagarajaState(NS::TongueAttackDelay);
      break;
    case NS::TongueAttackDelay:
      if (n >= delayDuration) SetNagarajaState(NS::TongueAttackLift);
      break;
    case NS::TongueAttackLift:
      if (n >= liftDuration) SetNagarajaState(NS::TongueAttackEat);
      break;
    case NS::TongueAttackEat:
      if (n >= eatDuration) SetNagarajaState(NS::GameOver);
      break;
    case NS::TongueDamaged:
      if (n >= damagedDuration) SetNagarajaState(NS::IdleIntoPoison);
      break;
    case NS::GameOver:
      if (n >= gameOverDuration) SetNagarajaState(NS::FadingOut);
      break;
    case NS::PoisonAttack: {
      const Weapon* w = weapon.get();
      // Tested before the repeat, so a weapon that has reached cooldown ends the series; with no
      // weapon the state is left on its first tic.
      if (!w || w->IsOnCooldown()) {
        SetNagarajaState(NS::IdleIntoTongue);
      } else if (w->IsPerforming() && numPoisonsInRowAdded < RunMath::Sub(poisonsInARow, 1)) {
        ++numPoisonsInRowAdded;
        SetNagarajaState(NS::PoisonAttack);
      }
      break;
    }
    case NS::Wailing:
      if (n >= wailingDuration) SetNagarajaState(NS::IdleIntoPoison);
      break;
  }
}

void Nagaraja::WailingTic(int32_t n) {
  const bool brick = IsBrickType();
  // Rubble falls on even tics from 10 on; brick wails also fill in the odd tics from 31 to 55,
  // making a denser fall around the big brick's appearance at 50.
  if (n >= 10 && (n % 2 == 0 || (brick && n >= 30 && n <= 55))) SpawnParticle();
  if (n == BRICK_TIC && brick) {
    Hero* hero = ActorRun::TheHero();
    // Distance is measured leftwards from the boss: a hero 10 columns left is hit and one 11 left
    // is missed, while one to the right gives a negative difference and is hit.
    if (!hero || static_cast<int64_t>(PositionX) - hero->PositionX > BRICK_MISS_DISTANCE) return;
    Damage hit;
    hit.type = Damage::Type::Melee;
    hit.Owner = engine::Handle<Character>(this);
    // Armour reads -1 once a hit used it all up; none is left to add then.
    const int32_t armour = hero->Armor > 0 ? engine::Mathf::CeilToInt(hero->Armor) : 0;
    // The hit grows with the hero's armour, rounded up: level 5, armour 12.3 and base 10 make 5 +
    // 13 + 10 = 28.
    hit.amount = RunMath::Add(RunMath::Add(level, armour), fallingBrickBaseDamage);
    hit.isCritical = true;
    hit.tags.push_back(u"physical");
    hero->InflictDamage(hit);
    return;
  }
  // Comes 11 tics before the hit above, leaving time for the brick to be seen. Both brick tics
  // return without the duration check, so a duration ending on one of them would end a tic later.
  if (n == BIG_BRICK_TIC && brick) {
    SpawnBigBrick();
    return;
  }
  DurationRule(n);
}

// Uses the shared random source, two draws for each piece, across first and then depth. Changing
// their number or order shifts what later users of that source receive.
void Nagaraja::SpawnParticle() {
  if (!rubblePrefab) return;
  engine::EngineRandom& random = engine::EngineRandom::Shared();
  const int32_t dx = random.Range(-30, 30);
  const int32_t dz = random.Range(-4, 4);
  const IntPosition at(RunMath::Add(PositionX, dx), PositionY, RunMath::Add(PositionZ, dz));
  if (Character* rubble = CharacterSpawning::Copy(rubblePrefab, at, this))
    (void)CharacterSpawning::AddToLevel(*rubble);
}

void Nagaraja::SpawnBigBrick() {
  if (bigBrickPrefab) {
    const IntPosition at(RunMath::Sub(PositionX, 4), PositionY, RunMath::Add(PositionZ, 1));
    if (Character* brick = CharacterSpawning::Copy(bigBrickPrefab, at, this)) {
      // The copy takes the serpent's level before it joins the level.
      brick->SetLevel(level);
      (void)CharacterSpawning::AddToLevel(*brick);
    }
  }
  // Outside the prefab test, so the sound is heard even when no brick is configured.
  PlaySound(u"nagaraja_wail_brick", 0.2f);
}

// Finds the chains by name in the world, since they are not the serpent's child. The animation may
// sit on the object itself or below it, and a scene without chains is left alone.
void Nagaraja::PlayChains() {
  engine::GameObject* chains = engine::World::Get().FindObject("Chains");
  if (!chains) return;
  AsciiAnimation* animation = chains->GetComponent<AsciiAnimation>();
  if (!animation) animation = chains->GetComponentInChildren<AsciiAnimation>();
  if (animation) animation->Play();
}

std::vector<int32_t> Nagaraja::WailingThresholds() const {
  // Widened because 3 * m could overflow 32 bits. For 1000 hit points the three types give 500,
  // then 666 and 333, then 750 and 250, the divisions rounding down.
  const int64_t m = MaxHitpoints;
  switch (wailingType) {
    case WailingType::WailingNoBrick:
      return {static_cast<int32_t>(m / 2)};
    case WailingType::WailingWithBrick23:
      return {static_cast<int32_t>(2 * m / 3), static_cast<int32_t>(m / 3)};
    case WailingType::WailingWithBrick14:
      return {static_cast<int32_t>(3 * m / 4), static_cast<int32_t>(m / 4)};
  }
  return {};
}

// Runs before the damage is applied and edits it in place. Other characters' hits pass through the
// same event, hence the first test.
void Nagaraja::HandleCharacterGoingToTakeDamage(Character* character, Damage& damage) {
  if (character != this || damage.amount <= 0) return;
  switch (nagarajaState_) {
    case NS::TongueAttackLift:
    case NS::TongueAttackEat:
    case NS::GameOver:
    case NS::FadingOut:
      damage.amount = 0;
      break;
    default:
      break;
  }
}

void Nagaraja::HandleCharacterTookDamage(Character* character, const Damage& damage) {
  if (character != this || damage.amount < 1) return;
  // Returns before the hit points are recorded, so the loss is not forgotten: with a threshold of
  // 500, a drop from 520 to 490 by Dot damage starts the wail at the next other hit taken in an
  // idle state.
  if (ignoreDotDamage && damage.type == Damage::Type::Dot) return;
  if (nagarajaState_ == NS::TongueAttackDelay) {
    SetNagarajaState(NS::TongueDamaged);
    return;
  }
  // A threshold crossed during an attack or a recoil stays pending in the same way, because
  // lastHitpointsEvaluated is updated only in the two idle states.
  if (nagarajaState_ != NS::IdleIntoTongue && nagarajaState_ != NS::IdleIntoPoison) return;
  const int32_t hp = Hitpoints();
  for (const int32_t threshold : WailingThresholds()) {
    // Fires when the threshold lies below the last recorded value and at or above the present one,
    // so it does not fire again unless the hit points have risen past it. A drop from 700 to 300
    // across both 666 and 333 gives a single wail.
    if (threshold < lastHitpointsEvaluated && threshold >= hp) {
      SetNagarajaState(NS::Wailing);
      break;
    }
  }
  lastHitpointsEvaluated = hp;
}

const Nagaraja::TongueSprite* Nagaraja::NearestTongue(const std::vector<TongueSprite>& list,
                                                      int32_t distance) {
  return Nearest(list, distance, [](const TongueSprite& t) { return t.range; });
}

const Nagaraja::LiftRow* Nagaraja::NearestLiftRow(const std::vector<LiftRow>& rows, int32_t distance) {
  return Nearest(rows, distance, [](const LiftRow& row) { return row[0]; });
}

void Nagaraja::ChooseOverlay(int32_t distance) {
  // Both must match: the same distance needs another drawing once the state changes. lastState
  // starts empty, so the first call always chooses.
  if (distance == lastRange && lastState && *lastState == nagarajaState_) return;
  const std::vector<TongueSprite>* list = nullptr;
  switch (nagarajaState_) {
    case NS::TongueAttackSmell:
      list = &tongueSmell;
      lastStateDuration = smellDuration;
      break;
    case NS::TongueAttackWrap:
      list = &tongueWrap;
      lastStateDuration = wrapDuration;
      break;
    case NS::TongueAttackDelay:
      // Sets no duration, as Draw holds the last page in this state and does not divide by it.
      list = &tongueWrap;
      break;
    case NS::TongueAttackLift:
      list = &tongueLift;
      lastStateDuration = liftDuration;
      break;
    case NS::TongueAttackEat:
      list = &tongueEat;
      lastStateDuration = eatDuration;
      break;
    case NS::TongueDamaged:
      list = &tongueDamaged;
      lastStateDuration = damagedDuration;
      break;
    default:
      break;
  }
  const TongueSprite* tongue = list ? NearestTongue(*list, distance) : nullptr;
  lastSprite = tongue ? tongue->sprite : engine::Handle<AsciiSprite>();
  // Points into liftData, so that vector must not be resized or replaced while the choice is kept.
  lastHeroLift = nagarajaState_ == NS::TongueAttackLift ? NearestLiftRow(liftData, distance) : nullptr;
  lastRange = distance;
  lastState = nagarajaState_;
}

void Nagaraja::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  Enemy::Draw(r, offsetX, offsetY);
  Hero* hero = ActorRun::TheHero();
  if (!hero) return;
  // The difference of two 32-bit positions can exceed 32 bits, so it is taken in 64 and then
  // clamped.
  ChooseOverlay(static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(PositionX) - hero->PositionX,
                                                         std::numeric_limits<int32_t>::min(),
                                                         std::numeric_limits<int32_t>::max())));
  const int64_t drawX = static_cast<int64_t>(offsetX) + PositionX;
  // Depth moves the drawing down and height moves it up: PositionZ 20 with PositionY 5 gives
  // offsetY + 15.
  const int64_t drawY = static_cast<int64_t>(offsetY) + PositionZ - PositionY;
  if (AsciiSprite* overlay = lastSprite.get()) {
    const int count = overlay->FrameCount();
    int frame = 0;
    if (count > 0) {
      if (nagarajaState_ == NS::TongueAttackDelay) {
        frame = count - 1;
      } else if (lastStateDuration > 0) {
        // Spreads the pages evenly over the state: 9 pages over 18 tics show page 7 * 9 / 18 = 3
        // at tic 7. The clamp below catches a clock that has reached the full duration, which
        // would give one page too many.
        frame = static_cast<int>(static_cast<int64_t>(elapsedNagarajaTics) * count / lastStateDuration);
      }
      frame = std::clamp(frame, 0, count - 1);
    }
    overlay->SetFrameIndex(frame);
    overlay->Draw(r, static_cast<int>(drawX), static_cast<int>(drawY), 1.0f, colorTint);
    // Set only during the lift. The overlay must be drawn first, because the hero is placed from
    // the position that drawing left in lastDrawX and lastDrawY.
    if (const LiftRow* row = lastHeroLift) {
      // The overlay may have more pages than the row has pairs; the hero then stays at the ninth.
      const int f = std::clamp(frame, 0, LIFT_FRAMES - 1);
      // The hero draws itself at its own column past the offset: the level's offset makes that
      // its screen column again.
      hero->Draw(r, offsetX + overlay->lastDrawX() + (*row)[1] + (*row)[3 + 2 * f],
                 overlay->lastDrawY() + (*row)[2] + (*row)[4 + 2 * f]);
    }
    return;
  }
  // Reached only when no tongue sprite was chosen, so the eaten hero is placed from the body's own
  // animation frame instead.
  if (nagarajaState_ != NS::TongueAttackEat) return;
  const AsciiSprite* body = mySprite.get();
  const int f = body ? body->GetFrameIndex() : 0;
  // Past the twelfth body frame there is no pair to read, and the hero is no longer drawn from
  // here.
  if (f < 0 || f >= EAT_FRAMES) return;
  // drawX already holds offsetX; it is added once more for the same reason as in the lift.
  hero->Draw(r, static_cast<int>(offsetX + drawX + eatData[1] + eatData[3 + 2 * f]),
             static_cast<int>(drawY + eatData[2] + eatData[4 + 2 * f]));
}

// Draws at the position the event hands over, so the wrapping follows the hero and not the
// serpent: the feet sprite while held on the ground, the choke sprite once lifted.
void Nagaraja::HandlePostDrawHero(Hero* /*hero*/, AsciiRenderProcedural& r, int x, int y) {
  AsciiSprite* sprite = nullptr;
  switch (nagarajaState_) {
    case NS::TongueAttackWrap:
    case NS::TongueAttackDelay:
      sprite = SpriteOf(tongueWrapFeetAnm.get());
      break;
    case NS::TongueAttackLift:
    case NS::TongueAttackEat:
      sprite = tongueChoke.get();
      break;
    default:
      break;
  }
  if (sprite) sprite->Draw(r, x, y, 1.0f, colorTint);
}

}  // namespace glyphrun
