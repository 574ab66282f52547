// Developer test: logs how the grid would fit a list of common screen sizes (columns, rows,
// cell size, padding) and the cell sizes used.
#pragma once

#include <string>

namespace glyphrun {

class TestFontAndScreenSizes {
 public:
  static inline std::u16string outputStr;
  static inline std::u16string fonts = u"Fonts:\n";

  static void RunTest();
  static void Test(int width, int height, std::u16string_view comment);
  // The first listed a:b within 0.01 of width / height, else width:height.
  [[nodiscard]] static std::u16string AspectRatio(int width, int height);
  [[nodiscard]] static bool RatioHelper(int width, int height, int a, int b);
};

}  // namespace glyphrun
