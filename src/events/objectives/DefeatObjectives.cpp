// What each defeat objective listens to and counts.
#include "events/objectives/DefeatObjectives.h"

#include <algorithm>

#include "abilities/EliteEncounter.h"
#include "actors/ActorRun.h"
#include "actors/Bullet.h"
#include "actors/Damage.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/StatModController.h"
#include "actors/StatModifier.h"
#include "actors/Weapon.h"
#include "engine/Text.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "foundation/records/Quest.h"
#include "game/level/Level.h"
#include "game/quests/QuestController.h"

namespace glyphrun {

using ObjectiveRules::AddCount;
using ObjectiveRules::Contains;
using ObjectiveRules::Describe;
using ObjectiveRules::IsCountedDeath;
using ObjectiveRules::IsFoe;
using DeathReason = Character::DeathReason;

namespace {
// Turns deaths, hits and cleared encounters into progress on an objective. Each class follows one
// path: the constructor stores the filters and builds the description, Init subscribes handlers
// that capture this, a handler filters the event and then reports through AddProgress or AddCount,
// and End drops the subscriptions. Several need just the death event, while the buff and debuff
// objectives also mark foes in foesCounted_ on an earlier event and look for the mark at death.
// Holds does that lookup by pointer; an emptied handle yields null and would match a null actor,
// so callers rule out null first.
bool Holds(const std::vector<engine::Handle<Character>>& list, const Character* actor) {
  return std::any_of(list.begin(), list.end(), [&](const engine::Handle<Character>& h) { return h.get() == actor; });
}
}  // namespace

// ---- Elite groups.

EventObjectiveClearEliteEncounter::EventObjectiveClearEliteEncounter(int32_t objectiveGoal)
    : EventObjectiveBase(u"clear_elite", objectiveGoal) {
  description = u"[color=#red]\u2191[/color] " + ObjectiveRules::Te_xt(u"tid_q_basic_clear_elite_encounter") +
                u" [color=#red]\u2191[/color]";
}

// One cleared encounter is one step; the event passes nothing to filter on, so the handler has no
// test.
void EventObjectiveClearEliteEncounter::Init() {
  cleared_ = EliteEncounter::OnEliteEncounterCleared.SubscribeScoped([this] { AddProgress(1, 0); });
}

// ---- Bosses with a cosmetic line.

EventObjectiveDefeatBossWithCosmetic::EventObjectiveDefeatBossWithCosmetic(int32_t objectiveGoal, std::u16string_view cosmeticPath)
    : EventObjectiveBase(u"killboss+cosmetic", objectiveGoal), pattern_(cosmeticPath) {
  description = ObjectiveRules::Te_xt(u"tid_q_basic_boss_cosmetic") + u"\n" + std::u16string(cosmeticPath);
  extraInfo = u"tid_q_basic_cosmetic_info";
}

// The pattern is tested when the boss falls, so the lines present at that moment decide. Their
// number serves as a yes or no here: three matching lines still lead to a single AddCount call for
// that boss.
void EventObjectiveDefeatBossWithCosmetic::Init() {
  boss_ = Enemy::OnBossDefeated.SubscribeScoped([this](Enemy*, DeathReason, const Damage*) {
    if (ObjectiveRules::MatchingProgramLines(pattern_, true) > 0) AddCount(*this, true);
  });
}

// ---- Bosses unmade, each boss once.

EventObjectiveDefeatBossWithUnmake::EventObjectiveDefeatBossWithUnmake(int32_t objectiveGoal)
    : EventObjectiveBase(u"unmake_boss", objectiveGoal) {
  description = ObjectiveRules::Te_xt(u"tid_q_basic_unmake_boss");
}

// Progress follows distinct boss ids, not deaths: unmaking bosses a, b and then a again adds 2.
void EventObjectiveDefeatBossWithUnmake::Init() {
  died_ = Character::OnCharacterDied.SubscribeScoped([this](Character* actor, DeathReason reason, const Damage*) {
    // This test comes before the list is touched, so a boss slain in another way leaves no entry
    // and can still count when it is unmade later.
    if (reason != DeathReason::Unmake || !ObjectiveRules::IsBoss(actor)) return;
    if (std::find(uniqueBossIDs_.begin(), uniqueBossIDs_.end(), actor->id) != uniqueBossIDs_.end()) return;
    uniqueBossIDs_.push_back(actor->id);
    AddProgress(1, 0);
  });
}

// The ids must go together with the base progress. If they stayed, bosses counted before the reset
// would be refused afterwards and the goal could not be reached with them.
void EventObjectiveDefeatBossWithUnmake::ClearProgress() {
  EventObjectiveBase::ClearProgress();
  uniqueBossIDs_.clear();
}

// A found array replaces the whole list rather than adding to it; without one the current list
// stays. The key has to equal the one SerializeMore writes, or bosses already counted would count
// a second time after loading.
void EventObjectiveDefeatBossWithUnmake::ParseMore(std::u16string_view sjson) {
  if (auto ids = SlimJson::ParseArray(sjson, u"uIDs")) uniqueBossIDs_ = std::move(*ids);
}

void EventObjectiveDefeatBossWithUnmake::SerializeMore() const { SlimJson::AddProperty(u"uIDs", uniqueBossIDs_); }

// ---- Foes with a cosmetic line: every matching line counts.

EventObjectiveDefeatFoesWithCosmetic::EventObjectiveDefeatFoesWithCosmetic(int32_t objectiveGoal, std::u16string_view cosmeticPath)
    : EventObjectiveBase(u"killfoe+cosmetic", objectiveGoal), pattern_(cosmeticPath) {
  description = ObjectiveRules::Te_xt(u"tid_q_basic_foes_cosmetic") + u"\n" + std::u16string(cosmeticPath);
  extraInfo = u"tid_q_basic_cosmetic_info";
}

// The number of matching lines is the amount added per death. With three matching lines one death
// adds 3, and with none it adds 0, so a foe slain without the cosmetic moves nothing.
void EventObjectiveDefeatFoesWithCosmetic::Init() {
  died_ = Character::OnCharacterDied.SubscribeScoped([this](Character* actor, DeathReason reason, const Damage*) {
    if (!actor || !IsCountedDeath(reason)) return;
    AddProgress(ObjectiveRules::MatchingProgramLines(pattern_, false), 0);
  });
}

// ---- Foes of a tag.

EventObjectiveDefeatFoeType::EventObjectiveDefeatFoeType(int32_t objectiveGoal, std::u16string foeType,
                                                         std::u16string_view typeName, int32_t bossPoints)
    : EventObjectiveBase(u"kill_foe_type", objectiveGoal), foeType_(std::move(foeType)), bossPoints_(bossPoints) {
  description = Describe(u"tid_q_basic_kill_foesB", TranslateIfTID(typeName));
}

// The tag decides membership and the boss test decides the weight. With bossPoints_ at 5, two
// ordinary foes and one boss of the tag add 1 + 1 + 5 = 7.
void EventObjectiveDefeatFoeType::Init() {
  died_ = Character::OnCharacterDied.SubscribeScoped([this](Character* actor, DeathReason reason, const Damage*) {
    if (!actor || !actor->HasTag(foeType_) || !IsCountedDeath(reason)) return;
    AddProgress(ObjectiveRules::IsBoss(actor) ? bossPoints_ : 1, 0);
  });
}

// ---- Foes slain under the hero's buff, or hit under it and slain later in the run.

EventObjectiveDefeatFoeUsingBuff::EventObjectiveDefeatFoeUsingBuff(int32_t objectiveGoal, std::u16string buffId,
                                                                   std::u16string_view buffName, std::u16string foeId,
                                                                   std::u16string_view foeName, bool pointsByDifficulty)
    : EventObjectiveBase(u"defeat_with_buff", objectiveGoal),
      buffId_(std::move(buffId)),
      foeId_(std::move(foeId)),
      pointsByDifficulty_(pointsByDifficulty) {
  // Reads the member foeId_, since the parameter foeId has already been moved from by the
  // initializer list. The foe's name is left out of the text when any foe will do.
  description = foeId_ == u"any"
                    ? Describe(u"tid_q_basic_defeat_any_with_buff", TranslateIfTID(buffName))
                    : Describe(u"tid_q_basic_defeat_with_buff", TranslateIfTID(foeName), TranslateIfTID(buffName));
}

// The id "any" switches the filter off; other values go through Contains and not through equality,
// so foeId_ need not be the complete id of the actor.
bool EventObjectiveDefeatFoeUsingBuff::FoeMatches(const Character& actor) const {
  return foeId_ == u"any" || Contains(actor.id, foeId_);
}

// Also sweeps out handles whose character is gone, which keeps the list from filling with dead
// entries between quest starts.
void EventObjectiveDefeatFoeUsingBuff::Forget(const Character* actor) {
  std::erase_if(foesCounted_, [&](const engine::Handle<Character>& h) { return !h || h.get() == actor; });
}

// A kill counts on either of two grounds: the buff is active at the death, or the foe was hit
// while it was active. Example: the hero gains the buff, hits foe A, and the buff ends; A dying
// later counts through its mark, while foe B, first hit after the end, does not.
void EventObjectiveDefeatFoeUsingBuff::Init() {
  // Marks and the active flag belong to one quest; without this reset a foe or buff from the
  // previous one could still give credit.
  starting_ = ActorRun::OnQuestStarting.SubscribeScoped([this](const std::shared_ptr<Data::Quest>&) {
    isBuffActive_ = false;
    foesCounted_.clear();
  });
  added_ = StatModController::OnDebuffAdded.SubscribeScoped([this](Character* actor, StatModifier* modifier) {
    // The event is raised for other characters and other modifiers too, so both the exact id and
    // the hero as bearer are required. The null tests come before the reads they protect.
    if (!modifier || modifier->id != buffId_ || !actor || actor != ObjectiveRules::TheHero()) return;
    isBuffActive_ = true;
    // Each modifier instance gets its own end subscription, stored with its pointer so that the
    // handler can find and remove the right entry. The pointer acts as a key and is compared, not
    // dereferenced.
    buffEnded_.emplace_back(modifier, modifier->OnEnded.SubscribeScoped([this](StatModifier* ended) {
      // Leaving from inside the modifier's own raise: the raise walks its snapshot.
      std::erase_if(buffEnded_, [&](const auto& entry) { return entry.first == ended; });
      isBuffActive_ = false;
    }));
  });
  damaged_ = Character::OnCharacterTookDamage.SubscribeScoped([this](Character* actor, const Damage&) {
    // IsFoe has to stand before FoeMatches, which dereferences actor. The Holds test keeps one
    // entry per foe however many times it is hit.
    if (!IsFoe(actor) || !isBuffActive_ || !FoeMatches(*actor) || Holds(foesCounted_, actor)) return;
    foesCounted_.emplace_back(actor);
  });
  died_ = Character::OnCharacterDied.SubscribeScoped([this](Character* actor, DeathReason reason, const Damage*) {
    // Matching is repeated here because a foe slain during the buff may have no mark, so the
    // checks of the damage handler cannot be relied on.
    if (!actor || actor->id.empty() || !FoeMatches(*actor) || !IsCountedDeath(reason)) return;
    // Must run before Forget, which removes the very mark that this line looks for.
    if (!isBuffActive_ && !Holds(foesCounted_, actor)) return;
    // Dropping the mark ends this foe's claim, so the one entry cannot justify a second count once
    // the buff is over.
    Forget(actor);
    AddCount(*this, pointsByDifficulty_);
  });
}

// The subscriptions in buffEnded_ sit on single modifiers and capture this as well, so clearing
// that list is as necessary as the four Unsubscribe calls.
void EventObjectiveDefeatFoeUsingBuff::End() {
  starting_.Unsubscribe();
  added_.Unsubscribe();
  died_.Unsubscribe();
  damaged_.Unsubscribe();
  buffEnded_.clear();
}

// ---- Foes slain that carried the debuff.

EventObjectiveDefeatFoeUsingDebuff::EventObjectiveDefeatFoeUsingDebuff(int32_t objectiveGoal, std::u16string debuffId,
                                                                       std::u16string_view debuffName,
                                                                       std::u16string foeId,
                                                                       std::u16string_view foeName,
                                                                       bool pointsByDifficulty)
    : EventObjectiveBase(u"defeat_with_debuff", objectiveGoal),
      debuffId_(std::move(debuffId)),
      foeId_(std::move(foeId)),
      pointsByDifficulty_(pointsByDifficulty) {
  description = Describe(u"tid_q_basic_defeat_with_debuff", TranslateIfTID(foeName), TranslateIfTID(debuffName));
}

// Works in two steps: the debuff event marks a foe, and the death event pays out if the mark is
// there. Nothing removes a mark when the debuff wears off, so a foe that carried it for a moment
// and dies later in the same quest still counts.
void EventObjectiveDefeatFoeUsingDebuff::Init() {
  starting_ = ActorRun::OnQuestStarting.SubscribeScoped(
      [this](const std::shared_ptr<Data::Quest>&) { foesCounted_.clear(); });
  added_ = StatModController::OnDebuffAdded.SubscribeScoped([this](Character* actor, StatModifier* modifier) {
    // IsFoe precedes the read of actor->id. The debuff id must be equal, while the foe id is
    // matched through Contains.
    if (!modifier || modifier->id != debuffId_ || !IsFoe(actor) || !Contains(actor->id, foeId_)) return;
    // The same foe can receive the debuff repeatedly; one mark is enough for one death.
    if (!Holds(foesCounted_, actor)) foesCounted_.emplace_back(actor);
  });
  died_ = Character::OnCharacterDied.SubscribeScoped([this](Character* actor, DeathReason reason, const Damage*) {
    if (!actor || actor->id.empty() || !Contains(actor->id, foeId_) || !IsCountedDeath(reason)) return;
    if (!Holds(foesCounted_, actor)) return;
    // Removes the slain foe's mark and, in the same pass, the handles that have gone empty.
    std::erase_if(foesCounted_, [&](const engine::Handle<Character>& h) { return !h || h.get() == actor; });
    AddCount(*this, pointsByDifficulty_);
  });
}

void EventObjectiveDefeatFoeUsingDebuff::End() {
  starting_.Unsubscribe();
  added_.Unsubscribe();
  died_.Unsubscribe();
}

// ---- Foes devoured by a summon.

EventObjectiveDefeatFoeWithDevour::EventObjectiveDefeatFoeWithDevour(int32_t objectiveGoal, std::u16string sourceItemId,
                                                                     std::optional<std::u16string> summonID,
                                                                     std::optional<std::u16string> summonName)
    : EventObjectiveBase(u"unmake_foes", objectiveGoal), sourceItemId_(std::move(sourceItemId)), summonID_(std::move(summonID)) {
  // The name picks the wording and summonID_ picks the filter; the two optionals are tested
  // separately, so a caller that wants text and counting to agree must pass both or neither.
  description = summonName ? Describe(u"tid_q_basic_devour_foeB", TranslateIfTID(*summonName))
                           : ObjectiveRules::Te_xt(u"tid_q_basic_devour_foeA");
}

// skipCheckConditions short-circuits the inventory lookup, so the objective can then be offered
// without the source item.
bool EventObjectiveDefeatFoeWithDevour::CheckConditions() {
  return skipCheckConditions || ObjectiveRules::InventoryHas(sourceItemId_);
}

// A death that comes without damage cannot be attributed and is passed over. The tag on the damage
// identifies the devouring, whatever weapon or bullet was involved.
void EventObjectiveDefeatFoeWithDevour::Init() {
  died_ = Character::OnCharacterDied.SubscribeScoped([this](Character* actor, DeathReason reason, const Damage* damage) {
    if (!actor || !IsCountedDeath(reason) || !damage || !damage->tags.Contains(u"Devour")) return;
    // With no summonID_ set, any owner will do, even a missing one. With it set, the owner must
    // exist and its id must be equal.
    if (summonID_) {
      const Character* owner = damage->Owner.get();
      if (!owner || owner->id != *summonID_) return;
    }
    AddProgress(1, 0);
  });
}

// ---- The killing blow of one weapon.

EventObjectiveDefeatFoeWithItem::EventObjectiveDefeatFoeWithItem(int32_t objectiveGoal, std::u16string foeId,
                                                                 std::u16string_view foeName, std::u16string itemId,
                                                                 std::u16string_view itemName, bool pointsByDifficulty)
    : EventObjectiveBase(u"defeat_foe_item", objectiveGoal),
      itemId_(std::move(itemId)),
      foeId_(std::move(foeId)),
      pointsByDifficulty_(pointsByDifficulty) {
  description = Describe(u"tid_q_basic_defeat_foe_item", TranslateIfTID(foeName), TranslateIfTID(itemName));
}

// Listens to damage and not to deaths, because the weapon is reached through the bullet that the
// damage carries. Damage without a bullet, or from a bullet without a weapon, is ignored.
void EventObjectiveDefeatFoeWithItem::Init() {
  damaged_ = Character::OnCharacterTookDamage.SubscribeScoped([this](Character* actor, const Damage& damage) {
    const Bullet* bullet = damage.bullet.get();
    const Weapon* weapon = bullet ? bullet->weapon() : nullptr;
    if (!actor || !weapon || !Contains(weapon->id, itemId_) || !Contains(actor->id, foeId_)) return;
    // The hit has to leave the target below one hitpoint: a result of 0 counts, a result of 1 does
    // not.
    if (damage.endHitpoints < 1) AddCount(*this, pointsByDifficulty_);
  });
}

// ---- Foes unmade.

EventObjectiveDefeatFoeWithUnmake::EventObjectiveDefeatFoeWithUnmake(int32_t objectiveGoal, std::u16string foeID,
                                                                     std::u16string_view foeName)
    : EventObjectiveBase(u"unmake_foes", objectiveGoal), foeID_(std::move(foeID)) {
  // Tests the member and not the parameter foeID, which the initializer list has already moved
  // from.
  description = foeID_ == u"any" ? ObjectiveRules::Te_xt(u"tid_q_basic_unmake_foes")
                                 : Describe(u"tid_q_basic_unmake_specific_foe", TranslateIfTID(foeName));
}

// Unmaking is the one death reason accepted, so IsCountedDeath is not consulted. A named foe must
// match by equality, unlike the objectives that use Contains; an actor with an empty id is refused
// even under "any".
void EventObjectiveDefeatFoeWithUnmake::Init() {
  died_ = Character::OnCharacterDied.SubscribeScoped([this](Character* actor, DeathReason reason, const Damage*) {
    if (reason != DeathReason::Unmake || !actor || actor->id.empty()) return;
    if (foeID_ == u"any" || foeID_ == actor->id) AddProgress(1, 0);
  });
}

// ---- The invading foe.

EventObjectiveDefeatInvadingFoe::EventObjectiveDefeatInvadingFoe(int32_t objectiveGoal, std::u16string foeId,
                                                                 std::u16string templatePath, int32_t minLevel,
                                                                 std::u16string_view foeName, bool pointsByDifficulty,
                                                                 int32_t minimumStarsRequirement)
    : EventObjectiveBase(u"kill_invading_foe", objectiveGoal),
      LOCATION_IDs(ObjectiveRules::FirstPartLocationIds()),
      foeId_(std::move(foeId)),
      templatePath_(std::move(templatePath)),
      minLevel_(minLevel),
      pointsByDifficulty_(pointsByDifficulty),
      minimumStarsRequirement_(minimumStarsRequirement) {
  description = Describe(u"tid_q_basic_boss", TranslateIfTID(foeName));
}

// Without the skip flag, three things must hold: no active objective under this id according to
// EventObjectiveActive, an existing quest controller, and one location at or above the star
// requirement. With a requirement of 3, locations at 1, 2 and 4 pass through the last; an empty
// location list fails.
bool EventObjectiveDefeatInvadingFoe::CheckConditions() {
  if (skipCheckConditions) return true;
  if (ObjectiveRules::EventObjectiveActive(u"kill_invading_foe", true)) return false;
  const QuestController* quests = QuestController::singleton();
  if (!quests) return false;
  return std::any_of(LOCATION_IDs.begin(), LOCATION_IDs.end(), [&](const std::u16string& locationId) {
    return quests->GetStarDifficultyForQuest(locationId) >= minimumStarsRequirement_;
  });
}

// One handler brings the invader into a section and the other counts its defeat. The prefab load
// is requested here, ahead of the first section that may need it.
void EventObjectiveDefeatInvadingFoe::Init() {
  section_ = Level::OnNextSection.SubscribeScoped(
      [this](Level*, int32_t, const Level::CharacterList& spawned) { HandleNextSection(spawned); });
  died_ =
      Character::OnCharacterDied.SubscribeScoped([this](Character* actor, DeathReason reason, const Damage*) {
        if (ObjectiveRules::IsInvaderDefeat(actor, reason, foeId_)) AddCount(*this, pointsByDifficulty_);
      });
  Utils::PreloadAsyncPrefab(engine::Utf16ToUtf8(templatePath_));
}

void EventObjectiveDefeatInvadingFoe::End() {
  section_.Unsubscribe();
  died_.Unsubscribe();
}

// Runs for each new section and leaves quietly when nothing spawned, when there is no level or
// quest, or when the quest is safe or custom. PlaceInvader gets the spawned characters and makes
// the placement itself.
void EventObjectiveDefeatInvadingFoe::HandleNextSection(const std::vector<engine::Handle<Character>>& spawned) {
  if (spawned.empty()) return;
  Level* level = ActorRun::TheLevel();
  if (!level || !level->questData) return;
  // A shared_ptr copy keeps the quest alive for the whole call, even if the level were to let go
  // of it meanwhile.
  const std::shared_ptr<Data::Quest> quest = level->questData;
  if (quest->IsSafe() || quest->isCustomQuest) return;
  ObjectiveRules::PlaceInvader(*level, *quest, spawned, templatePath_, minLevel_);
}

// ---- Foes of one id.

EventObjectiveDefeatSpecificFoe::EventObjectiveDefeatSpecificFoe(int32_t objectiveGoal, std::u16string foeId,
                                                                 std::u16string_view foeName, bool pointsByDifficulty)
    : EventObjectiveBase(u"kill_foe", objectiveGoal), foeId_(std::move(foeId)), pointsByDifficulty_(pointsByDifficulty) {
  description = Describe(u"tid_q_basic_boss", TranslateIfTID(foeName));
}

// The plainest form of the pattern: a counted death whose id passes Contains, with no marks and no
// memory of earlier foes, so each such death counts.
void EventObjectiveDefeatSpecificFoe::Init() {
  died_ = Character::OnCharacterDied.SubscribeScoped([this](Character* actor, DeathReason reason, const Damage*) {
    if (!actor || !IsCountedDeath(reason) || !Contains(actor->id, foeId_)) return;
    AddCount(*this, pointsByDifficulty_);
  });
}

}  // namespace glyphrun
