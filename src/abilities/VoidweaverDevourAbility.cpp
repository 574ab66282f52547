// The devour of the hero's armour: foes near the hero unmade, armour back for each.
#include "abilities/VoidweaverDevourAbility.h"

#include <vector>

#include "abilities/Voidweaver.h"
#include "actors/ActorRun.h"
#include "actors/Damage.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/InstaKillOnHitStatMod.h"
#include "actors/StatModController.h"
#include "actors/UnstableStatMod.h"
#include "engine/GameObject.h"
#include "events/EventController.h"
#include "game/level/Level.h"
#include "render/effects/AsciiParticleEmitter.h"
#include "services/platform/AchievementController.h"

namespace glyphrun {

// Trades the hero's armour for a chance to kill each foe in reach outright. ActivateAbility
// empties the armour, walks a copy of the level's foes from last to first and pays devourArmor for
// each one EvaluateInstaKill reports as killed. The armour is emptied before the walk, because
// clearing it afterwards would wipe out the payments.
SuperAbilityActivationState* VoidweaverDevourAbility::ActivateAbility() {
  SummonDevourAbility::ActivateAbility();
  Hero* hero = ActorRun::TheHero();
  Level* level = ActorRun::TheLevel();
  if (!hero) return nullptr;
  hero->Armor = 0;
  if (!level) return nullptr;
  Character* voidweaver = GetComponent<Voidweaver>();
  const int64_t reach = static_cast<int64_t>(hero->PositionX) + RANGE;
  const std::vector<engine::Handle<Enemy>> foes = level->enemies;
  for (size_t i = foes.size(); i-- > 0;) {
    Enemy* foe = foes[i].get();
    if (!foe || !foe->Alive() || foe->PositionX >= reach) continue;
    if (!EvaluateInstaKill(voidweaver, *foe)) continue;
    // The aether talisman's goals count the armour an unmaking pays.
    UnstableStatMod::OnBearerUnmade.Raise(devourArmor);
    // Paid and limited kill by kill: with devourArmor 5, three kills add 5 three times, each sum
    // passing through the ceiling check.
    hero->Armor += devourArmor;
    hero->LimitArmorToCeiling(0);
  }
  return nullptr;
}

bool VoidweaverDevourAbility::EvaluateInstaKill(Character* instigator, Character& target) {
  if (target.HasTag(u"boss")) {
    const EventController* events = EventController::instance();
    if (!events || !events->IsObjectiveActive(u"unmake_boss")) return false;
  }
  // A substring test, so any id that contains the word is spared, even while the boss objective
  // runs.
  if (target.id.find(u"dysangelos") != std::u16string::npos) return false;
  if (StatModController* controller = target.statModController.get()) {
    // The draw is scaled to a percentage and the foe survives at or below its resistance. With a
    // resistance of 25, a draw of 0.20 gives 20 and spares it, while 0.60 gives 60 and lets the
    // kill go on. A foe without a controller uses no draw from the level's generator.
    if (Level::RNG().NextDouble() * 100.0 <= controller->ModUnmakeResist(0)) return false;
  }
  ActorRun::PlaySfx(u"insta_kill");
  AsciiParticleEmitter* emitter =
      instigator ? instigator->gameObject().GetComponentInChildren<AsciiParticleEmitter>() : nullptr;
  InstaKillOnHitStatMod::EmitParticlesFromSprite(emitter, target.mySprite.get());
  Damage unmaking;
  unmaking.Owner = engine::Handle<Character>(instigator);
  for (const char16_t* tag : {u"Devour", u"activated_ability"}) unmaking.tags.push_back(tag);
  target.Die(Character::DeathReason::Unmake, &unmaking);
  // Set after Die so that the zero stands whatever duration Die may have left.
  target.deathDurationTics = 0;
  AchievementController::singleton().ReportInstaKilledFoe(target);
  return true;
}

}  // namespace glyphrun
