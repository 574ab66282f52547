// The buff and debuff kind whose stacks a holder's controller lists for the HUD and scripts and
// announces when added or refreshed; a stun works only through one. Its two template fields
// steer how another modifier that applies it copies its stats.
#pragma once

#include <cstdint>

#include "actors/StatModifier.h"
#include "foundation/core/EnumNames.h"

namespace glyphrun {

class DebuffStatMod : public StatModifier {
 public:
  enum class HowToApplyParent : int32_t { CopyStats = 0, ComputeAsDuration = 1 };

  HowToApplyParent howToApplyParent = HowToApplyParent::CopyStats;
  // Becomes the applied modifier's stat data.
  ItemData::Stat replacementStat;

  void ReadFields(const engine::TemplateFields& fields) override;
};

}  // namespace glyphrun

template <>
struct glyphrun::EnumNames<glyphrun::DebuffStatMod::HowToApplyParent> {
  using E = glyphrun::DebuffStatMod::HowToApplyParent;
  static constexpr std::pair<E, std::u16string_view> entries[] = {
      {E::CopyStats, u"CopyStats"}, {E::ComputeAsDuration, u"ComputeAsDuration"}};
};
