// The game model's queries about the location, the event, the foes, pickups and harvest spots,
// the hero, its modifiers, AI, resources and the player: computed on demand, the searches and
// texts cached for the rest of the tic.
#include <cmath>
#include <limits>

#include "abilities/EliteEncounter.h"
#include "actors/BigHead.h"
#include "actors/Damage.h"
#include "actors/Enemy.h"
#include "actors/HarvestableResource.h"
#include "actors/Hero.h"
#include "actors/HeroAI.h"
#include "actors/StatModController.h"
#include "actors/WayPoint.h"
#include "actors/Weapon.h"
#include "content/quests/CustomQuestsController.h"
#include "engine/Math.h"
#include "events/BaseSeasonalEventController.h"
#include "events/EventController.h"
#include "events/EventData.h"
#include "foundation/HeroSettings.h"
#include "foundation/Te.h"
#include "foundation/records/CustomQuest.h"
#include "foundation/records/Quest.h"
#include "foundation/records/QuestStats.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"
#include "game/quests/OfflineFarmController.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/ItemData.h"
#include "items/Pickup.h"
#include "script/bindings/PlayAccess.h"
#include "script/bindings/ZidaRaderGameModel.h"
#include "script/expose/ScriptArgs.h"
#include "ui/DialogButton.h"
#include "ui/screens/AbilityActivationHUD.h"

