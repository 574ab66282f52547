// The mask's passive powers, worked each tic it is ticked as a weapon and on each death.
#include "abilities/CultMask.h"

#include <cmath>

#include "abilities/WeaponActivatedAbility.h"
#include "actors/ActorRun.h"
#include "actors/Damage.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/StatModController.h"
#include "actors/StatModifier.h"
#include "engine/GameObject.h"
#include "game/level/Level.h"
#include "items/cosmetics/Cosmetic.h"

namespace glyphrun {

// Acts through three paths: equipping and unequipping colour the hero, each tic marks cult foes as
// sleepers and may lengthen a buff, and the global death event wakes the cult. The tic and the
// death handler are tied by wakeupDistance, since a foe holding exactly WAKE_DISTANCE is what the
// handler takes for a sleeper. The pace of the buff stretching comes from the ability on the same
// object.
void CultMask::Awake() {
  Weapon::Awake();
  activatedAbility =
      engine::Handle<WeaponActivatedAbility>(gameObject().GetComponent<WeaponActivatedAbility>());
  Character::OnCharacterDied.Subscribe(
      this, [this](Character* c, Character::DeathReason, const Damage* d) { HandleCharacterDied(c, d); });
}

float CultMask::Stat(std::u16string_view statId) {
  // The lookup is repeated until it succeeds, so an ability that was not there in Awake is still
  // found.
  if (!activatedAbility) {
    activatedAbility =
        engine::Handle<WeaponActivatedAbility>(gameObject().GetComponent<WeaponActivatedAbility>());
  }
  const WeaponActivatedAbility* ability = activatedAbility.get();
  return ability ? ability->ComputeStatWithId(statId) : 0.0f;
}

void CultMask::HandleEquipped() {
  Weapon::HandleEquipped();
  Hero* hero = dynamic_cast<Hero*>(owner());
  if (!hero) hero = ActorRun::TheHero();
  if (!hero) return;
  const Cosmetic* skin = GetCosmetic();
  // A skin can refuse the rarity colour; with no skin it is applied.
  if (!skin || skin->AllowsRarityColor(*this)) {
    hero->baseBodyColor = ItemData::Rarity::GetColorForRarity(GetRarityType());
  }
}

void CultMask::HandleUnequipped() {
  Weapon::HandleUnequipped();
  Hero* hero = dynamic_cast<Hero*>(owner());
  if (!hero) hero = ActorRun::TheHero();
  // The colour goes back to white, not to whatever it was before the mask was put on.
  if (hero) hero->baseBodyColor = engine::Color(1, 1, 1, 1);
}

void CultMask::UpdateTic() {
  Weapon::UpdateTic();
  Hero* hero = ActorRun::TheHero();
  if (!hero) return;
  const int32_t h = hero->PositionX;
  if (Level* run = ActorRun::TheLevel()) {
    for (size_t i = 0; i < run->enemies.size(); ++i) {
      Enemy* foe = run->enemies[i].get();
      if (!foe || foe->tags.empty()) continue;
      // The difference is signed and taken in 64 bits: with the hero at 100, foes up to 160 pass,
      // and so does one behind him.
      if (static_cast<int64_t>(foe->PositionX) - h <= SLEEP_REACH && foe->HasTag(u"cult")) {
        foe->wakeupDistance = WAKE_DISTANCE;
      }
    }
  }
  ++extendCounter;
  StatModController* controller = hero->statModController.get();
  if (!controller) return;
  const auto n = static_cast<int32_t>(std::floor(Stat(u"extend_buffs")));
  // The stat is an interval in tics: at 45 a buff gains one tic in every 45, and below 1 the power
  // is off.
  if (n < 1 || extendCounter < n) return;
  // The reset comes before the search, so a turn with no timed buff is lost rather than saved up.
  extendCounter = 0;
  StatModifier* oldest = controller->GetOldestBuff();
  if (!oldest || oldest->ticDuration <= 0) return;
  ++oldest->ticDuration;
  OnBuffExtended.Raise();
}

void CultMask::HandleCharacterDied(Character* character, const Damage* damage) {
  const Character* holder = owner();
  Hero* hero = ActorRun::TheHero();
  if (!holder || !damage || !hero || damage->Owner.get() != hero) return;
  const auto* sleeper = dynamic_cast<const Enemy*>(character);
  if (!sleeper || sleeper->wakeupDistance != WAKE_DISTANCE || !sleeper->HasTag(u"cult")) return;
  Level* run = ActorRun::TheLevel();
  if (!run) return;
  for (size_t i = 0; i < run->enemies.size(); ++i) {
    Enemy* foe = run->enemies[i].get();
    if (foe && foe->HasTag(u"cult") && static_cast<int64_t>(foe->PositionX) - hero->PositionX <= WAKE_REACH) {
      foe->WakeUp();
    }
  }
}

}  // namespace glyphrun
