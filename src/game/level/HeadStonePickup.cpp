// Removes the stone of a collected head-stone pickup.
#include "game/level/HeadStonePickup.h"

#include "actors/ActorRun.h"
#include "actors/Character.h"
#include "foundation/records/Quest.h"
#include "game/level/HeadStones.h"
#include "game/level/Level.h"

namespace glyphrun {

void HeadStonePickup::Awake() {
  // Owned by this component: the subscription ends when it is destroyed.
  Character::OnCharacterDied.Subscribe(this, [this](Character* dead, Character::DeathReason, const Damage*) {
    if (dead != GetComponent<Character>()) return;
    const Level* level = ActorRun::TheLevel();
    if (!level || !level->questData) return;
    const Data::Quest& quest = *level->questData;
    HeadStones::RemoveAt(quest.id.value_or(u""), quest.level, dead->PositionX, dead->PositionY);
  });
}

}  // namespace glyphrun
