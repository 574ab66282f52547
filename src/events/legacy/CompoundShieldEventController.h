// The compound shield event: each hit of the quarterstaff's super attack while the event runs
// counts one point toward the bonus's threshold, shown on the game's own reward card.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/Handle.h"

namespace glyphrun {

class Item;
class BaseEventController;

class CompoundShieldEventController {
 public:
  static constexpr std::array<int32_t, 12> thresholds = {1,   5,    20,   50,   100,   200,
                                                         500, 1000, 2000, 5000, 10000, 20000};
  static constexpr std::u16string_view EVENT_ID = u"compound_shield";
  static constexpr std::u16string_view REWARD_KEY = u"CompoundShield";
  static constexpr std::u16string_view PROGRESS_KEY = u"CompoundShield_progress";
  static constexpr std::u16string_view BONUS_KEY = u"CompoundShield_bonus";
  static constexpr std::u16string_view REWARD_ITEM_ID = u"compound_shield";
  static constexpr std::u16string_view REWARD_TREASURE_ID = u"treasure_3";
  static constexpr std::u16string_view REWARD_TITLE_TID = u"tid_info_unique_item_event_title";

  // A quarterstaff super attack's bullet is about to hit a character.
  static void ReportQuarterstaffStunned();
  // The counting behind the statics, reached by tests.
  [[nodiscard]] static BaseEventController& Progress();
  static void ResetForTests();
};

}  // namespace glyphrun
