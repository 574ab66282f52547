// What each location run objective sets, breaks and counts.
#include "events/objectives/LocationRunObjectives.h"

#include <algorithm>

#include "actors/ActorRun.h"
#include "actors/Damage.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "events/objectives/ObjectiveRules.h"
#include "foundation/records/Quest.h"
#include "foundation/records/RecordText.h"
#include "game/level/Level.h"
#include "game/quests/QuestController.h"

namespace glyphrun {

using ObjectiveRules::Contains;
using ObjectiveRules::Describe;
using ObjectiveRules::IsFoe;

namespace {
// A shared base turns game events into hook calls, and the objectives override the hooks to judge
// a run. Init attaches a callback for each bit in the listens_ mask. In most objectives OnStart
// decides isRunValid, the equip, unequip or damage hooks can only clear it, and OnComplete reads
// it before reporting progress. The low-health and star-level objectives skip the flag and judge
// the completion alone. Opposite forms share one class, where without_ turns the tests round. The
// flag outlives a completion, so the next start must settle it again.
std::u16string IdOf(const Data::Quest& quest) { return quest.id.value_or(u""); }
// The null test comes first because TheHero() may itself be null, and two null pointers would
// otherwise compare equal and pass for the hero.
bool IsHero(const Character* actor) { return actor != nullptr && actor == ObjectiveRules::TheHero(); }
// A location name shown in a sentence: translated, then trimmed.
std::u16string LocationText(std::u16string_view locationName) {
  // Trimming comes last so that it also removes spaces that the translation itself brings in.
  return Data::detail::Trim(EventObjectiveBase::TranslateIfTID(locationName));
}
}  // namespace

// The mask bits are tested independently, so any combination works. The callbacks capture this, so
// the objective has to stay alive while they are attached. isRunValid is not reset here.
void LocationRunObjective::Init() {
  if (listens_ & START) {
    // The start event hands over a shared pointer that may be empty. The check lets OnStart take a
    // reference and rely on a record being there.
    start_ = ActorRun::OnQuestStarting.SubscribeScoped([this](const std::shared_ptr<Data::Quest>& quest) {
      if (quest) OnStart(*quest);
    });
  }
  if (listens_ & EQUIP) {
    equip_ = Character::OnCharacterEquippedWeapon.SubscribeScoped(
        [this](Character* actor, Weapon* weapon) { OnEquip(actor, weapon); });
  }
  if (listens_ & UNEQUIP) {
    unequip_ = Character::OnCharacterUnequippedWeapon.SubscribeScoped(
        [this](Character* actor, Weapon* weapon) { OnUnequip(actor, weapon); });
  }
  if (listens_ & DAMAGE) {
    damage_ = Character::OnCharacterTookDamage.SubscribeScoped(
        [this](Character* actor, const Damage& damage) { OnDamage(actor, damage); });
  }
  if (listens_ & COMPLETE) {
    // Completion is an event of the controller instance, unlike the static events around it, so
    // the controller has to exist by the time Init runs. Without it no completion callback is
    // attached.
    if (QuestController* quests = QuestController::singleton()) {
      // The event's second argument is dropped, so OnComplete runs the same way whichever value it
      // has.
      complete_ = quests->OnQuestCompleted.SubscribeScoped([this](const Data::Quest& quest, bool) { OnComplete(quest); });
    }
  }
  if (listens_ & CUSTOM) {
    // Only the first string, the reason, reaches OnCustom. The second is ignored.
    custom_ = Level::OnCustomEvent.SubscribeScoped(
        [this](const std::u16string& reason, const std::u16string&) { OnCustom(reason); });
  }
}

// All six handles are released whatever the mask was, so a new bit in Listens needs its line here
// as well as in Init. The run flag keeps its value.
void LocationRunObjective::End() {
  start_.Unsubscribe();
  equip_.Unsubscribe();
  unequip_.Unsubscribe();
  damage_.Unsubscribe();
  complete_.Unsubscribe();
  custom_.Unsubscribe();
}

// The parent is looked up at the moment of the call, not remembered from the start. With
// locationId "caustic_caves", a sub-location under another id still matches while its parent
// record has the id caustic_caves. With no parent, only "any" or the record's own id can match.
bool LocationRunObjective::LocationMatches(std::u16string_view locationId, const Data::Quest& started) {
  if (locationId == u"any" || IdOf(started) == locationId) return true;
  const std::shared_ptr<Data::Quest> parent = ActorRun::ParentQuest();
  return parent && IdOf(*parent) == locationId;
}

// The level goes in twice, as the progress and as the stars to show: a level 7 completion calls
// AddProgress(7, 7). Objectives that count completions call AddProgress(1, 0) instead.
void LocationRunObjective::AddLevelPoints(const Data::Quest& quest) { AddProgress(quest.level, quest.level); }

// ---- One location, carrying or never carrying an item.

EventObjectiveItemClearSpecificLocation::EventObjectiveItemClearSpecificLocation(std::u16string objectiveId,
                                                                                 int32_t objectiveGoal, std::u16string itemId,
                                                                                 std::u16string locationID,
                                                                                 bool without)
    : LocationRunObjective(std::move(objectiveId), objectiveGoal, START | (without ? EQUIP : UNEQUIP) | COMPLETE | CUSTOM),
      itemId_(std::move(itemId)),
      locationID_(std::move(locationID)),
      without_(without) {}

// Passing false selects the carrying form, whose mask is START | UNEQUIP | COMPLETE | CUSTOM, or 1
// + 4 + 16 + 32 = 53. EQUIP is left out because picking up a weapon cannot break a carrying run by
// itself.
EventObjectiveItemClearSpecificLocation::EventObjectiveItemClearSpecificLocation(int32_t objectiveGoal, std::u16string itemId,
                                                                                 std::u16string_view itemName,
                                                                                 std::u16string locationID,
                                                                                 std::u16string_view locationName)
    : EventObjectiveItemClearSpecificLocation(u"item_clears_location", objectiveGoal, std::move(itemId),
                                              std::move(locationID), false) {
  // The item id serves for matching and itemName only for the text, so the two can differ freely.
  description = Describe(u"tid_q_basic_location_clear_weapon", LocationText(locationName), TranslateIfTID(itemName));
}

// skipCheckConditions is tested first and bypasses the inventory question. Owning the item is
// enough here, while the run itself asks for it in the hero's hands.
bool EventObjectiveItemClearSpecificLocation::CheckConditions() {
  return skipCheckConditions || ObjectiveRules::InventoryHas(itemId_);
}

// Answers whether the hero's hands suit this form, not whether the item is there: in the without
// form, true means the item is not held.
bool EventObjectiveItemClearSpecificLocation::HasItem() const {
  const bool holds = ObjectiveRules::HeroHoldsContaining(itemId_);
  return without_ ? !holds : holds;
}

// Compares the started record's own id and never asks for the parent, unlike LocationMatches. This
// hook only raises the flag; lowering it is left to the equip and unequip hooks.
void EventObjectiveItemClearSpecificLocation::OnStart(const Data::Quest& quest) {
  // Another location's start leaves the flag as it was: a sub-location keeps its run.
  if (HasItem() && IdOf(quest) == locationID_) isRunValid = true;
}

// Matters in the without form only. The weapon's id needs only to contain itemId_, so longer ids
// built around it break the run too. Putting the weapon away again does not restore the flag.
void EventObjectiveItemClearSpecificLocation::OnEquip(Character* actor, Weapon* weapon) {
  if (without_ && IsHero(actor) && weapon && Contains(weapon->id, itemId_)) isRunValid = false;
}

// The mirror of OnEquip for the carrying form: letting go of a matching weapon ends the run's
// validity, even if it is taken up again a moment later.
void EventObjectiveItemClearSpecificLocation::OnUnequip(Character* actor, Weapon* weapon) {
  if (!without_ && IsHero(actor) && weapon && Contains(weapon->id, itemId_)) isRunValid = false;
}

void EventObjectiveItemClearSpecificLocation::OnComplete(const Data::Quest& quest) {
  if (!isRunValid) return;
  // With byDifficulty_ set, a level 6 completion adds 6 towards the goal; with it cleared, the
  // same completion adds 1.
  if (byDifficulty_) {
    AddLevelPoints(quest);
  } else {
    AddProgress(1, 0);
  }
}

// A scripted completion has no record and so no level to award, which is why it adds a flat 1 even
// when byDifficulty_ is set. Other reasons are ignored. The flag stays set, so a normal completion
// afterwards still counts.
void EventObjectiveItemClearSpecificLocation::OnCustom(const std::u16string& reason) {
  if (isRunValid && reason == u"complete") AddProgress(1, 0);
}

// Uses the protected constructor to give its own objective id with a fixed item and location, so
// the base builds no description from names.
EventObjectiveClearCavesWithTorch::EventObjectiveClearCavesWithTorch(int32_t objectiveGoal, bool pointsByDifficulty)
    : EventObjectiveItemClearSpecificLocation(u"clear_caves_with_torch", objectiveGoal, u"torch_lv1", u"caustic_caves", false) {
  // Set after the base constructor has run, because that constructor takes no such argument and
  // leaves the default of true.
  byDifficulty_ = pointsByDifficulty;
  description = ObjectiveRules::Te_xt(u"tid_q_basic_use_torch");
}

// Passing true swaps UNEQUIP for EQUIP in the mask, giving 1 + 2 + 16 + 32 = 51: here taking up
// the item is what breaks the run.
EventObjectiveItemWithoutClearSpecificLocation::EventObjectiveItemWithoutClearSpecificLocation(
    int32_t objectiveGoal, std::u16string itemId, std::u16string_view itemName, std::u16string locationID,
    std::u16string_view locationName)
    : EventObjectiveItemClearSpecificLocation(u"without_item_clears_location", objectiveGoal, std::move(itemId),
                                              std::move(locationID), true) {
  description =
      Describe(u"tid_q_basic_location_clear_without_weapon", LocationText(locationName), TranslateIfTID(itemName));
}

// ---- Any run, carrying or never carrying an item.

EventObjectiveItemClearLocation::EventObjectiveItemClearLocation(std::u16string objectiveId, int32_t objectiveGoal,
                                                                 std::u16string itemId, bool without)
    : LocationRunObjective(std::move(objectiveId), objectiveGoal, START | (without ? EQUIP : UNEQUIP) | COMPLETE),
      itemId_(std::move(itemId)),
      without_(without) {}

// No location is taken and CUSTOM is not in the mask, so scripted completions do not count for
// this objective.
EventObjectiveItemClearLocation::EventObjectiveItemClearLocation(int32_t objectiveGoal, std::u16string itemId,
                                                                 std::u16string_view itemName)
    : EventObjectiveItemClearLocation(u"item_clears", objectiveGoal, std::move(itemId), false) {
  description = Describe(u"tid_q_basic_weapon_clear", TranslateIfTID(itemName));
}

bool EventObjectiveItemClearLocation::CheckConditions() {
  return skipCheckConditions || ObjectiveRules::InventoryHas(itemId_);
}

// Overwrites the flag at each start, a sub-location's included. A run broken earlier can therefore
// become valid again at the next start if the hands suit the form by then, and a valid one can be
// lost.
void EventObjectiveItemClearLocation::OnStart(const Data::Quest&) {
  const bool holds = ObjectiveRules::HeroHoldsContaining(itemId_);
  isRunValid = without_ ? !holds : holds;
}

// Only the without form reacts, by the same partial id match that OnStart uses for the hands.
void EventObjectiveItemClearLocation::OnEquip(Character* actor, Weapon* weapon) {
  if (without_ && IsHero(actor) && weapon && Contains(weapon->id, itemId_)) isRunValid = false;
}

void EventObjectiveItemClearLocation::OnUnequip(Character* actor, Weapon* weapon) {
  if (!without_ && IsHero(actor) && weapon && Contains(weapon->id, itemId_)) isRunValid = false;
}

// The completed record's id is not looked at, since a run of whatever location qualifies.
void EventObjectiveItemClearLocation::OnComplete(const Data::Quest& quest) {
  if (isRunValid) AddLevelPoints(quest);
}

// Passes true, so the inherited OnStart asks for hands free of the item and OnEquip guards the
// rest of the run.
EventObjectiveItemWithoutClearLocation::EventObjectiveItemWithoutClearLocation(int32_t objectiveGoal, std::u16string itemId,
                                                                               std::u16string_view itemName)
    : EventObjectiveItemClearLocation(u"without_item_clears", objectiveGoal, std::move(itemId), true) {
  description = Describe(u"tid_q_basic_without_weapon_clear", TranslateIfTID(itemName));
}

// ---- Weapons of one element only, or none of it.

EventObjectiveElementItemClearLocation::EventObjectiveElementItemClearLocation(std::u16string objectiveId,
                                                                               int32_t objectiveGoal, ItemData::Element element,
                                                                               std::u16string locationId, bool without)
    : LocationRunObjective(std::move(objectiveId), objectiveGoal, START | EQUIP | COMPLETE),
      element_(element),
      locationId_(std::move(locationId)),
      without_(without) {}

// Both forms listen to EQUIP and neither to UNEQUIP: emptying a hand brings in no weapon of a
// wrong element.
EventObjectiveElementItemClearLocation::EventObjectiveElementItemClearLocation(int32_t objectiveGoal, ItemData::Element element,
                                                                               std::u16string_view elementName,
                                                                               std::u16string locationId,
                                                                               std::u16string_view locationName)
    : EventObjectiveElementItemClearLocation(u"element_item_clears", objectiveGoal, element, std::move(locationId), false) {
  // Reads the member, since the parameter of nearly the same name has been moved from by now. With
  // "any" the text has no place for a location, so a different line is used.
  description = locationId_ == u"any"
                    ? Describe(u"tid_q_basic_element_clear_location", TranslateIfTID(elementName))
                    : Describe(u"tid_q_basic_element_clear_specific_location", TranslateIfTID(locationName),
                               TranslateIfTID(elementName));
}

// The weapon cult_mask counts as Poison whatever its own element says. The without form does not
// come through here and goes by the plain element.
bool EventObjectiveElementItemClearLocation::IsValidWeapon(const Weapon& weapon) const {
  return weapon.element == element_ || (element_ == ItemData::Element::Poison && weapon.id == u"cult_mask");
}

bool EventObjectiveElementItemClearLocation::OnlyElement() const {
  const Hero* hero = ObjectiveRules::TheHero();
  if (!hero) return false;
  const Weapon* hands[] = {hero->LeftHand(), hero->RightHand()};
  // The two forms treat empty hands differently. Here both hands must hold a weapon of another
  // element, so an empty hand fails; below, an empty hand passes, and so do two of them. With no
  // hero neither form holds.
  if (without_) {
    return std::all_of(std::begin(hands), std::end(hands),
                       [&](const Weapon* w) { return w != nullptr && w->element != element_; });
  }
  return std::all_of(std::begin(hands), std::end(hands),
                     [&](const Weapon* w) { return w == nullptr || IsValidWeapon(*w); });
}

// Hands and location are judged together at each start, and the result replaces the earlier flag.
// A sub-location keeps the run only if the hands still pass as it begins.
void EventObjectiveElementItemClearLocation::OnStart(const Data::Quest& quest) {
  isRunValid = OnlyElement() && LocationMatches(locationId_, quest);
}

void EventObjectiveElementItemClearLocation::OnEquip(Character* actor, Weapon* weapon) {
  if (!IsHero(actor) || !weapon) return;
  // The equipped weapon alone is tested, not both hands again. For Fire-like single elements the
  // carrying form rejects any other element, while the without form rejects just that one.
  if (without_ ? weapon->element == element_ : !IsValidWeapon(*weapon)) isRunValid = false;
}

void EventObjectiveElementItemClearLocation::OnComplete(const Data::Quest& quest) {
  if (isRunValid) AddLevelPoints(quest);
}

// Shares the hooks of its base with the test turned round, and inherits the base's CheckConditions
// unchanged.
EventObjectiveElementItemWithoutClearLocation::EventObjectiveElementItemWithoutClearLocation(
    int32_t objectiveGoal, ItemData::Element element, std::u16string_view elementName, std::u16string locationId,
    std::u16string_view locationName)
    : EventObjectiveElementItemClearLocation(u"without_element_item_clears", objectiveGoal, element, std::move(locationId),
                                             true) {
  description = locationId_ == u"any"
                    ? Describe(u"tid_q_basic_without_element_clear_location", TranslateIfTID(elementName))
                    : Describe(u"tid_q_basic_without_element_clear_specific_location", TranslateIfTID(locationName),
                               TranslateIfTID(elementName));
}

// ---- Every hit on foes carrying a damage tag, or none carrying it.

EventObjectiveClearLocationTag::EventObjectiveClearLocationTag(std::u16string objectiveId, int32_t objectiveGoal,
                                                               std::u16string tag, std::u16string locationId,
                                                               bool without)
    : LocationRunObjective(std::move(objectiveId), objectiveGoal, START | DAMAGE | COMPLETE),
      tag_(std::move(tag)),
      locationId_(std::move(locationId)),
      without_(without) {}

// Listens to DAMAGE in place of the weapon events, so what the hero holds is never asked: only
// what the hits carry counts.
EventObjectiveClearLocationTag::EventObjectiveClearLocationTag(int32_t objectiveGoal, std::u16string tag,
                                                               std::u16string_view damageSource,
                                                               std::u16string locationId,
                                                               std::u16string_view locationName)
    : EventObjectiveClearLocationTag(u"tag_clears", objectiveGoal, std::move(tag), std::move(locationId), false) {
  description = locationId_ == u"any"
                    ? Describe(u"tid_q_basic_clear_location_tag", TranslateIfTID(damageSource))
                    : Describe(u"tid_q_basic_clear_specific_location_tag", TranslateIfTID(locationName),
                               TranslateIfTID(damageSource));
}

// Only the location is judged here, as there are no hits yet. Each start sets the flag afresh, so
// hits before it no longer matter.
void EventObjectiveClearLocationTag::OnStart(const Data::Quest& quest) {
  isRunValid = LocationMatches(locationId_, quest);
}

void EventObjectiveClearLocationTag::OnDamage(Character* actor, const Damage& damage) {
  // Damage to the hero or to others that are not foes says nothing about the run and must not
  // break it.
  if (!IsFoe(actor)) return;
  const bool tagged = damage.tags.Contains(tag_);
  // One wrong hit is enough: an untagged one in the tagged form, a tagged one in the without form.
  // A run in which no foe is hit stays valid in both.
  if (without_ ? tagged : !tagged) isRunValid = false;
}

void EventObjectiveClearLocationTag::OnComplete(const Data::Quest& quest) {
  if (isRunValid) AddLevelPoints(quest);
}

// The tag is what the hits are tested for, while damageSource goes only into the text.
EventObjectiveClearLocationWithoutTag::EventObjectiveClearLocationWithoutTag(int32_t objectiveGoal, std::u16string tag,
                                                                             std::u16string_view damageSource,
                                                                             std::u16string locationId,
                                                                             std::u16string_view locationName)
    : EventObjectiveClearLocationTag(u"without_tag_clears", objectiveGoal, std::move(tag), std::move(locationId), true) {
  description = locationId_ == u"any"
                    ? Describe(u"tid_q_basic_clear_location_without_tag", TranslateIfTID(damageSource))
                    : Describe(u"tid_q_basic_clear_specific_location_without_tag", TranslateIfTID(locationName),
                               TranslateIfTID(damageSource));
}

// ---- No hitpoints lost to bullets.

EventObjectivePerfectRun::EventObjectivePerfectRun(std::u16string objectiveId, int32_t objectiveGoal, std::u16string locationId,
                                                   std::u16string_view locationName)
    : LocationRunObjective(std::move(objectiveId), objectiveGoal, START | DAMAGE | COMPLETE), locationId_(std::move(locationId)) {
  description = Describe(u"tid_q_basic_perfect_run", TranslateIfTID(locationName));
}

EventObjectivePerfectRun::EventObjectivePerfectRun(int32_t objectiveGoal, std::u16string locationId,
                                                   std::u16string_view locationName)
    : EventObjectivePerfectRun(u"perfect_run", objectiveGoal, std::move(locationId), locationName) {}

// Refuses the objective while one with the id perfect_run is reported active. The difficulty form
// asks under its own id, so the two kinds do not block each other.
bool EventObjectivePerfectRun::CheckConditions() {
  return !ObjectiveRules::EventObjectiveActive(u"perfect_run", true);
}

// Starting the location itself always gives a fresh valid run. Starting one of its sub-locations
// only carries the flag over: a hit taken outside leaves it false, and going inside cannot repair
// it. A start anywhere else clears it. "any" has no special meaning here.
void EventObjectivePerfectRun::OnStart(const Data::Quest& quest) {
  const std::shared_ptr<Data::Quest> parent = ActorRun::ParentQuest();
  isRunValid = IdOf(quest) == locationId_ || (isRunValid && parent && IdOf(*parent) == locationId_);
}

// Hitpoints going from 20 to 17 by a bullet break the run; 20 to 20 does not, and neither does
// damage without a bullet.
void EventObjectivePerfectRun::OnDamage(Character* actor, const Damage& damage) {
  // Armour alone may go: only a bullet that changes hitpoints breaks the run.
  if (IsHero(actor) && damage.bullet && damage.startHitpoints != damage.endHitpoints) isRunValid = false;
}

void EventObjectivePerfectRun::OnComplete(const Data::Quest& quest) {
  if (isRunValid) AddLevelPoints(quest);
}

EventObjectivePerfectRunDifficulty::EventObjectivePerfectRunDifficulty(int32_t objectiveGoal, std::u16string locationId,
                                                                       std::u16string_view locationName,
                                                                       int32_t minimumStarsRequirement)
    : EventObjectivePerfectRun(u"perfect_run_difficulty", objectiveGoal, std::move(locationId), locationName),
      minimumStarsRequirement_(minimumStarsRequirement) {}

bool EventObjectivePerfectRunDifficulty::CheckConditions() {
  return !ObjectiveRules::EventObjectiveActive(u"perfect_run_difficulty", true);
}

// Replaces the base's level points with a flat 1 and includes the limit itself: with a requirement
// of 6, level 6 adds 1 and level 5 adds nothing.
void EventObjectivePerfectRunDifficulty::OnComplete(const Data::Quest& quest) {
  if (isRunValid && quest.level >= minimumStarsRequirement_) AddProgress(1, 0);
}

// ---- Finished at low health.

EventObjectiveLowHealthFinish::EventObjectiveLowHealthFinish(int32_t objectiveGoal, int32_t lowhealth, std::u16string locationId,
                                                             std::u16string_view locationName)
    : LocationRunObjective(u"low_health_finish", objectiveGoal, COMPLETE), locationId_(std::move(locationId)), lowhealth_(lowhealth) {
  description = locationId_ == u"any"
                    ? Describe(u"tid_q_basic_low_health_clear_location", lowhealth_)
                    : Describe(u"tid_q_basic_low_health_clear_specific_location", TranslateIfTID(locationName),
                               lowhealth_);
}

// Health is read as the completion arrives, so being hurt earlier and healed since does not count.
// The limit is inclusive: with lowhealth_ at 5, 5 hitpoints count and 6 do not.
void EventObjectiveLowHealthFinish::OnComplete(const Data::Quest& quest) {
  const Hero* hero = ObjectiveRules::TheHero();
  if (hero && hero->Hitpoints() <= lowhealth_ && LocationMatches(locationId_, quest)) AddProgress(1, 0);
}

// ---- A first-part location completed at a star level.

EventObjectiveGetLocationStarCompleted::EventObjectiveGetLocationStarCompleted(int32_t stars)
    : LocationRunObjective(u"complete_locations_level", 1, COMPLETE),
      LOCATION_IDs(ObjectiveRules::FirstPartLocationIds()),
      stars_(stars) {
  description = Describe(u"tid_q_obj_location_star_completed", GeneratePlayerFacingStarsString(stars_));
}

// Offered while at least one listed location is still below the wanted stars. With stars_ at 5,
// difficulties 5, 6 and 4 give true, and 5, 6 and 7 give false. An empty list or a missing
// controller also gives false.
bool EventObjectiveGetLocationStarCompleted::CheckConditions() {
  const QuestController* quests = QuestController::singleton();
  if (!quests) return false;
  return std::any_of(LOCATION_IDs.begin(), LOCATION_IDs.end(),
                     [&](const std::u16string& locationId) { return quests->GetStarDifficultyForQuest(locationId) < stars_; });
}

// The level must reach stars_, and the completed record's own id must be in the list; a parent's
// id is not considered. The goal is 1, so a single such completion fills it.
void EventObjectiveGetLocationStarCompleted::OnComplete(const Data::Quest& quest) {
  if (quest.level < stars_) return;
  if (std::find(LOCATION_IDs.begin(), LOCATION_IDs.end(), IdOf(quest)) != LOCATION_IDs.end()) AddProgress(1, 0);
}

}  // namespace glyphrun
