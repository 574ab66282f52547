// Offline runs: the estimate from the location statistics, starting a run, and turning the
// time that passed into treasures, resources and seasonal items when the player is back.
#include "game/quests/OfflineFarmController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "abilities/Potion.h"
#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "events/BaseSeasonalEventController.h"
#include "events/EventController.h"
#include "foundation/ActionMessageLine.h"
#include "foundation/DateWrapper.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/FormatError.h"
#include "game/quests/QuestController.h"
#include "items/HourglassController.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/ItemFactory.h"
#include "items/TreasureFactory.h"
#include "items/TreasureItem.h"
#include "foundation/ColorConstants.h"
#include "services/platform/NotificationMacros.h"

namespace glyphrun {

namespace {

using Resource = Data::Resource;

// The two dialogs between loops, in seconds: 36 and 118 tics.
constexpr float TREASURE_DIALOG_SECONDS = 1.2f;
// 118 tics at 30 tics per second. The estimate counts this once between two loops, so a run of n
// loops holds n - 1 of them.
constexpr float OUROBOROS_SECONDS = 3.9333334f;
// The two dialogs together, 1.2 + 3.933333 seconds. ProcessRewards uses it as the gap between the
// end of one loop and the start of the next.
constexpr double BETWEEN_LOOPS_SECONDS = 5.133333;

// Halves to even, on the float widened to 64 bits; out-of-range and not-a-number values are
// held to the 32-bit range (0 for not a number) instead of overflowing the conversion.
int32_t ToInt32(double value) {
  // Not a number fails both comparisons below and would reach the cast, so it is sorted out first.
  // The cast then only sees values that fit.
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// Halves go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int32_t Round(float value) {
  return ToInt32(std::nearbyint(static_cast<double>(value)));
}

int32_t Floor(double value) {
  return ToInt32(std::floor(value));
}

float Uniform(float a, float b) {
  return engine::EngineRandom::Shared().Range(a, b);
}

// What a quest's offline runs gather besides ki, and the most one loop can give.
std::pair<Resource, float> ResourceAndCap(std::u16string_view questId, int32_t difficulty) {
  if (questId == u"virovova_valley") return {Resource::Wood, 150};
  if (questId == u"caustic_caves") {
    // Difficulty 4 has to be tested before the split at 5, which would otherwise give it 30. The
    // caps are 30 below 4, 27 at 4 and 21 from 5 up.
    if (difficulty == 4) return {Resource::Tar, 27};
    return {Resource::Tar, difficulty < 5 ? 30.0f : 21.0f};
  }
  if (questId == u"bronze_mine") return {Resource::Bronze, difficulty < 4 ? 28.0f : 20.0f};
  if (questId == u"storm_street") return {Resource::Coin, 150};
  if (questId == u"university") return {Resource::CrystalPowder, 150};
  return {Resource::Stone, difficulty < 6 ? 160.0f : 288.0f};
}

bool IsEventActiveAndStarted(std::u16string_view eventId) {
  const EventController* events = EventController::instance();
  return events != nullptr && events->IsEventActiveAndStarted(eventId);
}

// Without a hero the result is 0, so in the estimate any net loss of health meets the death
// condition and the hero survives no loop by himself.
float HeroMaxHitpoints() {
  const Hero* hero = ActorRun::TheHero();
  return hero ? hero->MaxHitpoints : 0.0f;
}

// The product is formed in 64 bits because amount times loops can pass the 32-bit range. The
// division drops the fraction: 100 for 7 loops, with 3 done, gives 300 / 7 = 42. Zero estimated
// loops give 0 instead of a division by zero.
int32_t ScaleByLoops(int32_t amount, int32_t doneLoops, int32_t estimatedLoops) {
  if (estimatedLoops == 0) return 0;
  return static_cast<int32_t>(static_cast<int64_t>(amount) * doneLoops / estimatedLoops);
}

}  // namespace

engine::DateTime OfflineFarmController::GetDateTimeNow() {
  return DateWrapper::UtcNow();
}

int32_t OfflineFarmController::GetTreasuresPerLoop(std::u16string_view questId, int32_t difficulty) {
  // This doubling depends on the difficulty alone, with no event needed. The next one needs both a
  // difficulty of at least 6 and the event, and those in the table need only their event.
  if (questId == u"caustic_caves" && difficulty >= 5 && difficulty <= 15) return 2;
  if (questId == u"rocky_plateau" && difficulty >= 6 && IsEventActiveAndStarted(u"summer")) return 2;
  static constexpr std::pair<std::u16string_view, std::u16string_view> doubledDuring[] = {
      {u"undead_crypt", u"halloween"},       {u"icy_ridge", u"winter"},
      {u"fungus_forest", u"spring"},         {u"bronze_mine", u"guardian_2x"},
      {u"virovova_valley", u"xyloalgia_2x"}, {u"temple", u"nagaraja_2x"}};
  for (const auto& [quest, eventId] : doubledDuring) {
    if (questId == quest && IsEventActiveAndStarted(eventId)) return 2;
  }
  return 1;
}

// The free treasure places in the inventory. Holding more treasures than the limit gives 0 rather
// than a negative count, and so does a missing inventory.
int32_t OfflineFarmController::ComputeMaxTreasuresFound() {
  const Inventory* inventory = Inventory::instance();
  if (inventory == nullptr) return 0;
  const int64_t space = static_cast<int64_t>(inventory->GetTreasurePickupLimit()) -
                        static_cast<int64_t>(inventory->treasures.size());
  return static_cast<int32_t>(std::clamp<int64_t>(space, 0, std::numeric_limits<int32_t>::max()));
}

BaseSeasonalEventController* OfflineFarmController::GetActiveSeasonalEventController() {
  const EventController* events = EventController::instance();
  return events != nullptr ? events->GetActiveSeasonalEventController() : nullptr;
}

float OfflineFarmController::GetSeasonalResourcesPerLoop(std::u16string_view questId, int32_t difficulty) {
  const auto& table = BaseSeasonalEventController::seasonalResourcesPerLoop;
  const auto it = table.find(questId);
  // The index below is (difficulty - 1) / 5, cut toward zero. From -3 up it is at least 0, but -4
  // would give -1 and turn into a huge unsigned index, so such difficulties take the default.
  if (it == table.end() || it->second.empty() || difficulty <= -4) {
    return BaseSeasonalEventController::DEFAULT_SEASONAL_RESOURCES_PER_LOOP;
  }
  // Five difficulties share one entry: 1 to 5 use index 0, 6 to 10 use index 1. Beyond the end of
  // the table the last entry holds.
  const size_t index = static_cast<size_t>((static_cast<int64_t>(difficulty) - 1) / 5);
  return index < it->second.size() ? it->second[index] : it->second.back();
}

int32_t OfflineFarmController::CalculateSeasonalResources(std::u16string_view questId, int32_t difficulty,
                                                          int32_t loopCount,
                                                          const BaseSeasonalEventController& controller) {
  const float perLoop = GetSeasonalResourcesPerLoop(questId, difficulty);
  const float ratio = controller.GetHighToLowDropRatio();
  const int64_t room = static_cast<int64_t>(controller.currencySoftLimit) - controller.currencyCount;
  // The soft limit is already reached, so the whole run is counted at the low rate.
  if (room < 1) return Floor(static_cast<double>(perLoop * static_cast<float>(loopCount)));
  // The high rate until the soft limit is reached, the low rate after it.
  float a = perLoop * ratio * static_cast<float>(loopCount);
  const auto roomF = static_cast<float>(room);
  // Take 10 per loop, ratio 2, 10 loops and room for 100. The high rate alone would give 200,
  // which is too much. The room is filled after 100 / 20 = 5 loops, and the other 5 bring 10 each,
  // so the result is 150. The divisor can't be zero here, because the high-rate total has just
  // exceeded a room of at least 1.
  if (a > roomF) a = perLoop * (static_cast<float>(loopCount) - roomF / (perLoop * ratio)) + roomF;
  return Floor(static_cast<double>(a));
}

OfflineFarmController::OfflineRunInfo OfflineFarmController::ComputeOfflineRunInfo(
    std::u16string_view questId, int32_t difficulty, bool isForRewards) {
  OfflineRunInfo info;
  // Passing false keeps a mere estimate from creating an empty record. Records set aside by
  // ClearStatsForQuest are consulted only when paying out, so a run begun before the clearing can
  // still be rewarded, while no new run can be started from them.
  StatsPtr stats = GetStatsForQuest(questId, difficulty, false);
  if (!stats && isForRewards) stats = GetStatsForQuestTemporaryData(questId, difficulty);
  if (!stats) return info;

  const QuestController* quests = QuestController::instance();
  // How far the difficulty lies below the quest's star level sets the share of loops the hero is
  // sure to finish. With star level 10, difficulty 10 guarantees nothing, 9 a third, 8 two thirds,
  // and 7 or less the whole run.
  const int64_t below =
      static_cast<int64_t>(quests != nullptr ? quests->GetStarDifficultyForQuest(questId) : 0) - difficulty;
  const float minimumShare = below <= 0 ? 0.0f : below == 1 ? 0.33333f : below == 2 ? 0.66667f : 1.0f;
  const bool deathPossible = below <= 2;  // well below the star level the hero never dies

  const int32_t maxTreasures = ComputeMaxTreasuresFound();
  const int32_t perLoop = GetTreasuresPerLoop(questId, difficulty);
  // Enough loops to fill the free places, rounded up: 5 places at 2 per loop need (5 + 2 - 1) / 2
  // = 3 loops. The treasure count itself stays at 5. When one loop already fills the space, a
  // single loop is planned.
  int32_t loops = perLoop < maxTreasures ? (maxTreasures + perLoop - 1) / perLoop : 1;
  int32_t treasures = maxTreasures;
  const int32_t minLoops = Round(minimumShare * static_cast<float>(loops));

  const float lost = stats->averageHPLost;
  const float gained = stats->averageHPGained;
  const float maxHP = HeroMaxHitpoints();
  const float netLoss = lost - gained;
  // Without a net loss per loop there is nothing to die of (and nothing to divide by).
  if (deathPossible && netLoss > 0 && netLoss * static_cast<float>(loops) >= maxHP) {
    info.runEndsInDeath = true;
    int32_t survived = 0;
    const std::shared_ptr<Potion> potion = Potion::GetItem();
    // The share of the maximum health one refill restores. It stays 0 without a potion, without
    // automatic refill or for another type, and the run is then computed as if there were no
    // potion.
    float healFactor = 0;
    if (potion && potion->autoRefill) {
      switch (potion->type) {
        case Potion::Type::Healing:
        case Potion::Type::Armor:
          healFactor = 1.0f;
          break;
        case Potion::Type::Cleanse:
          healFactor = 0.5f;
          break;
        case Potion::Type::Vampiric:
          healFactor = 1.5f;
          break;
        default:
          break;
      }
    }
    if (healFactor > 0) {
      int64_t affordable = 9999;
      if (!potion->costs.empty()) {
        affordable = std::numeric_limits<int64_t>::max();
        for (const Data::Cost& cost : potion->costs) {
          if (cost.amount <= 0) continue;  // a free part of the price limits nothing
          // The scarcest resource decides how many refills can be paid: owning 50 at a price of 20
          // allows 2.
          affordable = std::min(
              affordable, InventoryResources::singleton().GetResourceOfType(cost.resource) / cost.amount);
        }
        // Nothing in the price limited the count, so it gets the same 9999 as a potion with no
        // price at all.
        if (affordable == std::numeric_limits<int64_t>::max()) affordable = 9999;
      }
      float hp = maxHP;
      int32_t refills = 0;
      survived = loops;
      info.runEndsInDeath = false;
      // Plays the run loop by loop from full health, with at most one refill after each loop. The
      // refill comes before the death test, so it can still save a hero whose health has dropped
      // below zero. With 100 health, a net loss of 50 and a factor of 1, health goes 50, then 0,
      // then back to 100, which uses one refill every two loops.
      for (int32_t i = 1; i <= loops; ++i) {
        hp = hp - lost + gained;
        if (hp <= 5 && refills < affordable) {
          hp = std::min(maxHP, healFactor * maxHP + hp);
          ++refills;
        }
        if (hp <= 0) {
          survived = i;
          info.runEndsInDeath = i < loops;  // dying in the last loop still finishes the run
          break;
        }
      }
      // Only the first two parts of the price are reported, although all of them limited the
      // refills. Nothing is taken here; ProcessRewards removes the amounts when the run is paid
      // out.
      if (!potion->costs.empty()) {
        const Data::Cost& first = potion->costs[0];
        info.resSpentTypeA = first.resource;
        info.resSpentAmountA = static_cast<int32_t>(static_cast<int64_t>(refills) * first.amount);
        if (potion->costs.size() > 1) {
          const Data::Cost& second = potion->costs[1];
          info.resSpentTypeB = second.resource;
          info.resSpentAmountB = static_cast<int32_t>(static_cast<int64_t>(refills) * second.amount);
        }
      }
    } else {
      // Whole loops until the health is used up: 100 health at a net loss of 30 lasts 3 loops. The
      // net loss is above zero in this branch, so the division is defined.
      survived = Floor(static_cast<double>(maxHP / netLoss));
    }
    // The guaranteed share overrides an earlier death. The treasures must be recounted here
    // because the number of loops may have shrunk.
    loops = std::max(survived, minLoops);
    treasures = static_cast<int32_t>(static_cast<int64_t>(perLoop) * loops);
  }

  const float loopSeconds = stats->averageTime / 30.0f;
  // For 3 loops of 60 seconds with 3 treasures: 3.6 for the treasure dialogs, 7.87 for the two
  // breaks between loops and 180 for the loops, which rounds to 191 seconds.
  const int32_t total =
      Round(static_cast<float>(treasures) * TREASURE_DIALOG_SECONDS +
            static_cast<float>(loops - 1) * OUROBOROS_SECONDS + loopSeconds * static_cast<float>(loops));
  // Zero loops make the break term negative, so the total falls below 1. The result is then an
  // empty estimate with zero treasures, on which both callers stop; only the death flag is kept.
  if (total < 1) {
    OfflineRunInfo none;
    none.runEndsInDeath = info.runEndsInDeath;
    return none;
  }

  // Ki per loop is held to 1.25 for each second of the loop, so an 80 second loop yields at most
  // 100 before the variation.
  const float kiCap = loopSeconds * 1.25f;
  const float ki = std::min(stats->averageKiGained, kiCap);
  // The variation of up to 15 percent is drawn once for the whole run. Each call draws anew, so
  // two estimates of the same run can differ in their gains.
  info.kiGained = Round((ki + Uniform(-0.15f * ki, 0.15f * ki)) * static_cast<float>(loops));
  if (stats->averageResGained > 0) {
    const auto [type, cap] = ResourceAndCap(questId, difficulty);
    const float res = std::min(stats->averageResGained, cap);
    info.resGainedType = type;
    info.resGained = Round((res + Uniform(-0.2f * res, 0.2f * res)) * static_cast<float>(loops));
  } else {
    info.resGained = 0;
    info.resGainedType = Resource::Stone;
  }
  if (const BaseSeasonalEventController* seasonal = GetActiveSeasonalEventController()) {
    info.seasonalResourceId = seasonal->itemId;
    info.seasonalResourceAmount = CalculateSeasonalResources(questId, difficulty, loops, *seasonal);
  }
  info.questId = std::u16string(questId);
  info.difficulty = difficulty;
  info.loopCount = loops;
  info.treasuresFound = treasures;
  info.averageLoopSeconds = loopSeconds;
  info.totalTimeSeconds = total;
  return info;
}

bool OfflineFarmController::BeginOfflineFarm(const Data::Quest& questData, int32_t difficulty) {
  const std::u16string questId = questData.id.value_or(u"");
  const OfflineRunInfo estimate = ComputeOfflineRunInfo(questId, difficulty, false);
  // This happens before the estimate is judged, so the mark is cleared even when no run starts.
  HourglassController::ClearHourglassUsed();
  if (estimate.treasuresFound <= 0) return false;

  ActiveRunInfo run;
  run.questId = questId;
  run.difficulty = difficulty;
  run.treasuresPerLoop = GetTreasuresPerLoop(questId, difficulty);
  run.startTime = GetDateTimeNow();
  // ProcessRewards hands this number to the treasure factory. It is fixed at the start and saved
  // with the run rather than drawn when the player returns.
  run.seed = engine::EngineRandom::Shared().Range(0, 999999);
  // If the clock now reads earlier than the last payout, the run starts at that payout, so time
  // already rewarded isn't counted twice.
  if (run.startTime < lastRewardTime) run.startTime = lastRewardTime;
  activeRun = run;

  OfflineRunSummary summary;
  summary.locationName = Te::xt(questData.Name().value_or(u""));
  // Loops times treasures can exceed the estimate when the last loop doesn't fit fully: 3 loops of
  // 2 make 6, but with 5 free places the card shows 5.
  summary.treasureCount = static_cast<int32_t>(std::min<int64_t>(
      static_cast<int64_t>(estimate.loopCount) * run.treasuresPerLoop, estimate.treasuresFound));
  // The divisor is the number of loops, so with 2 treasures per loop this is the time in which
  // both are found.
  summary.secondsPerTreasure =
      static_cast<float>(estimate.totalTimeSeconds) / static_cast<float>(std::max(1, estimate.loopCount));
  summary.treasuresPerLoop = run.treasuresPerLoop;
  summary.startTime = run.startTime;
  summary.totalSeconds = estimate.totalTimeSeconds;
  runSummary = summary;
  SaveSummary();

  // Starting an offline run also resets the tallies of real play, so the next real completion
  // counts as the first of a new series.
  ReportQuestDifficultySelected(questId, difficulty);
  NotificationMacros::OfflineFarmingComplete(summary.locationName,
                                             run.startTime.AddSeconds(summary.totalSeconds));
  return true;
}

void OfflineFarmController::ProcessRewards() {
  // The summary goes first, before any of the early returns, so the card disappears whether or not
  // there is something to pay.
  ClearSummary();
  if (!activeRun) return;
  // Copied and then cleared before any reward is worked out. A run is therefore handled once, and
  // it is also used up when one of the checks below ends the payout with nothing.
  const ActiveRunInfo run = *activeRun;
  activeRun.reset();

  const engine::DateTime start = std::max(run.startTime, lastRewardTime);
  // The amounts weren't saved at the start; they are estimated again with the present inventory
  // space, health, potion and statistics. The loop count may therefore differ from the one used
  // for the card.
  const OfflineRunInfo estimate = ComputeOfflineRunInfo(run.questId, run.difficulty, true);
  if (estimate.treasuresFound <= 0) return;
  const double elapsed = (GetDateTimeNow() - start).TotalSeconds();
  if (elapsed < estimate.averageLoopSeconds) return;

  int32_t doneLoops = estimate.loopCount;
  int64_t count = estimate.treasuresFound;
  if (elapsed < estimate.totalTimeSeconds) {
    // The first loop has no break before it, so it is taken off and added back as 1. With 60
    // second loops and 200 seconds elapsed, 140 / 65.13 gives 2 whole loops, plus 1 makes 3.
    doneLoops = Floor((elapsed - estimate.averageLoopSeconds) /
                      (estimate.averageLoopSeconds + BETWEEN_LOOPS_SECONDS)) +
                1;
    // Uses the rate saved when the run began, so an event that starts or ends meanwhile doesn't
    // change it. The result is still capped by the new estimate further down.
    count = static_cast<int64_t>(run.treasuresPerLoop) * doneLoops;
    if (count < 1) return;
  }

  RewardsInfo rewards;
  Inventory* inventory = Inventory::instance();
  const int64_t n = std::min<int64_t>(count, estimate.treasuresFound);
  const QuestController* quests = QuestController::instance();
  const QuestController::QuestPtr quest =
      quests != nullptr ? quests->GetQuestByIdAndDifficulty(run.questId, run.difficulty) : nullptr;
  TreasureFactory* factory = TreasureFactory::instance();
  // If the quest, its expected treasure or the factory is missing, only the treasures are left
  // out; ki, resources and seasonal items are still given.
  if (quest && quest->expectedTreasureId && factory != nullptr) {
    const std::u16string& treasureId = *quest->expectedTreasureId;
    // Seeding must come before the first treasure is drawn.
    factory->SetSeed(run.seed);
    const std::vector<ItemData::Element> elements = factory->MakeListOfPossibleElements();
    for (int64_t i = 0; i < n; ++i) {
      const std::optional<Data::Treasure> treasure =
          factory->GetTreasureWithId(treasureId, run.difficulty, run.questId);
      if (!treasure) continue;
      Item* made = nullptr;
      auto byShop = [&](std::u16string_view itemId, size_t entry) {
        ++rewards.treasuresCount[entry];
        made = factory->MakeTreasureItem(u"mushroom_shop", itemId, elements, treasure->items);
      };
      // Asked before the switch, because an upgraded rare treasure is counted in slot 9 instead of
      // its own slot 3. The new item gets no content list, unlike the ones made from the
      // treasure's items.
      if (EvaluateOmegaUpgradeToSkullnata(*treasure)) {
        ++rewards.treasuresCount[9];
        made = factory->MakeTreasureItem(u"treasure_upgrade", u"skullnata", elements, std::nullopt);
      } else {
        const auto type = treasure->type;
        const auto number = static_cast<int32_t>(type);
        switch (type) {
          case TreasureItem::Type::Gold:
            byShop(u"treasure_gold", 5);
            break;
          case TreasureItem::Type::Emerald:
            byShop(u"emerald_egg", 6);
            break;
          case TreasureItem::Type::Sapphire:
            byShop(u"sapphire_egg", 7);
            break;
          case TreasureItem::Type::Ruby:
            byShop(u"ruby_egg", 8);
            break;
          case TreasureItem::Type::Gem:
            byShop(u"treasure_gem", 10);
            break;
          case TreasureItem::Type::Skullnata:
            byShop(u"skullnata", 9);
            break;
          // No slot of the summary shows these two; the chest still reaches the inventory.
          case TreasureItem::Type::Prismatic:
            made = factory->MakeTreasureItem(u"mushroom_shop", u"treasure_prismatic", elements,
                                             treasure->items);
            break;
          case TreasureItem::Type::Glitch:
            made = factory->MakeTreasureItem(u"mushroom_shop", u"treasure_glitch", elements,
                                             treasure->items);
            break;
          default:
            // For these five types the number is the summary slot and also part of the item id, so
            // 3 counts in slot 3 and makes "treasure_3". The range test keeps other values out of
            // the array.
            if (number >= 0 && number <= 4) {
              ++rewards.treasuresCount[static_cast<size_t>(number)];
              made = ItemFactory::MakeItem(u"treasure_" + ToText(number));
              if (auto* chest = dynamic_cast<TreasureItem*>(made))
                chest->itemsInTreasure = treasure->items;
            }
            break;
        }
      }
      if (!made) continue;
      if (inventory != nullptr) {
        inventory->AddItem(made, 1, true);
      } else {
        Utils::LogError(u"An offline treasure was found but there is no inventory to keep it.");
      }
    }
  }

  const int32_t estimatedLoops = estimate.loopCount;
  // A completed run has as many done loops as estimated ones and keeps the full amounts. A run cut
  // short gets its share: 90 ki with 2 of 3 loops done becomes 60.
  rewards.kiGained = ScaleByLoops(estimate.kiGained, doneLoops, estimatedLoops);
  rewards.resGainedAmount = ScaleByLoops(estimate.resGained, doneLoops, estimatedLoops);
  rewards.resGainedType = estimate.resGainedType;
  rewards.seasonalResourceAmount = ScaleByLoops(estimate.seasonalResourceAmount, doneLoops, estimatedLoops);
  rewards.seasonalResourceId = estimate.seasonalResourceId;
  rewards.resSpentAmountA = ScaleByLoops(estimate.resSpentAmountA, doneLoops, estimatedLoops);
  rewards.resSpentTypeA = estimate.resSpentTypeA;
  rewards.resSpentAmountB = ScaleByLoops(estimate.resSpentAmountB, doneLoops, estimatedLoops);
  rewards.resSpentTypeB = estimate.resSpentTypeB;

  InventoryResources& resources = InventoryResources::singleton();
  if (estimate.resGained > 0 && rewards.resGainedAmount > 0) {
    resources.AddResourceOfType(rewards.resGainedType, rewards.resGainedAmount);
  }
  if (rewards.kiGained > 0) resources.AddResourceOfType(Resource::Xi, rewards.kiGained);
  if (rewards.seasonalResourceAmount > 0 && !rewards.seasonalResourceId.empty()) {
    if (inventory != nullptr) {
      inventory->AddItem(ItemFactory::MakeItemWithLevel(rewards.seasonalResourceId, 1),
                         rewards.seasonalResourceAmount, true);
    }
    if (BaseSeasonalEventController* seasonal = GetActiveSeasonalEventController()) {
      seasonal->AddCurrencyCount(rewards.seasonalResourceAmount);
    }
  }
  // The potion's price is taken after the gains were added, so a resource found on the run counts
  // toward paying for it.
  if (rewards.resSpentAmountA > 0)
    resources.RemoveResourceOfType(rewards.resSpentTypeA, rewards.resSpentAmountA);
  if (rewards.resSpentAmountB > 0)
    resources.RemoveResourceOfType(rewards.resSpentTypeB, rewards.resSpentAmountB);

  const engine::DateTime now = GetDateTimeNow();
  // Moves only forward, so a clock that reads earlier than the last payout doesn't reopen time
  // already paid.
  if (lastRewardTime < now) lastRewardTime = now;
  OnRewardsGiven.Raise(rewards);
}

// Once per calendar day; the date is compared whole, so last year's upgrade on the same day
// does not block today's.
bool OfflineFarmController::EvaluateOmegaUpgradeToSkullnata(const Data::Treasure& treasureData) {
  if (treasureData.type != TreasureItem::Type::Rare) return false;
  const engine::DateTime now = DateWrapper::Now();
  if (lastSkullnataUpgradeTime.Date() == now.Date()) return false;
  // Only a successful draw uses up the day. After a failed one the next rare treasure gets its own
  // chance.
  if (Utils::random().Next(0, 150) != 1) return false;
  lastSkullnataUpgradeTime = now;
  return true;
}

const OfflineFarmController::OfflineRunSummary* OfflineFarmController::GetActiveRunSummary() {
  if (runSummary) return &*runSummary;
  engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
  if (!prefs.HasKey(PLAYER_PREFS_SUMMARY_KEY)) return nullptr;
  try {
    runSummary = OfflineRunSummary::FromString(prefs.GetString(PLAYER_PREFS_SUMMARY_KEY));
  } catch (const FormatError& e) {
    Utils::LogError(std::string("The offline run summary could not be read and is dropped: ") + e.what());
    // Removing the text means later calls find no key and return nothing, instead of failing on it
    // and logging again.
    prefs.DeleteKey(PLAYER_PREFS_SUMMARY_KEY);
    return nullptr;
  }
  // Points into the member, so it is valid only until ClearSummary or a new run replaces the
  // summary.
  return &*runSummary;
}

void OfflineFarmController::HourglassBonus() {
  // The call also loads a stored summary into runSummary, which is why it can be used below
  // without another check.
  if (GetActiveRunSummary() == nullptr) {
    ActionMessageLine::SetMessage(u"Hourglass could not find offline farming data",
                                       engine::Color{1.0f, 0.92156863f, 0.015686275f, 1.0f}, 10.0f);
    return;
  }
  runSummary->startTime = runSummary->startTime.AddHours(-24);
  if (activeRun) activeRun->startTime = runSummary->startTime;
  // ProcessRewards counts from the later of the run's start and the last payout. Without this step
  // a recent payout would cancel the day gained. A start of Tuesday 12:00 becomes Monday 12:00,
  // and the last payout becomes Monday 11:00.
  lastRewardTime = runSummary->startTime.AddHours(-1);
  SaveSummary();
}

// Leaves activeRun alone: the card's data and the run to be paid are kept separately.
void OfflineFarmController::ClearSummary() {
  runSummary.reset();
  engine::PreferenceStore::Instance().DeleteKey(PLAYER_PREFS_SUMMARY_KEY);
}

void OfflineFarmController::SaveSummary() {
  if (!runSummary) return;
  engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
  prefs.SetString(PLAYER_PREFS_SUMMARY_KEY, runSummary->ToString());
  prefs.Save();
}

}  // namespace glyphrun
