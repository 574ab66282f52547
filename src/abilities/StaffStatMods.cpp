// The staffs' own modifiers and the events they watch.
#include "abilities/StaffStatMods.h"

#include <cmath>

#include "actors/ActorRun.h"
#include "actors/Character.h"
#include "actors/Damage.h"
#include "actors/Hero.h"
#include "actors/StatModController.h"
#include "game/level/RunMath.h"

namespace glyphrun {

void BuffFrozenStatMod::Init() {
  DebuffStatMod::Init();
  Listen(Character::OnCharacterGoingToTakeDamage, [this](Character* c, Damage& damage) {
    // Only attackers are stopped: a hit without an owner still lands.
    if (!c || c != character.get() || !damage.Owner || damage.amount <= 0) return;
    damage.amount = 0;
    damage.showFloatingText = true;
  });
}

void BuffFrozenStatMod::End() {
  ReleaseListeners();
  DebuffStatMod::End();
}

int32_t BuffStaffBerserkStatMod::Amplified(int32_t amount, float baseValue) {
  const float extra = std::ceil(baseValue / 100.0f * static_cast<float>(amount));
  return RunMath::Add(amount, RunMath::Truncate(extra));
}

void BuffStaffBerserkStatMod::Init() {
  DebuffStatMod::Init();
  Listen(Character::OnCharacterGoingToTakeDamage, [this](Character* /*c*/, Damage& damage) {
    // Whoever is about to be hit: berserk makes the hero's blows and the foes' alike harder.
    if (!damage.Owner || damage.amount < 1 || damage.type == Damage::Type::Dot) return;
    damage.amount = Amplified(damage.amount, statData ? statData->baseValue : 0.0f);
  });
}

void BuffStaffBerserkStatMod::End() {
  ReleaseListeners();
  DebuffStatMod::End();
}

void BuffStaffProtectionStatMod::Init() {
  DebuffStatMod::Init();
  Listen(StatModController::OnDebuffAdded, [this](Character* c, StatModifier* m) {
    if (done || !m || m == this || !c || c != character.get() || m->isPositiveBuff) return;
    m->End();
    End();
  });
}

void BuffStaffProtectionStatMod::End() {
  ReleaseListeners();
  DebuffStatMod::End();
}

void DebuffWeaponSwapLockStatMod::Init() {
  DebuffStatMod::Init();
  if (Hero* hero = ActorRun::TheHero()) hero->canChangeEquipment = false;
}

void DebuffWeaponSwapLockStatMod::End() {
  if (Hero* hero = ActorRun::TheHero()) hero->canChangeEquipment = true;
  DebuffStatMod::End();
}

}  // namespace glyphrun
