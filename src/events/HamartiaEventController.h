// The controller of the hamartia event, which may raise the level of the foes it lists and give
// them immunities or weaknesses. For now it changes nothing: every level stays as proposed.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Component.h"
#include "engine/Singleton.h"

namespace glyphrun {

class Character;

class HamartiaEventController : public engine::Component, public engine::Singleton<HamartiaEventController> {
 public:
  [[nodiscard]] virtual int32_t ProcessEnemy(Character& /*actor*/, int32_t proposedLevel) {
    return proposedLevel;
  }
  // Whether the event counts a location among its strong ones; none yet.
  [[nodiscard]] virtual bool IsStrongQuest(std::u16string_view /*locationId*/) const { return false; }
};

}  // namespace glyphrun
