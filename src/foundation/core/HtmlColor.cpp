// HTML colour parsing and writing.
#include "foundation/core/HtmlColor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace glyphrun {

namespace {

// Converts between colour texts and engine colours with float channels. TryParse either reads
// hexadecimal digits after "#" or looks the whole text up in NAMES, and both ways end in
// FromBytes, which divides by 255. ToHtmlRgb goes the other way for red, green and blue.
struct Named {
  std::u16string_view name;
  uint8_t r, g, b;
};

// Names must be in lower case here, since the lookup lowers only the text it is given.
constexpr Named NAMES[] = {
    {u"red", 255, 0, 0},       {u"cyan", 0, 255, 255},        {u"blue", 0, 0, 255},
    {u"darkblue", 0, 0, 160},  {u"lightblue", 173, 216, 230}, {u"purple", 128, 0, 128},
    {u"yellow", 255, 255, 0},  {u"lime", 0, 255, 0},          {u"fuchsia", 255, 0, 255},
    {u"white", 255, 255, 255}, {u"silver", 192, 192, 192},    {u"grey", 128, 128, 128},
    {u"black", 0, 0, 0},       {u"orange", 255, 165, 0},      {u"brown", 165, 42, 42},
    {u"maroon", 128, 0, 0},    {u"green", 0, 128, 0},         {u"olive", 128, 128, 0},
    {u"navy", 0, 0, 128},      {u"teal", 0, 128, 128},        {u"aqua", 0, 255, 255},
    {u"magenta", 255, 0, 255},
};

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

char16_t Lower(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

engine::Color FromBytes(int r, int g, int b, int a) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
          static_cast<float>(a) / 255.0f};
}

}  // namespace

std::optional<engine::Color> HtmlColor::TryParse(std::u16string_view text) {
  if (text.empty()) return std::nullopt;
  if (text[0] == u'#') {
    const std::u16string_view hex = text.substr(1);
    int digits[8];
    // Must come before the loop, which fills an array of eight.
    if (hex.size() > 8) return std::nullopt;
    for (size_t i = 0; i < hex.size(); ++i) {
      digits[i] = HexDigit(hex[i]);
      if (digits[i] < 0) return std::nullopt;
    }
    switch (hex.size()) {
      case 3:
      case 4:  // one digit per channel, doubled
        // Times 17 repeats the digit: 8 gives 136, which is hexadecimal 88, and F gives 255.
        return FromBytes(digits[0] * 17, digits[1] * 17, digits[2] * 17,
                         hex.size() == 4 ? digits[3] * 17 : 255);
      case 6:
      case 8:
        return FromBytes(digits[0] * 16 + digits[1], digits[2] * 16 + digits[3], digits[4] * 16 + digits[5],
                         hex.size() == 8 ? digits[6] * 16 + digits[7] : 255);
      default:
        return std::nullopt;
    }
  }
  for (const Named& n : NAMES) {
    // std::equal reads as many characters from the name as the text has, so the lengths must agree
    // first.
    if (n.name.size() != text.size()) continue;
    if (std::equal(text.begin(), text.end(), n.name.begin(),
                   [](char16_t a, char16_t b) { return Lower(a) == b; })) {
      return FromBytes(n.r, n.g, n.b, 255);
    }
  }
  return std::nullopt;
}

std::u16string HtmlColor::ToHtmlRgb(const engine::Color& color) {
  static constexpr char16_t HEX[] = u"0123456789ABCDEF";
  std::u16string out = u"#";
  for (float channel : {color.r, color.g, color.b}) {
    // clamp lets NaN through, and converting NaN to int is undefined.
    const float clamped = std::isnan(channel) ? 0.0f : std::clamp(channel, 0.0f, 1.0f);
    // In the default rounding mode 0.5 gives 127.5, which goes to the even 128 and prints as "80".
    const int byte = static_cast<int>(std::nearbyint(clamped * 255.0f));
    out.push_back(HEX[byte >> 4]);
    out.push_back(HEX[byte & 15]);
  }
  return out;
}

}  // namespace glyphrun
