// Placing the decoration when the owner joins the level, and ending it with the owner.
#include "actors/CharacterOwnedDecorationSpawner.h"

#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "actors/CharacterPeriodicSpawner.h"
#include "actors/CharacterSpawning.h"
#include "actors/Decoration.h"
#include "actors/Hero.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "game/level/RunMath.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

void CharacterOwnedDecorationSpawner::ReadFields(const engine::TemplateFields& fields) {
  std::string path;
  ActorFields::ReadPath(fields, "decorationPrefab", path);
  // An empty path keeps the template that is already set.
  if (!path.empty()) decorationPrefab = Utils::LoadPrefab(path);
  ActorFields::ReadPosition(fields, "positionOffset", positionOffset);
  usePeriodicSpawnerOffset = fields.Bool("usePeriodicSpawnerOffset", usePeriodicSpawnerOffset);
}

void CharacterOwnedDecorationSpawner::Awake() {
  owner_ = engine::Handle<Character>(GetComponent<Character>());
  Character* c = owner_.get();
  if (!c) return;
  // Joining a level again while the decoration still exists makes no second one.
  c->OnAddedToLevel.Subscribe(this, [this](Character*) {
    if (!spawned) Spawn();
  });
  Character::OnCharacterDied.Subscribe(this, [this](Character* who, Character::DeathReason, const Damage*) {
    if (who == owner_.get()) Release();
  });
}

// Covers an owner that is destroyed without dying. After a death the handle is already empty and
// this does nothing.
void CharacterOwnedDecorationSpawner::OnDestroy() {
  Release();
}

void CharacterOwnedDecorationSpawner::Spawn() {
  const Character* c = owner_.get();
  if (!c) return;
  if (!decorationPrefab) {
    Utils::LogError(u"Decoration prefab is null. Cannot spawn owned decoration.", this);
    return;
  }
  // The periodic spawner's offset replaces this component's own as a whole, so both spawners place
  // things at the same spot.
  IntPosition offset = positionOffset;
  if (const auto* periodic = GetComponent<CharacterPeriodicSpawner>(); usePeriodicSpawnerOffset && periodic)
    offset = periodic->positionOffset;
  const Hero* hero = ActorRun::TheHero();
  // The x offset is subtracted when the owner stands left of the hero and added otherwise. With
  // the default -19 and the hero at 30, an owner at 10 gives 29 and one at 50 gives 31. Without a
  // hero, or in the same column, it is added.
  const bool leftOfHero = hero && c->PositionX < hero->PositionX;
  const IntPosition at(
      leftOfHero ? RunMath::Sub(c->PositionX, offset.x) : RunMath::Add(c->PositionX, offset.x),
      RunMath::Add(c->PositionY, offset.y), RunMath::Add(c->PositionZ, offset.z));
  Character* spawn = CharacterSpawning::Copy(decorationPrefab, at, this);
  if (!spawn) return;
  auto* decoration = dynamic_cast<Decoration*>(spawn);
  // The copy has not joined the level yet, so it is destroyed here instead of being killed.
  if (!decoration) {
    Utils::LogError(u"The owned decoration template holds no Decoration.", this);
    engine::World::Get().Destroy(&spawn->gameObject());
    return;
  }
  decoration->lookDirection = leftOfHero ? Character::LookDirection::Right : Character::LookDirection::Left;
  if (AsciiSprite* sprite = decoration->mySprite.get()) sprite->SetFlipX(leftOfHero);
  // When the level does not take it, spawned stays empty and the next OnAddedToLevel tries again.
  if (!CharacterSpawning::AddAsSpawn(*decoration, *c)) return;
  spawned = engine::Handle<Decoration>(decoration);
}

void CharacterOwnedDecorationSpawner::Release() {
  // The Alive test avoids a second death for a decoration that has already died by itself.
  if (Decoration* d = spawned.get(); d && d->Alive()) d->Die(Character::DeathReason::SharedDeath);
  spawned.reset();
}

}  // namespace glyphrun
