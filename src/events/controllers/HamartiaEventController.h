// The controller of the "hamartia" event, which may raise the level of the foes it lists and
// give them immunities or weaknesses. For now it changes nothing: every level stays as
// proposed and no location counts as strong; its objective table is still empty.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "events/BaseEventController2.h"

namespace glyphrun {

class Character;

class HamartiaEventController : public BaseEventController2,
                                public BaseEventController2::Singleton<HamartiaEventController> {
 public:
  [[nodiscard]] std::u16string GetEventId() const override { return u"hamartia"; }
  [[nodiscard]] int32_t GetMaxDailyObjectives() const override { return 5; }
  void InitObjectives() override {}

  [[nodiscard]] virtual int32_t ProcessEnemy(Character& /*actor*/, int32_t proposedLevel) {
    return proposedLevel;
  }
  // Whether the event counts a location among its strong ones; none yet.
  [[nodiscard]] virtual bool IsStrongQuest(std::u16string_view /*locationId*/) const { return false; }

  // The one made so far (none before the registry first asks for "hamartia"); tests may put
  // their own in its place.
  [[nodiscard]] static HamartiaEventController* instance() {
    if (replacement) return replacement;
    return Singleton<HamartiaEventController>::instance.get();
  }
  static inline HamartiaEventController* replacement = nullptr;
};

}  // namespace glyphrun
