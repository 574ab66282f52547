// Progress flags: the cache and the list of set flags, the save text's order, the condition
// test (with a seasonal event standing in for a flag) and refused names.
#include <gtest/gtest.h>

#include "QuestTestSupport.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "events/EventController.h"
#include "foundation/SlimJson.h"
#include "game/quests/ProgressFlags.h"

namespace glyphrun {
namespace {

using testing_quests::LogCapture;

// Exercises the static ProgressFlags store, which keeps its state between tests; it is therefore
// cleared both before and after each one. SetFlag, Parse and Remove change the store, while
// GetFlag, Flags, GetFlagCount and Serialize show the result. The list of set flags and the save
// text can differ in order, so the tests check them separately.
class ProgressFlagsTest : public testing::Test {
 protected:
  void SetUp() override { ProgressFlags::ClearProgress(); }
  void TearDown() override { ProgressFlags::ClearProgress(); }
};

TEST_F(ProgressFlagsTest, AskedFlagsReadFalseAndStayOutOfTheSaveText) {
  // Asking for an unknown flag must not make it count as set or put it in the save text.
  EXPECT_FALSE(ProgressFlags::GetFlag(u"never_set"));
  EXPECT_EQ(ProgressFlags::GetFlagCount(), 0);
  SlimJson::CompactScope compact;
  EXPECT_EQ(ProgressFlags::Serialize(), u"{flags:[]}");
}

TEST_F(ProgressFlagsTest, ListKeepsBecomingTrueOrderSaveTextKeepsFirstSeenOrder) {
  ProgressFlags::SetFlag(u"a", true);
  // Setting a flag that is already true adds no second entry.
  ProgressFlags::SetFlag(u"a", true);
  ProgressFlags::SetFlag(u"b", true);
  // Clearing a takes it out of the list, and setting it again appends it behind b. The save text
  // keeps the place a had when first seen, so it still reads a, b.
  ProgressFlags::SetFlag(u"a", false);
  ProgressFlags::SetFlag(u"a", true);
  EXPECT_EQ(ProgressFlags::Flags(), (std::vector<std::u16string>{u"b", u"a"}));
  EXPECT_EQ(ProgressFlags::GetFlagCount(), 2);
  SlimJson::CompactScope compact;
  EXPECT_EQ(ProgressFlags::Serialize(), u"{flags:[a,b]}");
  ProgressFlags::Remove(u"b");
  EXPECT_EQ(ProgressFlags::Serialize(), u"{flags:[a]}");
}

TEST_F(ProgressFlagsTest, ParseReplacesEverythingAndCountsRepeatsOnce) {
  ProgressFlags::SetFlag(u"old", true);
  ProgressFlags::Parse(u"{flags:[a,b,a]}");
  EXPECT_EQ(ProgressFlags::Flags(), (std::vector<std::u16string>{u"a", u"b"}));
  EXPECT_FALSE(ProgressFlags::GetFlag(u"old"));
  // Text without a flags entry still counts as a full replacement and empties the store.
  ProgressFlags::Parse(u"{other:1}");
  EXPECT_EQ(ProgressFlags::GetFlagCount(), 0);
}

TEST_F(ProgressFlagsTest, MalformedSaveTextLeavesNoFlagsAndLogs) {
  // Has to exist before the call that logs, or the message is missed.
  LogCapture log;
  ProgressFlags::SetFlag(u"old", true);
  ProgressFlags::Parse(u"{flags:\"[a,b}");
  // The old flag is dropped too: a failed read does not fall back to the earlier state.
  EXPECT_EQ(ProgressFlags::GetFlagCount(), 0);
  EXPECT_TRUE(log.HasError("Progress flags could not be read"));
}

// Commas separate the names in the save text, so a,b would be read back as two flags. The name is
// refused with an error and nothing is stored.
TEST_F(ProgressFlagsTest, NameWithCommaIsRefused) {
  LogCapture log;
  ProgressFlags::SetFlag(u"a,b", true);
  EXPECT_TRUE(log.HasError("ProgressFlags::SetFlag() Invalid parameter a,b cannot contain commas."));
  EXPECT_FALSE(ProgressFlags::GetFlag(u"a,b"));
  EXPECT_EQ(ProgressFlags::GetFlagCount(), 0);
}

class ActiveEvents : public EventController {
 public:
  bool IsEventActiveAndStarted(std::u16string_view eventId) const override { return eventId == u"winter"; }
};

// The required name may be met by a set flag or by an active event. A set blocking flag wins over
// both: winter is active, yet with set as the blocker the result is false.
TEST_F(ProgressFlagsTest, ConditionTest) {
  engine::World::Get().CreateGameObject("Events")->AddComponent<ActiveEvents>();
  ProgressFlags::SetFlag(u"set", true);
  struct Case {
    const char16_t* required;
    const char16_t* blocking;
    bool expected;
  };
  const Case cases[] = {
      {u"", u"", true},        {u"set", u"", true},      {u"unset", u"", false},
      {u"winter", u"", true},  {u"summer", u"", false},  {u"", u"set", false},
      {u"set", u"set", false}, {u"set", u"unset", true}, {u"winter", u"set", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProgressFlags::EvaluateRequiredAndBlockedBy(c.required, c.blocking), c.expected)
        << engine::Utf16ToUtf8(c.required) << " / " << engine::Utf16ToUtf8(c.blocking);
  }
}

}  // namespace
}  // namespace glyphrun
