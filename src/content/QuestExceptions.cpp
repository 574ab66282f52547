// The item-added exception: the utility belt sets the flag that unlocks the loadouts.
#include "content/QuestExceptions.h"

#include "game/quests/ProgressFlags.h"
#include "items/Item.h"

namespace glyphrun {

void QuestExceptions::AfterItemAdded(const Item& item) {
  if (item.id == u"utility_belt") ProgressFlags::SetFlag(u"utility_belt", true);
}

}  // namespace glyphrun
