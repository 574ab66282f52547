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

// Replaces the base class's burst with a single treasure chest, keeping its triggers, delay and
// one-time rule. DoSpawn checks the gates, works out the place from the owner and the offset, and
// hands over to the static DropChest, which needs no spawner. DropChest looks up the treasure
// record first, then obtains a chest of its type, and fills, tints and places it before adding it
// to the level.
void CharacterBurstTreasureById::ReadFields(const engine::TemplateFields& fields) {
  CharacterBurstSpawner::ReadFields(fields);
  treasureId = fields.String("treasureId", treasureId);
}

void CharacterBurstTreasureById::DoSpawn() {
  if (!CharacterSpawning::GatesPass(requiresFlag, blockedByFlag, requiresItem, blockedByItem, true)) return;
  // The offset is added as it stands, without the mirroring and spread of the base class's spawns:
  // an owner at column 40 with an offset of 4 drops at 44.
  Character* c = owner();
  if (!c) {
    // Without an owner there is no place to drop at; the record is still looked up and reported.
    (void)DropChest(treasureId, 0, 0, 0, 0, 0, u"");
    return;
  }
  (void)DropChest(treasureId, RunMath::Add(c->PositionX, positionOffset.x),
                  RunMath::Add(c->PositionY, positionOffset.y), RunMath::Add(c->PositionZ, positionOffset.z),
                  travelTics, travelX, c->GetDebugName());
}

Character* CharacterBurstTreasureById::DropChest(const std::u16string& treasureId, int32_t x, int32_t y,
                                                 int32_t z, int32_t travelTics, float travelX,
                                                 const std::u16string& dropper) {
  TreasureFactory* factory = TreasureFactory::singleton();
  const Level* level = ActorRun::TheLevel();
  // Without a level or quest data the lookup uses 0 stars.
  const int32_t stars = level && level->questData ? level->questData->level : 0;
  std::optional<Data::Treasure> treasure;
  if (factory) treasure = factory->GetTreasureWithId(treasureId, stars, u"");
  // A missing factory also ends here, so factory can be used without a check below.
  if (!treasure) {
    Utils::LogError(u"Could not find treasure " + treasureId + u" to add on character " + dropper);
    return nullptr;
  }
  CharacterTreasureSpawner* chest = factory->GetTreasureSpawnerForType(treasure->type);
  // An empty dropper stands for a missing owner. The chest object already exists by then, so it is
  // destroyed rather than left outside the level.
  if (!chest || dropper.empty()) {
    if (chest) engine::World::Get().Destroy(&chest->gameObject());
    return nullptr;
  }
  // A record without items gives an empty chest, not a failure.
  chest->itemsInTreasure = treasure->items.value_or(std::vector<Data::ItemInTreasure>{});
  Character* body = chest->GetComponent<Character>();
  // Position and tint belong to the Character, so a chest without one cannot be placed and is
  // destroyed.
  if (!body) {
    engine::World::Get().Destroy(&chest->gameObject());
    return nullptr;
  }
  const ItemData::Rarity::Type best = TreasureItem::FindBestRarityInItems(chest->itemsInTreasure);
  // A chest whose best item is Common keeps its own colour.
  if (best > ItemData::Rarity::Type::Common) body->colorTint = ItemData::Rarity::GetColorForRarity(best);
  body->PositionX = x;
  body->PositionY = y;
  body->PositionZ = z;
  if (auto* animation = body->GetComponent<AsciiAnimation>()) {
    animation->Stop();
    animation->Play();
  }
  AddTravel(*body, travelTics, travelX);
  // The trace and the hero's treasure face below follow only when the chest really entered the
  // level.
  if (!CharacterSpawning::AddToLevel(*body)) return nullptr;
  ItemTrace::Drop(treasureId, EnumToName(treasure->type));
  BigHead::treasureTime = 2;
  return body;
}

}  // namespace glyphrun
