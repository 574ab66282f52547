// The 64-colour palette form.
#include "render/grid/Color6bit.h"

#include <algorithm>
#include <cmath>

namespace glyphrun {

namespace {
// Keeps a packed colour value and its three channel levels in step. SetValue unpacks the number
// into levels, while the constructors taking channels and the channel setters limit the levels and
// pack them through Recompute.
uint8_t Limit(uint8_t level) {
  return std::min<uint8_t>(level, Color6bit::CHANNEL_LIMIT);
}
}  // namespace

const Color6bit Color6bit::black{0}, Color6bit::darkBlue{1}, Color6bit::blue{3}, Color6bit::darkGreen{4},
    Color6bit::darkCyan{5}, Color6bit::green{12}, Color6bit::cyan{15}, Color6bit::darkRed{16},
    Color6bit::darkMagenta{17}, Color6bit::darkYellow{20}, Color6bit::darkGrey{21}, Color6bit::lightGrey{42},
    Color6bit::red{48}, Color6bit::magenta{51}, Color6bit::yellow{60}, Color6bit::white{63};

Color6bit::Color6bit(uint8_t r, uint8_t g, uint8_t b) : r_(Limit(r)), g_(Limit(g)), b_(Limit(b)) {
  Recompute();
}

Color6bit::Color6bit(const engine::Color& c) : r_(LevelOf(c.r)), g_(LevelOf(c.g)), b_(LevelOf(c.b)) {
  Recompute();
}

uint8_t Color6bit::LevelOf(float channel) {
  const float clamped = std::clamp(channel, 0.0f, 1.0f);
  // Rounds to the nearest of four levels: 0.4 gives 1.2 and so level 1.
  return static_cast<uint8_t>(std::nearbyint(clamped * 3.0f));
}

// Expects 0 to 63; higher bits would stay in value_ without belonging to a channel.
void Color6bit::SetValue(uint8_t value) {
  value_ = value;
  floatValue_ = value / 256.0f;
  r_ = (value >> 4) & 3;
  g_ = (value >> 2) & 3;
  b_ = value & 3;
}

void Color6bit::Recompute() {
  value_ = static_cast<uint8_t>(r_ * 16 + g_ * 4 + b_);
  floatValue_ = value_ / 256.0f;
}

void Color6bit::SetR(uint8_t level) {
  level = Limit(level);
  if (level != r_) r_ = level, Recompute();
}
void Color6bit::SetG(uint8_t level) {
  level = Limit(level);
  if (level != g_) g_ = level, Recompute();
}
void Color6bit::SetB(uint8_t level) {
  level = Limit(level);
  if (level != b_) b_ = level, Recompute();
}

uint8_t Color6bit::Lerp(uint8_t a, uint8_t b, float t) {
  if (a == b) return a;
  return static_cast<uint8_t>(std::nearbyint(b * t + (1.0f - t) * a));
}

// Blends channel by channel, not on the packed number: halfway from blue (3) to green (12) is
// levels 0, 2, 2, which is 10. Keep t within 0 to 1 so that levels stay between the two ends.
Color6bit Color6bit::Lerp(const Color6bit& a, const Color6bit& b, float t) {
  if (a == b) return a;
  return Color6bit(Lerp(a.r_, b.r_, t), Lerp(a.g_, b.g_, t), Lerp(a.b_, b.b_, t));
}

}  // namespace glyphrun
