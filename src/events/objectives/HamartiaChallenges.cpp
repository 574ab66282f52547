// What each location's daily challenge counts. Every handler first asks whether the day's weak
// location is its own (directly, or through a run flag set only on that condition).
#include "events/objectives/HamartiaChallenges.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "actors/ActorRun.h"
#include "actors/Bullet.h"
#include "actors/Damage.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/HeroAI.h"
#include "actors/StatModController.h"
#include "actors/StatModifier.h"
#include "actors/Weapon.h"
#include "events/EventHooks.h"
#include "events/controllers/HamartiaEventController.h"
#include "events/objectives/ObjectiveNews.h"
#include "events/objectives/ObjectiveRules.h"
#include "foundation/records/Quest.h"
#include "game/quests/QuestController.h"

namespace glyphrun {

using ObjectiveRules::Contains;
using ObjectiveRules::IsFoe;

namespace {

// Keeps two daily objectives in step with the weak location and turns game events into their
// progress. Init registers the handlers of all locations together, so a change of day needs no new
// subscriptions: UpdateHamartiaDay stores the location and Apply takes the goal and text from a
// table. Some challenges add progress at the event itself. Others span a run: a flag is set when a
// quest starts, dropped at the first breach and paid out on completion, so they depend on that
// order of events.
constexpr std::u16string_view VALLEY = u"virovova_valley";
constexpr std::u16string_view CAVES = u"caustic_caves";
constexpr std::u16string_view FOREST = u"fungus_forest";
constexpr std::u16string_view CRYPT = u"undead_crypt";
constexpr std::u16string_view MINE = u"bronze_mine";
constexpr std::u16string_view RIDGE = u"icy_ridge";
constexpr std::u16string_view TEMPLE = u"temple";
constexpr std::u16string_view PLATEAU = u"rocky_plateau";

// One location's goal and description: the first text formatted with the second's translation.
struct Setting {
  std::u16string_view location;
  int32_t goal;
  std::u16string_view tid;
  // Empty where the text needs no translated argument. Challenge A then shows the bare text, while
  // the plateau row of challenge B is formatted with the damage range instead.
  std::u16string_view arg;
};

// One row for each location constant. The size is fixed, so a row left out would still compile and
// leave an empty entry at the end.
constexpr std::array<Setting, 8> SETTINGS_A = {{
    {VALLEY, 150, u"tid_q_basic_perfect_run", u"tid_ftue_09"},
    {CAVES, 200, u"tid_q_basic_weaken_attacks", u""},
    {FOREST, 400, u"tid_q_basic_heal", u""},
    {CRYPT, 200, u"tid_q_basic_unmake_foes", u""},
    {MINE, 250, u"tid_q_basic_use_shield", u""},
    {RIDGE, 250, u"tid_q_basic_debuff_foes", u"tid_immune_to_debuff_chill"},
    {TEMPLE, 50, u"tid_q_basic_debuff_foes", u"tid_relic_53_g"},
    {PLATEAU, 450, u"tid_q_basic_clear_location_without_tag", u"tid_immune_to_physical"},
}};

constexpr std::array<Setting, 8> SETTINGS_B = {{
    {VALLEY, 450, u"tid_q_basic_without_weapon_clear", u"tid_item_swords"},
    {CAVES, 450, u"tid_q_basic_clear_location_tag", u"tid_immune_to_ranged"},
    {FOREST, 600, u"tid_q_basic_element_debuff_foes", u"tid_element_poison"},
    {CRYPT, 200, u"tid_q_basic_defeat_any_with_buff", u"tid_potion_11"},
    {MINE, 2000, u"tid_q_basic_tag_damage", u"tid_item_52e"},
    {RIDGE, 150, u"tid_q_basic_weapon_hit_with_buff", u"tid_immune_to_debuff_chill"},
    {TEMPLE, 250, u"tid_q_basic_weapon_hit_with_buff", u"tid_debuff_empower"},
    {PLATEAU, 150, u"tid_q_basic_balanced_element_damage", u""},
}};

const Setting* Find(const std::array<Setting, 8>& table, std::u16string_view location) {
  for (const Setting& s : table) {
    if (s.location == location) return &s;
  }
  // A location without a row gives null, on which both Apply methods return early and leave the
  // goal and description as they were.
  return nullptr;
}

// The null test matters when there is no hero: a null actor would otherwise compare equal to a
// null hero.
bool IsHero(const Character* actor) {
  return actor != nullptr && actor == ObjectiveRules::TheHero();
}

// Calls f with the first modifier of each of the actor's modifier groups, skipping empty
// groups; false when the actor has no stat-modifier controller.
template <class F>
bool ForEachGroupHead(const Character* actor, F&& f) {
  // The callback returns true to go on and false to stop. Stopping early still gives true, so the
  // result tells only whether a controller was there, not whether anything matched.
  const StatModController* mods = actor ? actor->statModController.get() : nullptr;
  if (!mods) return false;
  for (const StatModController::Stack& stack : mods->debuffs) {
    const StatModifier* first = stack.empty() ? nullptr : stack.front().get();
    if (first && !f(*first)) break;
  }
  return true;
}

// Looks only at the head of each group and needs the exact id. With no hero or no controller the
// callback never runs and the answer is false.
bool HeroIsInvisible(const std::u16string& buffId) {
  bool invisible = false;
  ForEachGroupHead(ObjectiveRules::TheHero(), [&](const StatModifier& first) {
    if (first.id == buffId) invisible = true;
    return !invisible;
  });
  return invisible;
}

// A clear is worth its quest's level: a level 9 quest passes 9, a fiftieth of a goal of 450.
void AddLevelPoints(EventObjectiveBase& objective, const Data::Quest& quest) {
  objective.AddProgress(quest.level, quest.level);
}

}  // namespace

// ---- The day.

void HamartiaDailyChallenge::Init() {
  // Makes a repeated Init replace the old subscriptions. Without it one event would reach two
  // handlers and count twice.
  handlers.clear();
  Subscribe();
  // Takes the day at once instead of waiting for a state change, because WeakIs is false for every
  // location while no day is set.
  UpdateHamartiaDay();
  handlers.push_back(ObjectiveNews::OnStateChanged.SubscribeScoped(
      [this](GameStateId now, GameStateId) { HandleStateChanged(static_cast<int32_t>(now)); }));
}

void HamartiaDailyChallenge::End() {
  // Drops the subscriptions but keeps currentWeakQuestId, so a later Init on the same day changes
  // neither goal nor progress.
  handlers.clear();
}

bool HamartiaDailyChallenge::UpdateHamartiaDay() {
  const std::u16string weak = HamartiaEventController::GetWeakQuest();
  // An unset optional differs from every string, even an empty one, so the first call after a
  // reset always goes on to Apply.
  if (currentWeakQuestId == weak) return false;
  // Has to be read before the assignment below, after which the optional always holds a value.
  const bool first = !currentWeakQuestId.has_value();
  currentWeakQuestId = weak;
  Apply(weak, first);
  hasChangedDescription = true;
  return true;
}

void HamartiaDailyChallenge::ReplaceGoalKeepPercentComplete(int32_t newGoal) {
  // A goal below 1 has no share to keep; the progress stays as it is.
  if (goal >= 1) {
    // With 75 of 150 and a new goal of 250, the share is 0.5 and the progress becomes 125. The
    // casts come before the division because integer division would give 0 for any progress below
    // the goal.
    const float share = static_cast<float>(progress) / static_cast<float>(goal);
    const float scaled = share * static_cast<float>(newGoal);
    progress = static_cast<int32_t>(std::nearbyint(scaled));
  }
  goal = newGoal;
}

void HamartiaDailyChallenge::SetChallengeGoal(int32_t newGoal, bool first) {
  // On the first setting the goal held so far need not be the one the progress was made against.
  // Rescaling 75 from the constructor's goal of 100 to 150 would wrongly turn it into 112.
  if (first) {
    goal = newGoal;
  } else {
    ReplaceGoalKeepPercentComplete(newGoal);
  }
}

void HamartiaDailyChallenge::HandleStateChanged(int32_t newState) {
  const auto now = static_cast<GameStateId>(newState);
  // In other states the day is left alone, so the goal and the counting rule hold until play or
  // the board is next entered.
  if (now != GameStateId::Playing && now != GameStateId::CustomQuests) return;
  UpdateHamartiaDay();
  if (now == GameStateId::CustomQuests) EventHooks::MarkQuestBoardDirty();
}

// ---- Challenge A: perfect run, weakened hits, heals, unmaking, armour, debuffs, no physical.

HamartiaObjectiveSpecialA::HamartiaObjectiveSpecialA() : HamartiaDailyChallenge(u"ham_special_a", 100) {
  rewardPoints = 3;
}

void HamartiaObjectiveSpecialA::Apply(const std::u16string& weak, bool first) {
  const Setting* setting = Find(SETTINGS_A, weak);
  if (!setting) return;
  SetChallengeGoal(setting->goal, first);
  description = setting->arg.empty()
                    ? ObjectiveRules::Te_xt(setting->tid)
                    : ObjectiveRules::Describe(setting->tid, ObjectiveRules::Te_xt(setting->arg));
  if (weak == VALLEY) locationId_Virovova = std::u16string(VALLEY);
  // Ridge and temple share this field and one handler, so the id must be replaced whenever the day
  // moves from one to the other.
  if (weak == RIDGE) debuffId_IcyTemple = u"debuff_chill";
  if (weak == TEMPLE) debuffId_IcyTemple = u"debuff_feeble";
}

void HamartiaObjectiveSpecialA::Subscribe() {
  handlers.push_back(
      ActorRun::OnQuestStarting.SubscribeScoped([this](const std::shared_ptr<Data::Quest>& quest) {
        if (quest) OnStart(*quest);
      }));
  handlers.push_back(Character::OnCharacterTookDamage.SubscribeScoped(
      [this](Character* actor, const Damage& damage) { OnDamage(actor, damage); }));
  handlers.push_back(
      Character::OnCharacterWasHealed.SubscribeScoped([this](Character* actor, const Damage& heal) {
        // Healing beyond the maximum changes no hitpoints and does not count.
        const int32_t gained = heal.endHitpoints - heal.startHitpoints;
        // The gain is measured from hitpoints, not from the heal's amount: going from 60 to 85
        // adds 25.
        if (IsHero(actor) && WeakIs(FOREST) && gained >= 1) AddProgress(gained, 0);
      }));
  handlers.push_back(Character::OnCharacterDied.SubscribeScoped(
      [this](Character* actor, Character::DeathReason reason, const Damage*) {
        if (WeakIs(CRYPT) && actor && reason == Character::DeathReason::Unmake && !actor->id.empty())
          AddProgress(1, 0);
      }));
  // The same lambda is given to both events below, so a refreshed debuff counts like a new one.
  const auto debuffed = [this](Character* actor, StatModifier* modifier) {
    if (!(WeakIs(RIDGE) || WeakIs(TEMPLE)) || !actor || !modifier) return;
    if (Contains(modifier->id, debuffId_IcyTemple) && IsFoe(actor)) AddProgress(1, 0);
  };
  handlers.push_back(StatModController::OnDebuffAdded.SubscribeScoped(debuffed));
  handlers.push_back(StatModController::OnDebuffReset.SubscribeScoped(debuffed));
  // The completion event belongs to the controller instance, so the controller must exist when
  // Init runs for the run-long challenges to pay out.
  if (QuestController* quests = QuestController::singleton()) {
    handlers.push_back(quests->OnQuestCompleted.SubscribeScoped(
        [this](const Data::Quest& quest, bool) { OnComplete(quest); }));
  }
}

void HamartiaObjectiveSpecialA::OnStart(const Data::Quest& quest) {
  // Decided once, as the quest starts. A change of day later in the run does not alter the flags,
  // so a run is judged by the day it began on.
  isRunValid_Virovova = WeakIs(VALLEY) && quest.id.value_or(u"") == locationId_Virovova;
  isRunValid_Rocky = WeakIs(PLATEAU);
}

void HamartiaObjectiveSpecialA::OnDamage(Character* actor, const Damage& damage) {
  // Only a bullet that changes the hero's hitpoints ends the perfect run. A hit fully taken by
  // armour, or damage without a bullet, leaves it valid.
  if (isRunValid_Virovova && IsHero(actor) && damage.bullet && damage.startHitpoints != damage.endHitpoints) {
    isRunValid_Virovova = false;
  }
  // Concerns foes, so it must stay above the return for actors other than the hero.
  if (isRunValid_Rocky && IsFoe(actor) && damage.tags.Contains(tag_Rocky)) isRunValid_Rocky = false;
  if (!IsHero(actor)) return;
  if (WeakIs(CAVES)) {
    // At most one per hit: the first weakened group of the attacker decides.
    bool weakened = false;
    // Damage without an owner is fine here: the helper returns without calling back, and weakened
    // stays false.
    ForEachGroupHead(damage.Owner.get(), [&](const StatModifier& first) {
      weakened = first.id == u"debuff_feeble" || first.id == u"debuff_damage";
      return !weakened;
    });
    if (weakened) AddProgress(1, 0);
  }
  // Counts a hit that armour took whole. With 40 armour, 30 damage that leaves the hitpoints
  // unchanged counts; 50 damage does not.
  if (WeakIs(MINE) && actor->Armor >= 0 && damage.startArmor >= static_cast<float>(damage.amount) &&
      damage.startHitpoints == damage.endHitpoints) {
    AddProgress(1, 0);
  }
}

// At most one flag can be true, since OnStart ties them to different weak locations; a clear is
// therefore never paid twice here.
void HamartiaObjectiveSpecialA::OnComplete(const Data::Quest& quest) {
  if (isRunValid_Virovova) AddLevelPoints(*this, quest);
  if (isRunValid_Rocky) AddLevelPoints(*this, quest);
}

// ---- Challenge B: no sword, ranged only, poison, invisible kills, ignition, ice and empower
// hits, balanced elements.

HamartiaObjectiveSpecialB::HamartiaObjectiveSpecialB() : HamartiaDailyChallenge(u"ham_special_b", 100) {
  rewardPoints = 3;
}

void HamartiaObjectiveSpecialB::Apply(const std::u16string& weak, bool first) {
  const Setting* setting = Find(SETTINGS_B, weak);
  if (!setting) return;
  SetChallengeGoal(setting->goal, first);
  if (weak == PLATEAU) {
    // Set before the text is formatted with it. The same field later limits the spread in
    // OnComplete, so the description and the rule cannot drift apart.
    damageRange_Rocky = 500;
    description = ObjectiveRules::Describe(setting->tid, damageRange_Rocky);
  } else {
    description = ObjectiveRules::Describe(setting->tid, ObjectiveRules::Te_xt(setting->arg));
  }
}

void HamartiaObjectiveSpecialB::Subscribe() {
  handlers.push_back(
      ActorRun::OnQuestStarting.SubscribeScoped([this](const std::shared_ptr<Data::Quest>&) { OnStart(); }));
  handlers.push_back(
      Character::OnCharacterEquippedWeapon.SubscribeScoped([this](Character* actor, Weapon* weapon) {
        // Covers a sword equipped during the run; one already held at the start is caught by
        // OnStart.
        if (isRunValid_Virovova && IsHero(actor) && weapon && Contains(weapon->id, u"sword"))
          isRunValid_Virovova = false;
      }));
  handlers.push_back(Character::OnCharacterTookDamage.SubscribeScoped(
      [this](Character* actor, const Damage& damage) { OnDamage(actor, damage); }));
  handlers.push_back(Character::OnCharacterDied.SubscribeScoped(
      [this](Character* actor, Character::DeathReason reason, const Damage*) { OnDied(actor, reason); }));
  handlers.push_back(StatModController::OnDebuffAdded.SubscribeScoped(
      [this](Character* actor, StatModifier* modifier) { OnDebuff(actor, modifier, true); }));
  // Passes false for a refresh. Poison on a foe counts either way, but the crypt rule lists a
  // target only when invisibility is newly added.
  handlers.push_back(StatModController::OnDebuffReset.SubscribeScoped(
      [this](Character* actor, StatModifier* modifier) { OnDebuff(actor, modifier, false); }));
  if (QuestController* quests = QuestController::singleton()) {
    handlers.push_back(quests->OnQuestCompleted.SubscribeScoped(
        [this](const Data::Quest& quest, bool) { OnComplete(quest); }));
  }
}

bool HamartiaObjectiveSpecialB::Listed(const Character* actor) {
  // A foe that left the level reads as null and is dropped, so a later one is never taken for it.
  std::erase_if(foesCounted_Halls, [](const engine::Handle<Character>& h) { return !h; });
  return std::any_of(foesCounted_Halls.begin(), foesCounted_Halls.end(),
                     [&](const engine::Handle<Character>& h) { return h.get() == actor; });
}

void HamartiaObjectiveSpecialB::OnStart() {
  isRunValid_Virovova = !ObjectiveRules::HeroHoldsContaining(itemId_Virovova) && WeakIs(VALLEY);
  isRunValid_Caves = WeakIs(CAVES);
}

void HamartiaObjectiveSpecialB::OnDebuff(Character* actor, StatModifier* modifier, bool added) {
  if (!actor || !modifier) return;
  if (WeakIs(FOREST) && modifier->element == element_Mushroom && IsFoe(actor) && !modifier->isPositiveBuff) {
    AddProgress(1, 0);
  }
  if (added && WeakIs(CRYPT) && modifier->id == buffId_Halls && IsHero(actor)) {
    // IsHero has just matched the actor, so TheHero() is not null here. The foe being targeted as
    // invisibility begins is listed, and its death counts even after the buff has ended.
    const HeroAI* ai = ObjectiveRules::TheHero()->AI();
    Character* target = ai ? ai->targetEnemy.get() : nullptr;
    if (target && !Listed(target)) foesCounted_Halls.emplace_back(target);
  }
}

void HamartiaObjectiveSpecialB::OnDamage(Character* actor, const Damage& damage) {
  if (isRunValid_Caves && IsFoe(actor) && !damage.tags.Contains(tag_Caves)) isRunValid_Caves = false;
  if (!actor) return;
  // Remembers a foe that takes damage while the hero is invisible, so OnDied can credit it later.
  // The Listed test keeps repeated hits from adding the same foe again.
  if (WeakIs(CRYPT) && IsFoe(actor) && !Listed(actor) && HeroIsInvisible(buffId_Halls)) {
    foesCounted_Halls.emplace_back(actor);
  }
  // A foe at 30 hitpoints without armour, hit for 50, ends at -20, so 50 - 20 = 30 is added. Hits
  // that start at zero or below add nothing.
  if (WeakIs(MINE) && damage.tags.Contains(tag_Mine) && IsFoe(actor) && damage.startHitpoints > 0) {
    // The overkill does not count; what armour took does.
    AddProgress(damage.endHitpoints < 0 ? damage.amount + damage.endHitpoints : damage.amount, 0);
  }
  if ((WeakIs(RIDGE) || WeakIs(TEMPLE)) && IsHero(damage.Owner.get())) {
    // Counts matching groups, not just their presence: two ice groups on the hero add 2 for a
    // single hit. The callback therefore always returns true, so the scan covers every group.
    int32_t groups = 0;
    ForEachGroupHead(damage.Owner.get(), [&](const StatModifier& first) {
      if (WeakIs(RIDGE) ? first.element == element_Icy : first.id == debuffId_Temple) ++groups;
      return true;
    });
    AddProgress(groups, 0);
  }
  if (WeakIs(PLATEAU) && damage.bullet && IsFoe(actor)) {
    // Only gathers here; the totals are judged when the quest is completed.
    damage_Rocky.AddHit(actor, damage, damageRange_Rocky);
  }
}

void HamartiaObjectiveSpecialB::OnDied(Character* actor, Character::DeathReason reason) {
  if (!WeakIs(CRYPT) || !actor) return;
  if (reason != Character::DeathReason::DamageTaken && reason != Character::DeathReason::Unmake) return;
  // Comes before the list is consulted, so without a hero and a controller even a listed foe earns
  // nothing.
  if (!ObjectiveRules::TheHero() || !ObjectiveRules::TheHero()->statModController) return;
  // One per death: invisible at the moment, or met while invisible earlier.
  if (Listed(actor)) {
    // Removed before the credit, so a listed foe cannot be credited a second time through the same
    // entry.
    std::erase_if(foesCounted_Halls, [&](const engine::Handle<Character>& h) { return h.get() == actor; });
    AddProgress(1, 0);
  } else if (HeroIsInvisible(buffId_Halls)) {
    AddProgress(1, 0);
  }
}

void HamartiaObjectiveSpecialB::OnComplete(const Data::Quest& quest) {
  if (isRunValid_Virovova) AddLevelPoints(*this, quest);
  if (isRunValid_Caves) AddLevelPoints(*this, quest);
  if (!WeakIs(PLATEAU)) return;
  // The limit is inclusive: a spread of exactly 500 still pays.
  if (damage_Rocky.Spread() <= damageRange_Rocky) AddLevelPoints(*this, quest);
  // Cleared whether or not the run paid, and only after Spread has been read, so these totals do
  // not weigh on the next completed run.
  damage_Rocky.Clear();
}

}  // namespace glyphrun
