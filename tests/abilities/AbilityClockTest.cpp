// The shared cooldown clocks: one tic per running clock per pass, completion, clearing, the
// bindings of id pairs, and the pair's text form.
#include "abilities/AbilityClock.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace glyphrun {
namespace {

// Steps cooldown clocks by hand and checks their counts, events and id bindings. The clocks live
// in static state reached through AbilityClock, so the fixture resets it around each of its tests.
// Started fetches a clock by id, gives it a duration and plays it, and the tests then move the
// running clocks forward with UpdateTic. The pair's text form is tested without the fixture, as it
// needs no clocks.
class AbilityClockTest : public ::testing::Test {
 protected:
  void SetUp() override { AbilityClock::ResetForTests(); }
  void TearDown() override { AbilityClock::ResetForTests(); }

  static std::shared_ptr<AbilityClock> Started(const char16_t* id, int32_t duration) {
    auto clock = AbilityClock::GetClockForAbility(id);
    clock->duration = duration;
    clock->Play();
    return clock;
  }
};

// Two clocks of duration 1 finish in the same pass ahead of the third, which must be neither
// skipped nor stepped twice while they leave the list.
TEST_F(AbilityClockTest, ClocksCompletingInOneTicLeaveTheOthersTheirTic) {
  auto a = Started(u"a", 1);
  auto b = Started(u"b", 1);
  auto c = Started(u"c", 3);
  int completed = 0;
  for (auto* clock : {a.get(), b.get()}) clock->OnComplete.Subscribe([&](AbilityClock&) { ++completed; });
  AbilityClock::UpdateTic();
  EXPECT_EQ(completed, 2);
  EXPECT_FALSE(a->IsRunning());
  EXPECT_FALSE(b->IsRunning());
  EXPECT_EQ(c->elapsed, 1) << "the clock behind them advances exactly once";
  EXPECT_TRUE(c->IsRunning());
}

// A duration of 0 does not complete by counting: after five tics the clock is still running with
// no event raised, and clearing ends it silently.
TEST_F(AbilityClockTest, AClockOfNoDurationStaysListedFinishedUntilCleared) {
  auto clock = Started(u"zero", 0);
  bool completed = false;
  clock->OnComplete.Subscribe([&](AbilityClock&) { completed = true; });
  for (int i = 0; i < 5; ++i) AbilityClock::UpdateTic();
  EXPECT_TRUE(clock->IsRunning());
  EXPECT_FALSE(completed);
  EXPECT_FLOAT_EQ(clock->GetPercent(), 1);
  AbilityClock::ClearAll();
  EXPECT_FALSE(clock->IsRunning());
  EXPECT_FALSE(completed);
}

TEST_F(AbilityClockTest, PlayingARunningClockKeepsItsCount) {
  auto clock = Started(u"dash", 10);
  for (int i = 0; i < 4; ++i) AbilityClock::UpdateTic();
  clock->duration = 6;  // a new duration counts against the elapsed tics at once
  // Play on a running clock must not restart it: 4 tics are gone, so under the new duration of 6
  // two more finish it, where a restart would need six.
  clock->Play();
  EXPECT_EQ(clock->elapsed, 4);
  AbilityClock::UpdateTic();
  AbilityClock::UpdateTic();
  EXPECT_FALSE(clock->IsRunning());
  EXPECT_EQ(clock->elapsed, 6);
  clock->Play();
  EXPECT_EQ(clock->elapsed, 0) << "a finished clock starts again from 0";
}

TEST_F(AbilityClockTest, PlayFromACompletionHandlerDoesNothing) {
  auto clock = Started(u"mind", 2);
  int completed = 0;
  clock->OnComplete.Subscribe([&](AbilityClock& c) {
    ++completed;
    EXPECT_TRUE(c.IsRunning()) << "still listed while the event is raised";
    // The clock is still listed at this point, so Play finds it running and changes nothing. It
    // completes on the second tic, and the other four leave the count at 2 and the event at one
    // call.
    c.Play();
  });
  for (int i = 0; i < 6; ++i) AbilityClock::UpdateTic();
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(clock->IsRunning());
  EXPECT_EQ(clock->elapsed, 2);
}

TEST_F(AbilityClockTest, ClearAllFinishesSilentlyAndSparesTheUnclearable) {
  auto plain = Started(u"plain", 30);
  auto kept = Started(u"kept", 30);
  // The unclearable clock sits between two clearable ones, so passing over it must not make the
  // clearing miss the last.
  kept->cannotBeCleared = true;
  auto last = Started(u"last", 30);
  int completed = 0;
  for (auto* clock : {plain.get(), kept.get(), last.get()})
    clock->OnComplete.Subscribe([&](AbilityClock&) { ++completed; });
  for (int i = 0; i < 5; ++i) AbilityClock::UpdateTic();
  AbilityClock::ClearAll();
  EXPECT_EQ(completed, 0);
  // Clearing moves the count to the full duration, 5 to 30, instead of back to 0.
  EXPECT_EQ(plain->elapsed, 30);
  EXPECT_EQ(last->elapsed, 30);
  EXPECT_FALSE(plain->IsRunning());
  EXPECT_TRUE(kept->IsRunning());
  EXPECT_EQ(kept->elapsed, 5);
  EXPECT_TRUE(AbilityClock::HasClockForAbility(u"plain")) << "the table keeps every clock";
  EXPECT_EQ(AbilityClock::GetClockForAbility(u"plain"), plain);
  AbilityClock::UpdateTic();
  EXPECT_EQ(kept->elapsed, 6) << "it goes on counting in the next run";
}

TEST_F(AbilityClockTest, APairJoinsBothIdsOnOneClock) {
  // The second id has a clock, the first none: both end on the second's.
  auto second = AbilityClock::GetClockForAbility(u"b");
  EXPECT_EQ(AbilityClock::GetClockForAbility(MultiIDs(u"a", u"b")), second);
  EXPECT_EQ(AbilityClock::GetClockForAbility(u"a"), second);

  // The first id has a clock: the second is rebound to it, even from a clock of its own.
  auto first = AbilityClock::GetClockForAbility(u"x");
  auto own = AbilityClock::GetClockForAbility(u"y");
  EXPECT_EQ(AbilityClock::GetClockForAbility(MultiIDs(u"x", u"y")), first);
  EXPECT_EQ(AbilityClock::GetClockForAbility(u"y"), first);
  // The test still holds the replaced clock, so this compares two live objects rather than a freed
  // address.
  EXPECT_NE(own, first);

  // A single id is its own clock.
  EXPECT_EQ(AbilityClock::GetClockForAbility(MultiIDs(u"solo")), AbilityClock::GetClockForAbility(u"solo"));
  EXPECT_FALSE(AbilityClock::HasClockForAbility(u"never"));
}

// Text is split at commas and a third piece is dropped. "a" has no second id, while "a," has one
// that is empty; the table and the Equals checks below keep the two apart.
TEST(MultiIDsTest, TextGivesTheFirstTwoPieces) {
  struct Case {
    std::u16string text;
    std::u16string id1;
    std::optional<std::u16string> id2;
  };
  for (const Case& c : std::vector<Case>{{u"a", u"a", std::nullopt},
                                         {u"a,b", u"a", u"b"},
                                         {u"a,b,c", u"a", u"b"},
                                         {u"a,", u"a", u""},
                                         {u",b", u"", u"b"},
                                         {u"", u"", std::nullopt}}) {
    const MultiIDs ids(c.text);
    EXPECT_EQ(ids.id_1, c.id1);
    EXPECT_EQ(ids.id_2, c.id2);
  }
  EXPECT_TRUE(MultiIDs(u"a,").Equals(u"")) << "an empty second piece counts";
  EXPECT_FALSE(MultiIDs(u"a").Equals(u""));
  EXPECT_FALSE(MultiIDs(u"Cape,cloak").Equals(u"cape")) << "case-sensitive";
}

}  // namespace
}  // namespace glyphrun
