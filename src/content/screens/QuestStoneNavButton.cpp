// The quest-stone tab's tint and nudge.
#include "content/screens/QuestStoneNavButton.h"

#include <algorithm>
#include <cmath>

#include "actors/ActorRun.h"
#include "engine/Time.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

engine::Color QuestStoneNavButton::TintOf(State state) {
  switch (state) {
    case State::UnlockAvailable:
      return ColorConstants::legendQuest;
    case State::RewardAvailable:
      return ColorConstants::rewardGreen;
    case State::KiTreasureAvailable:
      return ColorConstants::magenta;
    default:
      return ColorConstants::grey;
  }
}

void QuestStoneNavButton::SetState(State newState) {
  if (!mySprite) InitSprite();
  if (AsciiSprite* sprite = mySprite.get()) sprite->colorOverride = TintOf(newState);
  currentState = newState;
}

int QuestStoneNavButton::NudgeAt(double seconds) {
  // The nudge repeats every 8 seconds: right for the first 0.2 s, left between 0.25 and 0.35 s, at
  // rest otherwise. At 16.3 s, t is 0.3 and the result is -1; at 17.3 s, t is 1.3 and it is 0.
  double t = seconds - 8.0 * std::floor(seconds / 8.0);
  t = std::clamp(t, 0.0, 8.0);
  if (t < 0.2) return 1;
  if (t > 0.25 && t < 0.35) return -1;
  return 0;
}

void QuestStoneNavButton::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  int nudge = 0;
  // Idle has nothing to point at, and on the CustomQuests screen the player is already there. The
  // nudge goes in as a drawing offset and is not stored.
  if (currentState != State::Idle && ActorRun::State() != GameStateId::CustomQuests) {
    nudge = NudgeAt(engine::Time::realtimeSinceStartup());
  }
  ToggleButton::Draw(r, offsetX + nudge, offsetY);
}

}  // namespace glyphrun
