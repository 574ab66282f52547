// Raw levels and stars: each star doubles the raw level, elements and complexity raise the
// level a star needs, and the star texts shown in titles.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "foundation/Te.h"
#include "foundation/core/Format.h"
#include "items/ItemFactory.h"

namespace glyphrun {

namespace {

// ceil(2^exponent) as a raw level, held within the 32-bit range.
int32_t CeilPowerOfTwo(double exponent) {
  // Rounding up matters only for fractional exponents: 2.5 gives about 5.66 and becomes 6. An
  // exponent of -1 gives 0.5 and becomes 1.
  const double value = std::ceil(std::exp2(exponent));
  // Tested before the cast, because converting a double outside the int32_t range is undefined. An
  // exponent of 31 already lands here.
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

}  // namespace

// Each doubling of the raw level adds one. With a multiplier of 1, raw 4 shows as 3 and raw 6 as
// about 3.58; with a multiplier of 4, raw 16 shows as 3. Levels of zero or less, and values that
// fall under 1 after the division, show as 1.
float ItemFactory::GetLevelDisplayValueForItem(const Item& item, bool subtractComplexity) {
  if (item.level <= 0) return 1.0f;
  float v = static_cast<float>(item.level);
  if (subtractComplexity) v /= static_cast<float>(ComputeComplexityMultiplier(item.complexity, item.element));
  return std::clamp(std::log2(v) + 1.0f, 1.0f, static_cast<float>(MAX_DISPLAY_LEVEL));
}

// Drops the fraction, so 3.58 counts as 3. Raw level 0 is reported as 0, although the display
// value for it would be 1.
int32_t ItemFactory::GetLevelDisplayIntegerForItem(const Item& item) {
  if (item.level == 0) return 0;
  return static_cast<int32_t>(std::floor(GetLevelDisplayValueForItem(item, true)));
}

// Element and complexity each raise the exponent. An elemental item of complexity 2 at display
// level 3 gets 2^(1 + 2 + 3 - 1), or 32. Only item.level is written; loading abilities is left to
// the caller.
void ItemFactory::SetItemLevelByDisplayLevel(Item& item, int32_t displayLevel) {
  const int32_t e = item.element != ItemData::Element::Stone ? 1 : 0;
  item.level = CeilPowerOfTwo(static_cast<double>(e) + item.complexity + displayLevel - 1);
}

// Keeps a fractional display level: a Stone item of complexity 0 at 3.5 gets 2^2.5 rounded up, or
// 6.
void ItemFactory::SetItemLevelByDisplayLevel(Item& item, float displayLevel) {
  const int32_t e = item.element != ItemData::Element::Stone ? 1 : 0;
  item.level = CeilPowerOfTwo(static_cast<double>(e) + item.complexity + static_cast<double>(displayLevel) - 1);
}

// For a plain level with no item at hand, so element and complexity are left out: 5 gives 16.
int32_t ItemFactory::CalculateItemLevelFromDisplayLevel(int32_t displayLevel) {
  return CeilPowerOfTwo(static_cast<double>(displayLevel) - 1);
}

std::u16string ItemFactory::GetLevelDisplayStringForItem(const Item& item) {
  if (item.level == 0) return u"0";
  const float value = GetLevelDisplayValueForItem(item, true);
  const float whole = std::floor(value);
  // Less than a hundredth above a whole number is shown as whole, which hides rounding noise from
  // the logarithm.
  if (value - whole < 0.01f) return ToText(static_cast<int32_t>(whole));
  return Format(u"{0:N2}", value);
}

// One star fewer than the display level, so level 1 has no text. From 7 a number replaces the row
// of stars, and 7 gives 6. Levels outside 2 to 11 give an empty text.
std::u16string ItemFactory::GetStarRatingStringForDisplayLevel(int32_t displayLevel) {
  switch (displayLevel) {
    case 2:
      return u"\u2606";
    case 3:
      return u"\u2606\u2606";
    case 4:
      return u"\u2606\u2606\u2606";
    case 5:
      return u"\u2606\u2606\u2606\u2606";
    case 6:
      return u"\u2606\u2606\u2606\u2606\u2606";
    case 7:
    case 8:
    case 9:
    case 10:
      return u"\u2606\u00B7" + ToText(displayLevel - 1) + u"\u00B7\u2606";
    case 11:
      return Te::xt(u"\u2606MAX\u2606");
    default:
      return {};
  }
}

std::u16string ItemFactory::GetStarRatingStringForItem(const Item& item) {
  const int32_t displayLevel = GetLevelDisplayIntegerForItem(item);
  // A lost item below the maximum shows its star count as a number at low levels too: display
  // level 3 gives a 2 between two stars, where another item shows two stars.
  if (item.isLost && displayLevel < MAX_DISPLAY_LEVEL) {
    return u"\u2606" + ToText(displayLevel - 1) + u"\u2606";
  }
  return GetStarRatingStringForDisplayLevel(displayLevel);
}

}  // namespace glyphrun
