// What each damage, heal and prevention objective counts.
#include "events/objectives/DamageObjectives.h"

#include <algorithm>
#include <cmath>

#include "actors/Bullet.h"
#include "actors/Damage.h"
#include "actors/Hero.h"
#include "actors/StatModController.h"
#include "actors/StatModifier.h"
#include "actors/Weapon.h"
#include "events/EventHooks.h"
#include "events/objectives/ObjectiveRules.h"
#include "foundation/Te.h"
#include "foundation/records/Quest.h"
#include "game/quests/QuestController.h"

namespace glyphrun {

using ObjectiveRules::DamageDealt;
using ObjectiveRules::Describe;
using ObjectiveRules::IsFoe;

namespace {
// Null covers two cases, a hit without a bullet and a bullet without a weapon, so callers test the
// result before reading the weapon's id.
const Weapon* WeaponOf(const Damage& damage) {
  const Bullet* bullet = damage.bullet.get();
  return bullet ? bullet->weapon() : nullptr;
}
// The tag may sit on the damage or on the bullet that caused it; either is enough. Members that
// must see the damage's own tags only call damage.tags directly.
bool HitTagged(const Damage& damage, std::u16string_view tag) {
  if (damage.tags.Contains(tag)) return true;
  const Bullet* bullet = damage.bullet.get();
  return bullet && bullet->HasTag(tag);
}
// The element is taken from the bullet or from a damage tag bearing the element's name. A hit
// without a bullet can therefore still count, and so can a bullet of another element whose damage
// carries the tag.
bool HitOfElement(const Damage& damage, ItemData::Element element) {
  const Bullet* bullet = damage.bullet.get();
  return (bullet && bullet->GetElement() == element) || damage.tags.Contains(ObjectiveRules::ElementName(element));
}
}  // namespace

// One subscription serves all the derived members: it passes each event to the virtual OnHit,
// where the member filters the hit and picks the amount. An override of Init must call this one,
// or OnHit is never reached.
void HitObjective::Init() {
  damaged_ = Character::OnCharacterTookDamage.SubscribeScoped(
      [this](Character* actor, const Damage& damage) { OnHit(actor, damage); });
}

EventObjectiveAbilityDamage::EventObjectiveAbilityDamage(int32_t objectiveGoal, std::u16string sourceItemId,
                                                         std::u16string abilityId, std::u16string_view weaponName)
    : HitObjective(u"ability_dmg", objectiveGoal), sourceItemId_(std::move(sourceItemId)), abilityId_(std::move(abilityId)) {
  description = Describe(u"tid_q_basic_ability_damage", TranslateIfTID(weaponName));
}

// The hero needs the item that grants the ability, unless skipCheckConditions waives the test.
// OnHit doesn't repeat this check.
bool EventObjectiveAbilityDamage::CheckConditions() {
  return skipCheckConditions || ObjectiveRules::InventoryHas(sourceItemId_);
}

// Both tags are required, but they need not be in the same place: one may be on the damage and the
// other on the bullet.
void EventObjectiveAbilityDamage::OnHit(Character*, const Damage& damage) {
  if (HitTagged(damage, abilityId_) && HitTagged(damage, u"activated_ability")) AddProgress(DamageDealt(damage), 0);
}

EventObjectiveArmorDamage::EventObjectiveArmorDamage(std::u16string objectiveId, int32_t objectiveGoal)
    : EventObjectiveBase(std::move(objectiveId), objectiveGoal) {
  description = ObjectiveRules::Te_xt(u"tid_q_basic_armor_damage");
}

// Armour 7.8 against an amount of 10 gives 7, and against an amount of 5 gives 5. Negative armour
// gives 0, so it can't take progress away.
int32_t EventObjectiveArmorDamage::ArmorTaken(float armor, int32_t amount) {
  if (armor < 0) return 0;
  if (armor >= static_cast<float>(amount)) return amount;
  return static_cast<int32_t>(std::floor(armor));
}

void EventObjectiveArmorDamage::Init() {
  // This listens to the event before the hit because it needs the armour as it stood then;
  // afterwards the actor would show only what is left. IsFoe comes first, so Armor is read for
  // foes alone.
  going_ = Character::OnCharacterGoingToTakeDamage.SubscribeScoped([this](Character* actor, Damage& damage) {
    if (IsFoe(actor)) AddProgress(ArmorTaken(actor->Armor, damage.amount), 0);
  });
}

EventObjectiveDamageSpecificFoe::EventObjectiveDamageSpecificFoe(int32_t objectiveGoal, std::u16string foeId,
                                                                 std::u16string_view foeName)
    : HitObjective(u"damage_foe", objectiveGoal), foeId_(std::move(foeId)) {
  description = Describe(u"tid_q_basic_damage_foe", TranslateIfTID(foeName));
}

void EventObjectiveDamageSpecificFoe::OnHit(Character* actor, const Damage& damage) {
  // The id is matched with Contains rather than by equality, so variants whose id includes foeId_
  // count too. A hit without an owner counts nothing.
  if (actor && ObjectiveRules::Contains(actor->id, foeId_) && damage.Owner) AddProgress(DamageDealt(damage), 0);
}

EventObjectiveElementDamage::EventObjectiveElementDamage(int32_t objectiveGoal, ItemData::Element element,
                                                         std::u16string_view elementName)
    : HitObjective(u"element_dmg", objectiveGoal), element_(element) {
  description = Describe(u"tid_q_basic_element_weapon_damage", TranslateIfTID(elementName));
}

void EventObjectiveElementDamage::OnHit(Character* actor, const Damage& damage) {
  if (IsFoe(actor) && HitOfElement(damage, element_)) AddProgress(DamageDealt(damage), 0);
}

EventObjectiveElementDamageSpecificWeapon::EventObjectiveElementDamageSpecificWeapon(int32_t objectiveGoal,
                                                                                     ItemData::Element element,
                                                                                     std::u16string weaponId,
                                                                                     std::u16string_view weaponName)
    : HitObjective(u"element_dmg_specific_weapon", objectiveGoal), weaponId_(std::move(weaponId)), element_(element) {
  description = Describe(u"tid_q_basic_tag_damage", TranslateIfTID(weaponName));
}

void EventObjectiveElementDamageSpecificWeapon::OnHit(Character* actor, const Damage& damage) {
  const Weapon* weapon = WeaponOf(damage);
  // HitOfElement could accept a bare tag, but here a bullet fired by the exact weapon is required
  // as well. The null test on weapon must stay ahead of the read of its id.
  if (!damage.bullet || !HitOfElement(damage, element_) || !weapon || weapon->id != weaponId_ || !IsFoe(actor)) return;
  AddProgress(DamageDealt(damage), 0);
}

EventObjectiveHugeDamageHits::EventObjectiveHugeDamageHits(int32_t objectiveGoal, int32_t minimumdmg)
    : HitObjective(u"huge_dmg_hits", objectiveGoal), minimumdmg_(minimumdmg) {
  description = Describe(u"tid_q_basic_huge_damage_hits", minimumdmg_);
}

void EventObjectiveHugeDamageHits::OnHit(Character* actor, const Damage& damage) {
  // Counts hits, not damage, and compares the raw amount with the minimum, which is itself enough.
  // With a minimum of 100, a hit of 100 on a foe with 5 hit points left still adds 1.
  if (WeaponOf(damage) && IsFoe(actor) && damage.amount >= minimumdmg_) AddProgress(1, 0);
}

EventObjectiveSummonDamage::EventObjectiveSummonDamage(int32_t objectiveGoal, std::u16string sourceItemId,
                                                       std::u16string summonID, std::u16string_view summonName)
    : HitObjective(u"summon_dmg", objectiveGoal), sourceItemId_(std::move(sourceItemId)), summonID_(std::move(summonID)) {
  description = Describe(u"tid_q_basic_summon_damage", TranslateIfTID(summonName));
}

bool EventObjectiveSummonDamage::CheckConditions() {
  return skipCheckConditions || ObjectiveRules::InventoryHas(sourceItemId_);
}

void EventObjectiveSummonDamage::OnHit(Character* actor, const Damage& damage) {
  const Character* owner = damage.Owner.get();
  // The summon is recognised as the owner of the damage, by exact id. The summon_basic tag must be
  // on the damage itself; the bullet's tags aren't consulted.
  if (owner && owner->id == summonID_ && damage.tags.Contains(u"summon_basic") && IsFoe(actor)) {
    AddProgress(DamageDealt(damage), 0);
  }
}

EventObjectiveTagDamage::EventObjectiveTagDamage(int32_t objectiveGoal, std::u16string tag, std::u16string_view damageSource)
    : HitObjective(u"tag_dmg", objectiveGoal), tag_(std::move(tag)) {
  description = Describe(u"tid_q_basic_tag_damage", TranslateIfTID(damageSource));
}

void EventObjectiveTagDamage::OnHit(Character* actor, const Damage& damage) {
  if (damage.tags.Contains(tag_) && IsFoe(actor)) AddProgress(DamageDealt(damage), 0);
}

EventObjectiveWarmstoneThrowDamage::EventObjectiveWarmstoneThrowDamage(int32_t objectiveGoal)
    : HitObjective(u"warmstone_dmg", objectiveGoal) {
  description = ObjectiveRules::FormatText(Te::xt(u"tid_q_basic_damage_warmstone"), {});
}

void EventObjectiveWarmstoneThrowDamage::OnHit(Character* actor, const Damage& damage) {
  const Weapon* weapon = WeaponOf(damage);
  // The warm stone is looked up at each hit instead of in CheckConditions, so throws stop counting
  // as soon as the hero no longer holds it.
  if (weapon && weapon->id == u"stones" && IsFoe(actor) && ObjectiveRules::InventoryHas(u"warm_stone")) {
    AddProgress(DamageDealt(damage), 0);
  }
}

EventObjectiveWeaponDamage::EventObjectiveWeaponDamage(int32_t objectiveGoal, std::u16string weaponId,
                                                       std::u16string_view weaponName)
    : HitObjective(u"weapon_dmg", objectiveGoal), weaponId_(std::move(weaponId)) {
  description = Describe(u"tid_q_basic_weapon_damage", TranslateIfTID(weaponName));
}

bool EventObjectiveWeaponDamage::CheckConditions() {
  // Here the weapon itself is the required item, so the same id serves the inventory test and the
  // match in OnHit.
  return skipCheckConditions || ObjectiveRules::InventoryHas(weaponId_);
}

void EventObjectiveWeaponDamage::OnHit(Character*, const Damage& damage) {
  const Weapon* weapon = WeaponOf(damage);
  if (weapon && weapon->id == weaponId_) AddProgress(DamageDealt(damage), 0);
}

EventObjectiveHeal::EventObjectiveHeal(int32_t objectiveGoal, bool countOverHeal)
    : EventObjectiveBase(u"heal", objectiveGoal), countOverHeal_(countOverHeal) {
  description = ObjectiveRules::Te_xt(u"tid_q_basic_heal");
}

void EventObjectiveHeal::Init() {
  healed_ = Character::OnCharacterWasHealed.SubscribeScoped([this](Character* actor, const Damage& heal) {
    // The null test is needed besides the comparison: a null actor would otherwise equal a hero
    // that is null.
    if (!actor || actor != ObjectiveRules::TheHero()) return;
    // A heal of 20 that lifts the hero from 95 to 100 hit points adds 20 when overheal counts and
    // 5 when it doesn't.
    AddProgress(countOverHeal_ ? heal.amount : heal.endHitpoints - heal.startHitpoints, 0);
  });
}

EventObjectivePreventDamageWithPoison::EventObjectivePreventDamageWithPoison(int32_t objectiveGoal)
    : HitObjective(u"prevent_poison", objectiveGoal) {
  description = ObjectiveRules::Te_xt(u"tid_q_basic_weaken_attacks");
}

// Counts hits the hero takes from a weakened attacker, not the damage the weakening saved. The
// attacker is the damage's owner; a hit without an owner, or from one without a stat mod
// controller, is ignored.
void EventObjectivePreventDamageWithPoison::OnHit(Character* actor, const Damage& damage) {
  if (!actor || actor != ObjectiveRules::TheHero()) return;
  const Character* owner = damage.Owner.get();
  const StatModController* mods = owner ? owner->statModController.get() : nullptr;
  if (!mods) return;
  for (const StatModController::Stack& stack : mods->debuffs) {
    // A stack is judged by its first entry alone, and an empty stack is skipped because front() on
    // it would be undefined.
    const StatModifier* first = stack.empty() ? nullptr : stack.front().get();
    if (first && (first->id == u"debuff_feeble" || first->id == u"debuff_damage")) {
      AddProgress(1, 0);
      // Leaving at the first match keeps it at one per hit, even if the attacker carries both
      // debuffs.
      return;
    }
  }
}

EventObjectivePreventDamageWithShield::EventObjectivePreventDamageWithShield(int32_t objectiveGoal)
    : HitObjective(u"use_shield", objectiveGoal) {
  description = ObjectiveRules::Te_xt(u"tid_q_basic_use_shield");
}

void EventObjectivePreventDamageWithShield::OnHit(Character* actor, const Damage& damage) {
  // The hit must find at least 1 armour and leave less than it found. Going from 3 to 1 adds 1,
  // just as going from 3 to 0 does; staying at 3 adds nothing.
  if (actor && actor == ObjectiveRules::TheHero() && damage.startArmor >= 1 && damage.startArmor > damage.endArmor) {
    AddProgress(1, 0);
  }
}

EventObjectiveDamageBalancedElemental::EventObjectiveDamageBalancedElemental(int32_t objectiveGoal, int32_t damageRange)
    : HitObjective(u"balanced_element_dmg", objectiveGoal), damageRange_(damageRange) {
  description = Describe(u"tid_q_basic_balanced_element_damage", damageRange_);
}

void EventObjectiveDamageBalancedElemental::Init() {
  // The base call brings the hits that fill the totals; the quest subscription below judges them.
  // If there is no quest controller at this moment, totals still grow but no progress is made from
  // them.
  HitObjective::Init();
  if (QuestController* quests = QuestController::singleton()) {
    completed_ = quests->OnQuestCompleted.SubscribeScoped([this](const Data::Quest& quest, bool) {
      // A quest completed within the range is worth its level. The totals are cleared whether or
      // not it qualified, so damage from one quest doesn't carry into the next; the spread must be
      // read before the clearing.
      if (Spread() <= damageRange_) AddProgress(quest.level, quest.level);
      Clear();
    });
  }
}

// The base End drops only the hit subscription, so the quest one has to be dropped here too.
void EventObjectiveDamageBalancedElemental::End() {
  HitObjective::End();
  completed_.Unsubscribe();
}

// Totals of 100, 80, 120, 90 and 110 give 120 - 80 = 40. If one element was never used, the low is
// 0 and the spread is the full 120. The bounds matter only at the extremes: with all five at
// 1200000 the low is held at 999999, giving 200001.
int32_t BalancedElementTotals::Spread() const {
  const int32_t totals[] = {iceDamage, fireDamage, poisonDamage, vigorDamage, aetherDamage};
  const int32_t high = std::max(0, *std::max_element(std::begin(totals), std::end(totals)));
  const int32_t low = std::min(999999, *std::min_element(std::begin(totals), std::end(totals)));
  return high - low;
}

// Only the bullet's own element decides which total grows; element tags on the damage play no
// part, unlike in HitOfElement.
void BalancedElementTotals::AddHit(Character* actor, const Damage& damage, int32_t damageRange) {
  const Bullet* bullet = damage.bullet.get();
  if (!bullet || !IsFoe(actor)) return;
  // Points at the member to be raised, so the arithmetic below is written once for all five
  // elements; key names the matching card.
  int32_t* total = nullptr;
  std::u16string key;
  switch (bullet->GetElement()) {
    case ItemData::Element::Ice: total = &iceDamage; key = u"ice"; break;
    case ItemData::Element::Fire: total = &fireDamage; key = u"fire"; break;
    case ItemData::Element::Poison: total = &poisonDamage; key = u"poison"; break;
    case ItemData::Element::Vigor: total = &vigorDamage; key = u"vigor"; break;
    case ItemData::Element::AEther: total = &aetherDamage; key = u"aether"; break;
    default: return;
  }
  // The old total is kept for the card's starting value. The sum is done in unsigned arithmetic
  // because signed overflow would be undefined, while this wraps.
  const int32_t before = *total;
  *total = static_cast<int32_t>(static_cast<uint32_t>(*total) + static_cast<uint32_t>(damage.amount));
  // Taken after the addition, so a hit that puts its element in front also moves the leader.
  const int32_t high = std::max({0, iceDamage, fireDamage, poisonDamage, vigorDamage, aetherDamage});
  if (EventHooks::showProgressCard) {
    const std::u16string text = Te::xt(u"tid_immune_to_" + ObjectiveRules::ElementName(bullet->GetElement()));
    // The card shows how far this element trails the leader, before and after the hit, both
    // measured against the new high. With ice at 30 and fire at 50, an ice hit of 40 makes the
    // high 70 and moves the card from 40 to 0.
    EventHooks::showProgressCard(key, high - before, high - *total, damageRange, text, 0, false);
  }
  // Stands outside the card test, so the board is marked even when no card hook is set.
  EventHooks::MarkQuestBoardDirty();
}

}  // namespace glyphrun
