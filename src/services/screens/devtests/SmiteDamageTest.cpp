// Smite accounting and its log lines at the run's turns.
#include "services/screens/devtests/SmiteDamageTest.h"

#include <algorithm>

#include "actors/Character.h"
#include "actors/Damage.h"
#include "actors/Hero.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/records/Quest.h"
#include "game/GameStates.h"
#include "game/level/Level.h"

namespace glyphrun {

namespace {

// Polls the game state each frame and tallies smite damage from an event. The event, subscribed to
// in Start, feeds two running totals, and StateChanged writes them to the log when the run reaches
// Soulstone and then zeroes them. Quest starts and ends are logged with the quest's text, or
// "null" when there is no game, level or quest data.
std::u16string QuestRecord() {
  const GameStates* states = GameStates::Singleton();
  const Level* level = states ? states->level.get() : nullptr;
  return level && level->questData ? level->questData->ToString() : u"null";
}

}  // namespace

void SmiteDamageTest::Start() {
  Character::OnCharacterTookDamage.Subscribe(
      this, [this](Character* character, const Damage& damage) { HandleTookDamage(character, damage); });
}

void SmiteDamageTest::HandleTookDamage(Character* character, const Damage& damage) {
  if (!character || !dynamic_cast<Hero*>(damage.Owner.get()) || damage.bullet) return;
  if (!damage.tags.Contains(u"magic") || !damage.tags.Contains(u"AEther")) return;
  totalSmiteDamage += damage.amount;
  // Hitpoints below zero are the overkill: 10 damage that leaves -3 adds 10 - 3 = 7, while a
  // survivor adds the full 10.
  totalEffectiveSmite += damage.amount + std::min(0, character->Hitpoints());
}

void SmiteDamageTest::Update() {
  const GameStates* states = GameStates::Singleton();
  if (!states) return;
  StateChanged(states->CurrentState());
}

void SmiteDamageTest::StateChanged(GameStateId now) {
  // Update calls this every frame, so only a changed state gets through and nothing is logged
  // twice for one change.
  if (now == lastState) return;
  const int before = static_cast<int>(lastState);
  if (now == GameStateId::Soulstone) {
    const GameStates* states = GameStates::Singleton();
    Utils::LogError(u"Quest Looped = " + QuestRecord());
    Utils::LogError(u"Frames = " + ToText(states ? states->GetTotalTime() : 0));
    Utils::LogError(u"Total Smite damage = " + ToText(totalSmiteDamage) + u", total effective = " +
                    ToText(totalEffectiveSmite));
    totalSmiteDamage = totalEffectiveSmite = 0;
  } else if ((now == GameStateId::QuestScreen || now == GameStateId::CustomQuests) &&
             (before > 38 || lastState == GameStateId::Soulstone)) {
    Utils::LogError(u"Quest Ended = " + QuestRecord());
  } else if (now == GameStateId::Playing && before <= 38) {
    // Reached only from a state numbered 38 or lower; coming back to Playing from a higher one is
    // no new start.
    Utils::LogError(u"Quest Started = " + QuestRecord());
    totalEffectiveSmite = 0;
  }
  lastState = now;
}

}  // namespace glyphrun
