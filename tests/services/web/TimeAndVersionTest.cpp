// The server's clock and the latest version: what each reply sets, and the main menu's
// clock warning at its edge.
#include <gtest/gtest.h>

#include <string>

#include "foundation/Features.h"
#include "services/ServicesFixture.h"
#include "services/web/RemoteTimeCheckController.h"
#include "services/web/RemoteVersionCheckController.h"

namespace glyphrun::uitest {
namespace {

using testing_support::ScriptedReply;

// Adds nothing of its own. The timestamp under test is a static member, so a value outlives the
// controller that set it and tests write it directly.
class TimeAndVersionTest : public ServicesTest {};

// Whitespace around the number is accepted, while trailing letters, a fraction or an empty reply
// leave the old value alone. The last case has 20 digits, more than an int64_t can hold (about
// 9.2e18), and is rejected, not clamped.
TEST_F(TimeAndVersionTest, OnlyADecimalIntegerSetsTheServerTime) {
  const std::pair<std::u16string, int64_t> cases[] = {
      {u"1700000000123", 1700000000123}, {u" 42\n", 42}, {u"-5", -5},  {u"0", 0},
      {u"12ab", 7},                      {u"", 7},       {u"1.5", 7}, {u"99999999999999999999", 7}};
  for (const auto& [reply, expected] : cases) {
    // The 7 marks "unchanged". It is set again for each reply, since otherwise "12ab" would leave
    // the 0 of the case before it.
    RemoteTimeCheckController::timestamp = 7;
    RemoteTimeCheckController::HandleRemoteTimestamp(reply);
    EXPECT_EQ(RemoteTimeCheckController::timestamp, expected) << engine::Utf16ToUtf8(reply);
  }
}

TEST_F(TimeAndVersionTest, BothAreAskedAtCreationAndKeepTheirAnswers) {
  // Both replies are scripted before the controllers are made, because creating them is what sends
  // the requests.
  server->Script("/cs/timestamp.php", ScriptedReply{200, "1600000000000\n", 0});
  server->Script("/cs/version.php", ScriptedReply{200, "{android:4.33.1,ios:9.0.0}", 0});
  Make<RemoteTimeCheckController>("Time");
  auto* version = Make<RemoteVersionCheckController>("Version");
  ASSERT_TRUE(FramesUntil([&] { return RemoteTimeCheckController::timestamp != 0 && version->newVersionAvailable; }));
  EXPECT_EQ(RemoteTimeCheckController::timestamp, 1600000000000);
  EXPECT_EQ(version->newVersionValue, u"4.33.1");
  EXPECT_EQ(server->RequestsFor("/cs/timestamp.php").at(0).method, "GET");
  const auto post = server->RequestsFor("/cs/version.php").at(0);
  EXPECT_EQ(post.method, "POST");
  // The version form starts with a "t" field, which the save upload doesn't have.
  EXPECT_EQ(post.FormFields().at(0).first, "t");
}

// The running version is 4.33.0, so an equal version isn't newer. "5.0" has two parts and doesn't
// count although 5 is above 4, and a record with only an ios entry is ignored. "10.0.0" shows that
// parts are compared as numbers: as text, "10" would sort before "4".
TEST_F(TimeAndVersionTest, AVersionIsNewerOnlyWhenItsThreePartsSaySo) {
  const std::pair<const char*, bool> cases[] = {{"{android:4.33.1}", true},  {"{android:4.33.0}", false},
                                                {"{android:5.0}", false},    {"{ios:9.9.9}", false},
                                                {"not a record", false},     {"{android:10.0.0}", true}};
  for (const auto& [reply, newer] : cases) {
    SCOPED_TRACE(reply);
    server->Script("/cs/version.php", ScriptedReply{200, reply, 0});
    bool called = false;
    RemoteVersionCheckController check;
    check.CheckLatestVersion([&](bool available, const Version& v) {
      called = true;
      EXPECT_EQ(available, newer);
      // When nothing newer is found, the callback gets the program's own version, even for a reply
      // that can't be parsed.
      if (!newer) EXPECT_EQ(v, Features::VERSION);
    });
    // The checker and the flag live for one pass of the loop, so the answer has to arrive before
    // the pass ends.
    ASSERT_TRUE(FramesUntil([&] { return called; }));
  }
  server->Script("/cs/version.php", ScriptedReply{500, "{android:9.0.0}", 0});
  bool failed = false;
  RemoteVersionCheckController check;
  // Set only by a callback that reports no new version, so the wait proves both that the callback
  // ran and that the 9.0.0 in the failed reply was not used.
  check.CheckLatestVersion([&](bool available, const Version&) { failed = !available; });
  EXPECT_TRUE(FramesUntil([&] { return failed; }));
}

}  // namespace
}  // namespace glyphrun::uitest
