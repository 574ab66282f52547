// The base of the seasonal events' controllers. For now the currency fields and the per-loop
// amounts that offline farming reads; no event fills them yet.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace glyphrun {

class BaseSeasonalEventController : public engine::Component {
 public:
  // One objective of the event and the list of those in play.
  struct Objective {
    std::u16string id;
    int32_t progress = 0;
    int32_t goal = 0;
    std::u16string description;
  };
  struct Objectives {
    std::vector<Objective> activeObjectives;
  };

  std::u16string itemId;  // the seasonal currency item
  Objectives objectives;
  int32_t currencySoftLimit = 0;
  int32_t currencyCount = 0;
  float chanceToDropCurrencyHigh = 1;
  float chanceToDropCurrencyLow = 1;

  // Quest id to the per-loop amounts, one per band of five difficulty levels.
  static inline std::map<std::u16string, std::vector<float>, std::less<>> seasonalResourcesPerLoop;

  [[nodiscard]] float GetHighToLowDropRatio() const {
    return chanceToDropCurrencyHigh / chanceToDropCurrencyLow;
  }
  void AddCurrencyCount(int32_t amount) {
    currencyCount =
        static_cast<int32_t>(static_cast<uint32_t>(currencyCount) + static_cast<uint32_t>(amount));
  }
};

}  // namespace glyphrun
