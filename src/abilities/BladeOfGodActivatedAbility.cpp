// Where the blade may be raised, and when its cooldown holds through a clearing.
#include "abilities/BladeOfGodActivatedAbility.h"

#include "abilities/AbilityClock.h"
#include "actors/ActorRun.h"
#include "events/EventController.h"
#include "foundation/records/Quest.h"
#include "game/level/Level.h"

namespace glyphrun {

bool BladeOfGodActivatedAbility::IsQuestAllowed(std::u16string_view questId) {
  for (const char16_t* forbidden : {u"undead_crypt_boss", u"wildride", u"titanic_accord"}) {
    if (questId.starts_with(forbidden)) return false;
  }
  return true;
}

bool BladeOfGodActivatedAbility::IsAvailable() const {
  const Level* level = ActorRun::TheLevel();
  const std::shared_ptr<Data::Quest> quest = level ? level->questData : nullptr;
  // The answer is kept per quest record: a new record is looked at once.
  if (quest && quest != lastQuest) {
    lastQuest = quest;
    conditionalResult = IsQuestAllowed(quest->id.value_or(u""));
  }
  return conditionalResult;
}

SuperAbilityActivationState* BladeOfGodActivatedAbility::ActivateAbility() {
  const EventController* events = EventController::instance();
  const bool trial = events && events->IsEventActiveAndStarted(u"titan_trial_2");
  if (clock) clock->cannotBeCleared = trial && goalStep && goalStep() == 3;
  return WeaponActivatedAbility::ActivateAbility();
}

}  // namespace glyphrun
