// The elements that treasures may carry, by the locations the player has reached.
#include "items/TreasureFactory.h"

#include <utility>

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

}  // namespace glyphrun
