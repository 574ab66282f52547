// The elements that treasures may carry, by the locations the player has reached.
#include "items/TreasureFactory.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/quests/QuestController.h"

namespace glyphrun {

std::vector<ItemData::Element> TreasureFactory::MakeListOfPossibleElements() const {
  using E = ItemData::Element;
  static constexpr std::pair<std::u16string_view, E> byLocation[] = {{u"fungus_forest", E::Vigor},
                                                                     {u"undead_crypt", E::AEther},
                                                                     {u"bronze_mine", E::Fire},
                                                                     {u"mountain_climb", E::Air},
                                                                     {u"icy_ridge", E::Ice}};
  std::vector<E> elements{E::Poison};
  const QuestController* quests = QuestController::instance();
  if (quests == nullptr) return elements;
  for (const auto& [questId, element] : byLocation) {
    if (quests->IsAvailable(questId)) elements.push_back(element);
  }
  return elements;
}

TreasureItem* TreasureFactory::MakeTreasureItem(
    std::u16string_view /*shopId*/, std::u16string_view treasureId,
    const std::vector<ItemData::Element>& /*possibleElements*/,
    const std::optional<std::vector<Data::ItemInTreasure>>& itemsInTreasure) {
  engine::GameObject* object = engine::World::Get().CreateGameObject(engine::Utf16ToUtf8(treasureId));
  auto* chest = object->AddComponent<TreasureItem>();
  chest->id = std::u16string(treasureId);
  chest->multiIds = MultiIDs(chest->id, chest->secondaryId);
  chest->itemsInTreasure = itemsInTreasure;
  return chest;
}

}  // namespace glyphrun
