// The talent kinds' texts and values.
#include "persistence/progress/Talents.h"

#include "foundation/Te.h"

namespace glyphrun {

// Each talent kind fills in its icon and texts when it is constructed, and turns its points into a
// value only when asked. The integer flag decides whether CalculateInt or CalculateFloat
// multiplies the points by the factor; the other one falls back to the base class. An empty stem
// returns before any text lookup, which leaves StunTalent to set its own texts in its constructor
// body.
ScaledTalent::ScaledTalent(std::u16string talentId, std::u16string_view stem, std::u16string_view statPrefix,
                           std::u16string icon, bool integer, float factor)
    : Talent(std::move(talentId)), integer_(integer), factor_(factor) {
  iconId = std::move(icon);
  if (stem.empty()) return;
  const std::u16string base = u"tid_talent_" + std::u16string(stem);
  displayName = Te::xt(base + u"_name");
  description = Te::xt(base + u"_desc");
  statLine = std::u16string(statPrefix) + Te::xt(base + u"_stat");
}

int32_t ScaledTalent::CalculateInt() const {
  if (!integer_) return Talent::CalculateInt();
  // The cast drops any fraction: 3 points at factor 5 give 15.
  return static_cast<int32_t>(static_cast<float>(currentPoints()) * factor_);
}

float ScaledTalent::CalculateFloat() const {
  if (integer_) return Talent::CalculateFloat();
  return factor_ * static_cast<float>(currentPoints());
}

StunTalent::StunTalent() : ScaledTalent(u"stun", u"", u"", u"talent_stun_icon", false, 1) {
  displayName = u"Stun";
  description = u"Increase your stun chance";
  statLine = u"+<stat>% Stun Chance";
}

HeadAccessorySlotTalent::HeadAccessorySlotTalent() : Talent(u"head_accessory_slot") {
  iconId = u"talent_soulhead_icon";
  displayName = Te::xt(u"tid_talent_head_slot_name");
  description = Te::xt(u"tid_talent_head_slot_desc");
  statLine = Te::xt(u"tid_talent_head_slot_stat");
}

}  // namespace glyphrun
