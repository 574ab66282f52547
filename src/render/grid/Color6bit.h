// A compact 64-colour form of the palette: two bits per channel, Value = r*16 + g*4 + b.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/Math.h"

namespace glyphrun {

// Stores a colour as three levels from 0 to 3 along with the packed number they form. Float
// channels are rounded to the nearest level on the way in and read back as level / 3, so a round
// trip may change them. Equality and hashing use the packed number alone, which is why a channel
// change has to refresh it.
class Color6bit {
 public:
  static constexpr uint8_t CHANNEL_LIMIT = 3;

  Color6bit() = default;
  explicit Color6bit(uint8_t value) { SetValue(value); }
  Color6bit(uint8_t r, uint8_t g, uint8_t b);
  explicit Color6bit(const engine::Color& color);

  [[nodiscard]] uint8_t Value() const { return value_; }
  void SetValue(uint8_t value);
  [[nodiscard]] float FloatValue() const { return floatValue_; }

  [[nodiscard]] uint8_t r() const { return r_; }
  [[nodiscard]] uint8_t g() const { return g_; }
  [[nodiscard]] uint8_t b() const { return b_; }
  void SetR(uint8_t level);
  void SetG(uint8_t level);
  void SetB(uint8_t level);

  [[nodiscard]] float floatR() const { return r_ / 3.0f; }
  [[nodiscard]] float floatG() const { return g_ / 3.0f; }
  [[nodiscard]] float floatB() const { return b_ / 3.0f; }
  // Setting 0.6 stores level 2, which floatR then returns as about 0.667.
  void SetFloatR(float v) { SetR(LevelOf(v)); }
  void SetFloatG(float v) { SetG(LevelOf(v)); }
  void SetFloatB(float v) { SetB(LevelOf(v)); }

  [[nodiscard]] static uint8_t Lerp(uint8_t a, uint8_t b, float t);
  [[nodiscard]] static Color6bit Lerp(const Color6bit& a, const Color6bit& b, float t);

  bool operator==(const Color6bit& other) const { return value_ == other.value_; }
  [[nodiscard]] size_t Hash() const { return value_; }

  static const Color6bit black, darkBlue, blue, darkGreen, darkCyan, green, cyan, darkRed, darkMagenta,
      darkYellow, darkGrey, lightGrey, red, magenta, yellow, white;

 private:
  static uint8_t LevelOf(float channel);
  // Must run after a channel level changes, as value_ and floatValue_ are derived from the levels.
  void Recompute();

  uint8_t value_ = 0;
  float floatValue_ = 0;
  uint8_t r_ = 0, g_ = 0, b_ = 0;
};

}  // namespace glyphrun

// Lets the colour serve as a key in unordered containers; equal colours hash alike because both
// use value_.
template <>
struct std::hash<glyphrun::Color6bit> {
  size_t operator()(const glyphrun::Color6bit& c) const noexcept { return c.Hash(); }
};
