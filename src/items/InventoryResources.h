// The player's resource counters. For now plain counters, so a run's income can be seen;
// saving them and the offline-farm report come with the items.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "foundation/records/Resource.h"

namespace glyphrun {

class InventoryResources {
 public:
  // The counters; there is always one.
  [[nodiscard]] static InventoryResources& singleton() {
    static InventoryResources instance;
    return instance;
  }

  [[nodiscard]] int64_t GetResourceOfType(Data::Resource type) const { return amounts_[Index(type)]; }
  void AddResourceOfType(Data::Resource type, int64_t amount) {
    amounts_[Index(type)] =
        static_cast<int64_t>(static_cast<uint64_t>(amounts_[Index(type)]) + static_cast<uint64_t>(amount));
  }
  void RemoveResourceOfType(Data::Resource type, int64_t amount) { AddResourceOfType(type, -amount); }
  void Clear() { amounts_.fill(0); }

 private:
  static constexpr std::size_t COUNT = 10;
  // Values outside the enumeration share the None slot rather than reach past the array.
  [[nodiscard]] static std::size_t Index(Data::Resource type) {
    const auto i = static_cast<std::size_t>(static_cast<int32_t>(type));
    return i < COUNT ? i : 0;
  }
  std::array<int64_t, COUNT> amounts_{};
};

}  // namespace glyphrun
