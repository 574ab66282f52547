// The event treasure drawn in an event row's treasure button and on news pages: it shows the
// live enchantment bonus and star level of its event (the current one when none is named).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "render/grid/AsciiString.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

class EnchantBonusEventRewardSprite : public AsciiSprite {
 public:
  AsciiString enchantBonusLabel;
  AsciiString levelLabel;
  std::optional<std::u16string> eventId;
  // Change detectors: -1 so that the first draw sets both labels.
  int32_t lastRarityBonus = -1;
  int32_t lastDisplayLevel = -1;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
};

}  // namespace glyphrun
