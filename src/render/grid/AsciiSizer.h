// Fits the grid to a screen: which cell size, how many columns and rows, and whether a
// cell at the edge may be cut off rather than leaving a wide empty border.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace quorwell {

class AsciiSizer {
 public:
  struct Size {
    int width = 0;
    int height = 0;
    Size() = default;
    Size(int w, int h) : width(w), height(h) {}
    bool operator==(const Size&) const = default;
  };

  struct Attempt {
    int fontSize = 0;
    int gridSize = 0;
    int padding = 0;  // positive: empty pixels; negative: pixels cut off
    float error = 0;
  };

  struct Result {
    int fontIndex = -1;
    Size fontSize;
    Size idealFontSize;
    Size gridSize;
    Size padding;
    float errorX = 0;
    float errorY = 0;
    std::u16string message;
    bool warning = false;
  };

  // Raised for the two argument errors; nothing else fails.
  class ArgumentError : public std::invalid_argument {
   public:
    using std::invalid_argument::invalid_argument;
  };

  [[nodiscard]] static Result FindBestSizes(const std::vector<Size>& availableFontSizes, int screenWidth,
                                            int screenHeight, int minColumnCount, int maxColumnCount,
                                            int minRowCount, int maxRowCount, float maxClipPixelPercentX,
                                            float maxClipPixelPercentY);
  [[nodiscard]] static Result FitFont(Size fontSize, int screenWidth, int screenHeight, int maxColumnCount,
                                      int maxRowCount, float maxClipPixelPercentX,
                                      float maxClipPixelPercentY);
  [[nodiscard]] static Attempt FitDimension(int fontSize, int screenSize, int maxGrid,
                                            float maxClipPixelPercent);
  [[nodiscard]] static Result FindIdealSizes(int screenWidth, int screenHeight, int preferredRowCount,
                                             int minRowCount, int maxRowCount, int maxColumnCount,
                                             float idealFontWidthDividedByHeight, float maxClipPixelPercentX,
                                             float maxClipPixelPercentY);
  [[nodiscard]] static int Clamp(int value, int min, int max);
};

}  // namespace quorwell
