/*
 * Decides where the ranting tree's scene goes next and how the pause button follows, purely from
 * the arguments: nothing is stored, so the caller keeps the state and applies the answer. Tests
 * run from the strongest claim to the weakest, and the first match wins. An empty optional means
 * that no change of state is called for.
 */
#include "content/story/RantingTreeRules.h"

namespace glyphrun {

namespace {

using S = RantingTreeRules::State;

int N(S s) {
  return static_cast<int>(s);
}

// Both ends count. The ranges rest on the numeric order of State, so a state inserted or moved
// there changes what OnEnter and Talking cover.
bool Between(S s, S first, S last) {
  return N(s) >= N(first) && N(s) <= N(last);
}

}  // namespace

S RantingTreeRules::AtApproach(const Hands& hands) {
  if (hands.sawSightstone) return S::SightstonePassing1;
  if (hands.sightstone) return S::ApproachSightstone;
  if (hands.hatchet) return S::ApproachHatchet;
  if (hands.visited) return S::Revisit1;
  return S::IntroSmallPause;
}

RantingTreeRules::ExitAction RantingTreeRules::InExiting(bool hatchet, bool sightstone, bool showItems) {
  if (hatchet) return ExitAction::ApproachHatchet;
  if (sightstone) return ExitAction::ApproachSightstone;
  return showItems ? ExitAction::Pause : ExitAction::EndRun;
}

std::optional<S> RantingTreeRules::AfterLine(S current) {
  switch (current) {
    case S::Intro1:
      return S::Intro2;
    case S::Intro2:
    case S::Revisit2:
    case S::HatchetCanceled:
      return S::Exiting;
    case S::Revisit1:
      return S::Revisit2;
    case S::Sightstone1:
      return S::Sightstone2;
    case S::Sightstone2:
      return S::SightstonePassing1;
    default:
      return std::nullopt;
  }
}

std::optional<S> RantingTreeRules::AfterHit(S current, int32_t hitpoints, int32_t maxHitpoints) {
  if (current == S::Hatchet2) return std::nullopt;
  // With 7 hitpoints at most, the half is 3: a hit leaving 4 gives Hatchet1, one leaving 3 gives
  // Hatchet2, even as the first hit.
  if (hitpoints <= maxHitpoints / 2) return S::Hatchet2;
  if (current == S::Hatchet1) return std::nullopt;
  return S::Hatchet1;
}

RantingTreeRules::PauseRule RantingTreeRules::OnEnter(S newState, S oldState, bool sightstoneHeld) {
  if (Between(newState, S::IntroApproach, S::Revisit2) ||
      Between(newState, S::HatchetCanceled, S::Sightstone2)) {
    return PauseRule::Disable;
  }
  // After the hatchet scene a held stone can lead InExiting on to the stone's approach, so the
  // button stays disabled across the wait.
  if (newState == S::Exiting && sightstoneHeld && Between(oldState, S::Hatchet1, S::HatchetCanceled)) {
    return PauseRule::Disable;
  }
  if (newState == S::Waiting) return PauseRule::Untouched;
  return PauseRule::EnableIfVisited;
}

bool RantingTreeRules::Talking(S s) {
  return Between(s, S::Intro1, S::Sightstone2);
}

}  // namespace glyphrun
