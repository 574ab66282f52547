// When a burst becomes due, the delay that counts on the owner's tics, and the burst.
#include "actors/CharacterBurstSpawner.h"

#include <algorithm>

#include "actors/ActorFields.h"
#include "actors/CharacterSpawning.h"
#include "actors/Decoration.h"
#include "actors/DecorationTravelComponent.h"
#include "actors/Enemy.h"
#include "engine/GameObject.h"
#include "foundation/Utils.h"
#include "game/level/Level.h"

namespace glyphrun {

// Turns one event in the owner's life into at most one burst. Awake subscribes to the owner's
// events, Trigger either bursts at once or sets spawnPending, and HandleTic counts the delay down
// on the owner's tics. Every route goes through TryToSpawn, whose hasSpawned flag lets a single
// burst pass, and then into the virtual DoSpawn, which a subclass can replace. The delay is
// counted in ticDelay itself, so the configured value is used up.
void CharacterBurstSpawner::ReadFields(const engine::TemplateFields& fields) {
  requiresFlag = fields.String("requiresFlag", requiresFlag);
  blockedByFlag = fields.String("blockedByFlag", blockedByFlag);
  requiresItem = fields.String("requiresItem", requiresItem);
  blockedByItem = fields.String("blockedByItem", blockedByItem);
  ActorFields::ReadEnum(fields, "lifecycleEvent", lifecycleEvent);
  if (fields.Has("exceptDeathReasons")) {
    std::vector<Character::DeathReason> reasons;
    ActorFields::ReadEnumArray(fields, "exceptDeathReasons", reasons);
    exceptDeathReasons = reasons;
  }
  ticDelay = fields.Int("ticDelay", ticDelay);
  ActorFields::ReadPosition(fields, "positionOffset", positionOffset);
  IntPosition spread;
  ActorFields::ReadPosition(fields, "randomSpread", spread);
  randomSpread = spread;
  travelTics = fields.Int("travelTics", travelTics);
  travelX = fields.Float("travelX", travelX);
  ActorFields::ReadTemplates(fields, "fixedSpawns", fixedSpawns);
  ActorFields::ReadPaths(fields, "fixedSpawnPaths", fixedSpawnPaths);
  randomCount = fields.Int("randomCount", randomCount);
  ActorFields::ReadTemplates(fields, "randomSpawns", randomSpawns);
}

void CharacterBurstSpawner::Awake() {
  owner_ = engine::Handle<Character>(GetComponent<Character>());
  enemy_ = engine::Handle<Enemy>(GetComponent<Enemy>());
  Character* c = owner_.get();
  // Without a character nothing is subscribed and the component stays idle.
  if (!c) return;
  Character::OnCharacterDied.Subscribe(
      this, [this](Character* who, Character::DeathReason reason, const Damage*) {
        if (who != owner_.get() || lifecycleEvent != LifecycleEvent::Died) return;
        // An excepted reason never sets spawnPending, so the clean-up handler does not make up for
        // the cancelled burst.
        if (exceptDeathReasons && std::find(exceptDeathReasons->begin(), exceptDeathReasons->end(), reason) !=
                                      exceptDeathReasons->end())
          return;
        Trigger();
      });
  Character::OnCharacterCleanedUp.Subscribe(this, [this](Character* who) {
    if (who != owner_.get()) return;
    // A delayed burst still pending is never lost.
    if (spawnPending || lifecycleEvent == LifecycleEvent::CleanedUp) TryToSpawn();
  });
  c->OnUpdateTic.Subscribe(this, [this](Character*) { HandleTic(); });
  c->OnAddedToLevel.Subscribe(this, [this](Character*) {
    if (lifecycleEvent == LifecycleEvent::Added) Trigger();
  });
  for (const std::string& path : fixedSpawnPaths) Utils::PreloadAsyncPrefab(path);
}

void CharacterBurstSpawner::Trigger() {
  // A delay of zero or less bursts inside the event itself, without waiting for a tic.
  if (ticDelay > 0) {
    spawnPending = true;
  } else {
    TryToSpawn();
  }
}

void CharacterBurstSpawner::HandleTic() {
  Character* c = owner_.get();
  if (!c) return;
  // The waking state has no event here, so it is polled; sawWakingUp_ makes it count once although
  // the state may last many tics. The countdown below already runs on this same tic.
  if (lifecycleEvent == LifecycleEvent::WokeUp && !sawWakingUp_) {
    if (const Enemy* e = enemy_.get(); e && e->CurrentState() == Enemy::State::WakingUp) {
      sawWakingUp_ = true;
      spawnPending = true;
    }
  }
  if (lifecycleEvent == LifecycleEvent::HitpointsHalf) {
    const int32_t half = c->MaxHitpoints / 2;
    const int32_t now = c->Hitpoints();
    // Fires only on the crossing, and without ticDelay: with a maximum of 25 half is 12, so a fall
    // from 13 to 12 bursts. lastHitpoints starts at -1, so the first tic only records, and an
    // owner that begins below half does not burst.
    if (lastHitpoints > half && now <= half) TryToSpawn();
    lastHitpoints = now;
  }
  if (!spawnPending) return;
  // The old value is tested, so the burst comes one tic after the count reaches zero: a delay of 2
  // goes 2, 1, 0 and bursts on the third tic.
  const int32_t before = ticDelay;
  if (ticDelay > INT32_MIN) --ticDelay;
  if (before <= 0) TryToSpawn();
}

void CharacterBurstSpawner::TryToSpawn() {
  spawnPending = false;
  if (hasSpawned) return;
  // Set before DoSpawn, so a burst whose gates fail is used up too, and an event raised while
  // spawning cannot start a second one.
  hasSpawned = true;
  DoSpawn();
}

void CharacterBurstSpawner::DoSpawn() {
  // The gates are checked when the burst is due, not when it was triggered, so a flag or item that
  // changes during the delay counts.
  if (!CharacterSpawning::GatesPass(requiresFlag, blockedByFlag, requiresItem, blockedByItem, true)) return;
  for (const engine::Template* prefab : fixedSpawns) SpawnOne(prefab);
  for (const std::string& path : fixedSpawnPaths) SpawnOne(Utils::LoadPrefab(path));
  // Also keeps the draw below from running on an empty list.
  if (randomSpawns.empty()) return;
  for (int32_t i = 0; i < randomCount; ++i) {
    // Each draw is from the full list, so one template can come up several times.
    const int pick = Level::RNG().Next(0, static_cast<int>(randomSpawns.size()));
    SpawnOne(randomSpawns[static_cast<size_t>(pick)]);
  }
}

void CharacterBurstSpawner::SpawnOne(const engine::Template* prefab) {
  const Character* c = owner_.get();
  if (!c) return;
  IntPosition at = CharacterSpawning::MirroredPosition(*c, positionOffset);
  // Applied per spawn, so the members of one burst need not land on the same spot.
  if (randomSpread) at = CharacterSpawning::AddSpread(at, *randomSpread);
  Character* spawn = CharacterSpawning::Copy(prefab, at, this);
  if (!spawn) return;
  // The drift is attached before the spawn is added to the level.
  AddTravel(*spawn);
  (void)CharacterSpawning::AddAsSpawn(*spawn, *c);
}

void CharacterBurstSpawner::AddTravel(Character& spawn, int32_t tics, float x) {
  // Takes its values as arguments, not from the fields, so that the static DropChest can use it
  // without a spawner.
  if (tics <= 0 || !dynamic_cast<Decoration*>(&spawn)) return;
  auto* travel = spawn.gameObject().AddComponent<DecorationTravelComponent>();
  travel->durationTics = tics;
  travel->velocityX = x;
}

}  // namespace glyphrun
