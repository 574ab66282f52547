// Ten numbered effects that actors' death and clean-up events, scenes, bosses and the level
// shop raise by number.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "foundation/core/EnumNames.h"

namespace glyphrun {

class GlobalGameplayEvent {
 public:
  enum class Type : int32_t {
    DisablePause = 0,
    EndQuest = 1,
    SetProgressFlag = 2,
    EnablePause = 3,
    ShowHud = 4,
    HideHud = 5,
    ScheduleXpDialog = 6,
    PauseAI = 7,
    ShowTwoWay = 8,
    HideTwoWay = 9,
  };

  // param is read only by SetProgressFlag (the flag) and PauseAI (seconds); other values do nothing.
  static void Execute(Type eventType, std::u16string_view param);
};

}  // namespace glyphrun

template <>
struct glyphrun::EnumNames<glyphrun::GlobalGameplayEvent::Type> {
  using E = glyphrun::GlobalGameplayEvent::Type;
  static constexpr std::pair<E, std::u16string_view> entries[] = {{E::DisablePause, u"DisablePause"},
                                                                  {E::EndQuest, u"EndQuest"},
                                                                  {E::SetProgressFlag, u"SetProgressFlag"},
                                                                  {E::EnablePause, u"EnablePause"},
                                                                  {E::ShowHud, u"ShowHud"},
                                                                  {E::HideHud, u"HideHud"},
                                                                  {E::ScheduleXpDialog, u"ScheduleXpDialog"},
                                                                  {E::PauseAI, u"PauseAI"},
                                                                  {E::ShowTwoWay, u"ShowTwoWay"},
                                                                  {E::HideTwoWay, u"HideTwoWay"}};
};
