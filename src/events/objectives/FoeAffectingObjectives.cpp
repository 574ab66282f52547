// What each foe-affecting objective counts.
#include "events/objectives/FoeAffectingObjectives.h"

#include "actors/Bullet.h"
#include "actors/Damage.h"
#include "actors/SightstoneWeapon.h"
#include "actors/StatModController.h"
#include "actors/StatModifier.h"
#include "actors/Weapon.h"
#include "events/objectives/ObjectiveRules.h"
#include "foundation/Te.h"
#include "items/Item.h"

namespace glyphrun {

using ObjectiveRules::Contains;
using ObjectiveRules::Describe;
using ObjectiveRules::IsBoss;
using ObjectiveRules::IsFoe;

// Counts debuffs, hits and sightstone uses on foes, one step per accepted event. The debuff
// objectives share one Init and End, which listen to both added and reset debuffs and ask the
// virtual Counts for a yes or no, so a subclass supplies a filter and a text but no subscriptions.
// The pierce and pushback objectives follow the damage event instead and trace it back to a weapon
// through the bullet. The sightstone pair shares a handler in the same way, with the derived class
// changing the id and the text.
void DebuffCountingObjective::Init() {
  const auto handler = [this](Character* actor, StatModifier* modifier) {
    if (Counts(actor, modifier)) AddProgress(1, 0);
  };
  added_ = StatModController::OnDebuffAdded.SubscribeScoped(handler);
  reset_ = StatModController::OnDebuffReset.SubscribeScoped(handler);
}

// Both subscriptions have to go, since either one alone would keep calling Counts on this object.
void DebuffCountingObjective::End() {
  added_.Unsubscribe();
  reset_.Unsubscribe();
}

// The base is initialized first and builds its id from a copy of debuffId; the move into the
// member follows. With a debuffId of "x" the objective id is "x_debuff_bosses", so goals for
// different debuffs have different ids.
EventObjectiveDebuffBosses::EventObjectiveDebuffBosses(int32_t objectiveGoal, std::u16string debuffId,
                                                       std::u16string_view debuffName)
    : DebuffCountingObjective(debuffId + u"_debuff_bosses", objectiveGoal), debuffId_(std::move(debuffId)) {
  description = Describe(u"tid_q_basic_debuff_bosses", TranslateIfTID(debuffName));
}

// The null tests come first because modifier->id is read right after them. A repeated debuff on
// the same boss counts again, as no boss is remembered.
bool EventObjectiveDebuffBosses::Counts(Character* actor, StatModifier* modifier) const {
  return modifier && actor && Contains(modifier->id, debuffId_) && IsBoss(actor);
}

// Here too the id is composed before debuffId is moved into its member. The text is chosen from
// foeType_, the member, because the parameter is moved from by then.
EventObjectiveDebuffFoes::EventObjectiveDebuffFoes(int32_t objectiveGoal, std::u16string debuffId,
                                                   std::u16string_view debuffName, std::u16string foeType,
                                                   std::u16string_view typeName)
    : DebuffCountingObjective(debuffId + u"_debuff_foes", objectiveGoal),
      debuffId_(std::move(debuffId)),
      foeType_(std::move(foeType)) {
  description = foeType_ == u"any"
                    ? Describe(u"tid_q_basic_debuff_foes", TranslateIfTID(debuffName))
                    : Describe(u"tid_q_basic_debuff_foe_type", TranslateIfTID(debuffName), TranslateIfTID(typeName));
}

// Debuff and foe are checked first; only then does the type matter, where "any" accepts each foe
// and other values need the tag.
bool EventObjectiveDebuffFoes::Counts(Character* actor, StatModifier* modifier) const {
  if (!actor || !modifier || !Contains(modifier->id, debuffId_) || !IsFoe(actor)) return false;
  return foeType_ == u"any" || actor->HasTag(foeType_);
}

EventObjectiveElementDebuffFoes::EventObjectiveElementDebuffFoes(int32_t objectiveGoal, ItemData::Element element,
                                                                 std::u16string_view elementName)
    : DebuffCountingObjective(u"element_debuff_foes", objectiveGoal), element_(element) {
  description = Describe(u"tid_q_basic_element_debuff_foes", TranslateIfTID(elementName));
}

// The added event also reports helpful modifiers, as objectives that watch for a buff rely on it
// too. The isPositiveBuff test keeps a buff of the right element on a foe from counting.
bool EventObjectiveElementDebuffFoes::Counts(Character* actor, StatModifier* modifier) const {
  return modifier && modifier->element == element_ && IsFoe(actor) && !modifier->isPositiveBuff;
}

EventObjectiveMaskDebuffBosses::EventObjectiveMaskDebuffBosses(int32_t objectiveGoal, std::u16string debuffID,
                                                               std::u16string_view debuffName)
    : DebuffCountingObjective(u"mask_debuff_bosses", objectiveGoal), debuffID_(std::move(debuffID)) {
  description = debuffID_ == u"any" ? Describe(u"tid_q_basic_mask_debuff", Te::xt(u"tid_relic_53"))
                                    : Describe(u"tid_q_basic_mask_specific_debuff", TranslateIfTID(debuffName),
                                               Te::xt(u"tid_relic_53"));
}

// Asks whether the inventory has the mask, which governs whether the objective can be offered.
// Counts asks separately whether the hero holds it when the debuff lands.
bool EventObjectiveMaskDebuffBosses::CheckConditions() {
  return skipCheckConditions || ObjectiveRules::InventoryHas(u"cult_mask");
}

// Holding the mask is checked at the time of the event, not its role as source of the debuff. With
// a named debuff the id must be equal, stricter than the Contains match of the other objectives.
bool EventObjectiveMaskDebuffBosses::Counts(Character* actor, StatModifier* modifier) const {
  if (!modifier || !IsBoss(actor) || !ObjectiveRules::HeroHoldsContaining(u"cult_mask")) return false;
  return debuffID_ == u"any" || debuffID_ == modifier->id;
}

// For the constructors that bring their own objective id. It leaves the description unset, so
// whoever delegates here or derives from it must fill that in.
EventObjectiveStunBossesWithWeapon::EventObjectiveStunBossesWithWeapon(std::u16string objectiveId, int32_t objectiveGoal,
                                                                       std::u16string debuffId,
                                                                       std::u16string weaponId)
    : DebuffCountingObjective(std::move(objectiveId), objectiveGoal),
      debuffId_(std::move(debuffId)),
      weaponId_(std::move(weaponId)) {}

EventObjectiveStunBossesWithWeapon::EventObjectiveStunBossesWithWeapon(int32_t objectiveGoal, std::u16string debuffId,
                                                                       std::u16string weaponId,
                                                                       std::u16string_view weaponName)
    : EventObjectiveStunBossesWithWeapon(u"stun_bosses", objectiveGoal, std::move(debuffId), std::move(weaponId)) {
  description = Describe(u"tid_q_basic_stun_boss", TranslateIfTID(weaponName));
}

bool EventObjectiveStunBossesWithWeapon::CheckConditions() {
  return skipCheckConditions || ObjectiveRules::InventoryHas(weaponId_);
}

// The modifier must carry the debuff and come from an item whose id passes the weapon filter. A
// modifier without a source item is refused, since its origin cannot be shown.
bool EventObjectiveStunBossesWithWeapon::Counts(Character* actor, StatModifier* modifier) const {
  if (!modifier || !Contains(modifier->id, debuffId_)) return false;
  const Item* source = modifier->sourceItem.get();
  return source && Contains(source->id, weaponId_) && IsBoss(actor);
}

// Reuses the filters, subscriptions and inventory condition of the boss class; what differs is the
// objective id, the text and the Counts override.
EventObjectiveStunFoesWithWeapon::EventObjectiveStunFoesWithWeapon(int32_t objectiveGoal, std::u16string debuffId,
                                                                   std::u16string weaponId,
                                                                   std::u16string_view weaponName)
    : EventObjectiveStunBossesWithWeapon(u"stun_foes", objectiveGoal, std::move(debuffId), std::move(weaponId)) {
  description = Describe(u"tid_q_basic_stun_foes", TranslateIfTID(weaponName));
}

bool EventObjectiveStunFoesWithWeapon::Counts(Character* /*actor*/, StatModifier* modifier) const {
  if (!modifier || !Contains(modifier->id, debuffId_)) return false;
  const Item* source = modifier->sourceItem.get();
  return source && Contains(source->id, weaponId_);
}

namespace {
// Returns null both for damage without a bullet and for a bullet without a weapon. A non-null
// result therefore proves that the bullet exists as well.
const Weapon* WeaponOf(const Damage& damage) {
  const Bullet* bullet = damage.bullet.get();
  return bullet ? bullet->weapon() : nullptr;
}
}  // namespace

EventObjectivePierceFoes::EventObjectivePierceFoes(int32_t objectiveGoal, std::u16string weaponId,
                                                   std::u16string_view weaponName)
    : EventObjectiveBase(u"pierce_foes", objectiveGoal), weaponId_(std::move(weaponId)) {
  description = Describe(u"tid_q_basic_pierce_foes", TranslateIfTID(weaponName));
}

// Counts hits and not foes: one shot that raises this event for three targets with the "pierce"
// tag adds 3. The weapon id must be equal.
void EventObjectivePierceFoes::Init() {
  damaged_ = Character::OnCharacterTookDamage.SubscribeScoped([this](Character*, const Damage& damage) {
    const Weapon* weapon = WeaponOf(damage);
    if (weapon && weapon->id == weaponId_ && damage.tags.Contains(u"pierce")) AddProgress(1, 0);
  });
}

EventObjectivePushbackFoes::EventObjectivePushbackFoes(int32_t objectiveGoal, std::u16string weaponId,
                                                       std::u16string_view weaponName)
    : EventObjectiveBase(u"pushback_foes", objectiveGoal), weaponId_(std::move(weaponId)) {
  description = Describe(u"tid_q_basic_pushback_foes", TranslateIfTID(weaponName));
}

// Looks at the bullet's pushback value and not at whether the target moved. Targets tagged
// "unpushable" are excluded by the separate tag test.
void EventObjectivePushbackFoes::Init() {
  damaged_ = Character::OnCharacterTookDamage.SubscribeScoped([this](Character* actor, const Damage& damage) {
    const Weapon* weapon = WeaponOf(damage);
    // Reading the bullet directly is fine at this point, because a non-null weapon was reached
    // through it. The weapon test must therefore stay ahead of the pushback test; a pushback of 0
    // does not count.
    if (!actor || !weapon || weapon->id != weaponId_ || damage.bullet.get()->pushback <= 0) return;
    if (!actor->HasTag(u"unpushable")) AddProgress(1, 0);
  });
}

// Lets a derived objective keep this class's handler under another id. The description is left for
// the delegating or derived constructor.
EventObjectiveSightstoneSpecificFoe::EventObjectiveSightstoneSpecificFoe(std::u16string objectiveId, int32_t objectiveGoal,
                                                                         std::u16string foeID)
    : EventObjectiveBase(std::move(objectiveId), objectiveGoal), foeID_(std::move(foeID)) {}

EventObjectiveSightstoneSpecificFoe::EventObjectiveSightstoneSpecificFoe(int32_t objectiveGoal, std::u16string foeID,
                                                                         std::u16string_view foeName)
    : EventObjectiveSightstoneSpecificFoe(u"sightstone_foe", objectiveGoal, std::move(foeID)) {
  description = Describe(u"tid_q_basic_sightstone_foe", Te::xt(u"tid_relic_18"), TranslateIfTID(foeName));
}

// Each activation on a matching foe is a step, so using the sightstone twice on the same foe adds
// 2.
void EventObjectiveSightstoneSpecificFoe::Init() {
  examined_ = SightstoneWeapon::OnSightstoneActivated.SubscribeScoped([this](Character* actor) {
    if (actor && Contains(actor->id, foeID_)) AddProgress(1, 0);
  });
}

// The text lists the tags in place of the foe's name, while counting still goes by foeID through
// the inherited handler. The tags play no part in the match.
EventObjectiveSightstoneMysteriousFoe::EventObjectiveSightstoneMysteriousFoe(int32_t objectiveGoal, std::u16string foeID,
                                                                             const std::vector<std::u16string>& tags)
    : EventObjectiveSightstoneSpecificFoe(u"sightstone_mysterious_foe", objectiveGoal, std::move(foeID)) {
  description = Describe(u"tid_q_basic_sightstone_mysterious_foe", Te::xt(u"tid_relic_18"), JoinTags(tags));
}

// Translates each tag and puts a separator between them, none before the first or after the last.
// Two tags give "A, B", or the ideographic comma U+3001 without a space for the three language ids
// tested here. An empty list gives an empty string.
std::u16string EventObjectiveSightstoneMysteriousFoe::JoinTags(const std::vector<std::u16string>& tags) {
  const bool ideographic = Te::id == u"JP" || Te::id == u"ZH-CN" || Te::id == u"ZH-TW";
  std::u16string joined;
  for (size_t i = 0; i < tags.size(); ++i) {
    if (i > 0) joined += ideographic ? u"\u3001" : u", ";
    joined += Te::xt(tags[i]);
  }
  return joined;
}

}  // namespace glyphrun
