// The clock wrapper reads the installed clock anew on every call; the seconds to midnight
// count whole seconds and are 86400 at midnight, never 0.
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "foundation/DateWrapper.h"

namespace glyphrun {
namespace {

using engine::DateTime;

// Installs a fake clock before each test, so the expected values are fixed dates and not the
// machine's time. The tests set or advance that clock and then call DateWrapper's static
// functions, which have to follow it.
class DateWrapperTest : public testing::Test {
 protected:
  void SetUp() override { clock = &engine::Clock::UseFake(); }
  void TearDown() override { engine::Clock::Reset(); }
  engine::FakeClock* clock = nullptr;
};

TEST_F(DateWrapperTest, SecondsUntilMidnight) {
  const struct {
    DateTime now;
    int32_t expected;
  } cases[] = {
      {DateTime::FromParts(2024, 3, 31, 0, 0, 0), 86400},
      {DateTime::FromParts(2024, 3, 31, 23, 59, 59), 1},
      {DateTime::FromParts(2024, 3, 31, 23, 59, 59, 900), 1},
      {DateTime::FromParts(2024, 3, 31, 12, 0, 0), 43200},
  };
  // At 12:00:00 the result is 86400 - 43200 = 43200. At 23:59:59.900 a tenth of a second is left,
  // yet 1 is expected, as the started second still counts whole.
  for (const auto& c : cases) {
    clock->SetLocalNow(c.now);
    EXPECT_EQ(DateWrapper::GetSecondsUtilMidnight(), c.expected);
  }
}

TEST_F(DateWrapperTest, EveryReadAsksTheClock) {
  clock->SetLocalNow(DateTime::FromParts(2024, 6, 15, 13, 45, 0));
  clock->SetUtcOffset(engine::TimeSpan::FromHours(2));
  EXPECT_EQ(DateWrapper::Now(), DateTime::FromParts(2024, 6, 15, 13, 45, 0));
  EXPECT_EQ(DateWrapper::UtcNow(), DateTime::FromParts(2024, 6, 15, 11, 45, 0));
  EXPECT_EQ(DateWrapper::Today(), DateTime::FromParts(2024, 6, 15));
  // 13:45 plus 12 hours is 01:45 on the 16th, so Today has to change date too.
  clock->Advance(engine::TimeSpan::FromHours(12));
  EXPECT_EQ(DateWrapper::Today(), DateTime::FromParts(2024, 6, 16));
  DateWrapper::SetOffset(engine::TimeSpan::FromHours(5));
  EXPECT_EQ(DateWrapper::Now(), DateTime::FromParts(2024, 6, 16, 1, 45, 0));  // the offset applies to nothing
  // The offset is static and TearDown resets only the clock, so it is put back here.
  DateWrapper::SetOffset(engine::TimeSpan());
}

}  // namespace
}  // namespace glyphrun
