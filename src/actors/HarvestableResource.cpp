// Wear and reward of a harvestable: each hit turns the picture one page on, and a resource
// destroyed by damage pays experience and Xi by its level.
#include "actors/HarvestableResource.h"

#include <algorithm>

#include "actors/ActorRun.h"
#include "actors/Character.h"
#include "game/level/Level.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

void HarvestableResource::Awake() {
  if (!character) character = engine::Handle<Character>(GetComponent<Character>());
  tookDamage_ = Character::OnCharacterTookDamage.Subscribe(this, [this](Character* actor, const Damage&) {
    if (actor != character.get()) return;
    if (AsciiSprite* sprite = actor->mySprite.get()) {
      const int pages = sprite->FrameCount();
      sprite->SetFrameIndex(std::max(0, std::min(sprite->GetFrameIndex() + 1, pages - 1)));
    }
  });
  died_ = Character::OnCharacterDied.Subscribe(
      this, [this](Character* actor, Character::DeathReason reason, const Damage*) {
        if (actor != character.get() || reason != Character::DeathReason::DamageTaken) return;
        const int32_t amount = RewardFor(actor->level);
        if (amount <= 0) return;
        Level* level = ActorRun::TheLevel();
        if (!level) return;
        level->XpEarned += amount;
        level->EarnMoney(amount, actor);
      });
}

void HarvestableResource::OnDestroy() {
  Character::OnCharacterTookDamage.Unsubscribe(tookDamage_);
  Character::OnCharacterDied.Unsubscribe(died_);
  tookDamage_ = died_ = {};
}

}  // namespace glyphrun
