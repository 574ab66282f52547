// The drop's timing and the pickup it places.
#include "actors/CharacterTreasureSpawner.h"

#include "actors/ActorFields.h"
#include "actors/Character.h"
#include "actors/CharacterSpawning.h"
#include "actors/TreasurePickup.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "game/level/RunMath.h"

namespace glyphrun {

// Waits for its owner's death or clean-up and then makes a single attempt to place a treasure
// pickup. Awake connects three events: a death either drops at once or sets spawnPending, the
// owner's tics count ticDelay down while that is set, and a clean-up drops without waiting. All of
// them end in TryToSpawn, where hasSpawned lets just the first call through.
void CharacterTreasureSpawner::ReadFields(const engine::TemplateFields& fields) {
  requiresFlag = fields.String("requiresFlag", requiresFlag);
  blockedByFlag = fields.String("blockedByFlag", blockedByFlag);
  blockedByItem = fields.String("blockedByItem", blockedByItem);
  ticDelay = fields.Int("ticDelay", ticDelay);
  ActorFields::ReadPosition(fields, "positionOffset", positionOffset);
  ActorFields::ReadPath(fields, "treasurePickupPrefab", treasurePickupPrefab);
}

void CharacterTreasureSpawner::Awake() {
  owner_ = engine::Handle<Character>(GetComponent<Character>());
  Character* c = owner_.get();
  if (!c) return;
  // The event reports other characters' deaths too, hence the comparison with the owner.
  Character::OnCharacterDied.Subscribe(this, [this](Character* who, Character::DeathReason, const Damage*) {
    if (who != owner_.get()) return;
    if (ticDelay < 1) {
      TryToSpawn();
    } else {
      spawnPending = true;
    }
  });
  Character::OnCharacterCleanedUp.Subscribe(this, [this](Character* who) {
    if (who == owner_.get()) TryToSpawn();
  });
  c->OnUpdateTic.Subscribe(this, [this](Character*) {
    if (!spawnPending) return;
    // The value before the subtraction decides, so a ticDelay of 2 goes 2, 1, 0 and the drop comes
    // on the third tic.
    const int32_t before = ticDelay;
    ticDelay = RunMath::Sub(ticDelay, 1);
    if (before <= 0) TryToSpawn();
  });
}

void CharacterTreasureSpawner::TryToSpawn() {
  spawnPending = false;
  if (hasSpawned) return;
  // Set ahead of the gates and the copy, so a failed attempt counts as the one attempt.
  hasSpawned = true;
  const Character* c = owner_.get();
  if (!c || !CharacterSpawning::GatesPass(requiresFlag, blockedByFlag, u"", blockedByItem, false)) return;
  const IntPosition at(RunMath::Add(c->PositionX, positionOffset.x),
                       RunMath::Add(c->PositionY, positionOffset.y),
                       RunMath::Add(c->PositionZ, positionOffset.z));
  Character* spawn = CharacterSpawning::Copy(
      treasurePickupPrefab.empty() ? nullptr : Utils::LoadPrefab(treasurePickupPrefab), at, this);
  if (!spawn) return;
  // Copy only ensures a Character. Another kind is destroyed here, as it has not joined a level
  // yet.
  auto* pickup = dynamic_cast<TreasurePickup*>(spawn);
  if (!pickup) {
    Utils::LogError(u"The treasure pickup template " + engine::Utf8ToUtf16(treasurePickupPrefab) +
                        u" holds no TreasurePickup.",
                    this);
    engine::World::Get().Destroy(&spawn->gameObject());
    return;
  }
  // Items and tint are filled in before the pickup joins the level; it must not be touched after
  // that call, which destroys it on failure.
  pickup->itemsInTreasure = itemsInTreasure;
  pickup->colorTint = c->colorTint;
  (void)CharacterSpawning::AddToLevel(*pickup);
}

}  // namespace glyphrun
