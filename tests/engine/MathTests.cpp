// Rounding, clamping, rotations and colour conversions.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "engine/Errors.h"
#include "engine/Math.h"

namespace {

using namespace engine;

// Checks the maths helpers against tables and hand-worked values, with most weight on edges:
// halves, values too large for an int, NaN, factors beyond 1 and bad indexes. Results that pass
// through trigonometry or colour conversion are compared within a tolerance, the others exactly or
// to float precision. No engine state is involved, so these are plain tests without the resetting
// fixture.
TEST(EngineMathTest, RoundingFunctions) {
  struct Case {
    float v;
    int round, floor, ceil;
  };
  // Halves round to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. Values beyond
  // the int range stop at INT_MAX or INT_MIN, and NaN becomes 0.
  const Case cases[] = {
      {0.5f, 0, 0, 1},
      {1.5f, 2, 1, 2},
      {2.5f, 2, 2, 3},
      {-0.5f, 0, -1, 0},
      {-1.5f, -2, -2, -1},
      {-2.5f, -2, -3, -2},
      {2.4999f, 2, 2, 3},
      {3.0f, 3, 3, 3},
      {1e10f, INT_MAX, INT_MAX, INT_MAX},
      {-1e10f, INT_MIN, INT_MIN, INT_MIN},
      {NAN, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::RoundToInt(c.v), c.round) << c.v;
    EXPECT_EQ(Mathf::FloorToInt(c.v), c.floor) << c.v;
    EXPECT_EQ(Mathf::CeilToInt(c.v), c.ceil) << c.v;
  }
}

TEST(EngineMathTest, ClampLerpApproximately) {
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_FLOAT_EQ(Mathf::Clamp01(-2.0f), 0.0f);
  // Lerp limits the factor 1.5 to 1 and stops at 4. The unclamped form gives 2 + 2 * 1.5 = 5.
  EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 1.5f), 4);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5);
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
  // The factor 2 is clamped as well, so green ends at 0.5 rather than 1.
  const Color c = Color::Lerp(Color(0, 0, 0, 0), Color(1, 0.5f, 0, 1), 2);
  EXPECT_FLOAT_EQ(c.g, 0.5f);
  EXPECT_FLOAT_EQ((Color(0.2f, 0.4f, 0.6f, 1) * 0.5f).b, 0.3f);
  // A default colour is fully transparent, while one built from three components is opaque.
  EXPECT_FLOAT_EQ(Color().a, 0.0f);
  EXPECT_FLOAT_EQ(Color(1, 1, 1).a, 1.0f);
}

TEST(EngineMathTest, EulerAnglesRoundTrip) {
  // Angles come back in the range from 0 up to 360, so the table has 350 where -10 would be the
  // same rotation. The x angles keep away from 90 and 270, where different Euler angles describe
  // one rotation.
  const std::vector<Vector3> angles = {{0, 0, 0}, {0, 0, 30}, {10, 20, 30}, {350, 45, 5}, {0, 270, 0}};
  for (const Vector3& a : angles) {
    const Vector3 back = Quaternion::Euler(a).eulerAngles();
    EXPECT_NEAR(back.x, a.x, 1e-3) << a.x << " " << a.y << " " << a.z;
    EXPECT_NEAR(back.y, a.y, 1e-3);
    EXPECT_NEAR(back.z, a.z, 1e-3);
  }
  // 90 degrees about z turns x into y.
  const Vector3 v = Quaternion::Euler(0, 0, 90) * Vector3(1, 0, 0);
  EXPECT_NEAR(v.x, 0, 1e-6);
  EXPECT_NEAR(v.y, 1, 1e-6);
}

TEST(EngineMathTest, HsvConversions) {
  struct Case {
    float h, s, v;
    Color rgb;
  };
  const Case cases[] = {{0, 1, 1, {1, 0, 0}},
                        {1.0f / 3, 1, 1, {0, 1, 0}},
                        {2.0f / 3, 1, 1, {0, 0, 1}},
                        {0, 0, 0.5f, {0.5f, 0.5f, 0.5f}}};
  for (const Case& c : cases) {
    const Color rgb = Color::HSVToRGB(c.h, c.s, c.v);
    EXPECT_NEAR(rgb.r, c.rgb.r, 1e-5);
    EXPECT_NEAR(rgb.g, c.rgb.g, 1e-5);
    EXPECT_NEAR(rgb.b, c.rgb.b, 1e-5);
    float h = 0, s = 0, v = 0;
    Color::RGBToHSV(rgb, h, s, v);
    // Saturation and value are compared but hue is not; a grey such as the last row has no defined
    // hue.
    EXPECT_NEAR(s, c.s, 1e-5);
    EXPECT_NEAR(v, c.v, 1e-5);
  }
}

TEST(EngineMathTest, CheckedAccessThrows) {
  std::vector<int> v{1, 2};
  EXPECT_EQ(At(v, 1), 2);
  EXPECT_THROW((void)At(v, 2), IndexOutOfRangeError);
  // A negative index must be caught as such, not wrapped into a huge unsigned one.
  EXPECT_THROW((void)At(v, -1), IndexOutOfRangeError);
  // The virtual destructor makes Base polymorphic, which a run-time type check requires.
  struct Base {
    virtual ~Base() = default;
  };
  struct Derived : Base {};
  Base b;
  EXPECT_THROW((void)CheckedCast<Derived>(&b), InvalidCastError);
  // Null has its own error, distinct from a wrong type. The static_cast gives the null pointer a
  // type to deduce from.
  EXPECT_THROW((void)CheckedCast<Derived>(static_cast<Base*>(nullptr)), NullReferenceError);
}

}  // namespace
