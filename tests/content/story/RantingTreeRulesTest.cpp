// The ranting tree's choices: the approach by the hands, the re-test in Exiting, a hit at half
// its hitpoints, and what entering a state does to the pause button.
#include <gtest/gtest.h>

#include "content/story/RantingTreeRules.h"

namespace glyphrun {
namespace {

using S = RantingTreeRules::State;
using Hands = RantingTreeRules::Hands;
using Exit = RantingTreeRules::ExitAction;
using Pause = RantingTreeRules::PauseRule;

TEST(RantingTreeRulesTest, TheApproachTakesTheFirstWayThatHolds) {
  struct Case {
    Hands hands;
    S next;
  };
  const Case cases[] = {
      {{}, S::IntroSmallPause},
      {{.visited = true}, S::Revisit1},
      {{.hatchet = true, .visited = true}, S::ApproachHatchet},
      // Both held: the stone's way at the approach.
      {{.sightstone = true, .hatchet = true}, S::ApproachSightstone},
      {{.sawSightstone = true, .sightstone = true, .hatchet = true}, S::SightstonePassing1},
      {{.sawSightstone = true}, S::SightstonePassing1},
  };
  for (const Case& c : cases) EXPECT_EQ(RantingTreeRules::AtApproach(c.hands), c.next);
}

TEST(RantingTreeRulesTest, ExitingRetestsTheHandsHatchetFirst) {
  EXPECT_EQ(RantingTreeRules::InExiting(true, true, true), Exit::ApproachHatchet);
  EXPECT_EQ(RantingTreeRules::InExiting(false, true, false), Exit::ApproachSightstone);
  EXPECT_EQ(RantingTreeRules::InExiting(false, false, true), Exit::Pause);
  EXPECT_EQ(RantingTreeRules::InExiting(false, false, false), Exit::EndRun);
}

TEST(RantingTreeRulesTest, AHitAtOrBelowTheIntegerHalfGoesStraightToTheSecondChopLine) {
  struct Case {
    S current;
    int hitpoints, max;
    std::optional<S> next;
  };
  const Case cases[] = {
      {S::Exiting, 4, 8, S::Hatchet2},  // exactly half, the first hit
      {S::ApproachHatchet, 5, 8, S::Hatchet1},
      {S::Hatchet1, 5, 8, std::nullopt},  // the first line stays
      {S::Hatchet1, 3, 8, S::Hatchet2},
      {S::Hatchet2, 1, 8, std::nullopt},        // the last line takes no more hits
      {S::ApproachHatchet, 3, 7, S::Hatchet2},  // 7 / 2 is 3
      {S::ApproachHatchet, 4, 7, S::Hatchet1},
      {S::Scripted, 0, 8, S::Hatchet2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RantingTreeRules::AfterHit(c.current, c.hitpoints, c.max), c.next)
        << static_cast<int>(c.current) << " at " << c.hitpoints << " of " << c.max;
  }
}

TEST(RantingTreeRulesTest, ALineClosedLeadsByTheTableAndNowhereElse) {
  const std::pair<S, std::optional<S>> table[] = {
      {S::Intro1, S::Intro2},
      {S::Intro2, S::Exiting},
      {S::Revisit1, S::Revisit2},
      {S::Revisit2, S::Exiting},
      {S::HatchetCanceled, S::Exiting},
      {S::Sightstone1, S::Sightstone2},
      {S::Sightstone2, S::SightstonePassing1},
      {S::Hatchet1, std::nullopt},
      {S::Hatchet2, std::nullopt},
      {S::Exiting, std::nullopt},
  };
  for (const auto& [current, next] : table) EXPECT_EQ(RantingTreeRules::AfterLine(current), next);
}

TEST(RantingTreeRulesTest, TalkDisablesThePauseAndTheChopAndThePassageEnableItForAVisitor) {
  struct Case {
    S newState, oldState;
    bool stone;
    Pause rule;
  };
  const Case cases[] = {
      {S::IntroApproach, S::Waiting, false, Pause::Disable},
      {S::Revisit2, S::Revisit1, false, Pause::Disable},
      {S::HatchetCanceled, S::Hatchet1, false, Pause::Disable},
      {S::Sightstone2, S::Sightstone1, true, Pause::Disable},
      {S::Hatchet1, S::ApproachHatchet, false, Pause::EnableIfVisited},
      {S::SightstonePassing1, S::Sightstone2, true, Pause::EnableIfVisited},
      // Out of the chop with the stone in hand, the stone's talk follows: the pause stays off.
      {S::Exiting, S::Hatchet2, true, Pause::Disable},
      {S::Exiting, S::Hatchet2, false, Pause::EnableIfVisited},
      {S::Exiting, S::Intro2, true, Pause::EnableIfVisited},
      {S::Scripted, S::Intro1, false, Pause::EnableIfVisited},
      {S::Waiting, S::Scripted, false, Pause::Untouched},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RantingTreeRules::OnEnter(c.newState, c.oldState, c.stone), c.rule)
        << static_cast<int>(c.newState) << " from " << static_cast<int>(c.oldState);
  }
}

}  // namespace
}  // namespace glyphrun
