// The bullet's life: template fields, creation and start, the tic's wait and movement, the
// contact test with evasion and immunities, the scans over foes and the hero, repeated hits,
// pierce pictures, death pictures and drawing.
#include "actors/Bullet.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "abilities/Summon.h"
#include "actors/ActorRun.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/StatModController.h"
#include "actors/Weapon.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/EnumNames.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"
#include "render/audio/SfxController.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/AsciiSpritePPRainbow.h"

namespace glyphrun {

namespace {

// Takes a bullet from its template to its death. Awake turns the stored paths into pictures and
// debuff prototypes, Init notes the start and the pierce count, and each tic then waits, moves and
// tests contact. A contact goes to StrikeFoe, which deals the damage and decides whether the
// bullet flies on, returns to its start or dies. The ignore list links these steps: struck and
// missed targets go on it, so an overlap lasting many tics counts once, and a return to the start
// empties it.
Level* RunningLevel() {
  return ActorRun::TheLevel();
}

void PlaySfx(std::u16string_view sfxId) {
  if (SfxController* sfx = SfxController::singleton()) (void)sfx->Play(sfxId);
}

// An empty path means that no picture is wanted and stays silent. A path that leads to no sprite
// is logged and also gives null, and the bullet then dies without that picture.
AsciiSprite* FindChildSprite(engine::GameObject& owner, const std::string& path, const Character& bullet) {
  if (path.empty()) return nullptr;
  engine::GameObject* child = owner.Find(path);
  AsciiSprite* sprite = child ? child->GetComponent<AsciiSprite>() : nullptr;
  if (!sprite)
    Utils::LogError(u"Bullet " + bullet.GetDebugName() + u" has no sprite " + engine::Utf8ToUtf16(path));
  return sprite;
}

}  // namespace

void Bullet::ReadFields(const engine::TemplateFields& fields) {
  Character::ReadFields(fields);
  initialDelay = fields.Int("initialDelay", initialDelay);
  multiHitCount = fields.Int("multiHitCount", multiHitCount);
  multiHitDelay = fields.Int("multiHitDelay", multiHitDelay);
  velocity = fields.Float("velocity", velocity);
  dieOnImpact = fields.Bool("dieOnImpact", dieOnImpact);
  chanceToMiss = fields.Float("chanceToMiss", chanceToMiss);
  pushback = fields.Int("pushback", pushback);
  aoeX = fields.Int("aoeX", aoeX);
  aoeZ = fields.Int("aoeZ", aoeZ);
  pierces = fields.Int("pierces", pierces);
  bonusDamage = fields.Int("bonusDamage", bonusDamage);
  for (const std::u16string& tag : fields.Array("bonusDamageTo")) bonusDamageTo.push_back(tag);
  // Only the paths are kept here. Awake makes the prototypes from them, so the fields must be read
  // before it runs.
  for (const std::u16string& path : fields.Array("statModifiersToApply"))
    modifierPrefabs_.push_back(engine::Utf16ToUtf8(path));
  normalCamShakeAmount = fields.Float("normalCamShakeAmount", normalCamShakeAmount);
  criticalCamShakeAmount = fields.Float("criticalCamShakeAmount", criticalCamShakeAmount);
  camShakeDuration = fields.Float("camShakeDuration", camShakeDuration);
  normalSloMoDuration = fields.Float("normalSloMoDuration", normalSloMoDuration);
  criticalSloMoDuration = fields.Float("criticalSloMoDuration", criticalSloMoDuration);
  pierceImpactPrefab = engine::Utf16ToUtf8(fields.String("pierceImpactPrefab"));
  impactDeathSpritePath_ = engine::Utf16ToUtf8(fields.String("impactDeathSprite"));
  lifetimeEndedSpritePath_ = engine::Utf16ToUtf8(fields.String("lifetimeEndedSprite"));
  impactSfx = fields.String("impactSfx", impactSfx);
  missSfx = fields.String("missSfx", missSfx);
}

void Bullet::Awake() {
  Character::Awake();
  debugCollisionColor = ColorConstants::magenta;
  if (sortTiebreaker < 0) sortTiebreaker = 20;
  // A sprite that is already set wins over the path from the template.
  if (!impactDeathSprite)
    impactDeathSprite =
        engine::Handle<AsciiSprite>(FindChildSprite(gameObject(), impactDeathSpritePath_, *this));
  if (!lifetimeEndedSprite)
    lifetimeEndedSprite =
        engine::Handle<AsciiSprite>(FindChildSprite(gameObject(), lifetimeEndedSpritePath_, *this));
  if (!modifierPrefabs_.empty()) {
    // The template's debuffs are kept as switched-off prototypes, copied for each struck target.
    engine::GameObject* holder = engine::World::Get().CreateGameObject("StatModifierPrototypes");
    // The holder is switched off before any prototype is made beneath it, so none of them starts
    // under an active parent.
    holder->SetActive(false);
    holder->transform().SetParent(&transform(), false);
    for (const std::string& path : modifierPrefabs_) {
      engine::GameObject* proto = engine::Templates::Instantiate(path, &holder->transform());
      StatModifier* modifier = proto ? proto->GetComponent<StatModifier>() : nullptr;
      if (modifier) {
        statModifiersToApply.push_back(engine::Handle<StatModifier>(modifier));
      } else {
        Utils::LogError(u"Bullet " + GetDebugName() + u": no stat modifier at " + engine::Utf8ToUtf16(path));
      }
    }
  }
}

// Owner, tags and weapon must be in place before this runs: the first two decide whom the bullet
// hunts, and the weapon's modifiers adjust the pierce count here and not later.
void Bullet::Init() {
  Character::Init();
  isEnemyBullet = dynamic_cast<Enemy*>(Owner.get()) != nullptr || HasTag(u"enemy");
  startX_ = PositionX;
  startY_ = PositionY;
  startZ_ = PositionZ;
  remainingPierces = pierces;
  if (Weapon* w = weapon()) {
    w->ForEachStatModController(
        [this](StatModController& c) { remainingPierces = c.ModPierceCount(remainingPierces); });
  }
}

void Bullet::OnDestroy() {
  Owner.reset();
  weapon_.reset();
  target.reset();
  ignored_.clear();
}

void Bullet::SetWeapon(Weapon* value) {
  weapon_ = engine::Handle<Weapon>(value);
  ApplyTagsFromWeapon(value);
}

// Tags are only added. Setting another weapon later leaves the first one's tags and element on the
// bullet.
void Bullet::ApplyTagsFromWeapon(const Weapon* value) {
  if (!value) return;
  for (const std::u16string& tag : value->tags) AddTag(tag);
  AddTag(EnumToName(value->element));
}

void Bullet::AddTag(std::u16string_view tag) {
  if (!tag.empty() && !HasTag(tag)) tags.push_back(std::u16string(tag));
}

// Enemy bullets count as facing left by default and the others as facing right, unless the owner
// is a summon whose sprite faces right, which turns the rule round. Pushback uses this answer too,
// so a change here also changes which way targets are thrown.
bool Bullet::IsMirroredFromDefaultFacing() const {
  if (lookDirection == LookDirection::None) return false;
  if (isEnemyBullet) return lookDirection == LookDirection::Right;
  const auto* summon = dynamic_cast<const Summon*>(Owner.get());
  if (summon && summon->spriteRightFacingByDefault) return lookDirection == LookDirection::Right;
  return lookDirection == LookDirection::Left;
}

void Bullet::UpdateTic() {
  Character::UpdateTic();
  if (!Alive()) return;
  // The value from before the countdown decides: a delay of 2 holds the bullet for two tics, and
  // it moves and strikes on the third.
  const int32_t wait = initialDelay;
  initialDelay = RunMath::Sub(initialDelay, 1);
  if (wait > 0) return;

  // The fraction carries over between tics. At velocity 0.4 the sum runs 0.4, 0.8, 1.2, so the
  // third tic moves one column and keeps about 0.2.
  moveFraction_ += velocity;
  if (moveFraction_ >= 1) {
    // The whole columns at once: the same as stepping one by one, and bounded for any velocity.
    const float whole = std::floor(moveFraction_);
    moveFraction_ -= whole;
    const int64_t steps = std::min<int64_t>(engine::Mathf::FloorToInt(whole), INT32_MAX);
    PositionX = RunMath::Add(PositionX, static_cast<int32_t>(GetMoveDirX() * steps));
  }
  // Contact is tested even when no column was crossed, so a bullet with velocity 0 still strikes
  // what overlaps it.
  TestCollision();
}

void Bullet::TestCollision() {
  if (isEnemyBullet) {
    TestCollisionWithHero();
  } else {
    TestCollisionWithEnemies();
  }
}

bool Bullet::IsIgnored(const Character& actor) const {
  return std::any_of(ignored_.begin(), ignored_.end(),
                     [&actor](const engine::Handle<Character>& h) { return h.get() == &actor; });
}

void Bullet::Ignore(Character& actor) {
  if (!IsIgnored(actor)) ignored_.push_back(engine::Handle<Character>(&actor));
}

// True means that the hit goes ahead. False covers both no contact and a miss, but only a miss
// changes anything: the target goes on the ignore list.
bool Bullet::TestCollisionWith(Character& actor) {
  if (!actor.Alive() || IsIgnored(actor)) return false;
  // PositionX is the bullet's middle but the target's left edge, and touching edges count. A
  // bullet of width 3 against a target at 10 with width 2 makes contact from 9 to 13.
  const int64_t half = collisionWidth / 2;
  if (PositionX + half < actor.PositionX ||
      PositionX - half > static_cast<int64_t>(actor.PositionX) + actor.collisionWidth)
    return false;
  // The row distance must be smaller than half the summed depths, rounded down. Depths 1 and 2
  // give 1, so only the same row counts; depths 2 and 2 also reach the next row.
  if (std::llabs(static_cast<int64_t>(actor.PositionZ) - PositionZ) >=
      (static_cast<int64_t>(actor.collisionDepth) + collisionDepth) / 2)
    return false;

  bool missed = false;
  // Immunity comes before cannot_miss, so that tag gets a bullet past evasion but not past an
  // immunity. A miss by immunity doesn't raise the evaded event either.
  for (const std::u16string& immunity : actor.immuneTo) {
    if (!immunity.empty() && HasTag(immunity)) {
      missed = true;
      break;
    }
  }
  if (!missed) {
    if (HasTag(u"cannot_miss")) return true;
    float chance = actor.baseChanceToEvade;
    if (actor.talentTree) chance += actor.TalentFloat(u"evasion");
    if (StatModController* controller = actor.statModController.get())
      chance = controller->ModChanceToEvade(chance);
    chance += chanceToMiss;
    // Chances are in percent, and the bullet's own chance to miss adds to the target's evasion. A
    // total of 0 or less draws no number, which leaves the level's random sequence where it was.
    if (chance > 0 && Level::RNG().NextDouble() * 100.0 <= chance) {
      FireOnEvaded(&actor, this);
      missed = true;
    }
  }
  if (!missed) return true;

  // Without this the same target would be rolled for again on every tic of the overlap, and would
  // sooner or later be hit.
  Ignore(actor);
  PlaySfx(missSfx);
  if (!HasTag(u"melee")) actor.ShowFloatingText(Te::xt(u"MISSED"), 0);
  return false;
}

void Bullet::TestCollisionWithEnemies() {
  Level* run = RunningLevel();
  if (!run) return;
  // A snapshot: hits may remove foes from the level's list while it is scanned.
  const std::vector<engine::Handle<Enemy>> foes = run->enemies;
  // The direction of the scan decides who is struck first, and so who takes the hit when no
  // pierces are left.
  const bool upward = lookDirection == LookDirection::Right;
  const size_t n = foes.size();
  for (size_t k = 0; k < n && Alive(); ++k) {
    // An earlier strike in this scan may have destroyed the foe, in which case its handle is
    // empty.
    Enemy* foe = foes[upward ? k : n - 1 - k].get();
    if (!foe || !TestCollisionWith(*foe)) continue;
    // False means that the bullet has died or gone back to its start. The rest of the snapshot
    // must not be tested from that new position in this tic.
    if (!StrikeFoe(*foe, true)) return;
  }
}

void Bullet::TestCollisionWithHero() {
  Hero* hero = ActorRun::TheHero();
  if (hero && TestCollisionWith(*hero)) (void)StrikeFoe(*hero, false);
}

bool Bullet::StrikeFoe(Character& foe, bool allowArea) {
  Level* run = RunningLevel();
  // An area hit replaces the single one. Its targets are found by distance alone, so the others in
  // reach get no evasion or immunity test, though those already on the ignore list are left out.
  if (allowArea && isAoe && aoeX > 0 && aoeZ > 0 && run) {
    // All targets are gathered before the first is hurt, so that targetCountHit is the full number
    // for each of them and changes to the level's list can't upset the loop.
    std::vector<engine::Handle<Enemy>> struck;
    for (const engine::Handle<Enemy>& h : run->enemies) {
      Enemy* e = h.get();
      if (!e || !e->Alive() || IsIgnored(*e)) continue;
      // With aoeX 2 and widths 3 and 1 the reach is 4, and the distance must stay below it, so 3
      // columns away is the last that counts.
      const int64_t reachX = aoeX + (static_cast<int64_t>(e->collisionWidth) + collisionWidth) / 2;
      const int64_t reachZ = aoeZ + (static_cast<int64_t>(e->collisionDepth) + collisionDepth) / 2;
      if (std::llabs(static_cast<int64_t>(e->PositionX) - PositionX) < reachX &&
          std::llabs(static_cast<int64_t>(e->PositionZ) - PositionZ) < reachZ)
        struck.push_back(h);
    }
    for (const engine::Handle<Enemy>& h : struck) {
      Enemy* e = h.get();
      if (!e) continue;
      // Each target gets a Damage of its own, and with it a critical roll of its own.
      Damage damage = CreateDamage();
      damage.targetCountHit = static_cast<int32_t>(struck.size());
      InflictDamageTo(damage, *e);
      if (!dieOnImpact) Ignore(*e);
    }
  } else {
    Damage damage = CreateDamage();
    InflictDamageTo(damage, foe);
  }

  // A foe with this tag uses up the pierces, so a bullet that dies on impact gets no further.
  if (allowArea && foe.HasTag(u"pierce_defence")) remainingPierces = 0;
  if (dieOnImpact) {
    // With 2 pierces the first foe leaves 1, the second leaves 0 and the third ends the flight:
    // three foes in all.
    if (remainingPierces < 1) {
      MultiHitOrDie();
      return false;
    }
    remainingPierces = RunMath::Sub(remainingPierces, 1);
    AddPierceImpactSprite();
  } else if (remainingPierces > 0) {
    // For a bullet that doesn't die on impact the count only limits the pierce pictures and the
    // pierce tag; at 0 it still flies on.
    remainingPierces = RunMath::Sub(remainingPierces, 1);
    AddPierceImpactSprite();
  }
  Ignore(foe);
  return true;
}

// A count of 3 gives three hits: two returns to the start, each followed by a wait of
// multiHitDelay tics, then death. The emptied ignore list lets the same targets be struck or evade
// again, but spent pierces are not refilled.
void Bullet::MultiHitOrDie() {
  if (multiHitCount < 2) {
    Die(DeathReason::ProjectileImpacted);
    return;
  }
  multiHitCount = RunMath::Sub(multiHitCount, 1);
  initialDelay = multiHitDelay;
  PositionX = startX_;
  PositionY = startY_;
  PositionZ = startZ_;
  ignored_.clear();
}

void Bullet::Die(DeathReason reason, const Damage* damage) {
  // Read before the base class changes the state, so that a second call on a dead bullet neither
  // replays the picture nor raises the event again.
  const bool wasAlive = Alive();
  Character::Die(reason, damage);
  if (!wasAlive) return;
  if (reason == DeathReason::ProjectileImpacted) {
    PlayPicture(impactDeathSprite.get());
  } else if (reason == DeathReason::LifetimeEnded) {
    PlayPicture(lifetimeEndedSprite.get());
    OnLifetimeEnded.Raise(this);
  }
}

void Bullet::PlayPicture(AsciiSprite* picture) {
  if (!picture) return;
  picture->Load();
  AddStyleToSprite(*picture);
  if (AsciiAnimation* animation = picture->GetComponent<AsciiAnimation>()) animation->Play();
}

void Bullet::AddStyleToSprite(AsciiSprite& sprite) const {
  if (GetComponent<AsciiSpritePPRainbow>()) {
    if (!sprite.GetComponent<AsciiSpritePPRainbow>())
      sprite.gameObject().AddComponent<AsciiSpritePPRainbow>();
  } else {
    sprite.colorOverride = colorTint;
  }
}

// The pool is shared by all bullets. Only the handles are dropped, and a picture still playing
// joins the pool again when it ends.
void Bullet::ClearPierceImpactPool() {
  pierceImpactPool_.clear();
}

void Bullet::AddPierceImpactSprite() {
  if (pierceImpactPrefab.empty()) return;
  Level* run = RunningLevel();
  if (!run) return;
  std::vector<engine::Handle<AsciiSprite>>& pool = pierceImpactPool_[pierceImpactPrefab];
  AsciiSprite* sprite = nullptr;
  // Handles whose sprite has since been destroyed are thrown away until a live one turns up.
  while (!sprite && !pool.empty()) {
    sprite = pool.back().get();
    pool.pop_back();
  }
  if (!sprite) {
    engine::GameObject* obj = Utils::InstantiatePrefab(pierceImpactPrefab);
    if (!obj) return;
    sprite = obj->GetComponent<AsciiSprite>();
    if (!sprite) {
      engine::World::Get().Destroy(obj);
      return;
    }
    if (AsciiAnimation* animation = obj->GetComponent<AsciiAnimation>()) {
      const int pivotX = sprite->pivotX;
      const int pivotY = sprite->pivotY;
      const engine::Handle<AsciiSprite> handle(sprite);
      const std::string prefab = pierceImpactPrefab;
      // Subscribed once, when the picture is made, and kept through each reuse. The bullet may be
      // gone when the animation ends, so the callback holds copies and a handle and never the
      // bullet itself.
      animation->OnEnded.Subscribe(sprite, [handle, pivotX, pivotY, prefab](AsciiAnimation& ended) {
        ended.Stop();
        AsciiSprite* s = handle.get();
        if (!s) return;
        if (Level* running = RunningLevel()) running->RemoveSprite(s);
        s->pivotX = pivotX;
        s->pivotY = pivotY;
        pierceImpactPool_[prefab].push_back(handle);
      });
    }
  }
  run->AddSprite(sprite, PositionX, PositionY, PositionZ);
  // A reused picture still stands where its last run stopped, and may carry another bullet's tint.
  sprite->SetFrameIndex(0);
  sprite->colorOverride = colorTint;
  if (AsciiAnimation* animation = sprite->GetComponent<AsciiAnimation>()) animation->Play();
}

void Bullet::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (Alive()) {
    if (AsciiSprite* sprite = mySprite.get()) sprite->SetFlipX(IsMirroredFromDefaultFacing());
    Character::Draw(r, offsetX, offsetY);
    return;
  }
  AsciiSprite* picture = nullptr;
  // After death the picture follows the reason; any other reason draws none.
  if (deathReason == DeathReason::ProjectileImpacted) picture = impactDeathSprite.get();
  if (deathReason == DeathReason::LifetimeEnded) picture = lifetimeEndedSprite.get();
  const int screenX = RunMath::Add(offsetX, PositionX);
  // Height is taken off depth: Z 5 and Y 2 draw 3 rows below offsetY.
  const int screenY = RunMath::Add(offsetY, RunMath::Sub(PositionZ, PositionY));
  if (picture) picture->Draw(r, screenX, screenY);
  if (drawDebugCollision) DrawDebugColisionBox(r, screenX, screenY);
}

}  // namespace glyphrun
