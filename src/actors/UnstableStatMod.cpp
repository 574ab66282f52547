// The unmaking of the bearer and the armour it gives the hero.
#include "actors/UnstableStatMod.h"

#include "actors/ActorRun.h"
#include "actors/Character.h"
#include "actors/Damage.h"
#include "actors/Hero.h"
#include "actors/InstaKillOnHitStatMod.h"
#include "actors/StatModController.h"
#include "engine/TemplateFields.h"
#include "game/level/Level.h"
#include "services/platform/AchievementController.h"

namespace glyphrun {

// Gives hits on the bearer a chance to unmake it, and pays the hero armour when that happens. Init
// listens for damage and deaths: the damage handler calls EvaluateInstaKill, and the death handler
// answers a death by Unmake. End drops both listeners before the base ends.
bool UnstableStatMod::EvaluateInstaKill(StatModifier* instigator, Character& target, const Damage& dmg) {
  if (!instigator || !InstaKillOnHitStatMod::MayBeUnmade(target)) return false;
  const float p = instigator->statData ? instigator->statData->baseValue : 0.0f;
  // The chance is the stat's raw baseValue in percent, so item level and rarity don't change it:
  // at 25, a roll of 25 passes and 25.1 fails.
  if (!(p > 0) || Level::RNG().NextDouble() * 100.0 > p) return false;
  if (StatModController* controller = target.statModController.get()) {
    // Resistance is rolled only after the first roll passes. Both draw from the level's generator,
    // so reordering them changes the numbers later draws get.
    if (Level::RNG().NextDouble() * 100.0 <= controller->ModUnmakeResist(0)) return false;
  }
  InstaKillOnHitStatMod::PlayUnmaking(*instigator, target);
  if (&target == ActorRun::TheHero()) {
    // The hero dies for another reason than Unmake, so the death handler below gives no armour for
    // it.
    target.Die(Character::DeathReason::Custom);
    return true;
  }
  target.Die(Character::DeathReason::Unmake, &dmg);
  target.deathDurationTics = 0;
  AchievementController::singleton().ReportInstaKilledFoe(target);
  return true;
}

void UnstableStatMod::ReadFields(const engine::TemplateFields& fields) {
  DebuffStatMod::ReadFields(fields);
  armorToGain = fields.Float("armorToGain", armorToGain);
}

void UnstableStatMod::Init() {
  DebuffStatMod::Init();
  Listen(Character::OnCharacterTookDamage,
         [this](Character* c, const Damage& d) { HandleCharacterCharacterTookDamage(c, d); });
  Listen(Character::OnCharacterDied, [this](Character* c, Character::DeathReason reason, const Damage*) {
    HandleOnCharacterDied(c, reason);
  });
}

void UnstableStatMod::End() {
  ReleaseListeners();
  DebuffStatMod::End();
}

void UnstableStatMod::HandleCharacterCharacterTookDamage(Character* c, const Damage& dmg) {
  // Damage over time, hits without an owner, hits of 0 or less and bearers already dead get no
  // roll.
  if (!dmg.Owner || !character || c != character.get() || !c->Alive() || dmg.amount <= 0 ||
      dmg.type == Damage::Type::Dot)
    return;
  (void)EvaluateInstaKill(this, *c, dmg);
}

void UnstableStatMod::HandleOnCharacterDied(Character* c, Character::DeathReason reason) {
  if (!character || c != character.get() || reason != Character::DeathReason::Unmake) return;
  // Raised before the hero is looked up, so listeners hear of it even when there is no hero to
  // take the armour.
  OnBearerUnmade.Raise(armorToGain);
  if (Hero* hero = ActorRun::TheHero()) {
    hero->Armor += armorToGain;
    hero->LimitArmorToCeiling(0);
  }
}

}  // namespace glyphrun
