// What the ability, potion and buff objectives count.
#include "events/objectives/AbilityObjectives.h"

#include "abilities/IAbilityActivationProvider.h"
#include "abilities/ShovelActivatedAbility.h"
#include "abilities/Summon.h"
#include "actors/Damage.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/StatModController.h"
#include "actors/StatModifier.h"
#include "events/objectives/ObjectiveNews.h"
#include "events/objectives/ObjectiveRules.h"

namespace glyphrun {

using ObjectiveRules::Describe;

// Turns game signals into objective progress for activated abilities, summons, potions,
// interrupting pocket sand and hits the hero deals while debuffed. The constructors fix the goal,
// the filter and the translated description; no counting starts until Init subscribes a handler,
// which filters the signal and calls AddProgress. The handlers capture this, so the subscription
// member must not outlive the objective, and End drops it earlier. The runeweave ability and
// element buff objectives reuse their base's handler and change only the flag or the test it
// consults.
EventObjectiveAbilityActivate::EventObjectiveAbilityActivate(std::u16string objectiveId, int32_t objectiveGoal,
                                                             std::u16string sourceItemId, std::u16string abilityId,
                                                             bool scriptOnly)
    : EventObjectiveBase(std::move(objectiveId), objectiveGoal),
      sourceItemId_(std::move(sourceItemId)),
      abilityId_(std::move(abilityId)),
      scriptOnly_(scriptOnly) {}

// Fixes the id to "ability_activate" and turns scriptOnly off, so activations count whether or not
// a script made them.
EventObjectiveAbilityActivate::EventObjectiveAbilityActivate(int32_t objectiveGoal, std::u16string sourceItemId,
                                                             std::u16string abilityId, std::u16string_view weaponName,
                                                             bool /*skipIfItemIsMissing*/)
    : EventObjectiveAbilityActivate(u"ability_activate", objectiveGoal, std::move(sourceItemId), std::move(abilityId), false) {
  description = Describe(u"tid_q_basic_activate_itemA", TranslateIfTID(weaponName));
}

bool EventObjectiveAbilityActivate::CheckConditions() {
  // skipCheckConditions is tested first, so with it set the inventory isn't asked at all and the
  // objective is offered without the source item.
  return skipCheckConditions || ObjectiveRules::InventoryHas(sourceItemId_);
}

void EventObjectiveAbilityActivate::Init() {
  activated_ = ObjectiveNews::OnAbilityActivated.SubscribeScoped(
      [this](IAbilityActivationProvider* provider, SuperAbilityActivationState*, bool withRuneweave) {
        // With scriptOnly_ set, an activation without runeweave is dropped here; without it the
        // flag has no influence. The null test must stay ahead of HasId.
        if (!provider || (scriptOnly_ && !withRuneweave)) return;
        if (provider->HasId(abilityId_)) AddProgress(1, 0);
      });
}

// Differs from its base only in id, text and the true passed for scriptOnly; Init, End and
// CheckConditions are inherited unchanged.
EventObjectiveRuneweaveAbility::EventObjectiveRuneweaveAbility(int32_t objectiveGoal, std::u16string sourceItemId,
                                                               std::u16string abilityId,
                                                               std::u16string_view weaponName)
    : EventObjectiveAbilityActivate(u"script_ability", objectiveGoal, std::move(sourceItemId), std::move(abilityId), true) {
  description = Describe(u"tid_q_basic_mind_activate", TranslateIfTID(weaponName));
}

EventObjectiveSummonSummon::EventObjectiveSummonSummon(int32_t objectiveGoal, std::u16string sourceItemId,
                                                       std::u16string summonID, std::u16string_view summonName)
    : EventObjectiveBase(u"summon_summon", objectiveGoal), sourceItemId_(std::move(sourceItemId)), summonID_(std::move(summonID)) {
  description = Describe(u"tid_q_basic_summon_summon", TranslateIfTID(summonName));
}

bool EventObjectiveSummonSummon::CheckConditions() {
  return skipCheckConditions || ObjectiveRules::InventoryHas(sourceItemId_);
}

void EventObjectiveSummonSummon::Init() {
  summoned_ = Summon::OnSummonSummoned.SubscribeScoped([this](Summon* summon) {
    // Matches the summon's own id, not the source item's: sourceItemId_ decides only whether the
    // objective is offered.
    if (summon && summon->id == summonID_) AddProgress(1, 0);
  });
}

EventObjectiveDrinkPotion::EventObjectiveDrinkPotion(int32_t objectiveGoal, Potion::Type potionType,
                                                     std::u16string_view potionName)
    : EventObjectiveBase(u"drink_potion", objectiveGoal), potionType_(potionType) {
  // Potion::Type::Empty stands for any potion here and in the handler of Init; the two tests must
  // agree, or the text would promise something other than what is counted.
  description = potionType_ == Potion::Type::Empty ? ObjectiveRules::Te_xt(u"tid_q_basic_drink_potion_any")
                                                   : Describe(u"tid_q_basic_drink_potion", TranslateIfTID(potionName));
}

void EventObjectiveDrinkPotion::Init() {
  drunk_ = Potion::OnPotionActivated.SubscribeScoped([this](Potion* potion) {
    if (!potion) return;
    if (potionType_ == Potion::Type::Empty || potion->type == potionType_) AddProgress(1, 0);
  });
}

EventObjectivePocketSand::EventObjectivePocketSand(int32_t objectiveGoal) : EventObjectiveBase(u"pocket_sand", objectiveGoal) {
  description = ObjectiveRules::Te_xt(u"tid_q_basic_pocket_sand2");
  titleTid = u"tid_q_basic_pocket_sand";
}

void EventObjectivePocketSand::Init() {
  sand_ = ShovelActivatedAbility::OnPocketSandInterrupting.SubscribeScoped(
      [this](Enemy*, const Damage&) { AddProgress(1, 0); });
}

EventObjectiveAttackWithBuff::EventObjectiveAttackWithBuff(std::u16string objectiveId, int32_t objectiveGoal)
    : EventObjectiveBase(std::move(objectiveId), objectiveGoal) {}

// The base is initialised before debuffId_, so the id is built from debuffId before the move
// empties it. A debuffId of "burn" gives "burn_weapon_hit_with_buff".
EventObjectiveAttackWithBuff::EventObjectiveAttackWithBuff(int32_t objectiveGoal, std::u16string debuffId,
                                                           std::u16string_view debuffName)
    : EventObjectiveBase(debuffId + u"_weapon_hit_with_buff", objectiveGoal), debuffId_(std::move(debuffId)) {
  description = Describe(u"tid_q_basic_weapon_hit_with_buff", TranslateIfTID(debuffName));
}

bool EventObjectiveAttackWithBuff::GroupCounts(const StatModifier& first) const { return first.id == debuffId_; }

void EventObjectiveAttackWithBuff::Init() {
  damaged_ = Character::OnCharacterTookDamage.SubscribeScoped([this](Character*, const Damage& damage) {
    const Character* owner = damage.Owner.get();
    // Damage without an owner, or owned by someone other than the hero, counts nothing. The victim
    // isn't looked at.
    if (!owner || owner != ObjectiveRules::TheHero()) return;
    const StatModController* mods = owner->statModController.get();
    if (!mods) return;
    int32_t groups = 0;
    // One stack is one group, however many modifiers it holds, and only its first modifier is
    // tested. With three stacks whose first modifiers pass, fail and pass, a single hit adds 2.
    // Empty stacks are skipped because front() on them would be undefined.
    for (const StatModController::Stack& stack : mods->debuffs) {
      const StatModifier* first = stack.empty() ? nullptr : stack.front().get();
      if (first && GroupCounts(*first)) ++groups;
    }
    AddProgress(groups, 0);
  });
}

// Uses the protected base constructor, which leaves debuffId_ unset; that is harmless because the
// override of GroupCounts compares elements and never reads it.
EventObjectiveAttackWithElementBuff::EventObjectiveAttackWithElementBuff(int32_t objectiveGoal, ItemData::Element element,
                                                                         std::u16string_view elementName)
    : EventObjectiveAttackWithBuff(ObjectiveRules::ElementName(element) + u"_weapon_hit_with_buff", objectiveGoal),
      element_(element) {
  description = Describe(u"tid_q_basic_weapon_hit_with_buff", TranslateIfTID(elementName));
}

bool EventObjectiveAttackWithElementBuff::GroupCounts(const StatModifier& first) const {
  return first.element == element_;
}

}  // namespace glyphrun
