// The Voidweaver's stats, its hit on the foes near the hero and the unstable debuff it leaves.
#include "abilities/Voidweaver.h"

#include <vector>

#include "abilities/VoidweaverDevourAbility.h"
#include "abilities/WeaponActivatedAbility.h"
#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "actors/Damage.h"
#include "actors/Enemy.h"
#include "actors/ModifierTemplates.h"
#include "actors/UnstableStatMod.h"
#include "actors/Weapon.h"
#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"

namespace glyphrun {

// Copies its numbers from the summoning weapon's stats once, in Start, and spends them in a timed
// strike. UpdateTic waits for one tic of the attack, StrikeFoesNearHero then damages each foe in
// reach, and AddDebuffUnstable puts the debuff on those that survive. Start also hands the armour
// gain and the cooldown to the devour ability on the same object, and OnDestroy takes that ability
// off the HUD again.
void Voidweaver::ReadFields(const engine::TemplateFields& fields) {
  Summon::ReadFields(fields);
  ActorFields::ReadPath(fields, "unstablePrefab", unstablePrefab);
}

VoidweaverDevourAbility* Voidweaver::Devour() const {
  return GetComponent<VoidweaverDevourAbility>();
}

void Voidweaver::Start() {
  VoidweaverDevourAbility* devour = Devour();
  if (devour) devour->AddToHud();
  const Weapon* source = sourceWeapon.get();
  const auto* ability = source ? source->GetComponent<WeaponActivatedAbility>() : nullptr;
  // Without a source weapon or its ability the numbers keep their defaults of 0 and the devour
  // keeps its own cooldown, though it is already on the HUD.
  if (!ability) return;
  auto stat = [ability](std::u16string_view statId) { return ability->ComputeStatWithId(statId); };
  summonDamage = engine::Mathf::FloorToInt(stat(u"summon_damage"));
  // Seconds become tics at 30 each, and a part tic is dropped: 1.99 gives 59.7, so 59. The
  // devour's cooldown below is rounded instead, and the same 1.99 would give 60.
  unstableDuration = engine::Mathf::FloorToInt(stat(u"unstable_duration") * 30.0f);
  unstableChance = stat(u"unstable_chance");
  unstableArmorGain = stat(u"unstable_armor");
  if (devour) {
    devour->devourArmor = unstableArmorGain;
    devour->cooldown = engine::Mathf::RoundToInt(stat(u"devour_cooldown") * 30.0f);
  }
}

void Voidweaver::OnDestroy() {
  if (VoidweaverDevourAbility* devour = Devour()) devour->RemoveFromHud();
  Summon::OnDestroy();
}

void Voidweaver::UpdateTic() {
  Summon::UpdateTic();
  if (!alive()) return;
  // An attack whose cycle is over before this tic strikes nothing.
  if (currentState == State::Attacking && stateElapsedTics == HIT_TIC) StrikeFoesNearHero();
}

void Voidweaver::StrikeFoesNearHero() {
  const Character* hero = TheHero();
  Level* run = ActorRun::TheLevel();
  if (!hero || !run) return;
  // Summed in 64 bits so that a hero far to the right cannot overflow it. With the hero at 10 the
  // reach is 40: a foe at 39 is struck, one at 40 is not, and any foe behind the hero is.
  const int64_t reach = static_cast<int64_t>(hero->PositionX) + RANGE;
  // Hits may remove foes from the level's list: walk a copy, the last first.
  const std::vector<engine::Handle<Enemy>> foes = run->enemies;
  for (size_t i = foes.size(); i-- > 0;) {
    Enemy* foe = foes[i].get();
    if (!foe || !foe->Alive() || foe->PositionX >= reach) continue;
    // Each foe's hit starts from the summon's damage, whatever the foes before it did to theirs.
    Damage hit;
    hit.type = Damage::Type::Super;
    hit.Owner = engine::Handle<Character>(this);
    hit.amount = summonDamage;
    hit.showFloatingText = true;
    for (const char16_t* tag : {u"aether_talisman", u"summon_basic", u"AEther"}) hit.tags.push_back(tag);
    foe->InflictDamage(hit);
    // Comes after the damage on purpose of order: a foe killed by the hit is refused by the Alive
    // test in AddDebuffUnstable and gets no debuff.
    AddDebuffUnstable(foe, unstablePrefab);
  }
}

UnstableStatMod* Voidweaver::AddDebuffUnstable(Character* target, std::string_view templatePath) {
  if (!target || !target->Alive()) return nullptr;
  const engine::Template* prefab = templatePath.empty() ? nullptr : Utils::LoadPrefab(templatePath);
  DebuffStatMod* made = ModifierTemplates::InstantiateDebuff(prefab, templatePath, this);
  // The base pointer is kept beside the cast one, so a debuff of the wrong kind can still be
  // destroyed with its object before the failure is logged.
  auto* debuff = dynamic_cast<UnstableStatMod*>(made);
  if (!debuff) {
    if (made) engine::World::Get().Destroy(&made->gameObject());
    Utils::LogError(u"Could not instantiate debuff " + engine::Utf8ToUtf16(templatePath) +
                    u" for super ability " + ActorRun::ObjectText(*this));
    return nullptr;
  }
  debuff->SetSourceItem(weapon.get());
  debuff->character = engine::Handle<Character>(target);
  // Must come before baseValue is written, since that write goes through statData. Every field is
  // filled before Init runs and the target receives the modifier.
  debuff->statData = debuff->replacementStat;
  debuff->ticDuration = unstableDuration;
  debuff->element = ItemData::Element::AEther;
  debuff->statData->baseValue = unstableChance;
  debuff->armorToGain = unstableArmorGain;
  debuff->Init();
  target->AddStatModifier(debuff);
  return debuff;
}

}  // namespace glyphrun
