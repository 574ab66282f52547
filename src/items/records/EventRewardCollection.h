// A seasonal event's reward table: the free and the premium track, with the checksum,
// identifier and signature text that came with it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateTime.h"
#include "items/records/EventReward.h"

namespace glyphrun::Data {

struct EventRewardCollection {
  std::optional<std::u16string> checksum;  // checked by the seasonal events, carried here as text
  std::optional<std::u16string> signature;
  std::optional<std::u16string> id;
  std::optional<std::vector<EventReward>> free;
  std::optional<std::vector<EventReward>> premium;

  [[nodiscard]] std::optional<std::u16string> GetSignature(const engine::DateTime& eventStartDate) const {
    return SignatureForYear(signature, eventStartDate);
  }

  [[nodiscard]] static EventRewardCollection FromString(std::u16string_view sjson);
  [[nodiscard]] std::u16string ToString() const;
  friend bool operator==(const EventRewardCollection&, const EventRewardCollection&) = default;
};

}  // namespace glyphrun::Data
