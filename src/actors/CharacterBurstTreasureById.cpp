// The chest of the treasure's kind, filled, tinted by its best coloured rarity and placed.
#include "actors/CharacterBurstTreasureById.h"

#include "actors/ActorRun.h"
#include "actors/BigHead.h"
#include "actors/CharacterSpawning.h"
#include "actors/CharacterTreasureSpawner.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "foundation/records/Quest.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"
#include "items/ItemTrace.h"
#include "items/TreasureFactory.h"
#include "items/TreasureItem.h"
#include "render/sprites/AsciiAnimation.h"

namespace glyphrun {

void CharacterBurstTreasureById::ReadFields(const engine::TemplateFields& fields) {
  CharacterBurstSpawner::ReadFields(fields);
  treasureId = fields.String("treasureId", treasureId);
}

void CharacterBurstTreasureById::DoSpawn() {
  if (!CharacterSpawning::GatesPass(requiresFlag, blockedByFlag, requiresItem, blockedByItem, true)) return;
  Character* c = owner();
  TreasureFactory* factory = TreasureFactory::singleton();
  const Level* level = ActorRun::TheLevel();
  const int32_t stars = level && level->questData ? level->questData->level : 0;
  std::optional<Data::Treasure> treasure;
  if (factory) treasure = factory->GetTreasureWithId(treasureId, stars, u"");
  if (!treasure) {
    Utils::LogError(u"Could not find treasure " + treasureId + u" to add on character " +
                    (c ? c->GetDebugName() : std::u16string()));
    return;
  }
  CharacterTreasureSpawner* chest = factory->GetTreasureSpawnerForType(treasure->type);
  if (!chest || !c) return;
  chest->itemsInTreasure = treasure->items.value_or(std::vector<Data::ItemInTreasure>{});
  Character* body = chest->GetComponent<Character>();
  if (!body) {
    engine::World::Get().Destroy(&chest->gameObject());
    return;
  }
  const ItemData::Rarity::Type best = TreasureItem::FindBestRarityInItems(chest->itemsInTreasure);
  if (best > ItemData::Rarity::Type::Common) body->colorTint = ItemData::Rarity::GetColorForRarity(best);
  body->PositionX = RunMath::Add(c->PositionX, positionOffset.x);
  body->PositionY = RunMath::Add(c->PositionY, positionOffset.y);
  body->PositionZ = RunMath::Add(c->PositionZ, positionOffset.z);
  if (auto* animation = body->GetComponent<AsciiAnimation>()) {
    animation->Stop();
    animation->Play();
  }
  AddTravel(*body);
  if (!CharacterSpawning::AddToLevel(*body)) return;
  ItemTrace::Drop(treasureId, EnumToName(treasure->type));
  BigHead::treasureTime = 2;
}

}  // namespace glyphrun
