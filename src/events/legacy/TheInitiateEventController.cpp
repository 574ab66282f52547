// The initiate event's part and its completion mark.
#include "events/legacy/TheInitiateEventController.h"

#include <stdexcept>

#include "engine/Random.h"

namespace glyphrun {

std::vector<int32_t> TheInitiateEventController::GetProgressThresholds() const {
  throw std::logic_error("the_initiate has no progress thresholds");
}

void TheInitiateEventController::MarkRewardCompleted() {
  SetRarityBonus(1);
  StoreProgress(u"seed", engine::EngineRandom::Shared().Next(0, 999999));
}

}  // namespace glyphrun
