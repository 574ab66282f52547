// The run's triggers: which fire on a tic (position, section and foe count), on completion
// or leaving, and what each type does when it executes.
#include <algorithm>
#include <optional>

#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "foundation/Utils.h"
#include "foundation/core/NumberParser.h"
#include "foundation/records/Quest.h"
#include "foundation/records/Trigger.h"
#include "game/level/Level.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "render/audio/AmbianceController.h"
#include "render/audio/MusicController.h"

namespace glyphrun {

namespace {

// Instruction numbers in invariant form; a text that is none logs and gives nothing.
std::optional<float> ReadNumber(const std::u16string& text) {
  // The empty result is passed on, so each caller chooses between a default and doing nothing.
  auto value = NumberParser::TryParseFloat(text);
  if (!value) Utils::LogError(u"Trigger instruction is not a number: " + text);
  return value;
}

}  // namespace

// Conditions are tested only on a tic where the hero's furthest column, the section or the enemy
// count has changed. Matches are gathered first and executed after the loop, since execution
// shrinks activeTriggers.
void Level::UpdateTriggers() {
  if (activeTriggers.empty()) return;
  bool changed = false;
  const int32_t heroX = HeroX();
  // This is the furthest column reached, so walking back neither counts as a change nor undoes a
  // position already met.
  if (heroX > lastHeroPosX) {
    lastHeroPosX = heroX;
    changed = true;
  }
  if (questData && HasSections(*questData) && lastSectionIndex != _sectionIndex) {
    lastSectionIndex = _sectionIndex;
    changed = true;
  }
  // This is the length of the list, so an enemy counts until it is removed, whether alive or not.
  const auto enemyCount = static_cast<int32_t>(enemies.size());
  if (lastEnemyCount != enemyCount) {
    lastEnemyCount = enemyCount;
    changed = true;
  }
  if (!changed) return;

  for (const TriggerRef& t : activeTriggers) {
    const Data::TriggerCondition& c = t->condition;
    bool position;
    // INT32_MAX marks a column or section that is not set. With x 50 and section 2, a hero who
    // reached 60 in section 1 does not match yet; the same column in section 2 does.
    if (c.x != INT32_MAX) {
      position = lastHeroPosX >= c.x && (c.section == INT32_MAX || _sectionIndex >= c.section);
    } else if (c.section != INT32_MAX) {
      position = _sectionIndex >= c.section;
    } else {
      // With neither column nor section, only a foe count can select the trigger. A negative count
      // means none is set, so a trigger without all three never fires from here and is left to the
      // other events.
      position = c.enemyCount >= 0;
    }
    // The count must match exactly: 0 fires when the list empties, but a condition of 2 is missed
    // if the count drops from 3 to 1 between checks.
    const bool count = c.enemyCount < 0 || c.enemyCount == enemyCount;
    if (position && count) _triggersToExecute.push_back(t);
  }
  ExecuteSelectedTriggers();
}

// Selects by the completeQuest mark alone; column, section and foe count are not looked at.
void Level::CompleteQuestTriggers() {
  for (const TriggerRef& t : activeTriggers) {
    if (t->condition.completeQuest) _triggersToExecute.push_back(t);
  }
  ExecuteSelectedTriggers();
}

// The counterpart for leaving, again without regard to the other conditions.
void Level::LeaveQuestTriggers() {
  for (const TriggerRef& t : activeTriggers) {
    if (t->condition.leaveQuest) _triggersToExecute.push_back(t);
  }
  ExecuteSelectedTriggers();
}

// Drains the queue in order of selection. An action may cause a death or an engagement that
// selects more triggers and calls this again; the lock makes that inner call return, and the outer
// loop runs the additions because it reads the size at each step.
void Level::ExecuteSelectedTriggers() {
  if (_triggersToExecute.empty() || _lockTriggerExecuteLoop) return;
  _lockTriggerExecuteLoop = true;
  for (size_t i = 0; i < _triggersToExecute.size(); ++i) {
    // A copy, not a reference: an action may append to the queue and move its storage.
    const TriggerRef t = _triggersToExecute[i];
    // A trigger selected twice before it ran (a death during another trigger) still fires once.
    if (std::find(activeTriggers.begin(), activeTriggers.end(), t) == activeTriggers.end()) continue;
    ExecuteTrigger(t);
  }
  // Emptied while still locked, so the next selection starts from a clean queue.
  _triggersToExecute.clear();
  _lockTriggerExecuteLoop = false;
}

void Level::ExecuteTrigger(const TriggerRef& trigger) {
  if (!trigger) return;
  Utils::LogIfEditor(u"Executing trigger: " + trigger->ToString());
  // Hold the record: removing it from the active list may drop the last other reference.
  const TriggerRef keep = trigger;
  // Taken off the list before the action runs, so a trigger fires once and cannot be selected
  // again by events its own action causes.
  if (auto it = std::find(activeTriggers.begin(), activeTriggers.end(), keep); it != activeTriggers.end()) {
    activeTriggers.erase(it);
  }
  const Data::Trigger& t = *keep;
  const std::vector<std::u16string>& ins = t.instructions;
  using Type = Data::Trigger::Type;
  switch (t.type) {
    case Type::CompleteQuest:
      ActorRun::CompleteQuest();
      break;
    case Type::StartQuest:
      ExecuteStartQuestTrigger(t, false);
      break;
    case Type::SubQuest:
      ExecuteStartQuestTrigger(t, true);
      break;
    case Type::SetFlags:
      for (const std::u16string& flag : ins) ProgressFlags::SetFlag(flag, true);
      break;
    case Type::UnsetFlags:
      for (const std::u16string& flag : ins) ProgressFlags::SetFlag(flag, false);
      break;
    case Type::DisablePause:
      ActorRun::SetUserCanLeaveQuest(false);
      break;
    case Type::EnablePause:
      ActorRun::SetUserCanLeaveQuest(true);
      break;
    case Type::PlayMusic:
      if (ins.empty()) {
        Utils::LogError(u"PlayMusic trigger without a music id.");
      } else if (MusicController* music = MusicController::singleton()) {
        // A missing delay is 0 without a message, an unreadable one is logged and also becomes 0;
        // the music plays either way.
        const auto delay = ins.size() >= 2 ? ReadNumber(ins[1]) : std::optional<float>(0.0f);
        music->Play(ins[0], delay.value_or(0.0f), -1);
      }
      break;
    case Type::FadeOutMusic:
      if (MusicController* music = MusicController::singleton()) {
        // A missing or unreadable duration both pass -1 on, so the fade is requested in each case.
        music->FadeToSilence(ins.empty() ? -1.0f : ReadNumber(ins[0]).value_or(-1.0f));
      }
      break;
    case Type::PlayAmbient:
      if (ins.empty()) {
        Utils::LogError(u"PlayAmbient trigger without an ambient id.");
      } else if (AmbianceController* ambiance = AmbianceController::singleton()) {
        ambiance->AddAmbient(ins[0]);
      }
      break;
    case Type::StopAmbient:
      if (AmbianceController* ambiance = AmbianceController::singleton()) ambiance->StopAllAmbient(-1);
      break;
    case Type::PauseAI:
      if (ins.empty()) {
        Utils::LogError(u"PauseAI trigger without a number of seconds.");
      } else if (auto seconds = ReadNumber(ins[0])) {
        if (Hero* hero = GetHero()) hero->PauseAI(*seconds);
      }
      break;
    case Type::HideHUD:
      // Written into the quest record itself, not into the level, so whoever shares that record
      // sees the change. The three cases below do the same.
      if (questData) questData->hideHUD = true;
      break;
    case Type::ShowHUD:
      if (questData) questData->hideHUD = false;
      break;
    case Type::ShowTwoWay:
      if (questData) questData->hideTwoWay = false;
      break;
    case Type::HideTwoWay:
      if (questData) questData->hideTwoWay = true;
      break;
    case Type::CustomEvent:
      // With no listener the instructions are not even checked, so a malformed event logs only
      // when someone is subscribed.
      if (OnCustomEvent.Count() > 0) {
        if (ins.size() < 2) {
          Utils::LogError(u"CustomEvent trigger needs a name and a parameter.");
        } else {
          OnCustomEvent.Raise(ins[0], ins[1]);
        }
      }
      break;
    default:
      // Camera, hero and dialog types are kept by location data but do nothing here.
      break;
  }
}

// The first instruction is the quest id; an optional second one of exactly "procGenLevel" asks for
// the quest at the current quest's level. The subQuest flag is only handed on to ActorRun.
void Level::ExecuteStartQuestTrigger(const Data::Trigger& trigger, bool subQuest) {
  const std::vector<std::u16string>& ins = trigger.instructions;
  if (ins.empty()) {
    Utils::LogError(u"Cannot trigger quest start because no quest id was provided.");
    return;
  }
  const std::u16string& id = ins[0];
  QuestController* quests = QuestController::instance();
  std::shared_ptr<Data::Quest> quest;
  if (quests) {
    if (ins.size() >= 2 && ins[1] == u"procGenLevel") {
      // With no current quest the level passed is 0.
      quest = quests->GetQuestByIdAndDifficulty(id, questData ? questData->level : 0);
    } else {
      quest = quests->GetQuestById(id);
    }
  }
  // Reached with null both when the lookup finds nothing and when there is no quest controller, so
  // both log the same message and start nothing.
  if (!quest) {
    Utils::LogError(u"Couldn't trigger start of quest " + id +
                    u" because it was not found... or something like that.");
    return;
  }
  ActorRun::StartQuest(quest, subQuest);
}

}  // namespace glyphrun
