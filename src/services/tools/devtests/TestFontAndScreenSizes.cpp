// The screen list, its fitting and the log lines.
#include "services/tools/devtests/TestFontAndScreenSizes.h"

#include <cmath>
#include <utility>

#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "render/grid/AsciiSizer.h"

namespace glyphrun {

namespace {

// Works out how the text grid fits a fixed list of screens and logs the result. RunTest passes
// each screen to Test, which asks AsciiSizer for the best sizes and appends to two static strings,
// one with the full report and one with only the cell sizes. Both are logged once, after the last
// screen. A plus sign marks padding above zero, while 0 stays bare.
std::u16string Signed(int n) {
  return (n >= 1 ? u"+" : u"") + ToText(n);
}

}  // namespace

// The casts keep the fractions that integer division would drop. A height of 0 gives infinity or
// NaN, which fails the comparison, so nothing matches.
bool TestFontAndScreenSizes::RatioHelper(int width, int height, int a, int b) {
  return std::fabs(static_cast<float>(a) / static_cast<float>(b) -
                   static_cast<float>(width) / static_cast<float>(height)) < 0.01f;
}

std::u16string TestFontAndScreenSizes::AspectRatio(int width, int height) {
  static const std::pair<int, int> ratios[] = {{1, 1}, {2, 3}, {3, 4}, {3, 5}, {4, 5}, {5, 8}, {9, 16},
                                               {3, 2}, {4, 3}, {5, 3}, {5, 4}, {8, 5}, {16, 9}};
  for (const auto& [a, b] : ratios) {
    if (RatioHelper(width, height, a, b)) return ToText(a) + u":" + ToText(b);
  }
  // 1546x1152 is 1.342, within 0.01 of 4:3, and is named so; 1024x600 is 1.707, near none of the
  // listed ratios, and comes out as 1024:600.
  return ToText(width) + u":" + ToText(height);
}

void TestFontAndScreenSizes::Test(int width, int height, std::u16string_view comment) {
  const quorwell::AsciiSizer::Result r =
      quorwell::AsciiSizer::FindIdealSizes(width, height, 26, 25, 27, 92, 0.55172414f, 0.2f, 0.2f);
  outputStr += Format(u"{0}x{1}, {2} ({3})", width, height, AspectRatio(width, height), comment) + u"\n";
  const std::u16string padding = u"(" + Signed(r.padding.width) + u", " + Signed(r.padding.height) + u")";
  // The figure after the equals sign is the pixel area the cells cover, columns times cell width
  // by rows times cell height, to be compared with the screen size on the line above.
  outputStr += Format(u"{0}x{1} | {2}x{3} = {4}x{5} {6}", r.gridSize.width, r.gridSize.height, r.fontSize.width,
                      r.fontSize.height, r.gridSize.width * r.fontSize.width,
                      r.fontSize.height * r.gridSize.height, padding) +
               u"\n\n";
  fonts += Format(u"{0}x{1}\n", r.fontSize.width, r.fontSize.height);
}

void TestFontAndScreenSizes::RunTest() {
  struct Screen {
    int width, height;
    const char16_t* comment;
  };
  static const Screen screens[] = {
      {480, 320, u"small phone"},        {800, 480, u"phone"},
      {854, 480, u"phone, wide"},        {1024, 600, u"small tablet"},
      {960, 640, u"phone"},              {1136, 640, u"phone, tall"},
      {1280, 720, u"video, 720 lines"},  {1334, 750, u"phone, tall"},
      {1024, 768, u"desktop, tablet"},   {1280, 768, u"tablet"},
      {1366, 768, u"desktop"},           {1280, 800, u"desktop, tablet"},
      {1440, 900, u"desktop"},           {1600, 900, u"desktop"},
      {1280, 1024, u"desktop"},          {1920, 1080, u"desktop, large phone"},
      {1546, 1152, u"tablet"},           {1920, 1152, u"tablet"},
      {1920, 1200, u"tablet"},           {2048, 1536, u"tablet, dense"},
      {2560, 1536, u"tablet"},           {2560, 1600, u"tablet"},
      {2732, 2048, u"large tablet"},
  };
  for (const Screen& s : screens) Test(s.width, s.height, s.comment);
  Utils::Log(outputStr);
  Utils::Log(fonts);
}

}  // namespace glyphrun
