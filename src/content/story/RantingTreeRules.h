// The ranting tree's choices, apart from the scene that plays them: which way the approach
// goes by the hands, what a closed line leads to, what a hit does, what the tree does while it
// waits in Exiting, and what each state does to the pause button.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "foundation/core/EnumNames.h"

namespace glyphrun {

struct RantingTreeRules {
  enum class State : int32_t {
    Waiting = 0,
    IntroApproach = 1,
    IntroSmallPause = 2,
    IntroApproach2 = 3,
    ApproachHatchet = 4,
    ApproachSightstone = 5,
    Intro1 = 6,
    Intro2 = 7,
    Revisit1 = 8,
    Revisit2 = 9,
    Hatchet1 = 10,
    Hatchet2 = 11,
    HatchetCanceled = 12,
    SightstoneAnimation = 13,
    Sightstone1 = 14,
    Sightstone2 = 15,
    SightstonePassing1 = 16,
    SightstonePassing2 = 17,
    Exiting = 18,
    Scripted = 19,
  };

  // What the hands and the flags say when the hero reaches the tree.
  struct Hands {
    bool sawSightstone = false;  // "ranting_tree_saw_sightstone"
    bool sightstone = false;     // either hand
    bool hatchet = false;        // the right hand only
    bool visited = false;        // "virovova_valley_1"
  };

  // What a tic of Exiting does once the tree has waited its 10 tics.
  enum class ExitAction : int32_t { ApproachHatchet, ApproachSightstone, Pause, EndRun };

  // What entering a state does to the pause button.
  enum class PauseRule : int32_t { Untouched, Disable, EnableIfVisited };

  static constexpr int32_t SMALL_PAUSE_TICS = 20;
  static constexpr int32_t SIGHTSTONE_ANIMATION_TICS = 30;
  static constexpr int32_t EXIT_WAIT_TICS = 10;
  // The approach starts this many columns before the hero's first stop.
  static constexpr int32_t TRIGGER_LEAD = 15;

  // The state the approach leads to: the stone seen before, the stone, the hatchet, an earlier
  // visit, else the first visit's pause.
  [[nodiscard]] static State AtApproach(const Hands& hands);
  // A held stone leads on to its way; the hatchet wins here, as the tree re-tests the hands.
  [[nodiscard]] static ExitAction InExiting(bool hatchet, bool sightstone, bool showItems);
  // The next state when the bubble reports its line done; none where the table has no row.
  [[nodiscard]] static std::optional<State> AfterLine(State current);
  // A hit on the tree: Hatchet2 once at or below half its hitpoints (integer half), else
  // Hatchet1 unless already there; Hatchet2 itself takes no hit.
  [[nodiscard]] static std::optional<State> AfterHit(State current, int32_t hitpoints, int32_t maxHitpoints);
  [[nodiscard]] static PauseRule OnEnter(State newState, State oldState, bool sightstoneHeld);
  // The states in which the bubble is ticked and drawn.
  [[nodiscard]] static bool Talking(State s);
};

}  // namespace glyphrun

template <>
struct glyphrun::EnumNames<glyphrun::RantingTreeRules::State> {
  using E = glyphrun::RantingTreeRules::State;
  static constexpr std::pair<E, std::u16string_view> entries[] = {
      {E::Waiting, u"Waiting"},
      {E::IntroApproach, u"IntroApproach"},
      {E::IntroSmallPause, u"IntroSmallPause"},
      {E::IntroApproach2, u"IntroApproach2"},
      {E::ApproachHatchet, u"ApproachHatchet"},
      {E::ApproachSightstone, u"ApproachSightstone"},
      {E::Intro1, u"Intro1"},
      {E::Intro2, u"Intro2"},
      {E::Revisit1, u"Revisit1"},
      {E::Revisit2, u"Revisit2"},
      {E::Hatchet1, u"Hatchet1"},
      {E::Hatchet2, u"Hatchet2"},
      {E::HatchetCanceled, u"HatchetCanceled"},
      {E::SightstoneAnimation, u"SightstoneAnimation"},
      {E::Sightstone1, u"Sightstone1"},
      {E::Sightstone2, u"Sightstone2"},
      {E::SightstonePassing1, u"SightstonePassing1"},
      {E::SightstonePassing2, u"SightstonePassing2"},
      {E::Exiting, u"Exiting"},
      {E::Scripted, u"Scripted"},
  };
};
