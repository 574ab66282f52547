// What each gameplay event does to the state machine, the level and the running quest.
#include "game/level/GlobalGameplayEvent.h"

#include <string>

#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "foundation/Utils.h"
#include "foundation/core/NumberParser.h"
#include "foundation/records/Quest.h"
#include "game/level/Level.h"
#include "game/quests/ProgressFlags.h"

namespace glyphrun {

// Turns an event number into one change to the run's pause permission, level, quest, progress
// flags or hero. The level and its quest are looked up at each call, and the cases that need them
// do nothing when they are missing, so an event may arrive outside a run.
void GlobalGameplayEvent::Execute(Type eventType, std::u16string_view param) {
  Level* level = ActorRun::TheLevel();
  Data::Quest* quest = level ? level->questData.get() : nullptr;
  switch (eventType) {
    case Type::DisablePause:
      ActorRun::SetUserCanLeaveQuest(false);
      break;
    case Type::EndQuest:
      if (level) level->levelComplete = true;
      break;
    case Type::SetProgressFlag:
      ProgressFlags::SetFlag(param, true);
      break;
    case Type::EnablePause:
      ActorRun::SetUserCanLeaveQuest(true);
      break;
    case Type::ShowHud:
      // Written to the quest record that the level points to, not to a field of the level.
      if (quest) quest->hideHUD = false;
      break;
    case Type::HideHud:
      if (quest) quest->hideHUD = true;
      break;
    case Type::ScheduleXpDialog:
      ActorRun::ScheduleXpDialog();
      break;
    case Type::PauseAI: {
      // The text is parsed before the hero is looked up, so a bad number is logged even without a
      // hero, while a missing hero passes silently.
      const auto seconds = NumberParser::TryParseFloat(param);
      if (!seconds) {
        Utils::LogError(u"PauseAI gameplay event without a number of seconds: " + std::u16string(param));
      } else if (Hero* hero = ActorRun::TheHero()) {
        hero->PauseAI(*seconds);
      }
      break;
    }
    case Type::ShowTwoWay:
      if (quest) quest->hideTwoWay = false;
      break;
    case Type::HideTwoWay:
      if (quest) quest->hideTwoWay = true;
      break;
    // Events are raised by number, so a value outside the enum can arrive; it has no effect.
    default:
      break;
  }
}

}  // namespace glyphrun
