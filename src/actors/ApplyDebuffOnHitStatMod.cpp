// The shared ApplyTo and the struck-character member.
#include "actors/ApplyDebuffOnHitStatMod.h"

#include <string>

#include "actors/ActorRun.h"
#include "actors/Bullet.h"
#include "actors/Character.h"
#include "actors/Damage.h"
#include "actors/DebuffStatMod.h"
#include "actors/DotStatModifier.h"
#include "actors/Weapon.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "items/Item.h"
#include "items/ItemFactory.h"

namespace glyphrun {

// Turns a weapon's bullet hits into modifiers on the struck character, and supplies the shared
// builder, ApplyTo. The builder checks the instigator's data, instantiates the template its first
// custom parameter names, fills in the new modifier, and only then runs Init and attaches it. The
// instigator is only read, so one can serve many hits.
void ApplyDebuffOnHitStatMod::ApplyTo(StatModifier* instigator, Character& target) {
  if (!target.Alive()) return;
  if (!instigator) {
    Utils::LogError(u"[1] Something is wrong with ApplyDebuffOnHitStatMod");
    return;
  }
  if (!instigator->statData) {
    Utils::LogError(
        u"[2] Something is wrong with ApplyDebuffOnHitStatMod, " + ActorRun::ObjectText(*instigator),
        instigator);
    return;
  }
  const auto& params = instigator->statData->customParams;
  if (!params || params->empty()) {
    Utils::LogError(u"Missing custom params to specify which debuff to apply.");
    return;
  }
  const std::string path = TEMPLATE_FOLDER + engine::Utf16ToUtf8(params->front());
  engine::GameObject* obj = Utils::InstantiatePrefab(path);
  if (!obj) return;
  auto* debuff = obj->GetComponent<DebuffStatMod>();
  if (!debuff) {
    Utils::LogError(instigator->id + u" could not apply debuff " + engine::Utf8ToUtf16(path));
    // The template was instantiated but holds no DebuffStatMod, so the object is removed rather
    // than left in the world.
    engine::World::Get().Destroy(obj);
    return;
  }
  if (instigator->abilityData) debuff->abilityData = instigator->abilityData->Clone();
  // Source and bearer must be set before Init: AdaptiveDefenseStatMod::Init, for one, does nothing
  // further without a character.
  debuff->SetSourceItem(instigator->sourceItem.get());
  debuff->character = engine::Handle<Character>(&target);
  if (debuff->howToApplyParent == DebuffStatMod::HowToApplyParent::ComputeAsDuration) {
    // The ability's own stat, where there is one, takes precedence over the instigator's for the
    // duration.
    const ItemData::Stat* stat = instigator->abilityData && instigator->abilityData->stat
                                     ? &*instigator->abilityData->stat
                                     : &*instigator->statData;
    // Rounded up to whole tics, so a computed 2.1 lasts 3.
    debuff->ticDuration = engine::Mathf::CeilToInt(stat->Compute(DotStatModifier::SourceLevel(*debuff), 30));
  } else {
    // Just these four values are taken over; the rest of replacementStat stays as the new modifier
    // had it.
    debuff->replacementStat.baseValue = instigator->statData->baseValue;
    debuff->replacementStat.levelMult = instigator->statData->levelMult;
    debuff->replacementStat.minValue = instigator->statData->minValue;
    debuff->replacementStat.floorResult = instigator->statData->floorResult;
  }
  debuff->statData = debuff->replacementStat;
  debuff->Init();
  target.AddStatModifier(debuff);
}

bool ApplyDebuffOnHitStatMod::IsHitOfWeapon(const Damage& dmg, const Item* weapon) {
  const Bullet* bullet = dmg.bullet.get();
  // The weapon test matters: without it a missing source item would match a bullet that has no
  // weapon, null equalling null.
  return bullet && weapon && bullet->weapon() == weapon;
}

void ApplyDebuffOnHitStatMod::Init() {
  StatModifier::Init();
  Listen(Character::OnCharacterTookDamage, [this](Character* c, const Damage& dmg) {
    if (c && IsHitOfWeapon(dmg, sourceItem.get())) ApplyTo(this, *c);
  });
}

void ApplyDebuffOnHitStatMod::End() {
  ReleaseListeners();
  StatModifier::End();
}

}  // namespace glyphrun
