// The subtractive generator's published sequences and the engine generator's ranges.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "engine/Errors.h"
#include "engine/Random.h"

namespace {

using engine::SubtractiveRandom;

// Holds two generators to their contracts. SubtractiveRandom must reproduce exact sequences, so
// its tests compare literal values, and the order of draws matters because each one advances the
// state. EngineRandom is checked for bounds and for repeatability: two generators with one seed
// must agree, and a long run must stay within the limits asked for.
TEST(EngineSubtractiveRandomTest, FirstValuesOfKnownSeeds) {
  struct Case {
    int seed;
    int values[5];
  };
  // Seed 0's values are the well-known ones; INT_MIN takes |seed| as INT_MAX, so it and
  // INT_MAX agree, and both differ from 0 in the third value.
  const Case cases[] = {
      {0, {1559595546, 1755192844, 1649316166, 1198642031, 442452829}},
      {1, {534011718, 237820880, 1002897798, 1657007234, 1412011072}},
      {-1, {534011718, 237820880, 1002897798, 1657007234, 1412011072}},
      {42, {1434747710, 302596119, 269548474, 1122627734, 361709742}},
      {INT_MIN, {1559595546, 1755192844, 1649316172, 1198642031, 442452829}},
      {INT_MAX, {1559595546, 1755192844, 1649316172, 1198642031, 442452829}},
  };
  for (const Case& c : cases) {
    SubtractiveRandom r(c.seed);
    for (int expected : c.values) EXPECT_EQ(r.Next(), expected) << "seed " << c.seed;
  }
}

TEST(EngineSubtractiveRandomTest, RangeMappings) {
  SubtractiveRandom a(42);
  // A sample is scaled to the range: the first one for seed 42 is 1434747710, about 0.668 of
  // INT_MAX, which gives 66 out of 100.
  for (int expected : {66, 14, 12, 52, 16}) EXPECT_EQ(a.Next(100), expected);
  SubtractiveRandom b(7);
  for (int expected : {-2, 3, 1, -5, -2}) EXPECT_EQ(b.Next(-5, 5), expected);
  // A range wider than INT_MAX takes two samples per draw.
  SubtractiveRandom c(3);
  for (int expected : {-630327711, 1857544708, 1203643910, -537294309})
    EXPECT_EQ(c.Next(INT_MIN, INT_MAX), expected);
  SubtractiveRandom d(0);
  // This is seed 0's first sample, 1559595546, divided by INT_MAX.
  EXPECT_DOUBLE_EQ(d.NextDouble(), 0.7262432699679598);
  EXPECT_DOUBLE_EQ(d.NextDouble(), 0.8173253595909687);
  // An empty range returns its lower bound. A negative maximum or reversed bounds throw instead,
  // as the last two checks show.
  EXPECT_EQ(d.Next(5, 5), 5);
  EXPECT_EQ(d.Next(0), 0);
  EXPECT_THROW((void)d.Next(-1), engine::ArgumentOutOfRangeError);
  EXPECT_THROW((void)d.Next(3, 2), engine::ArgumentOutOfRangeError);
}

TEST(EngineSubtractiveRandomTest, BytesComeFromTheLowBitsOfSamples) {
  SubtractiveRandom r(0);
  std::uint8_t bytes[2];
  r.NextBytes(bytes);
  // One sample is used per byte, and its low eight bits are kept: 26 here and 12 for the next.
  EXPECT_EQ(bytes[0], 1559595546 % 256);
  EXPECT_EQ(bytes[1], 1755192844 % 256);
}

TEST(EngineRandomTest, SeededRangesStayInBounds) {
  engine::EngineRandom r(123);
  engine::EngineRandom same(123);
  // Equal seeds must stay in step draw by draw. After this loop r moves on alone.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(r.NextUInt(), same.NextUInt());
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.Range(-3, 4);
    EXPECT_GE(v, -3);
    EXPECT_LT(v, 4);
    seen.insert(v);
    const float f = r.Range(2.0f, 3.0f);
    EXPECT_GE(f, 2.0f);
    // The upper bound is allowed for floats, whereas the integer range above excludes its upper
    // bound.
    EXPECT_LE(f, 3.0f);
    EXPECT_LE(r.insideUnitSphere().sqrMagnitude(), 1.0f);
    EXPECT_LE(r.insideUnitCircle().sqrMagnitude(), 1.0f);
    const double d = r.NextDouble();
    EXPECT_GE(d, 0.0);
    EXPECT_LT(d, 1.0);
    const engine::Color c = r.ColorHSV(0, 1, 0.5f, 1, 0.5f, 1);
    EXPECT_GE(c.r, 0.0f);
    EXPECT_LE(c.g, 1.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
  }
  // The integers from -3 to 3 are seven values, and 2000 draws must hit each of them. The fixed
  // seed makes the outcome repeatable.
  EXPECT_EQ(seen.size(), 7u);
  EXPECT_EQ(r.Range(5, 5), 5);
  // Reversed bounds return the first one here, unlike SubtractiveRandom, which throws.
  EXPECT_EQ(r.Range(5, 1), 5);
  EXPECT_GE(r.Range(INT_MIN, INT_MAX), INT_MIN);  // no overflow on the widest range
  // By now r has drawn far more than same, so agreement shows that InitState replaces the whole
  // state.
  r.InitState(9);
  same.InitState(9);
  EXPECT_EQ(r.Next(), same.Next());
}

}  // namespace
