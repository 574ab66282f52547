// When a dash may start, where it lands, and what it does there.
#include "actors/DashStatMod.h"

#include <cstdlib>
#include <vector>

#include "abilities/AbilityClock.h"
#include "abilities/WeaponActivatedAbility.h"
#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "actors/CharacterSpawning.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/HeroAI.h"
#include "actors/ModifierTemplates.h"
#include "actors/SlowMotion.h"
#include "actors/Weapon.h"
#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "game/level/GameCamera.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"
#include "render/effects/CameraShake.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

void DashStatMod::ReadFields(const engine::TemplateFields& fields) {
  StatModifier::ReadFields(fields);
  ActorFields::ReadPath(fields, "dashVfxPrefab", dashVfxPrefab);
  ActorFields::ReadPath(fields, "applyToEnemies", applyToEnemies);
  aoeX = fields.Int("aoeX", aoeX);
  aoeZ = fields.Int("aoeZ", aoeZ);
  shakeCameraAmount = fields.Float("shakeCameraAmount", shakeCameraAmount);
  camShakeDuration = fields.Float("camShakeDuration", camShakeDuration);
  slowMotionDuration = fields.Float("slowMotionDuration", slowMotionDuration);
  keepRange = fields.Int("keepRange", keepRange);
  minDashDistance = fields.Int("minDashDistance", minDashDistance);
  maxDashDistance = fields.Int("maxDashDistance", maxDashDistance);
  dashCooldown = fields.Int("dashCooldown", dashCooldown);
}

void DashStatMod::Awake() {
  clock = AbilityClock::GetClockForAbility(id);
}

// Only this modifier's reference is dropped; the clock lives on for as long as another holder
// shares it.
void DashStatMod::OnDestroy() {
  clock.reset();
  StatModifier::OnDestroy();
}

// A source item that is not a weapon, or none at all, reaches the multiplier as null. The floor of
// 1 keeps a strong reduction from rounding the cooldown away: 30 at a multiplier of 0.01 rounds to
// 0 and becomes 1.
int32_t DashStatMod::ComputeDashCooldown() const {
  const auto* weapon = dynamic_cast<const Weapon*>(sourceItem.get());
  const float m = WeaponActivatedAbility::ComputeCooldownReductionMultiplier(weapon);
  return std::max(1, engine::Mathf::RoundToInt(static_cast<float>(dashCooldown) * m));
}

void DashStatMod::UpdateTic() {
  StatModifier::UpdateTic();
  // The base tic runs before this test, so a modifier that it has just ended does not dash.
  if (done || !clock || clock->GetPercent() < 1) return;
  Hero* hero = ActorRun::TheHero();
  if (!hero || character.get() != hero) return;
  const int64_t d = hero->lookDirection == Character::LookDirection::Right ? 1 : -1;
  const HeroAI* ai = hero->GetComponent<HeroAI>();
  Enemy* target = ai ? ai->targetEnemy.get() : nullptr;
  if (!target) return;
  // Distance is signed along the hero's facing, so a target behind comes out negative. Facing left
  // from column 100 with a target at 88, (88 - 100) * -1 gives 12, inside the default 11 to 16.
  // The 64-bit widening keeps far-apart columns from overflowing.
  const int64_t dist = (static_cast<int64_t>(target->PositionX) - hero->PositionX) * d;
  if (dist < minDashDistance || dist > maxDashDistance) return;
  if (std::llabs(static_cast<int64_t>(target->PositionY) - hero->PositionY) > 1) return;
  Level* level = ActorRun::TheLevel();
  if (!level) return;
  // Columns alone decide whether a foe is in the way, whatever its height or depth. One on the
  // hero's own column (ahead 0) blocks the dash, one level with the target (ahead equal to dist)
  // does not.
  for (const auto& h : level->enemies) {
    const Enemy* foe = h.get();
    if (!foe || foe == target || !foe->Alive()) continue;
    const int64_t ahead = (static_cast<int64_t>(foe->PositionX) - hero->PositionX) * d;
    if (ahead >= 0 && ahead < dist) return;
  }
  // The duration is worked out afresh for each dash and set before Play, so a changed reduction
  // counts from the next dash on.
  clock->duration = ComputeDashCooldown();
  clock->Play();
  // From column 100 to a target at 112 with keepRange 3 the landing is 109; facing left to a
  // target at 88 it is 91. The limits below may then pull it back towards where the hero came
  // from.
  int64_t landing = static_cast<int64_t>(target->PositionX) - d * keepRange;
  if (d > 0) {
    landing = std::min<int64_t>(landing, level->heroLimitX);
  } else {
    landing = std::max<int64_t>(landing, static_cast<int64_t>(level->gameCamera().PositionX) - 34);
  }
  // The value is brought into 32-bit range before the narrowing cast. The hero takes over the
  // target's depth but keeps its own height.
  DashTo(static_cast<int32_t>(std::clamp<int64_t>(landing, INT32_MIN, INT32_MAX)), target->PositionZ, d < 0);
}

