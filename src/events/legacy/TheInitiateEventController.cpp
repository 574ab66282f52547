// The initiate event's part and its completion mark.
#include "events/legacy/TheInitiateEventController.h"

#include <stdexcept>

#include "engine/Random.h"
#include "events/legacy/LostItemRewards.h"
#include "items/TreasureFactory.h"
#include "items/TreasureItem.h"

namespace glyphrun {

// Ties the reward's contents to a seed stored when the event is completed. MarkRewardCompleted
// saves the seed, and ProcessReward gives it to the treasure factory before the chest is made.
std::vector<int32_t> TheInitiateEventController::GetProgressThresholds() const {
  throw std::logic_error("the_initiate has no progress thresholds");
}

void TheInitiateEventController::MarkRewardCompleted() {
  SetRarityBonus(1);
  StoreProgress(u"seed", NewSeed());
}

void TheInitiateEventController::ProcessReward() {
  if (TreasureFactory* factory = TreasureFactory::singleton())
    factory->SetSeed(StoredProgress(u"seed", NewSeed()));
  TreasureItem* chest = LostItemRewards::SignedShinyChest(u"treasure_2", u"IN22", 1, 1);
  if (!chest) return;
  std::vector<Data::ItemInTreasure>& records = *chest->itemsInTreasure;
  for (Data::ItemInTreasure& record : records) {
    if (record.id != u"shiny" && record.id != u"enchantment") record.level = 1024;
  }
  // Added after the loop, so the mask keeps level 6 instead of 1024.
  records.push_back(LostItemRewards::Record(u"cult_mask", 6, 1));
  AddAndAnnounce(chest);
}

int32_t TheInitiateEventController::NewSeed() {
  return engine::EngineRandom::Shared().Next(0, 999999);
}

}  // namespace glyphrun
