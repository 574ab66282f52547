// The player's bulk resources: one 64-bit counter per resource, capped at 999,999,999, kept
// in the order first touched and saved inside the inventory's record. Crystal powder is an
// inventory item instead, and its counter calls go to the inventory.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "foundation/records/Resource.h"

namespace glyphrun {

class InventoryResources {
 public:
  static constexpr int64_t MAX_VALUE = 999999999;

  // The instance, made on first use.
  [[nodiscard]] static InventoryResources& singleton() {
    static InventoryResources instance;
    return instance;
  }

  // Raised with the amount added (after any event doubling).
  engine::Event<Data::Resource, int32_t> OnResourceAdded;

  // Naming a resource creates its counter with 0.
  [[nodiscard]] int64_t GetResourceOfType(Data::Resource resource) const;
  void AddResourceOfType(Data::Resource resource, int64_t amount);
  // Spending more than is owned empties the counter; it is never refused.
  void RemoveResourceOfType(Data::Resource resource, int64_t amount);
  void SetResourceOfType(Data::Resource resource, int64_t amount);
  void EnsureResource(Data::Resource resource) const;
  // The member named ignoring case; any other text throws std::invalid_argument.
  [[nodiscard]] static Data::Resource ParseResource(std::u16string_view s);

  void ClearProgress() { resources_.clear(); }
  void Clear() { ClearProgress(); }
  // Adds one property per counter to the record being written (crystal powder excepted).
  void Serialize() const;
  void Parse(std::u16string_view sjson);
  // The counters in the order first touched.
  [[nodiscard]] const std::vector<std::pair<Data::Resource, int64_t>>& resources() const {
    return resources_;
  }

 private:
  int64_t& Counter(Data::Resource resource) const;

  mutable std::vector<std::pair<Data::Resource, int64_t>> resources_;
};

}  // namespace glyphrun
