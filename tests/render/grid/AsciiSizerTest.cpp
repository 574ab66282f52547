// Grid fitting: per-axis choice between padding and clipping, and the font choice.
#include <gtest/gtest.h>

#include "render/grid/AsciiSizer.h"

namespace quorwell {
namespace {

using Size = AsciiSizer::Size;

// Each row traces one axis: the remainder counts as padding in cells, and the overhang of one
// extra cell counts as clipping, weighted by 0.5 / 0.2 = 2.5. For 800 pixels of 12, 66 cells leave
// 8 (0.667) and 67 cut 4 (0.833), so padding wins. For 720 of 28 both choices come to 20/28, and
// the expected result is padding. For 20 pixels of 40, zero cells would score only 0.5, yet one
// clipped cell is expected, so the grid never drops to nothing here.
TEST(AsciiSizerTest, FitDimension) {
  struct Case {
    int font, screen, maxGrid, cells, padding;
    float error;
  };
  const Case cases[] = {
      {16, 1280, 92, 80, 0, 0.0f},
      {24, 720, 27, 27, 72, 3.0f},
      {28, 720, 27, 25, 20, 20.0f / 28.0f},
      {12, 804, 92, 67, 0, 0.0f},
      {12, 800, 92, 66, 8, 8.0f / 12.0f},
      {12, 790, 92, 66, -2,
       (2.0f / 12.0f) * 0.5f / 0.2f},            // one cell cut by a sixth beats 10 pixels of padding
      {40, 20, 92, 1, -20, 0.5f * 0.5f / 0.2f},  // a screen smaller than one cell
  };
  for (const Case& c : cases) {
    const auto a = AsciiSizer::FitDimension(c.font, c.screen, c.maxGrid, 0.2f);
    EXPECT_EQ(a.gridSize, c.cells) << c.font << " " << c.screen;
    EXPECT_EQ(a.padding, c.padding) << c.font << " " << c.screen;
    EXPECT_NEAR(a.error, c.error, 1e-5) << c.font << " " << c.screen;
  }
}

// The limits after the screen size are 58 to 92 columns and 25 to 27 rows.
TEST(AsciiSizerTest, FindBestSizesPicksTheFontThatFits) {
  const std::vector<Size> sizes{Size(12, 24), Size(16, 32), Size(20, 40)};
  const auto small = AsciiSizer::FindBestSizes(sizes, 800, 600, 58, 92, 25, 27, 0.2f, 0.2f);
  EXPECT_EQ(small.fontIndex, 0);
  EXPECT_EQ(small.gridSize, Size(66, 25));
  EXPECT_EQ(small.padding, Size(8, 0));
  EXPECT_FALSE(small.warning);

  // 1920 / 20 would give 96 columns, so the cap of 92 leaves 80 pixels, four whole cells. That
  // raises the warning, while the 8 pixels of the small screen do not.
  const auto large = AsciiSizer::FindBestSizes(sizes, 1920, 1080, 58, 92, 25, 27, 0.2f, 0.2f);
  EXPECT_EQ(large.fontIndex, 2);
  EXPECT_EQ(large.gridSize, Size(92, 27));
  EXPECT_EQ(large.padding, Size(80, 0));
  EXPECT_TRUE(large.warning);
  EXPECT_EQ(large.message, u"Selecting font 20x40. Grid size = 92x27. Padding = 80,0");

  // The 16x32 font fills 1280 exactly with 80 columns but reaches only 22 or 23 rows, under the
  // minimum of 25. The 12x24 font therefore wins despite its large padding.
  const auto hd = AsciiSizer::FindBestSizes(sizes, 1280, 720, 58, 92, 25, 27, 0.2f, 0.2f);
  EXPECT_EQ(hd.fontIndex, 0);
  EXPECT_EQ(hd.gridSize, Size(92, 27));
  EXPECT_EQ(hd.padding, Size(176, 72));
  EXPECT_TRUE(hd.warning);
}

TEST(AsciiSizerTest, FindBestSizesKeepsAFitThatMeetsTheMinimums) {
  // The second size has a lower error but too few columns and rows: the first stays.
  const std::vector<Size> sizes{Size(10, 20), Size(11, 30)};
  // The first font gives 60 x 26 with 5 pixels left over, an error of 0.5. The second fits 605
  // exactly with 55 columns and has a row error of 10/30, but 55 x 17 misses both minimums.
  const auto r = AsciiSizer::FindBestSizes(sizes, 605, 520, 58, 92, 25, 27, 0.2f, 0.2f);
  EXPECT_EQ(r.fontIndex, 0);
  EXPECT_EQ(r.gridSize.height, 26);
}

TEST(AsciiSizerTest, FindBestSizesNeedsSizes) {
  EXPECT_THROW((void)AsciiSizer::FindBestSizes({}, 800, 600, 58, 92, 25, 27, 0.2f, 0.2f),
               AsciiSizer::ArgumentError);
}

TEST(AsciiSizerTest, FindIdealSizes) {
  // Height 29 clips 25 rows by 5 pixels (25 x 29 = 725), and half of it, 14.5, becomes a width of
  // 15.
  const auto r = AsciiSizer::FindIdealSizes(1280, 720, 26, 25, 27, 92, 0.5f, 0.2f, 0.2f);
  EXPECT_EQ(r.fontSize, Size(15, 29));
  EXPECT_EQ(r.gridSize, Size(85, 25));
  EXPECT_EQ(r.padding, Size(5, -5));
  EXPECT_NEAR(r.errorY, 5.0f / 29.0f * 0.5f / 0.2f, 1e-5);
  // No font list is involved, so the index is -1 and the message lacks its font part, starting at
  // the full stop.
  EXPECT_EQ(r.fontIndex, -1);
  EXPECT_EQ(r.message, u". Grid size = 85x25. Padding = 5,-5");
}

TEST(AsciiSizerTest, FindIdealSizesRejectsBadRowLimits) {
  // A minimum of zero rows is refused, and so is an ideal of 28 rows above the maximum of 27.
  EXPECT_THROW((void)AsciiSizer::FindIdealSizes(1280, 720, 26, 0, 27, 92, 0.5f, 0.2f, 0.2f),
               AsciiSizer::ArgumentError);
  EXPECT_THROW((void)AsciiSizer::FindIdealSizes(1280, 720, 28, 25, 27, 92, 0.5f, 0.2f, 0.2f),
               AsciiSizer::ArgumentError);
}

}  // namespace
}  // namespace quorwell
