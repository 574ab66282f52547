// The moonbloom bud: an item that blooms at a moment in real time. Till then it waits with a
// countdown (or is hurried with crystal powder); using it turns it into a moonbloom.
#pragma once

#include <cstdint>
#include <string>

#include "engine/DateTime.h"
#include "items/Item.h"

namespace glyphrun {

class MoonbloomBudItem : public Item {
 public:
  engine::DateTime timeOfBloom;
  engine::TimeSpan timeUntilBloom;
  int32_t minutesDecreasedPerPowder = 2;

  void SetTimeOfBloom(const engine::DateTime& newTime) { timeOfBloom = newTime; }
  [[nodiscard]] const engine::DateTime& GetTimeOfBloom() const { return timeOfBloom; }
  // Whole seconds left; negative once the bloom time has passed.
  engine::TimeSpan GetTimeUntilBloom();
  // Powder that replaces the wait: minutes left over minutes per powder, rounded up.
  [[nodiscard]] int32_t CalculatePowderCost();
  // One bud out of the inventory, one moonbloom in.
  void HandleUseItemPressed();

  // Made on first use and never saved, so no two buds ever stack.
  [[nodiscard]] const std::u16string& randomSuffix() const;
  [[nodiscard]] std::u16string GetGroupId() const override;
  void SerializeMore() const override;
  void ParseMore(std::u16string_view sjson) override;
  void ReadFields(const engine::TemplateFields& fields) override;

 private:
  mutable std::u16string randomSuffix_;
};

}  // namespace glyphrun
