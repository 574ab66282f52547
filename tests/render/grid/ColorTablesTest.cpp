// Palette equality and the 6-bit colour form.
#include <gtest/gtest.h>

#include "render/grid/Color6bit.h"
#include "foundation/ColorConstants.h"

namespace glyphrun {
namespace {

// Alpha takes part in the comparison: the second check differs in nothing else. A difference of
// about 0.000001 is within the tolerance, one of 0.0001 is not.
TEST(ColorTablesTest, EqualityUsesTheTolerance) {
  EXPECT_TRUE(ColorConstants::Equal(ColorConstants::invalid, Color(-1, -1, -1, -1)));
  EXPECT_FALSE(ColorConstants::Equal(ColorConstants::invalid, Color(-1, -1, -1, 1)));
  EXPECT_TRUE(ColorConstants::Equal(ColorConstants::white, Color(1, 1, 1, 1.000001f)));
  EXPECT_FALSE(ColorConstants::Equal(ColorConstants::white, Color(1, 1, 1, 0.9999f)));
}

TEST(ColorTablesTest, Color6bit) {
  // Red 5 is clamped to 3, and the channels pack as 3 x 16 + 1 x 4 + 0 = 52. In the same way 42
  // unpacks to 2, 2, 2.
  const Color6bit clamped(5, 1, 0);
  EXPECT_EQ(clamped.r(), 3);
  EXPECT_EQ(clamped.Value(), 52);
  const Color6bit fromValue(42);
  EXPECT_EQ(fromValue, Color6bit::lightGrey);
  EXPECT_EQ(fromValue.g(), 2);
  EXPECT_FLOAT_EQ(fromValue.FloatValue(), 42.0f / 256.0f);
  // Channel levels round halves to even: 0.5 x 3 = 1.5 gives 2.
  EXPECT_EQ(Color6bit(Color(0.5f, 1.0f / 6.0f, 2.0f, 1)).Value(), 2 * 16 + 0 * 4 + 3);
  Color6bit c(0);
  // The setter clamps too; an unclamped 9 would spill into the green bits.
  c.SetB(9);
  EXPECT_EQ(c.Value(), 3);
  EXPECT_EQ(Color6bit::Lerp(uint8_t{0}, uint8_t{3}, 0.5f), 2);
  EXPECT_EQ(Color6bit::Lerp(Color6bit::black, Color6bit::white, 1.0f), Color6bit::white);
}

}  // namespace
}  // namespace glyphrun
