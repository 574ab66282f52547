// Where the mask may be fired.
#include "abilities/CultMaskActivatedAbility.h"

#include "actors/ActorRun.h"
#include "foundation/records/Quest.h"
#include "game/level/Level.h"

namespace glyphrun {

// Compares only the start of the running level's quest id, so an id that holds either word further
// on still leaves the ability available.
bool CultMaskActivatedAbility::IsAvailable() const {
  const Level* level = ActorRun::TheLevel();
  if (!level || !level->questData) return false;
  const std::u16string id = level->questData->id.value_or(u"");
  return !id.starts_with(u"nagaraja") && !id.starts_with(u"initiate");
}

}  // namespace glyphrun
