// Trick or treat on the level's seeded source: the number is drawn first, so a run's sequence
// advances the same whether or not the hero still lives.
#include "abilities/LollipopWandActivatedAbility.h"

#include <cmath>

#include "actors/ActorRun.h"
#include "actors/Damage.h"
#include "actors/Hero.h"
#include "engine/Random.h"
#include "game/level/Level.h"

namespace glyphrun {

SuperAbilityActivationState* LollipopWandActivatedAbility::ActivateAbility() {
  (void)WeaponActivatedAbility::ActivateAbility();
  const double r = Level::RNG().NextDouble();
  Hero* hero = ActorRun::TheHero();
  if (!IsLiving(hero)) return nullptr;
  if (r >= 0.5) {
    hero->Armor += ComputeStatWithId(u"lollipop_treat");
  } else {
    Damage trick;
    trick.Owner = engine::Handle<Character>(hero);
    trick.amount = static_cast<int32_t>(std::floor(ComputeStatWithId(u"lollipop_trick")));
    trick.tags = {u"lollipop_wand", u"activated_ability"};
    hero->InflictDamage(trick);
  }
  ActorRun::PlaySfx(u"ki_slerper_attack");
  return nullptr;
}

}  // namespace glyphrun