void DashStatMod::DashTo(int32_t x, int32_t z, bool flipX) {
  Hero* hero = ActorRun::TheHero();
  if (!hero) return;
  // The after-image is placed before the hero moves, because it is copied at the hero's current
  // position; after the move it would stand at the landing point.
  if (!dashVfxPrefab.empty()) {
    Character* image =
        CharacterSpawning::Copy(Utils::LoadPrefab(dashVfxPrefab),
                                IntPosition(hero->PositionX, hero->PositionY, hero->PositionZ), this);
    if (image && CharacterSpawning::AddToLevel(*image)) {
      if (AsciiSprite* sprite = image->mySprite.get()) sprite->SetFlipX(flipX);
    }
  }
  hero->PositionX = x;
  hero->PositionZ = z;
  if (!applyToEnemies.empty()) {
    const float s = ComputeStatValue();
    int32_t stunned = 0;
    const Level* level = ActorRun::TheLevel();
    // The loop walks a copy of the handle list, so it does not depend on level->enemies staying
    // unchanged while stuns are added.
    const std::vector<engine::Handle<Enemy>> foes =
        level ? level->enemies : std::vector<engine::Handle<Enemy>>{};
    for (const auto& h : foes) {
      Enemy* foe = h.get();
      if (!foe || !foe->Alive()) continue;
      // Half the foe's width, rounded up, widens the reach, and the comparison leaves the edge
      // out. With aoeX 5 and a width of 4 the reach is 5 + 2 = 7: a foe 6 columns off is stunned,
      // one 7 off is not. Depth works the same way below.
      if (std::llabs(static_cast<int64_t>(foe->PositionX) - x) >=
          aoeX + (static_cast<int64_t>(foe->collisionWidth) + 1) / 2)
        continue;
      if (std::llabs(static_cast<int64_t>(foe->PositionZ) - z) >=
          aoeZ + (static_cast<int64_t>(foe->collisionDepth) + 1) / 2)
        continue;
      StatModifier* stun = ModifierTemplates::Instantiate(applyToEnemies, this);
      // A foe whose stun could not be made is not counted, so it brings no armour either.
      if (!stun) continue;
      ItemData::Stat stat;
      stat.type = ItemData::Stat::Type::Stun;
      stun->statData = stat;
      stun->character = engine::Handle<Character>(hero);
      stun->SetSourceItem(sourceItem.get());
      stun->cleansable = true;
      // One stat value sets both the stun's length and the armour for each foe: 1.5 gives 45 tics,
      // and three stunned foes give 4.5 armour. The length is set before Init and before the stun
      // is handed to the foe.
      stun->ticDuration = engine::Mathf::FloorToInt(s * 30);
      stun->Init();
      foe->AddStatModifier(stun);
      ++stunned;
    }
    hero->Armor += s * static_cast<float>(stunned);
  }
  if (shakeCameraAmount > 0) CameraShake::ShakeCamera(shakeCameraAmount, camShakeDuration);
  if (slowMotionDuration > 0) {
    if (SlowMotion* slowMotion = SlowMotion::singleton()) slowMotion->Add(slowMotionDuration);
  }
}

}  // namespace glyphrun
