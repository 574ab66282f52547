// Version numbers: reading (three lenient parts or 0.0.0), the order, the analytics number,
// the hash, Equals and the built-in diagnostic.
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "engine/Log.h"
#include "foundation/Version.h"

namespace glyphrun {
namespace {

// Checks Version through its public calls against literal values. The reading cases run from one
// table, each under a log listener that counts errors, so the value read and the presence of an
// error are checked apart. The listener belongs to Log, not to the test, and captures locals by
// reference, so it must be replaced with an empty one before they go out of scope.
TEST(VersionTest, FromStringReadsThreePartsAndStopsAtABadOne) {
  struct Case {
    std::u16string text;
    Version expected;
    bool logsError;
  };
  const Case cases[] = {
      {u"4.33.0", {4, 33, 0}, false},
      {u"", {}, false},
      {u"4.33", {}, false},
      {u"4.33.0.1", {}, false},
      {u"4.x.0", {4, 0, 0}, true},
      {u"x.1.1", {}, true},
      {u"1.2.y", {1, 2, 0}, true},
      {u" 2 . 19 . 2 ", {2, 19, 2}, false},
      {u"-1.0.5", {-1, 0, 5}, false},
      {u"..", {}, true},
      {u"...", {}, false},
  };
  for (const Case& c : cases) {
    int errors = 0;
    engine::Log::SetListener(
        [&](engine::LogSeverity s, std::string_view) { errors += s == engine::LogSeverity::Error; });
    EXPECT_EQ(Version::FromString(c.text), c.expected) << std::string(c.text.begin(), c.text.end());
    engine::Log::SetListener({});
    EXPECT_EQ(errors > 0, c.logsError) << std::string(c.text.begin(), c.text.end());
  }
  EXPECT_EQ(Version::FromString(Version(4, 33, 0).ToString()).ToString(), u"4.33.0");
}

TEST(VersionTest, OrderNumberHashAndEquals) {
  EXPECT_LT(Version(4, 9, 10), Version(4, 10, 0));  // the minor parts decide before the revisions
  EXPECT_GT(Version(5, 0, 0), Version(4, 99, 99));
  EXPECT_LE(Version(2, 17, 3), Version(2, 17, 3));
  EXPECT_EQ(Version(2, 19, 2).ToNumber(), 2 * 10000 + 19 * 100 + 2);
  // The hash spaces parts by 1000 where the number spaces them by 100: 2019002 against 21902.
  EXPECT_EQ(Version(2, 19, 2).GetHashCode(), 2 * 1000000 + 19 * 1000 + 2);
  EXPECT_EQ(Version(4, 33, 0).ToNumber(), 43300);
  // Parts from an edited save wrap instead of overflowing.
  EXPECT_EQ(Version(2147483647, 0, 0).ToNumber(), static_cast<int32_t>(2147483647u * 10000u));
  EXPECT_TRUE(Version(1, 2, 3).Equals(std::any(Version(1, 2, 3))));
  EXPECT_FALSE(Version(1, 2, 3).Equals(std::any(Version(1, 2, 4))));
  EXPECT_FALSE(Version(1, 2, 3).Equals(std::any()));
  // 10203 is what ToNumber gives for 1.2.3, so equality asks for the type and not just the number.
  EXPECT_FALSE(Version(1, 2, 3).Equals(std::any(10203)));
}

TEST(VersionTest, TheDiagnosticPasses) {
  std::vector<std::string> lines;
  engine::Log::SetListener([&](engine::LogSeverity, std::string_view t) { lines.emplace_back(t); });
  EXPECT_TRUE(Version::Test());
  engine::Log::SetListener({});
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "Testing Version struct");
  EXPECT_EQ(lines[1], "v1 = 10.5.99");
  EXPECT_EQ(lines.back(), "Passed");
}

}  // namespace
}  // namespace glyphrun
