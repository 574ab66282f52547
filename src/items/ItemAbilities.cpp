// An item's abilities: gathered once in the enchantable order (which the enchantments' seeds
// index), applied at start, on equip, after an attack or when the holder is attacked, and
// the abilities of the gems set into it.
#include <algorithm>
#include <cmath>

#include "abilities/WeaponActivatedAbility.h"
#include "actors/Character.h"
#include "actors/StatModController.h"
#include "actors/StatModifier.h"
#include "actors/Weapon.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "foundation/core/EnumNames.h"
#include "items/Item.h"
#include "items/ItemFactory.h"

namespace glyphrun {

using Ability = ItemData::Ability;
using Stat = ItemData::Stat;

namespace {

// Each enchantable entry of the order, with whether it is enchantable and whether it was found.
template <class F>
void WalkEnchantableOrder(const Item& item, F&& fn) {
  // The order here must match the one LoadAbilities loads in: base stats, prototype abilities, the
  // two id lists, then the activated ability's own stats. The enchantment index is drawn from the
  // count of this walk and then matched during loading, so a new source has to be added in both
  // places at the same position.
  for (const Stat& stat : item.baseStats) fn(stat.canBeEnchanted);
  for (const Ability& ability : item.baseAbilities) fn(ability.canBeEnchanted);
  auto ids = [&fn](const std::vector<std::u16string>& list) {
    for (const std::u16string& id : list) {
      // An id the factory does not know counts for nothing, just as LoadAbilities passes over it
      // without moving its index.
      if (const Ability* a = ItemFactory::GetAbilityById(id)) fn(a->canBeEnchanted);
    }
  };
  ids(item.baseAbilityIds);
  if (item.extraAbilityIds) ids(*item.extraAbilityIds);
  if (const auto* activated = item.gameObject().GetComponent<WeaponActivatedAbility>()) {
    for (const Ability& ability : activated->abilityStats) fn(ability.canBeEnchanted);
  }
}

bool IsOwnerAlive(const Item& item) {
  const Character* owner = item.Owner.get();
  return owner && owner->Alive();
}

}  // namespace

// Counts only the entries marked canBeEnchanted. This is the modulus LoadAbilities uses to turn
// the enchantment's seed into an index.
int32_t Item::GetTotalAbilityCount() const {
  int32_t n = 0;
  WalkEnchantableOrder(*this, [&n](bool enchantable) {
    if (enchantable) ++n;
  });
  return n;
}

// Picks the enchanted entries first, then loads every source in the walk's order, so that each
// entry can be told on arrival whether it is a chosen one. Later calls return at once.
void Item::LoadAbilities() {
  if (abilitiesLoaded) return;
  int32_t i1 = -1;
  int32_t i2 = -1;
  if (ItemData::Rarity* first = EditRarity()) {
    const int32_t n = GetTotalAbilityCount();
    const int32_t s = first->selectedStatSeed;
    // With 5 entries and seed 13 the first index is 13 % 5 = 3 and the second (13 / 5) % 5 = 2.
    // Seed 18 gives 3 for both, so the second moves on to 4, wrapping to 0 after the last entry.
    // The two enchantments thus land on different entries. Without a second enchantment its index
    // stays -1, which matches nothing.
    if (n >= 2) {
      i1 = s % n;
      i2 = secondRarity() ? (s / n) % n : -1;
      if (i1 == i2) i2 = (i1 + 1) % n;
    } else if (n == 1) {
      // A single entry takes the first enchantment, and the second index stays at -1.
      i1 = 0;
    } else {
      i1 = s;
    }
    // Written through EditRarity's pointer, so recording the choice does not call OnRarityChanged.
    first->selectedAbilityIndex = i1;
    first->selectedAbilityIndex2 = i2;
  }
  if (!abilities) abilities.emplace();
  int32_t k = 0;
  // k numbers the enchantable entries only. An entry that can't be enchanted gets false for both
  // flags and leaves k alone, which keeps the numbering equal to GetTotalAbilityCount's.
  auto next = [&k, i1, i2](bool enchantable, bool& r1, bool& r2) {
    r1 = enchantable && k == i1;
    r2 = enchantable && k == i2;
    if (enchantable) ++k;
  };
  bool r1 = false;
  bool r2 = false;
  // The stats are walked by index: a loaded ability holds its own copy.
  for (size_t i = 0; i < baseStats.size(); ++i) {
    next(baseStats[i].canBeEnchanted, r1, r2);
    LoadAbility(MakeBaseAbilityFromStat(baseStats[i]), r1, r2);
  }
  for (size_t i = 0; i < baseAbilities.size(); ++i) {
    next(baseAbilities[i].canBeEnchanted, r1, r2);
    LoadAbility(baseAbilities[i], r1, r2);
  }
  auto byIds = [&](const std::vector<std::u16string>& ids) {
    for (const std::u16string& abilityId : ids) {
      const Ability* master = ItemFactory::GetAbilityById(abilityId);
      // An unknown id is skipped and does not move the index.
      if (!master) continue;
      next(master->canBeEnchanted, r1, r2);
      LoadAbilityById(abilityId, r1, r2);
    }
  };
  byIds(baseAbilityIds);
  // Walks a copy, so a change to extraAbilityIds while its abilities load cannot invalidate the
  // loop.
  if (extraAbilityIds) byIds(std::vector<std::u16string>(*extraAbilityIds));
  // The activated ability keeps its stats on its own component: they are boosted in place.
  if (auto* activated = gameObject().GetComponent<WeaponActivatedAbility>()) {
    std::vector<Ability>& stats = activated->abilityStats;
    // k carries on from the id lists, so these stats hold the last places in the order. They get
    // their flags here and are not added to the item's own ability list.
    for (Ability& ability : stats) {
      if (!ability.canBeEnchanted) continue;
      ability.applyRarity = k == i1;
      ability.applyRarity2 = k == i2;
      if (ability.stat) ability.stat->TryInitDataHeavyStat(id);
      ++k;
    }
    // A second pass, because an ability may name a sibling that stands later in the list and whose
    // flags the first pass had not yet set. The flags go from the named sibling to the ability
    // that names it, and are only ever added.
    for (Ability& ability : stats) {
      if (!ability.sibling || ability.sibling->empty()) continue;
      const auto sibling = std::find_if(stats.begin(), stats.end(),
                                        [&ability](const Ability& a) { return a.id == *ability.sibling; });
      if (sibling == stats.end()) continue;
      ability.applyRarity = ability.applyRarity || sibling->applyRarity;
      ability.applyRarity2 = ability.applyRarity2 || sibling->applyRarity2;
    }
  }
  // Gems come after the indices have been matched, so socketing one does not shift which entry is
  // enchanted.
  LoadGemAbilities();
  // These events are shared by all characters and every loaded item hears them, so the handlers
  // compare the weapon and the Owner themselves.
  Character::OnCharacterEquippedWeapon.Subscribe(
      this, [this](Character* c, Weapon* w) { HandleCharacterEquippedWeapon(c, w); });
  Character::OnCharacterUnequippedWeapon.Subscribe(
      this, [this](Character* c, Weapon* w) { HandleCharacterUnequippedWeapon(c, w); });
  Character::OnCharacterAttackEnded.Subscribe(
      this, [this](Character* c, Character* t, Weapon* w) { HandleCharacterAttackEnded(c, t, w); });
  // Guards against a second run, which would append every ability and apply the Start ones again.
  abilitiesLoaded = true;
}

Ability Item::MakeBaseAbilityFromStat(const Stat& stat) const {
  Ability a;
  // The number is the list's size before this entry is added: the first stat gets base_ability_0.
  // A stat that LoadAbility leaves out does not grow the list, so the next one gets the same
  // number.
  a.id = u"base_ability_" + ToText(static_cast<int32_t>(abilities ? abilities->size() : 0));
  a.stat = stat;
  // These four act on the holder and so wait until the item is equipped. Any other stat modifies
  // the item itself from the start.
  switch (stat.type) {
    case Stat::Type::Health:
    case Stat::Type::EvadeChance:
    case Stat::Type::ArmorPerSecond:
    case Stat::Type::MaxArmor:
      a.applyWhen = Ability::ApplyWhen::Equip;
      a.applyTo = Ability::ApplyTo::Character;
      break;
    default:
      a.applyWhen = Ability::ApplyWhen::Start;
      a.applyTo = Ability::ApplyTo::Item;
      break;
  }
  if (stat.customParams) {
    for (const std::u16string& p : *stat.customParams) {
      // The prefix is 8 characters long, so "sibling:base_ability_0" yields "base_ability_0". The
      // first such parameter wins.
      if (p.starts_with(u"sibling:")) {
        a.sibling = p.substr(8);
        break;
      }
    }
  }
  return a;
}

void Item::LoadAbility(std::optional<Ability> ability, bool applyRarity, bool applyRarity2) {
  if (!ability) return;
  // A stat meant only for enchanted items is not even listed when neither flag is passed in,
  // unless it asks to be computed anyway.
  if (!applyRarity && !applyRarity2 && ability->stat && ability->stat->rareStatOnly &&
      !ability->stat->computeEvenIfRareOnly) {
    return;
  }
  if (!abilities) abilities.emplace();
  const Ability* sibling = nullptr;
  if (ability->sibling) {
    // Finds only siblings loaded earlier. When the enchanted one of a pair loads second, the mark
    // step below reaches back to the first.
    for (const Ability& loaded : *abilities) {
      if (loaded.id == *ability->sibling) {
        sibling = &loaded;
        break;
      }
    }
  }
  const bool r1 = applyRarity || (sibling && sibling->applyRarity);
  const bool r2 = applyRarity2 || (sibling && sibling->applyRarity2);
  // Brings entries loaded earlier into line with the enchantment. Those with the same id are
  // marked, and the named sibling too, but only if the caller passed the flag itself; an inherited
  // flag came from that sibling in the first place.
  auto mark = [&](bool first, bool argument) {
    const std::optional<ItemData::Rarity>& enchantment = first ? rarity() : secondRarity();
    auto matches = [&](const std::u16string& abilityId) {
      return abilityId == ability->id || (argument && ability->sibling && abilityId == *ability->sibling);
    };
    for (Ability& loaded : *abilities) {
      if (!matches(loaded.id)) continue;
      (first ? loaded.applyRarity : loaded.applyRarity2) = true;
    }
    // Start abilities loaded earlier already have live modifiers on the item's controller, so the
    // enchantment must be set on those as well as in the list. An item without a game object has
    // none to update.
    StatModController* own = nullptr;
    try {
      own = gameObject().GetComponent<StatModController>();
    } catch (const engine::NullReferenceError&) {
      own = nullptr;
    }
    if (!own) return;
    for (const engine::Handle<StatModifier>& h : own->statModifiers) {
      StatModifier* m = h.get();
      if (m && m->abilityData && matches(m->abilityData->id)) m->rarity = enchantment;
    }
  };
  if (r1) {
    mark(true, applyRarity);
  } else if (r2) {
    mark(false, applyRarity2);
  }
  ability->applyRarity = r1;
  ability->applyRarity2 = r2;
  // Stored before it is applied, and applied through the stored element: ApplyAbility recognises
  // it by address, so its corrections stay in the list. Abilities with another applyWhen wait for
  // the event handlers.
  abilities->push_back(*ability);
  if (ability->applyWhen == Ability::ApplyWhen::Start) ApplyAbility(abilities->back());
}

bool Item::LoadAbilityById(std::u16string_view abilityId, bool applyRarity, bool applyRarity2) {
  const Ability* master = ItemFactory::GetAbilityById(abilityId);
  if (!master) return false;
  // Loads a clone, so flags and corrections set for this item do not reach the factory's shared
  // ability.
  LoadAbility(master->Clone(), applyRarity, applyRarity2);
  return true;
}

void Item::InitStatModController() {
  if (!gameObject().GetComponent<StatModController>()) gameObject().AddComponent<StatModController>();
}

// Turns one ability into a live modifier: checks the stat, rolls the chance, instantiates the
// template, fills in its data, then attaches it to the target.
void Item::ApplyAbility(const Ability& abilityConst) {
  if (!abilities) return;
  // The stored ability may be corrected (its template name), so find it by identity.
  Ability* stored = nullptr;
  for (Ability& a : *abilities) {
    if (&a == &abilityConst) stored = &a;
  }
  // The copy serves an ability that is not in the list; corrections to it end with this call.
  Ability local = abilityConst;
  Ability& ability = stored ? *stored : local;
  if (!ability.stat) {
    Utils::LogError(u"Stat modifier block is missing in ability " + ability.id);
    return;
  }
  if (!ability.stat->prefab || ability.stat->prefab->empty()) {
    Utils::LogError(u"Invalid stat modifier prefab path for ability " + ability.id + u" on item " +
                    ToString() + u". Will use 'stat_basic'");
    ability.stat->prefab = std::u16string(u"stat_basic");
  }
  const float displayLevel = ItemFactory::GetLevelDisplayValueForItem(*this, true);
  // With a chance of 25, a roll of 40 ends here and a roll of 10 goes on. A chance of 0 or less is
  // not rolled, and the ability goes on.
  if (ability.stat->type == Stat::Type::ChanceToApply) {
    const float c = ability.stat->Compute(displayLevel, 1);
    if (c > 0 && c < engine::EngineRandom::Shared().Range(0.0f, 100.0f)) return;
  }
  ability.stat->TryInitDataHeavyStat(id);
  // The modifier's effect may come from the sub-ability, while abilityData below stays the outer
  // ability. CleanupAbility and LoadAbility look modifiers up by that outer id.
  const Stat* modStat = ability.applySubAbility && ability.subAbility && ability.subAbility->stat
                            ? &*ability.subAbility->stat
                            : &*ability.stat;
  const std::string path =
      "Weapons/StatModifiers/" + engine::Utf16ToUtf8(modStat->prefab.value_or(u"stat_basic"));
  engine::GameObject* object = engine::Templates::Instantiate(path);
  StatModifier* modifier = object ? object->GetComponent<StatModifier>() : nullptr;
  // A template that does not load, or holds no modifier, gives no modifier this time.
  if (!modifier) {
    Utils::LogError(u"The stat modifier template " + engine::Utf8ToUtf16(path) + u" of ability " +
                    ability.id + u" gives no stat modifier");
    if (object) engine::World::Get().Destroy(object);
    return;
  }
  modifier->abilityData = ability;
  modifier->statData = *modStat;
  modifier->SetSourceItem(this);
  modifier->character = Owner;
  if (!ability.modifierIdOverride.empty()) modifier->id = ability.modifierIdOverride;
  if (ability.applyRarity) modifier->rarity = rarity();
  // A modifier holds one enchantment, so with both flags set the second replaces the first.
  if (ability.applyRarity2) modifier->rarity = secondRarity();
  auto durationFrom = [displayLevel](const Stat& s) {
    // Rounds up, so 2.1 becomes 3.
    return static_cast<int32_t>(std::ceil(s.Compute(displayLevel, 30)));
  };
  // An item's own modifier lasts while the item does: only a timed sub-ability's may be cleansed
  // (a run's start cleanses the hero).
  modifier->cleansable = ability.applySubAbility && ability.stat->type == Stat::Type::SubAbilityDuration;
  // The duration is read from the outer stat, as modStat is the sub-ability's here.
  if (modifier->cleansable) modifier->ticDuration = durationFrom(*ability.stat);
  switch (ability.applyTo) {
    // Nothing is affected yet: the modifier is queued on the weapon in statModifiersToApply.
    case Ability::ApplyTo::Bullet:
      if (auto* weapon = dynamic_cast<Weapon*>(this)) {
        modifier->ticDuration = durationFrom(*ability.stat);
        if (!weapon->statModifiersToApply) weapon->statModifiersToApply.emplace();
        weapon->statModifiersToApply->push_back(engine::Handle<StatModifier>(modifier));
      }
      break;
    case Ability::ApplyTo::Character:
      if (IsOwnerAlive(*this)) {
        Owner.get()->AddStatModifier(modifier);
      } else {
        Utils::LogError(u"Failed to apply modifier for ability " + ability.id + u". The item " + ToString() +
                        u" has no Owner at this point.");
      }
      break;
    case Ability::ApplyTo::Item:
      try {
        InitStatModController();
        gameObject().GetComponent<StatModController>()->AddStatModifier(modifier);
      } catch (const engine::NullReferenceError&) {
        // An item made in code has no object to carry a controller.
        engine::World::Get().Destroy(object);
        // Leaves before Init, since the modifier's object has just been given up for destruction.
        return;
      }
      break;
  }
  // Comes last, once the stat, enchantment, duration and source item are set.
  modifier->Init();
}

// Ends every unfinished modifier with this ability's id, on the Owner's controller and on the
// item's own, since an ability may have been applied several times.
void Item::CleanupAbility(const Ability& abilityData) {
  auto endFrom = [&abilityData](StatModController* controller) {
    if (!controller) return;
    // Ending a modifier takes it out of the list, so walk a copy.
    const std::vector<engine::Handle<StatModifier>> listed = controller->statModifiers;
    for (const engine::Handle<StatModifier>& h : listed) {
      StatModifier* m = h.get();
      if (m && !m->done && m->abilityData && m->abilityData->id == abilityData.id) m->End();
    }
  };
  endFrom(Owner.get() ? Owner.get()->statModController.get() : nullptr);
  try {
    endFrom(gameObject().GetComponent<StatModController>());
  } catch (const engine::NullReferenceError&) {
  }
}

void Item::HandleCharacterEquippedWeapon(Character* character, Item* weapon) {
  // The Owner must already be set to this character when the event is raised, or no Equip ability
  // is applied.
  if (weapon != this || character != Owner.get() || !abilities) return;
  for (size_t i = 0; i < abilities->size(); ++i) {
    if ((*abilities)[i].applyWhen == Ability::ApplyWhen::Equip) ApplyAbility((*abilities)[i]);
  }
}

void Item::HandleCharacterUnequippedWeapon(Character* character, Item* weapon) {
  // The Owner must still be set at this point, or the modifiers given on equip are not ended.
  if (weapon != this || character != Owner.get() || !abilities) return;
  for (size_t i = 0; i < abilities->size(); ++i) {
    if ((*abilities)[i].applyWhen == Ability::ApplyWhen::Equip) CleanupAbility((*abilities)[i]);
  }
}

void Item::HandleCharacterAttackEnded(Character* character, Character* target, Item* weapon) {
  // Without the Owner check, a null target would equal a null Owner below and count as an attack
  // on the holder.
  if (!abilities || !Owner.get()) return;
  for (size_t i = 0; i < abilities->size(); ++i) {
    const Ability& a = (*abilities)[i];
    // AttackEnd needs the holder to have attacked with this very item. AttackedByEnemy looks only
    // at the target, so an item reacts whatever weapon struck its holder. Each matching attack
    // applies the ability anew, with its own chance roll.
    if ((a.applyWhen == Ability::ApplyWhen::AttackEnd && character == Owner.get() && weapon == this) ||
        (a.applyWhen == Ability::ApplyWhen::AttackedByEnemy && target == Owner.get())) {
      ApplyAbility(a);
    }
  }
}

}  // namespace glyphrun
