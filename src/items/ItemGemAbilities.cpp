// The abilities gems add to the item they are set into, and setting and removing gems.
#include <utility>

#include "actors/Character.h"
#include "actors/Weapon.h"
#include "foundation/core/EnumNames.h"
#include "items/Item.h"
#include "items/ItemFactory.h"

namespace glyphrun {

using Ability = ItemData::Ability;
using Stat = ItemData::Stat;
using Effect = ItemData::Gemstone::EffectType;

namespace {

// Exact match; letter case counts.
bool HasTag(const Item& item, std::u16string_view tag) {
  for (const std::u16string& t : item.tags) {
    if (t == tag) return true;
  }
  return false;
}

// An item without an owner counts as not alive, so its equip abilities wait.
bool OwnerAlive(const Item& item) {
  const Character* owner = item.Owner.get();
  return owner && owner->Alive();
}

}  // namespace

// Returns a pointer into the ability, valid only while that ability stays where it is. When the
// sub-ability is the one applied, its stat is the target, and if it has none the answer is null
// with no fallback to the outer stat.
Stat* Item::GetGemTargetStat(Ability* ability) {
  if (!ability) return nullptr;
  if (ability->applySubAbility && ability->subAbility) {
    return ability->subAbility->stat ? &*ability->subAbility->stat : nullptr;
  }
  return ability->stat ? &*ability->stat : nullptr;
}

void Item::RemoveDataHeavyCustomParamsForGemStat(Stat& stat) {
  if (!stat.customParams) return;
  // The empty test comes first because front() on an empty string is undefined. Empty parameters
  // are kept.
  std::erase_if(*stat.customParams, [](const std::u16string& p) { return !p.empty() && p.front() == u'@'; });
  // An emptied list is dropped, so customParams is either absent or holds something.
  if (stat.customParams->empty()) stat.customParams.reset();
}

void Item::RemoveDataHeavyCustomParamsForGemAbility(Ability& ability) {
  if (ability.stat) RemoveDataHeavyCustomParamsForGemStat(*ability.stat);
  if (ability.subAbility && ability.subAbility->stat) {
    // The sub-ability is shared with the master's clone chain: change a copy of its own.
    ability.subAbility = std::make_shared<Ability>(*ability.subAbility);
    RemoveDataHeavyCustomParamsForGemStat(*ability.subAbility->stat);
  }
}

// The ability is stored twice: in abilities, where the item uses it, and under its slot, where
// ClearGemAbilities finds what to take away. Both entries are needed for a clean removal.
void Item::LoadGemAbility(int32_t slot, Ability ability) {
  RemoveDataHeavyCustomParamsForGemAbility(ability);
  if (!abilities) abilities.emplace();
  abilities->push_back(ability);
  gemAbilitiesByGemstone[slot].push_back(ability);
  // The gem may be set while the item is already in use, so the moment for applying can have
  // passed. Start abilities are applied at once, Equip ones only with a living owner, and other
  // kinds wait for their own trigger.
  const bool now = ability.applyWhen == Ability::ApplyWhen::Start ||
                   (ability.applyWhen == Ability::ApplyWhen::Equip && OwnerAlive(*this));
  // Applies the stored element, not the local parameter, which ends with this call.
  if (now) ApplyAbility(abilities->back());
}

// Builds a simple stat ability without an asset. An empty or invalid slot adds nothing.
void Item::LoadGemAbility(int32_t slot, float value, Stat::Type statType, std::u16string_view prefab,
                          Ability::ApplyWhen applyWhen, Ability::ApplyTo applyTo) {
  const std::optional<ItemData::Gemstone> gem = GetGemstoneByIndex(slot);
  if (!gem) return;
  Stat stat;
  stat.type = statType;
  stat.prefab = std::u16string(prefab);
  stat.baseValue = value;
  // With multiplier 0 the value comes from the gem alone and does not grow with the item's level.
  stat.levelMult = 0;
  stat.canBeEnchanted = false;
  Ability a;
  // The stat type is part of the id so that the two abilities of a topaz differ, since removal
  // finds them by id. The modifier id below is shared by both.
  a.id = u"gem_" + gem->ToString() + u"_" + std::u16string(EnumToName(statType));
  a.modifierIdOverride = u"gem_" + gem->ToString();
  a.stat = stat;
  a.applyWhen = applyWhen;
  a.applyTo = applyTo;
  a.canBeEnchanted = false;
  a.description = std::u16string();
  LoadGemAbility(slot, std::move(a));
}

void Item::LoadGemAbilities() {
  for (int32_t slot = 0; slot < 6; ++slot) LoadGemAbilities(slot);
}

void Item::LoadGemAbilities(int32_t slot) {
  const std::optional<ItemData::Gemstone> gem = GetGemstoneByIndex(slot);
  // An entry for the slot means it is loaded, so a second call does not add its abilities again.
  if (!gem || gemAbilitiesByGemstone.contains(slot)) return;
  // Creates the entry even if the gem turns out to add nothing, which marks the slot as loaded.
  gemAbilitiesByGemstone[slot];
  // A clone of an asset ability whose target stat takes the gem's value at level multiplier 0.
  auto clone = [&](std::u16string_view abilityId, auto&& setStats) {
    // An ability id with no asset is skipped, and the gem's other abilities still load.
    const Ability* master = ItemFactory::GetAbilityById(abilityId);
    if (!master) return;
    Ability a = master->Clone();
    setStats(a);
    LoadGemAbility(slot, std::move(a));
  };
  // For assets whose own stat carries the value, such as the chance of the effect.
  auto ownStat = [&](Effect effect) {
    return [effect, &gem](Ability& a) {
      if (!a.stat) return;
      a.stat->baseValue = gem->CalculateStat(effect);
      a.stat->levelMult = 0;
    };
  };
  // For assets whose value may sit in the sub-ability; GetGemTargetStat decides which stat is
  // written.
  auto targetStat = [&](Effect effect) {
    return [effect, &gem](Ability& a) {
      if (Stat* s = GetGemTargetStat(&a)) {
        s->baseValue = gem->CalculateStat(effect);
        s->levelMult = 0;
      }
    };
  };
  using W = Ability::ApplyWhen;
  using T = Ability::ApplyTo;
  const bool shield = HasTag(*this, u"shield");
  const std::u16string& g = gem->id;
  if (g == u"sapphire_gem") {
    // Ranged is asked before shield, so an item with both tags gets the ranged ability.
    clone(HasTag(*this, u"ranged") ? u"insta_kill_ranged_onhit"
          : shield                 ? u"insta_kill_whenhit"
                                   : u"insta_kill_melee_onhit",
          ownStat(Effect::UnmakeChance));
  } else if (g == u"amethyst_gem") {
    clone(shield ? u"when_attacked_heal" : u"chance_to_lifesteal", ownStat(Effect::LifestealChance));
  } else if (g == u"quartz_gem") {
    // Goes to the character on equip, so it takes effect only with a living owner. The cooldown
    // stat below goes to the item itself and applies at once.
    LoadGemAbility(slot, gem->CalculateStat(Effect::Health), Stat::Type::Health, u"stat_basic", W::Equip,
                   T::Character);
  } else if (g == u"opal_gem") {
    LoadGemAbility(slot, gem->CalculateStat(Effect::CooldownReduction), Stat::Type::CooldownReduction,
                   u"stat_basic", W::Start, T::Item);
  } else if (g == u"ruby_gem") {
    // A shield has no use for damage of its own here, so it gets an ability that raises its
    // owner's attacks instead. Diamond and emerald choose between two such ids in the same way.
    if (shield) {
      clone(u"your_attacks_damage", targetStat(Effect::Damage));
    } else {
      LoadGemAbility(slot, gem->CalculateStat(Effect::Damage), Stat::Type::Damage, u"stat_basic", W::Start,
                     T::Item);
    }
  } else if (g == u"topaz_gem") {
    // Two abilities under one slot; ClearGemAbilities takes both off together.
    LoadGemAbility(slot, gem->CalculateStat(Effect::MaxArmor), Stat::Type::MaxArmor, u"stat_basic", W::Equip,
                   T::Character);
    LoadGemAbility(slot, gem->CalculateStat(Effect::ArmorPerSecond), Stat::Type::ArmorPerSecond,
                   u"stat_basic", W::Equip, T::Character);
  } else if (g == u"diamond_gem") {
    clone(shield ? u"your_attacks_critical_chance" : u"critical_chance", targetStat(Effect::CritChance));
    clone(shield ? u"your_attacks_critical_mult" : u"critical_mult", targetStat(Effect::CritMult));
  } else if (g == u"emerald_gem") {
    clone(shield ? u"your_attacks_double_damage_to_armor" : u"double_damage_to_armor",
          targetStat(Effect::ArmorDamageMultiplier));
  }
}

// Works from the recorded list and does not read the socket, so it may run before or after the
// slot is changed. A slot with nothing loaded is ignored.
void Item::ClearGemAbilities(int32_t slot) {
  const auto found = gemAbilitiesByGemstone.find(slot);
  if (found == gemAbilitiesByGemstone.end()) return;
  std::vector<Ability>& list = found->second;
  for (size_t i = list.size(); i-- > 0;) {
    // Cleaned up before its counterpart is erased from the item's list.
    CleanupAbility(list[i]);
    if (!abilities) continue;
    // Gem abilities come after the item's own, so the last one of that id is this one.
    for (size_t j = abilities->size(); j-- > 0;) {
      if ((*abilities)[j].id == list[i].id) {
        // The break must follow, because erasing shifts the later elements and one recorded
        // ability stands for one entry.
        abilities->erase(abilities->begin() + static_cast<std::ptrdiff_t>(j));
        break;
      }
    }
  }
  // With the entry gone, LoadGemAbilities will accept this slot again.
  gemAbilitiesByGemstone.erase(found);
}

// Takes the highest loaded slot each time. The loop ends because each call erases the entry it was
// given.
void Item::ClearAllGemAbilities() {
  while (!gemAbilitiesByGemstone.empty()) ClearGemAbilities(gemAbilitiesByGemstone.rbegin()->first);
}

void Item::RefreshGemAbilitiesFromSockets() {
  // Before the first load there is nothing to refresh.
  if (!abilitiesLoaded) return;
  // Everything is cleared first, since LoadGemAbilities skips slots that still have an entry.
  // Weapon stats come last, when the new abilities are in place.
  ClearAllGemAbilities();
  LoadGemAbilities();
  UpdateGemWeaponStats();
}

// Does nothing for items that are not weapons.
void Item::UpdateGemWeaponStats() {
  if (auto* weapon = dynamic_cast<Weapon*>(this)) {
    weapon->UpdateAttackSpeed();
    weapon->UpdateRange();
  }
}

// An item without gems, an index outside 0 to 5 and an empty slot all give an empty result. The
// gem is returned as a copy.
std::optional<ItemData::Gemstone> Item::GetGemstoneByIndex(int32_t index) const {
  if (!gems || index < 0 || index >= 6) return std::nullopt;
  return gems->slots[static_cast<size_t>(index)];
}

// Compares by value, so of two equal gems the lower slot is found. Returns -1 if there is none.
int32_t Item::GetGemstoneIndex(const ItemData::Gemstone& gemstone) const {
  if (!gems) return -1;
  for (int32_t i = 0; i < 6; ++i) {
    const auto& slot = gems->slots[static_cast<size_t>(i)];
    if (slot && *slot == gemstone) return i;
  }
  return -1;
}

// An empty gemstone clears the slot, but unlike RemoveGemstone this keeps the gem set even when it
// ends up empty. An index outside 0 to 5 is ignored.
void Item::SetGemstone(std::optional<ItemData::Gemstone> gemstone, int32_t index) {
  if (index < 0 || index >= 6) return;
  if (!gems) gems.emplace();
  std::optional<ItemData::Gemstone>& slot = gems->slots[static_cast<size_t>(index)];
  // The same gem again in its slot neither clears nor reloads its abilities.
  const bool same = slot && gemstone && *slot == *gemstone;
  // The old abilities have to go first, because an entry left for this slot would make
  // LoadGemAbilities skip the new gem.
  if (slot && !same && abilitiesLoaded) ClearGemAbilities(index);
  slot = std::move(gemstone);
  // Runs after the assignment, as LoadGemAbilities reads the gem from the slot.
  if (slot && !same && abilitiesLoaded) LoadGemAbilities(index);
  if (abilitiesLoaded) UpdateGemWeaponStats();
}

void Item::RemoveGemstone(const ItemData::Gemstone& gemstone) {
  const int32_t index = GetGemstoneIndex(gemstone);
  // A valid index also proves that gems has a value, so the access below needs no check of its
  // own.
  if (index < 0) return;
  gems->slots[static_cast<size_t>(index)].reset();
  if (abilitiesLoaded) {
    ClearGemAbilities(index);
    UpdateGemWeaponStats();
  }
  // The set is dropped with its last gem, so the item counts as having no gems again.
  if (gems->IsEmpty()) gems.reset();
}

}  // namespace glyphrun