namespace glyphrun {

using namespace ScriptArgs;
using namespace PlayAccess;
using Runeweave::Value;

namespace {

// The location record of the level, or none.
const Data::Quest* Record() {
  // The pointer is borrowed from the level's own questData, so use it within the current query and
  // do not store it. A null result covers both a missing level and a level without a record.
  const Level* level = TheLevel();
  return level ? level->questData.get() : nullptr;
}

int32_t CeilToInt(float v) {
  return engine::Mathf::CeilToInt(v);
}

// The tenths digit of a value rounded up to tenths.
int32_t Tenths(float v) {
  // The value is rounded up before the digit is taken, so the round can carry over. 12.34 becomes
  // 124 tenths and gives 4, while 12.95 becomes 130 tenths and gives 0. GetArmor and GetMaxArmor
  // rely on that carry.
  const int32_t tenths = engine::Mathf::CeilToInt(v * 10.0f);
  return tenths % 10;
}

// The stacks of one modifier kind, over the controller's groups (each named after its first).
template <class F>
void ForEachGroup(StatModController* controller, bool positive, F f) {
  // A null controller simply has no groups, so callers may pass on the result of HeroMods or
  // FoeMods unchecked. The callback returns true to go on and false to stop the walk.
  if (!controller) return;
  for (const auto& group : controller->debuffs) {
    const StatModController::Stack& stack = group.get();
    if (stack.empty()) continue;
    const StatModifier* first = stack.front().get();
    // The first entry alone decides whether the group is a buff or a debuff, and a group whose
    // first handle is empty is passed over whole. CountDebuffs differs here, since it tests each
    // entry by itself.
    if (!first || first->isPositiveBuff != positive) continue;
    if (!f(stack, *first)) return;
  }
}

// The least remaining tics among a group's stacks.
int32_t LeastRemaining(const StatModController::Stack& stack) {
  // Starting from the largest int lets the first live stack set the minimum. The flag keeps that
  // start value from leaking out: stacks with 90, 40 and 60 tics give 40, and a group with no live
  // entry gives 0.
  int32_t least = std::numeric_limits<int32_t>::max();
  bool any = false;
  for (const auto& handle : stack) {
    if (const StatModifier* m = handle.get()) {
      least = std::min(least, m->GetRemainingTics());
      any = true;
    }
  }
  return any ? least : 0;
}

}  // namespace

// --- helpers ---------------------------------------------------------------------------------

HeroAI* ZidaRaderGameModel::GetHeroAi() {
  // The flag is kept apart from the handle because "no AI" is also a valid answer. Without it a
  // missing hero or AI would be looked up again on each call.
  if (!heroAiLookedUp_) {
    heroAiLookedUp_ = true;
    const Hero* hero = TheHero();
    cachedHeroAi_ = engine::Handle<HeroAI>(hero ? hero->AI() : nullptr);
  }
  return cachedHeroAi_.get();
}

// Positive means in front of the hero. The sign is turned only in a two-way location when the hero
// does not look right: with a foe at 40 and the hero at 50 the difference is -10, and a hero
// looking left gets 10. In other locations the look direction has no effect.
int32_t ZidaRaderGameModel::GetDistanceAhead(const Enemy& foe, const Hero& hero) {
  int32_t d = RunMath::Sub(foe.PositionX, hero.PositionX);
  if (GetLocationIsTwoWay() && hero.lookDirection != Character::LookDirection::Right) d = RunMath::Sub(0, d);
  return d;
}

// The AI's current target wins if it is at least 1 ahead; otherwise the nearest waking foe ahead
// is searched for. The result itself is not stored, so each caller repeats the search and the
// getters below cache their own values.
Enemy* ZidaRaderGameModel::GetPrimaryFoe() {
  Hero* hero = TheHero();
  Level* level = TheLevel();
  if (!hero || !level) return nullptr;
  if (const HeroAI* ai = GetHeroAi()) {
    // Only the distance is tested for the AI's target. The state filter of the loop below does not
    // apply to it.
    if (Enemy* target = ai->targetEnemy.get(); target && GetDistanceAhead(*target, *hero) >= 1) return target;
  }
  Enemy* primary = nullptr;
  // This start value is also the range limit, as a foe 99999 or more ahead never beats it.
  int32_t best = 99999;
  for (size_t i = 0; i < level->enemies.size(); ++i) {
    Enemy* foe = level->enemies[i].get();
    if (!foe) continue;
    const Enemy::State state = foe->CurrentState();
    if (state == Enemy::State::Sleeping || state == Enemy::State::Dying) continue;
    const int32_t d = GetDistanceAhead(*foe, *hero);
    // Foes level with the hero or behind are left out. The strict comparison means that of two
    // foes at equal distance the one earlier in the level's list is kept.
    if (d >= 1 && d < best) {
      best = d;
      primary = foe;
    }
  }
  return primary;
}

// The sign of the threshold picks the side. 10 counts foes at distances 1 to 10, -10 counts those
// at -10 to -1, and 0 returns 0 at once. A foe at exactly the hero's position is in neither range.
int32_t ZidaRaderGameModel::GetFoeCount(int32_t distanceThreshold) {
  Hero* hero = TheHero();
  Level* level = TheLevel();
  if (!hero || !level || distanceThreshold == 0) return 0;
  int32_t count = 0;
  for (size_t i = 0; i < level->enemies.size(); ++i) {
    const Enemy* foe = level->enemies[i].get();
    // Sleeping foes do count here, unlike in the search for the primary foe, so the count can be
    // above zero while there is no primary foe.
    if (!foe || foe->CurrentState() == Enemy::State::Dying) continue;
    const int32_t d = GetDistanceAhead(*foe, *hero);
    if (distanceThreshold >= 1 ? (d >= 1 && d <= distanceThreshold) : (d >= distanceThreshold && d < 0))
      ++count;
  }
  return count;
}

StatModController* ZidaRaderGameModel::HeroMods() {
  Hero* hero = TheHero();
  return hero ? hero->statModController.get() : nullptr;
}

// Null stands for no foe as well as for a foe without a controller. The modifier helpers treat
// both as having no modifiers.
StatModController* ZidaRaderGameModel::FoeMods() {
  Enemy* foe = GetPrimaryFoe();
  return foe ? foe->statModController.get() : nullptr;
}

// --- application, event, location -----------------------------------------------------------

int32_t ZidaRaderGameModel::GetApplicationState() {
  const GameStates* states = States();
  return states ? states->GetStateNumericRepresentation() : 0;
}

Value ZidaRaderGameModel::GetStateNumber(Args& args, Ctx& /*ctx*/) {
  // The type check has to come before AsString, and the code after it relies on Fail not
  // returning.
  if (!IsString(args, 0)) Fail(u"Invalid parameters for app.GetStateNumber function");
  const std::u16string& name = args[0].AsString();
  const int32_t number = GameStates::GetStateNumericRepresentation(name);
  // Zero alone cannot tell an unknown name from the state None, so the name is compared as well
  // and None is let through.
  if (number == 0 && name != u"None") Fail(u"Requested value '" + name + u"' was not found.");
  return Value(number);
}

std::optional<std::u16string> ZidaRaderGameModel::GetEventId() {
  const EventController* events = EventController::instance();
  const EventData* event = events ? events->GetActiveAndStartedEvent() : nullptr;
  if (!event) return std::nullopt;
  return event->id;
}

namespace {

const EventObjectiveBase* ObjectiveAt(const Runeweave::ValueList& args, std::u16string_view message) {
  // The argument is checked before the event, so a script with a wrong argument gets the error
  // even when no event is running. A missing event, controller or objective is not an error and
  // gives null.
  if (!IsInt(args, 0)) Fail(message);
  const EventController* events = EventController::instance();
  const EventData* event = events ? events->GetActiveAndStartedEvent() : nullptr;
  // A non-null event implies a non-null events controller, which is why events is used here
  // without another test.
  const BaseEventController2* controller = event ? events->GetEventController(event->id) : nullptr;
  if (!controller) return nullptr;
  const int32_t i = args[0].AsInt();
  const auto& list = controller->objectives.activeObjectives;
  // The sign is tested before the cast to an unsigned size. With three active objectives the
  // indexes 0 to 2 are valid and any other index gives null.
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : nullptr;
}

}  // namespace

Value ZidaRaderGameModel::GetObjectiveId(Args& args, Ctx& /*ctx*/) {
  const auto* o = ObjectiveAt(args, u"Invalid parameters for event.GetObjectiveId function");
  // The text queries answer a missing objective with an empty Value, while the two number queries
  // answer with -1.
  return o ? Value(o->id) : Value();
}
Value ZidaRaderGameModel::GetObjectiveProgress(Args& args, Ctx& /*ctx*/) {
  const auto* o = ObjectiveAt(args, u"Invalid parameters for event.GetObjectiveProgress function");
  // -1 keeps a missing objective apart from one whose progress is still 0.
  return Value(o ? o->progress : -1);
}
Value ZidaRaderGameModel::GetObjectiveGoal(Args& args, Ctx& /*ctx*/) {
  const auto* o = ObjectiveAt(args, u"Invalid parameters for event.GetObjectiveGoal function");
  return Value(o ? o->goal : -1);
}
Value ZidaRaderGameModel::GetObjectiveDescription(Args& args, Ctx& /*ctx*/) {
  const auto* o = ObjectiveAt(args, u"Invalid parameters for event.GetObjectiveDescription function");
  return o ? Value(o->description) : Value();
}

std::u16string ZidaRaderGameModel::GetCurrentLocation() {
  if (cachedLocation_) return *cachedLocation_;
  const Data::Quest* quest = Record();
  // Nothing is cached on this path, so a later read can still build the text once the state has
  // reached Playing. The test compares state numbers, so it depends on the earlier states having
  // lower numbers than Playing.
  if (!quest ||
      GetApplicationState() < GameStates::GetStateNumericRepresentation(GameStates::State::Playing)) {
    return {};
  }
  std::u16string text = quest->id.value_or(u"") + u" " + quest->name.value_or(u"");
  // The star and the level are joined without a space. Id "a", name "b" and level 5 give "a b ☆5";
  // a level of 0 or less adds nothing.
  if (quest->level > 0) text += u" \u2606" + engine::U16(std::to_string(quest->level));
  // The parent's id and name follow the location's own, so a search in the text can match either
  // one. The parent's level is not added.
  if (const GameStates* states = States(); states && states->parentQuest) {
    text += u" " + states->parentQuest->id.value_or(u"") + u" " + states->parentQuest->name.value_or(u"");
  }
  cachedLocation_ = text;
  return text;
}

std::u16string ZidaRaderGameModel::GetCurrentLocationID() {
  const Data::Quest* quest = Record();
  return quest ? quest->id.value_or(u"") : std::u16string();
}

std::u16string ZidaRaderGameModel::GetCurrentLocationName() {
  const Data::Quest* quest = Record();
  // The name goes through Te::xt here, whereas GetCurrentLocation joins the raw name from the
  // record.
  return quest && quest->name ? Te::xt(*quest->name) : std::u16string();
}

int32_t ZidaRaderGameModel::GetCurrentLocationStars() {
  const Data::Quest* quest = Record();
  return quest ? quest->level : 0;
}

namespace {

// The statistics of the parent location when one is set, else of the level's location.
std::shared_ptr<Data::QuestStats> Stats() {
  const GameStates* states = States();
  // Id and level both come from the chosen record, so with a parent set the times belong to the
  // parent at the parent's level.
  const Data::Quest* quest = states && states->parentQuest ? states->parentQuest.get() : Record();
  OfflineFarmController* farm = OfflineFarmController::singleton();
  if (!quest || !quest->id || !farm) return nullptr;
  return farm->GetStatsForQuest(*quest->id, quest->level, false);
}

}  // namespace

int32_t ZidaRaderGameModel::GetCurrentLocationBestTime() {
  const auto stats = Stats();
  // -1 means that no statistics were found, which covers a missing record, id or farm controller
  // too.
  return stats ? stats->bestTime : -1;
}

int32_t ZidaRaderGameModel::GetCurrentLocationAverageTime() {
  const auto stats = Stats();
  // The stored average is a float and is rounded to a whole number, while the best time is
  // returned as it is.
  return stats ? engine::Mathf::RoundToInt(stats->averageTime) : -1;
}

bool ZidaRaderGameModel::IsCurrentLocationCustomQuest() {
  const Data::Quest* quest = Record();
  return quest && quest->isCustomQuest;
}

std::u16string ZidaRaderGameModel::GetNextLocationGoalId() {
  CustomQuestsController* board = CustomQuestsController::singleton();
  return board ? board->GetNextLocationGoalId() : std::u16string();
}

std::u16string ZidaRaderGameModel::GetNextLocationGoalName() {
  const CustomQuestsController* board = CustomQuestsController::singleton();
  return board ? board->GetNextLocationGoalName() : std::u16string();
}

int32_t ZidaRaderGameModel::GetNextLocationGoalStars() {
  const CustomQuestsController* board = CustomQuestsController::singleton();
  return board ? board->nextLocationGoalStars : 0;
}

bool ZidaRaderGameModel::IsEliteEncounter() {
  const Level* level = TheLevel();
  return level && level->eliteEncounter().IsElite();
}

std::u16string ZidaRaderGameModel::GetEliteModifierId() {
  const Level* level = TheLevel();
  return level ? level->eliteEncounter().GetModifierId() : std::u16string();
}

int32_t ZidaRaderGameModel::GetTime() {
  const Level* level = TheLevel();
  return level ? level->gameTime() : 0;
}

int32_t ZidaRaderGameModel::GetTotalTime() {
  const GameStates* states = States();
  return states ? states->GetTotalTime() : 0;
}

// --- the primary foe --------------------------------------------------------------------------

std::u16string ZidaRaderGameModel::GetFoe() {
  if (cachedFoe_) return *cachedFoe_;
  const Enemy* foe = GetPrimaryFoe();
  if (!foe) {
    // The empty text is stored too. As the cache is an optional, "looked up, no foe" stays
    // distinct from "not looked up yet" and the search is not repeated.
    cachedFoe_ = std::u16string();
    return {};
  }
  // All parts are joined with spaces into one searchable text. A foe with the tag "boss" and an
  // immunity to "stun" ends in " boss immune_to_stun". The display name is raw here, while
  // GetFoeName passes it through Te::xt.
  std::u16string text = foe->id + u" " + foe->displayName;
  for (const std::u16string& tag : foe->tags) text += u" " + tag;
  for (const std::u16string& immunity : foe->immuneTo) text += u" immune_to_" + immunity;
  cachedFoe_ = text;
  return text;
}

std::u16string ZidaRaderGameModel::GetFoeId() {
  const Enemy* foe = GetPrimaryFoe();
  return foe ? foe->id : std::u16string();
}

std::u16string ZidaRaderGameModel::GetFoeName() {
  const Enemy* foe = GetPrimaryFoe();
  return foe ? Te::xt(foe->displayName) : std::u16string();
}

// Without a foe (-1) or a weapon (0) the answer is computed again on the next read.
int32_t ZidaRaderGameModel::GetFoeDamage() {
  // Only amounts of at least 1 count as cached, so a weapon whose modified damage comes out lower
  // is also worked out again on each read.
  if (cachedFoeDamage_ >= 1) return cachedFoeDamage_;
  Enemy* foe = GetPrimaryFoe();
  if (!foe) return -1;
  const Weapon* weapon = foe->weapon.get();
  if (!weapon) return 0;
  // A local Damage is filled with the owner and base amount and then handed to each of the
  // weapon's controllers in turn, so the answer includes their changes. No hit is dealt here. The
  // hero may be null and is passed on as such.
  Damage damage;
  damage.Owner = engine::Handle<Character>(foe);
  damage.amount = weapon->baseDamage;
  Hero* hero = TheHero();
  weapon->ForEachStatModController(
      [&](StatModController& controller) { controller.ModDamage(damage, hero); });
  cachedFoeDamage_ = damage.amount;
  return damage.amount;
}

// 9999 without a foe stays cached for the tic.
int32_t ZidaRaderGameModel::GetFoeDistance() {
  // Values from -9998 up count as cached, so the reset value must lie below that. GetPrimaryFoe
  // returns only foes at least 1 ahead, so a found foe gives a positive distance.
  if (cachedFoeDistance_ >= -9998) return cachedFoeDistance_;
  Enemy* foe = GetPrimaryFoe();
  const Hero* hero = TheHero();
  cachedFoeDistance_ = foe && hero ? GetDistanceAhead(*foe, *hero) : 9999;
  return cachedFoeDistance_;
}

int32_t ZidaRaderGameModel::GetFoeZ() {
  // The -9999 stored for a missing foe lies below this test, so unlike the distance it does not
  // count as cached and the next read searches again.
  if (cachedFoeZ_ >= -9998) return cachedFoeZ_;
  const Enemy* foe = GetPrimaryFoe();
  cachedFoeZ_ = foe ? foe->PositionZ : -9999;
  return cachedFoeZ_;
}

int32_t ZidaRaderGameModel::GetFoeCount() {
  // A count of 0 is a valid cached answer, so the reset value has to be negative. The hitpoint,
  // armor, state time and level getters below use the same test.
  if (cachedFoeCount_ >= 0) return cachedFoeCount_;
  cachedFoeCount_ = GetFoeCount(FOE_COUNT_DISTANCE_THRESHOLD);
  return cachedFoeCount_;
}

Value ZidaRaderGameModel::GetFoeCount(Args& args, Ctx& /*ctx*/) {
  if (!IsInt(args, 0)) Fail(u"Invalid parameters for foe.GetCount function");
  // This count is never cached, because it depends on the distance the script passes. Negative
  // distances count foes behind the hero.
  return Value(GetFoeCount(args[0].AsInt()));
}

int32_t ZidaRaderGameModel::GetFoeHitpoints() {
  if (cachedFoeHitpoints_ >= 0) return cachedFoeHitpoints_;
  const Enemy* foe = GetPrimaryFoe();
  cachedFoeHitpoints_ = foe ? foe->Hitpoints() : 0;
  return cachedFoeHitpoints_;
}

int32_t ZidaRaderGameModel::GetFoeMaxHitpoints() {
  if (cachedFoeMaxHitpoints_ >= 0) return cachedFoeMaxHitpoints_;
  const Enemy* foe = GetPrimaryFoe();
  cachedFoeMaxHitpoints_ = foe ? foe->MaxHitpoints : 0;
  return cachedFoeMaxHitpoints_;
}

int32_t ZidaRaderGameModel::GetFoeArmor() {
  if (cachedFoeArmor_ >= 0) return cachedFoeArmor_;
  const Enemy* foe = GetPrimaryFoe();
  // Foe armor is rounded up to a whole number, so 3.2 reads as 4 and any remaining armor shows as
  // at least 1. The hero's armor is split into a whole part and tenths instead.
  cachedFoeArmor_ = foe ? CeilToInt(foe->Armor) : 0;
  return cachedFoeArmor_;
}

int32_t ZidaRaderGameModel::GetFoeMaxArmor() {
  const Enemy* foe = GetPrimaryFoe();
  return foe ? CeilToInt(foe->MaxArmor) : 0;
}

int32_t ZidaRaderGameModel::GetFoeState() {
  // -1 is the answer for no foe and counts as cached, so the reset value must be lower than -1.
  if (cachedFoeState_ >= -1) return cachedFoeState_;
  const Enemy* foe = GetPrimaryFoe();
  cachedFoeState_ = foe ? foe->GetStateNumericRepresentation() : -1;
  return cachedFoeState_;
}

int32_t ZidaRaderGameModel::GetFoeStateTime() {
  if (cachedFoeStateTime_ >= 0) return cachedFoeStateTime_;
  const Enemy* foe = GetPrimaryFoe();
  cachedFoeStateTime_ = foe ? foe->GetStateTimeRepresentation() : 0;
  return cachedFoeStateTime_;
}

int32_t ZidaRaderGameModel::GetFoeLevel() {
  if (cachedFoeLevel_ >= 0) return cachedFoeLevel_;
  const Enemy* foe = GetPrimaryFoe();
  cachedFoeLevel_ = foe ? foe->level : 0;
  return cachedFoeLevel_;
}

// --- pickups and harvest spots ----------------------------------------------------------------

std::u16string ZidaRaderGameModel::GetPickup() {
  if (cachedPickup_) return *cachedPickup_;
  const HeroAI* ai = GetHeroAi();
  // The pickup is the one the hero's AI is heading for, not the result of a search through the
  // level. Without an AI or a target the empty name is cached.
  const Pickup* pickup = ai ? ai->targetPickup.get() : nullptr;
  cachedPickup_ = pickup ? pickup->displayName : std::u16string();
  return *cachedPickup_;
}

int32_t ZidaRaderGameModel::GetPickupDistance() {
  if (cachedPickupDistance_ >= -9998) return cachedPickupDistance_;
  const HeroAI* ai = GetHeroAi();
  const Pickup* pickup = ai ? ai->targetPickup.get() : nullptr;
  const Hero* hero = TheHero();
  // This is a plain difference of positions and is not turned by the look direction, unlike the
  // foe distance. A pickup at 30 with the hero at 50 gives -20 whichever way the hero looks.
  cachedPickupDistance_ = pickup && hero ? RunMath::Sub(pickup->PositionX, hero->PositionX) : 9999;
  return cachedPickupDistance_;
}

int32_t ZidaRaderGameModel::GetPickupZ() {
  // As with GetFoeZ, the -9999 for a missing target is not taken as cached, so a target gained
  // later in the tic is picked up by the next read.
  if (cachedPickupZ_ >= -9998) return cachedPickupZ_;
  const HeroAI* ai = GetHeroAi();
  const Pickup* pickup = ai ? ai->targetPickup.get() : nullptr;
  cachedPickupZ_ = pickup ? pickup->PositionZ : -9999;
  return cachedPickupZ_;
}

namespace {

const Character* HarvestCharacter(HeroAI* ai) {
  // Name and position sit on the character behind the harvest spot, so AI, spot and character must
  // all be present. A break anywhere in the chain reads as no harvest.
  const HarvestableResource* harvest = ai ? ai->nearestHarvest.get() : nullptr;
  return harvest ? harvest->character.get() : nullptr;
}

}  // namespace

std::u16string ZidaRaderGameModel::GetHarvest() {
  if (cachedHarvest_) return *cachedHarvest_;
  const Character* c = HarvestCharacter(GetHeroAi());
  cachedHarvest_ = c ? c->displayName : std::u16string();
  return *cachedHarvest_;
}

int32_t ZidaRaderGameModel::GetHarvestDistance() {
  if (cachedHarvestDistance_ >= -9998) return cachedHarvestDistance_;
  const Character* c = HarvestCharacter(GetHeroAi());
  const Hero* hero = TheHero();
  // The sign follows the position alone, as for pickups: negative means to the left of the hero.
  cachedHarvestDistance_ = c && hero ? RunMath::Sub(c->PositionX, hero->PositionX) : 9999;
  return cachedHarvestDistance_;
}

int32_t ZidaRaderGameModel::GetHarvestZ() {
  if (cachedHarvestZ_ >= -9998) return cachedHarvestZ_;
  const Character* c = HarvestCharacter(GetHeroAi());
  cachedHarvestZ_ = c ? c->PositionZ : -9999;
  return cachedHarvestZ_;
}

// --- the hero ---------------------------------------------------------------------------------

int32_t ZidaRaderGameModel::GetHitpoints() {
  // The hero getters have no fallback value for a missing hero, unlike the foe getters, so they
  // need a hero to be present.
  return engine::CheckedCast<Hero>(TheHero())->Hitpoints();
}

int32_t ZidaRaderGameModel::GetMaxHitpoints() {
  return engine::CheckedCast<Hero>(TheHero())->MaxHitpoints;
}

int32_t ZidaRaderGameModel::GetArmorFraction() {
  return Tenths(engine::CheckedCast<Hero>(TheHero())->Armor);
}

int32_t ZidaRaderGameModel::GetArmor() {
  const int32_t whole = CeilToInt(engine::CheckedCast<Hero>(TheHero())->Armor);
  // Rounding up counts a begun point as whole, so one is taken off when tenths remain. 12.34
  // rounds to 13 with tenths 4 and gives 12, read together as 12.4. 12.95 has tenths 0 and stays
  // 13, so the carry is not lost.
  return GetArmorFraction() > 0 ? whole - 1 : whole;
}

int32_t ZidaRaderGameModel::GetMaxArmor() {
  const float maxArmor = engine::CheckedCast<Hero>(TheHero())->MaxArmor;
  const int32_t whole = CeilToInt(maxArmor);
  // The same split as in GetArmor, so that the current and the maximum value round alike.
  return Tenths(maxArmor) > 0 ? whole - 1 : whole;
}

int32_t ZidaRaderGameModel::GetPosX() {
  return engine::CheckedCast<Hero>(TheHero())->PositionX;
}
int32_t ZidaRaderGameModel::GetPosY() {
  return engine::CheckedCast<Hero>(TheHero())->PositionY;
}
int32_t ZidaRaderGameModel::GetPosZ() {
  return engine::CheckedCast<Hero>(TheHero())->PositionZ;
}

// --- stat modifiers ---------------------------------------------------------------------------

int32_t ZidaRaderGameModel::CountDebuffs(StatModController* controller, bool positive) {
  int32_t count = 0;
  // Single stacks are counted, not groups: one modifier with three live stacks adds 3. Despite the
  // method's name, positive = true counts the buffs.
  if (!controller) return 0;
  for (const auto& group : controller->debuffs) {
    for (const auto& handle : group.get()) {
      if (const StatModifier* m = handle.get(); m && m->isPositiveBuff == positive) ++count;
    }
  }
  return count;
}

std::u16string ZidaRaderGameModel::BuildDebuffsString(StatModController* controller, bool positive) {
  // The buffer is a member shared by all four modifier texts, so it must be emptied first. The
  // return hands out a copy, which later calls cannot change.
  stringBuilder_.clear();
  ForEachGroup(controller, positive, [&](const StatModController::Stack& stack, const StatModifier& first) {
    if (!stringBuilder_.empty()) stringBuilder_ += u',';
    // Each group becomes symbol:id:stacks:tics, with commas between groups. Symbol "!", id "slow"
    // and three stacks with 90, 40 and 60 tics left give "!:slow:3:40". Only the first UTF-16 unit
    // of a custom symbol is used, and without one the element's character stands in.
    stringBuilder_ +=
        first.customHudSymbol.empty() ? ItemData::CharForElement(first.element) : first.customHudSymbol[0];
    stringBuilder_ += u':';
    stringBuilder_ += first.id;
    stringBuilder_ += u':';
    stringBuilder_ += engine::U16(std::to_string(stack.size()));
    stringBuilder_ += u':';
    stringBuilder_ += engine::U16(std::to_string(LeastRemaining(stack)));
    return true;
  });
  return stringBuilder_;
}

Value ZidaRaderGameModel::DebuffCountFor(StatModController* controller, bool positive, const Args& args,
                                         std::u16string_view message) {
  if (!IsString(args, 0)) Fail(message);
  const std::u16string& part = args[0].AsString();
  int32_t stacks = 0;
  ForEachGroup(controller, positive, [&](const StatModController::Stack& stack, const StatModifier& first) {
    // The match is a case-sensitive search for part of the id, so "poison" also finds
    // "poison_strong". The first matching group ends the walk, and further matches are not added
    // up.
    if (first.id.find(part) == std::u16string::npos) return true;
    stacks = static_cast<int32_t>(stack.size());
    return false;
  });
  return Value(stacks);
}

Value ZidaRaderGameModel::DebuffTimeFor(StatModController* controller, bool positive, const Args& args,
                                        std::u16string_view message) {
  if (!IsString(args, 0)) Fail(message);
  const std::u16string& part = args[0].AsString();
  int32_t tics = 0;
  ForEachGroup(controller, positive, [&](const StatModController::Stack& stack, const StatModifier& first) {
    if (first.id.find(part) == std::u16string::npos) return true;
    // The time is that of the stack that runs out first in the first matching group. With no match
    // the answer stays 0.
    tics = LeastRemaining(stack);
    return false;
  });
  return Value(tics);
}

int32_t ZidaRaderGameModel::GetPlayerBuffCount() {
  // The negative reset value marks a count not yet taken, so 0 is kept as a real answer.
  if (cachedPlayerBuffCount_ < 0) cachedPlayerBuffCount_ = CountDebuffs(HeroMods(), true);
  return cachedPlayerBuffCount_;
}
std::u16string ZidaRaderGameModel::GetPlayerBuffString() {
  // An optional holds the text, so an empty text for a hero without buffs is cached as well.
  if (!cachedPlayerBuffString_) cachedPlayerBuffString_ = BuildDebuffsString(HeroMods(), true);
  return *cachedPlayerBuffString_;
}
std::optional<std::u16string> ZidaRaderGameModel::GetPlayerOldestBuff() {
  const StatModController* mods = HeroMods();
  const StatModifier* oldest = mods ? mods->GetOldestBuff() : nullptr;
  // No buff gives no value rather than an empty text. This answer is not cached and is asked of
  // the controller each time.
  return oldest ? std::optional<std::u16string>(oldest->id) : std::nullopt;
}
Value ZidaRaderGameModel::GetPlayerBuffCount(Args& args, Ctx& /*ctx*/) {
  return DebuffCountFor(HeroMods(), true, args, u"Invalid parameters for buffs.GetCount function");
}
Value ZidaRaderGameModel::GetPlayerBuffTime(Args& args, Ctx& /*ctx*/) {
  return DebuffTimeFor(HeroMods(), true, args, u"Invalid parameters for buffs.GetTime function");
}
int32_t ZidaRaderGameModel::GetPlayerDebuffCount() {
  if (cachedPlayerDebuffCount_ < 0) cachedPlayerDebuffCount_ = CountDebuffs(HeroMods(), false);
  return cachedPlayerDebuffCount_;
}
std::u16string ZidaRaderGameModel::GetPlayerDebuffString() {
  if (!cachedPlayerDebuffString_) cachedPlayerDebuffString_ = BuildDebuffsString(HeroMods(), false);
  return *cachedPlayerDebuffString_;
}
std::optional<std::u16string> ZidaRaderGameModel::GetPlayerOldestDebuff() {
  const StatModController* mods = HeroMods();
  const StatModifier* oldest = mods ? mods->GetOldestDebuff() : nullptr;
  return oldest ? std::optional<std::u16string>(oldest->id) : std::nullopt;
}
Value ZidaRaderGameModel::GetPlayerDebuffCount(Args& args, Ctx& /*ctx*/) {
  return DebuffCountFor(HeroMods(), false, args, u"Invalid parameters for debuffs.GetCount function");
}
Value ZidaRaderGameModel::GetPlayerDebuffTime(Args& args, Ctx& /*ctx*/) {
  return DebuffTimeFor(HeroMods(), false, args, u"Invalid parameters for debuffs.GetTime function");
}
int32_t ZidaRaderGameModel::GetFoeBuffCount() {
  // The stored count belongs to the foe that was primary at the first read. If another foe becomes
  // primary before the cache is reset, the old answer stays.
  if (cachedFoeBuffCount_ < 0) cachedFoeBuffCount_ = CountDebuffs(FoeMods(), true);
  return cachedFoeBuffCount_;
}
std::u16string ZidaRaderGameModel::GetFoeBuffString() {
  if (!cachedFoeBuffString_) cachedFoeBuffString_ = BuildDebuffsString(FoeMods(), true);
  return *cachedFoeBuffString_;
}
Value ZidaRaderGameModel::GetFoeBuffCount(Args& args, Ctx& /*ctx*/) {
  return DebuffCountFor(FoeMods(), true, args, u"Invalid parameters for foe.buffs.GetCount function");
}
Value ZidaRaderGameModel::GetFoeBuffTime(Args& args, Ctx& /*ctx*/) {
  return DebuffTimeFor(FoeMods(), true, args, u"Invalid parameters for foe.buffs.GetTime function");
}
int32_t ZidaRaderGameModel::GetFoeDebuffCount() {
  if (cachedFoeDebuffCount_ < 0) cachedFoeDebuffCount_ = CountDebuffs(FoeMods(), false);
  return cachedFoeDebuffCount_;
}
std::u16string ZidaRaderGameModel::GetFoeDebuffString() {
  if (!cachedFoeDebuffString_) cachedFoeDebuffString_ = BuildDebuffsString(FoeMods(), false);
  return *cachedFoeDebuffString_;
}
Value ZidaRaderGameModel::GetFoeDebuffCount(Args& args, Ctx& /*ctx*/) {
  return DebuffCountFor(FoeMods(), false, args, u"Invalid parameters for foe.debuffs.GetCount function");
}
Value ZidaRaderGameModel::GetFoeDebuffTime(Args& args, Ctx& /*ctx*/) {
  return DebuffTimeFor(FoeMods(), false, args, u"Invalid parameters for foe.debuffs.GetTime function");
}

// --- face, AI, resources, player -------------------------------------------------------------

std::u16string ZidaRaderGameModel::GetFacialExpression() {
  if (cachedFacialExpression_) return *cachedFacialExpression_;
  const Hero* hero = engine::CheckedCast<Hero>(TheHero());
  const BigHead* head = hero->bigHead.get();
  // A hero without a big head gets an empty expression, and that is cached too.
  cachedFacialExpression_ = head ? head->GetFacialExpression() : std::u16string();
  return *cachedFacialExpression_;
}

bool ZidaRaderGameModel::IsAiEnabled() {
  const HeroAI* ai = GetHeroAi();
  return ai && ai->enabled();
}

bool ZidaRaderGameModel::IsAiPaused() {
  const HeroAI* ai = GetHeroAi();
  if (!ai) return false;
  if (ai->remainingPause > 0) return true;
  const WayPoint* waypoint = ai->targetWaypoint.get();
  const Hero* hero = TheHero();
  // Standing exactly at the waypoint's X also counts as paused, even with no pause time left.
  // Depth and height are not compared.
  return waypoint && hero && waypoint->PositionX == hero->PositionX;
}

bool ZidaRaderGameModel::IsAiIdle() {
  // Idle and walking are read from the hero's own state, not from the AI, so they also answer when
  // the AI is disabled or absent.
  return engine::CheckedCast<Hero>(TheHero())->currentState == Hero::State::Idle;
}

bool ZidaRaderGameModel::IsAiWalking() {
  return engine::CheckedCast<Hero>(TheHero())->currentState == Hero::State::Walking;
}

bool ZidaRaderGameModel::IsBigHead() {
  const Hero* hero = engine::CheckedCast<Hero>(TheHero());
  const BigHead* head = hero->bigHead.get();
  // The head must exist and be enabled, and the player's setting must be on; any one of them
  // missing gives false.
  return head && head->enabled() && HeroSettings::bigHeadEnabled;
}

namespace {

int32_t Resource(Data::Resource r) {
  const int64_t amount = InventoryResources::singleton().GetResourceOfType(r);
  // The 64-bit amount is cut to its low 32 bits rather than clamped. 4294967297 reads as 1, and
  // 2147483648 reads as -2147483648.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(amount)));
}

}  // namespace

int32_t ZidaRaderGameModel::GetResourceStone() {
  return Resource(Data::Resource::Stone);
}
int32_t ZidaRaderGameModel::GetResourceWood() {
  return Resource(Data::Resource::Wood);
}
int32_t ZidaRaderGameModel::GetResourceTar() {
  return Resource(Data::Resource::Tar);
}
int32_t ZidaRaderGameModel::GetResourceKi() {
  // The Ki query reads the resource that the data calls Xi; both names stand for the same amount.
  return Resource(Data::Resource::Xi);
}
int32_t ZidaRaderGameModel::GetResourceBronze() {
  return Resource(Data::Resource::Bronze);
}

int32_t ZidaRaderGameModel::GetKiCrystalCount() {
  const Inventory* inventory = Inventory::singleton();
  // Only the first item with this id is read, and its count is the answer. No such item gives 0.
  const Item* crystal = inventory ? inventory->GetFirstItemWithId(u"ki_crystal") : nullptr;
  return crystal ? crystal->count : 0;
}

int32_t ZidaRaderGameModel::GetPlayerDirection() {
  // The same numbers as SetPlayerDirection takes, so a script can store the result and pass it
  // back later.
  return engine::CheckedCast<Hero>(TheHero())->lookDirection == Character::LookDirection::Left ? -1 : 1;
}

// Silent: a barred turn, a missing or wrong argument, or a turn away from the way back into the
// section does nothing.
Value ZidaRaderGameModel::SetPlayerDirection(Args& args, Ctx& /*ctx*/) {
  GameStates* states = States();
  AbilityActivationHUD* hud = states ? states->abilityActivationHUD.get() : nullptr;
  Hero* hero = TheHero();
  // A HUD without a toggle button does not bar the turn, but a missing HUD does, through the test
  // on the next line.
  const bool barred = hud && hud->directionToggle && hud->directionToggle->isDisabledState();
  if (!hud || !hero || barred || !IsInt(args, 0)) return Value();
  const int32_t requested = args[0].AsInt();
  if (requested != 1 && requested != -1) return Value();
  const auto direction = requested == 1 ? Character::LookDirection::Right : Character::LookDirection::Left;
  // When a recovery direction is set, only a turn that way is let through. It is compared with the
  // numeric value of the LookDirection entry, so the two must use the same numbering. With no
  // recovery direction both turns are allowed.
  if (const std::optional<int32_t> recovery = AbilityActivationHUD::TryGetSectionRecoveryDirection();
      recovery && *recovery != static_cast<int32_t>(direction)) {
    return Value();
  }
  hero->lookDirection = direction;
  // The button is updated after the hero's direction has been stored, so that it can follow the
  // new value.
  hud->UpdateDirectionButtonSprite();
  return Value();
}

int32_t ZidaRaderGameModel::GetPlayerFramesPerMove() {
  const HeroAI* ai = engine::CheckedCast<HeroAI>(GetHeroAi());
  const int32_t rate = ai->movesPerSecondX();
  // The test for rates below 1 prevents a division by zero and answers with a very large number of
  // frames instead. The division drops the remainder: a rate of 4 gives 7.
  return rate < 1 ? 999999 : 30 / rate;
}

std::u16string ZidaRaderGameModel::GetPlayerName() {
  return HeroSettings::isNameSet() ? HeroSettings::name : std::u16string();
}

namespace {

std::u16string LastLine(const std::u16string& text) {
  // Text without a line break is returned whole. "a\nb" gives "b", and text ending in a line break
  // gives an empty string.
  const size_t at = text.rfind(u'\n');
  return at == std::u16string::npos ? text : text.substr(at + 1);
}

}  // namespace

Value ZidaRaderGameModel::GetNextLegendName(Args& /*args*/, Ctx& /*ctx*/) {
  const CustomQuestsController* board = CustomQuestsController::singleton();
  const Data::CustomQuest* legend = board ? board->GetIncompleteAvailableLegend() : nullptr;
  // A missing board, legend or title gives an empty string, not an empty Value, so the script
  // still receives text.
  if (!legend || !legend->title) return Value(u"");
  // The last line is taken twice: first to get the key handed to Te::xt, then again because the
  // text that comes back may have several lines itself.
  return Value(LastLine(Te::xt(LastLine(*legend->title))));
}

Value ZidaRaderGameModel::ShowPlayerScaredFace(Args& args, Ctx& /*ctx*/) {
  // The argument is divided by 30 as a float, so 45 gives 1.5. A missing or non-integer argument
  // is not an error here and selects 2.0. The time is a static member of BigHead, not a value of
  // one hero's head.
  BigHead::seeingBossTime = IsInt(args, 0) ? static_cast<float>(args[0].AsInt()) / 30.0f : 2.0f;
  return Value();
}

int32_t ZidaRaderGameModel::GetTotalGearPoints() {
  Inventory* inventory = Inventory::singleton();
  return inventory ? inventory->GetTotalGearPoints() : 0;
}

// --- location control -------------------------------------------------------------------------

Value ZidaRaderGameModel::LeaveLocation(Args& /*args*/, Ctx& /*ctx*/) {
  // Without game states the call does nothing, and the script gets an empty Value in either case.
  if (GameStates* states = States()) states->LeaveQuest();
  return Value();
}

Value ZidaRaderGameModel::PauseLocation(Args& /*args*/, Ctx& /*ctx*/) {
  // The pause is only scheduled here, and the script call returns at once with an empty Value.
  if (GameStates* states = States()) states->SchedulePause();
  return Value();
}

}  // namespace glyphrun
