// The base of the seasonal events' controllers. For now the currency fields and the per-loop
// amounts that offline farming reads; no event fills them yet. It stays a component so that a
// scene may hold one of its own.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "events/BaseEventController2.h"

namespace glyphrun {

class BaseSeasonalEventController : public engine::Component, public BaseEventController2 {
 public:
  std::u16string itemId;  // the seasonal currency item
  int32_t currencySoftLimit = 0;
  int32_t currencyCount = 0;
  float chanceToDropCurrencyHigh = 1;
  float chanceToDropCurrencyLow = 1;
  // The season's shop was found through its objective's redirect.
  bool shopFound = false;

  // Quest id to the per-loop amounts, one per band of five difficulty levels.
  static inline std::map<std::u16string, std::vector<float>, std::less<>> seasonalResourcesPerLoop;

  // A seasonal event without an id of its own runs nothing.
  [[nodiscard]] std::u16string GetEventId() const override { return {}; }
  [[nodiscard]] int32_t GetMaxDailyObjectives() const override { return 15; }
  void InitObjectives() override {}

  [[nodiscard]] float GetHighToLowDropRatio() const {
    return chanceToDropCurrencyHigh / chanceToDropCurrencyLow;
  }
  void AddCurrencyCount(int32_t amount) {
    currencyCount =
        static_cast<int32_t>(static_cast<uint32_t>(currencyCount) + static_cast<uint32_t>(amount));
  }
};

}  // namespace glyphrun
