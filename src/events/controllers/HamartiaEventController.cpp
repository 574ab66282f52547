// The Hamartia day, the strong and weak bosses' draws, the table and the restriction.
#include "events/controllers/HamartiaEventController.h"

#include <algorithm>
#include <memory>

#include "actors/ActorRun.h"
#include "actors/Character.h"
#include "actors/MultiplyDamageFromMagic.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "events/objectives/DefeatObjectives.h"
#include "events/objectives/HamartiaChallenges.h"
#include "events/objectives/HamartiaObjectives.h"
#include "events/objectives/ObjectiveRules.h"
#include "foundation/DateWrapper.h"
#include "foundation/core/EnumNames.h"
#include "foundation/records/Quest.h"
#include "game/level/Level.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemData.h"

namespace glyphrun {

namespace {

// Picks the weak location from the day's index and turns that choice into changes on bosses
// through ProcessEnemy, which may raise the level, add immunities or add weaknesses. The draws use
// a generator seeded from the foe's group and the day, so the order of the groups and of the name
// lists decides their outcome. The group tables are filled on first use, and a list of handles
// keeps an actor from being drawn for twice. The star stone's level, -1 when there is no inventory
// or no stone, decides the restriction and the first objective's title.
int32_t StarStoneLevel() {
  const Inventory* inventory = Inventory::singleton();
  const Item* stone = inventory ? inventory->GetFirstItemWithId(u"star_stone") : nullptr;
  return stone ? stone->level : -1;
}

bool HasMoonStone() {
  const Inventory* inventory = Inventory::singleton();
  return inventory && inventory->GetFirstItemWithId(u"moon_stone");
}

// Compares whole names with their case, so "Fire" and "fire" are different entries.
bool Holds(const std::vector<std::u16string>& list, std::u16string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

// ---- The table.

namespace {

// Renamed before it is registered, so the pool knows it (and its saved record) by the new id.
template <class T>
std::unique_ptr<T> Renamed(std::unique_ptr<T> objective, std::u16string id) {
  objective->SetNewID(std::move(id));
  return objective;
}

}  // namespace

void HamartiaEventController::InitObjectives() {
  // Keeps a plain pointer to the objective the pool now owns, so that its title can be set later;
  // it must not be used after the pool drops that objective.
  clearElitesObjective = &AddObjective(Renamed(std::make_unique<EventObjectiveClearEliteEncounter>(10), u"any_0"))
                              .SetPoints(2)
                              .SetMaxPlays(1)
                              .SetInfo(u"tid_q_basic_clear_elite_desc");
  AddObjective(Renamed(std::make_unique<HamartiaObjectiveWeakBoss>(450), u"virovova_valley_1")).SetPoints(2);
  AddObjective(std::make_unique<HamartiaObjectiveInvadingFoe>()).SetPoints(3);
  AddObjective(std::make_unique<HamartiaObjectiveSpecialA>()).SetPoints(3);
  AddObjective(std::make_unique<HamartiaObjectiveSpecialB>()).SetPoints(3);
  AddObjective(Renamed(std::make_unique<HamartiaObjectiveStrongBoss>(300), u"virovova_valley_5")).SetPoints(4);

  // Ids of earlier versions, per location and digit. The boss digits map to the ids the boss
  // objectives carry, so a saved active boss objective stays active.
  static constexpr std::array<std::u16string_view, 8> LOCATIONS = {
      u"virovova_valley", u"caustic_caves", u"fungus_forest", u"undead_crypt",
      u"bronze_mine",     u"icy_ridge",     u"temple",        u"rocky_plateau"};
  // The position is the old digit minus one, so the order here must not change: digit 1 is the
  // weak boss and digit 5 the strong one.
  static constexpr std::array<std::u16string_view, 5> CURRENT = {
      u"virovova_valley_1", u"ham_invading_foe", u"ham_special_a", u"ham_special_b", u"virovova_valley_5"};
  for (std::u16string_view location : LOCATIONS) {
    for (size_t digit = 0; digit < CURRENT.size(); ++digit) {
      // Location icy_ridge with digit 2 gives "icy_ridge_3", which maps to "ham_special_a". Eight
      // locations by five digits make 40 entries.
      objectives.objectiveMigrations.emplace(std::u16string(location) + u"_" + static_cast<char16_t>(u'1' + digit),
                                             std::u16string(CURRENT[digit]));
    }
  }
}

// Does nothing until the table exists. The second title needs a stone of level 4 or more, while
// the event already opens at level 3, so level 3 plays under the first title.
void HamartiaEventController::SetFirstObjectiveTitle() {
  if (!clearElitesObjective) return;
  clearElitesObjective->SetTitle(StarStoneLevel() > 3 ? u"tid_q_basic_clear_elite_title2"
                                                      : u"tid_q_basic_clear_elite_title");
}

void HamartiaEventController::ParseMore(std::u16string_view sjson) {
  BaseEventController2::ParseMore(sjson);
  // Comes after the base's parsing, so this title stands over whatever that left on the objective.
  SetFirstObjectiveTitle();
}

bool HamartiaEventController::IsRestricted() const { return StarStoneLevel() < 3; }

std::u16string HamartiaEventController::GetRestrictionText() const {
  return ObjectiveRules::Te_xt(u"tid_event_high_difficulty") + u"\n" +
         ObjectiveRules::Describe(u"tid_quest_requires", ObjectiveRules::Te_xt(u"tid_workstation_35"));
}

// ---- The day.

int32_t HamartiaEventController::GetChallengeDayIndex() {
  const engine::DateTime now = DateWrapper::Now();
  return now.Year() * 1000 + now.DayOfYear() + 2;
}

// The location moves one step along WEAKNESS_ORDER each day: index 2025102 leaves 6, bronze_mine,
// and the next day 7, rocky_plateau. At the turn of the year it jumps instead, by four steps after
// a common year and three after a leap year.
std::u16string HamartiaEventController::GetWeakQuest() {
  return std::u16string(WEAKNESS_ORDER[static_cast<size_t>(GetChallengeDayIndex() % 8)]);
}

bool HamartiaEventController::IsWeakQuest(std::u16string_view questId) { return questId == GetWeakQuest(); }

// Being strong is more than not being weak: a quest outside WEAKNESS_ORDER is neither, and its
// bosses stay as they are.
bool HamartiaEventController::IsStrongQuest(std::u16string_view questId) const {
  return std::find(WEAKNESS_ORDER.begin(), WEAKNESS_ORDER.end(), questId) != WEAKNESS_ORDER.end() &&
         !IsWeakQuest(questId);
}

std::u16string HamartiaEventController::GetCurrentQuestId() {
  if (const auto parent = ActorRun::ParentQuest()) return parent->id.value_or(u"");
  return ObjectiveRules::RunningQuestId();
}

// ---- The bosses.

void HamartiaEventController::InitEnemyData() {
  if (!enemyGroups.empty()) return;
  enemyGroups = {{u"mushroom_boss"},
                 {u"mushroom_boss_fat"},
                 {u"mushroom_boss_skinny"},
                 {u"yeti"},
                 {u"spider_boss", u"spider_boss_web", u"spider_boss_cacoon"},
                 {u"skeleton_boss"},
                 {u"skeleton_boss_stage_2"},
                 {u"nagaraja"},
                 {u"tree_boss"},
                 {u"bronze_guardian"},
                 {u"dysangelos_bearer"},
                 {u"dysangelos_elementalist"},
                 {u"dysangelos_perfected"}};
  // The seed is the group's position plus one, so the three spider_boss ids share seed 5 and get
  // the same draws. Moving a group changes the draws of those after it.
  for (size_t group = 0; group < enemyGroups.size(); ++group) {
    for (const std::u16string& id : enemyGroups[group]) {
      validEnemies.insert(id);
      enemyRngSeeds.emplace(id, static_cast<int32_t>(group + 1));
    }
  }
}

bool HamartiaEventController::IsValidEnemy(std::u16string_view characterId) {
  InitEnemyData();
  return validEnemies.contains(characterId);
}

// Ids outside the groups fall back to the location's index. ProcessEnemy turns such foes away
// first, so there the group's number is used.
int32_t HamartiaEventController::GetEnemyRNGSeed(std::u16string_view characterId) {
  InitEnemyData();
  const auto it = enemyRngSeeds.find(characterId);
  return it != enemyRngSeeds.end() ? it->second : GetLocationIndex();
}

// Returns 0 without a quest controller and the number of quests when the running one is not found.
// Null entries still count, which keeps the other positions fixed.
int32_t HamartiaEventController::GetLocationIndex() {
  const QuestController* quests = QuestController::singleton();
  if (!quests) return 0;
  const std::u16string id = ObjectiveRules::RunningQuestId();
  const auto& all = quests->AllQuestData();
  int32_t index = 0;
  for (const auto& quest : all) {
    if (quest && quest->id == id) return index;
    ++index;
  }
  return index;
}

// Asking also records the actor, so this may be called only when a draw will follow. Dead handles
// are dropped first to keep the list short.
bool HamartiaEventController::AlreadyDrawn(Character& actor) {
  std::erase_if(drawn_, [](const engine::Handle<Character>& h) { return !h; });
  for (const engine::Handle<Character>& h : drawn_) {
    if (h.get() == &actor) return true;
  }
  drawn_.emplace_back(&actor);
  return false;
}

// Up to star level 5 a moon stone is needed for any effect, and then a strong boss gains levels
// but no immunities. Levels 6 to 10 give one draw, above 10 two.
int32_t HamartiaEventController::ProcessEnemy(Character& actor, int32_t proposedLevel) {
  if (!IsValidEnemy(actor.id)) return proposedLevel;
  const int32_t L = ObjectiveRules::RunningStarLevel();
  if (L <= 5 && !HasMoonStone()) return proposedLevel;
  const int32_t amount = L > 10 ? 2 : (L > 5 ? 1 : 0);
  const std::u16string questId = GetCurrentQuestId();
  if (IsStrongQuest(questId)) {
    // The amount is tested first, so an actor that gets no draw now is not recorded and can still
    // be drawn for later.
    if (amount > 0 && !AlreadyDrawn(actor)) AddImmunities(actor, amount);
    const bool phased = actor.tags.Contains(u"phase2") || actor.tags.Contains(u"phase3");
    // The raise is not remembered, so callers must pass the plain level each time: 20 gives 25,
    // and passing 25 back would give 30. Actors tagged phase2 or phase3 keep their level but still
    // get immunities.
    return phased ? proposedLevel : proposedLevel + 5;
  }
  if (IsWeakQuest(questId) && amount > 0 && !AlreadyDrawn(actor)) AddWeaknesses(actor, amount);
  return proposedLevel;
}

// Groups are numbered 1 to 13 and days lie 20 apart in the seed, so no group meets another's seed
// from a nearby day. Rejections are counted over the whole call, so a boss with many immunities
// may get fewer than asked for.
void HamartiaEventController::AddImmunities(Character& actor, int32_t amount) {
  engine::SubtractiveRandom random(GetEnemyRNGSeed(actor.id) + GetChallengeDayIndex() * 20);
  int32_t rejections = 0;
  for (int32_t i = 0; i < amount && rejections < MAX_REJECTIONS; ++i) {
    while (rejections < MAX_REJECTIONS) {
      const std::u16string_view name = IMMUNITIES[static_cast<size_t>(random.Next(static_cast<int>(IMMUNITIES.size())))];
      // Physical and magic are never added together, whether the other one was drawn here or was
      // there before.
      const bool clash = (name == u"physical" && Holds(actor.immuneTo, u"magic")) ||
                         (name == u"magic" && Holds(actor.immuneTo, u"physical"));
      if (Holds(actor.immuneTo, name) || clash) {
        ++rejections;
        continue;
      }
      actor.immuneTo.emplace_back(name);
      break;
    }
  }
}

void HamartiaEventController::AddWeaknesses(Character& actor, int32_t amount) {
  engine::SubtractiveRandom random(GetEnemyRNGSeed(actor.id) + GetChallengeDayIndex() * 20);
  const ItemData::Element element = actor.GetElement();
  const std::u16string excluded =
      element == ItemData::Element::Stone ? std::u16string() : EnumToName(ItemData::CounteredBy(element));
  // Weaknesses are not written to immuneTo, so this list is what stops the same one from being
  // drawn twice and its multiplier added twice.
  std::vector<std::u16string> chosen;
  int32_t rejections = 0;
  for (int32_t i = 0; i < amount && rejections < MAX_REJECTIONS; ++i) {
    while (rejections < MAX_REJECTIONS) {
      const std::u16string w(WEAKNESSES[static_cast<size_t>(random.Next(static_cast<int>(WEAKNESSES.size())))]);
      if (w == excluded || Holds(actor.immuneTo, w) || Holds(chosen, w)) {
        ++rejections;
        continue;
      }
      chosen.push_back(w);
      auto* multiplier = actor.gameObject().AddComponent<MultiplyDamageFromMagic>();
      multiplier->singleTag = w;
      multiplier->multiplier = WEAKNESS_DAMAGE_MULTIPLY;
      // A draw of "Fire" leaves the tag "Fire_vulnerability".
      actor.tags.push_back(w + u"_vulnerability");
      break;
    }
  }
}

}  // namespace glyphrun
