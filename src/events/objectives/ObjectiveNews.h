// What the screens and the state machine tell the event objectives, on the model's floor: the
// screens raise these beside their own events, and start-up fills the two asks (the hero's
// program lines, the shop screen shown last). An empty ask answers none.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "game/GameStateId.h"
#include "items/ItemFactory.h"

namespace glyphrun {

class IAbilityActivationProvider;
class Item;
class SuperAbilityActivationState;
namespace Data {
struct Quest;
}

struct ObjectiveNews {
  // The ability bar accepted an activation (a refused one raises nothing); withRuneweave: a
  // script's command made it.
  static inline engine::Event<IAbilityActivationProvider*, SuperAbilityActivationState*, bool> OnAbilityActivated;
  // The anvil made an item.
  static inline engine::Event<const ItemFactory::Result&> OnFuse;
  // The moondial is about to mutate a stack (before its interruption check).
  static inline engine::Event<Item*, int32_t> OnPreMutate;
  // The player picked a location on the location list; the game's own handler has run.
  static inline engine::Event<const std::shared_ptr<Data::Quest>&> OnQuestSelected;
  // After every change of the machine's state (new, previous).
  static inline engine::Event<GameStateId, GameStateId> OnStateChanged;

  // The hero's program lines while the player's script is switched on; none while it is off.
  static inline std::function<std::optional<std::vector<std::u16string>>()> programLines;
  // The id of the shop the shop screen shown last holds; none without one.
  static inline std::function<std::optional<std::u16string>()> currentShopId;

  [[nodiscard]] static std::optional<std::vector<std::u16string>> ProgramLines() {
    return programLines ? programLines() : std::nullopt;
  }
  [[nodiscard]] static std::optional<std::u16string> CurrentShopId() {
    return currentShopId ? currentShopId() : std::nullopt;
  }
};

}  // namespace glyphrun
