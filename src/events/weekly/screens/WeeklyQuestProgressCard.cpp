// The weekly time card's texts, slide and flash.
#include "events/weekly/screens/WeeklyQuestProgressCard.h"

#include <cmath>

#include "engine/Text.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "render/audio/SfxController.h"
#include "ui/CardFrame.h"
#include "ui/UiFields.h"
#include "ui/screens/UtilityBeltUI.h"

namespace glyphrun {

namespace {

// Slides the weekly time card in from the right, holds it, flashes it if the goal is met and
// slides it out again. Show fills the texts and enters In1; from there UpdateTic moves from state
// to state, with SetState preparing the entry values and Draw placing the card by f_posX. That
// offset runs from 0 to -Width and back. A Show during a run starts the slide over, and a Hidden
// card neither moves nor draws.
std::u16string Digits(int32_t v) { return engine::Utf8ToUtf16(std::to_string(v)); }

// "1m 1s 0f": whole seconds in the casual form, then the leftover tics as frames.
std::u16string TicsText(int32_t tics, const std::u16string& suffix) {
  // There are 30 tics to a second: 1845 gives 61 seconds and 15 frames.
  return Utils::FormatTimeCasual(tics / 30, true) + u" " + Digits(tics % 30) + suffix;
}

std::shared_ptr<AsciiString::ColorList> FiveOf(const engine::Color& c) {
  return std::make_shared<AsciiString::ColorList>(5, c);
}

}  // namespace

WeeklyQuestProgressCard::WeeklyQuestProgressCard()
    : betterColorMask(FiveOf({0, 1, 0, 1})), worseColorMask(FiveOf({1, 0, 0, 1})) {
  singleton = this;
}

WeeklyQuestProgressCard::~WeeklyQuestProgressCard() {
  // A card created later may have taken the place, and then keeps it.
  if (singleton == this) singleton = nullptr;
}

void WeeklyQuestProgressCard::ReadFields(const engine::TemplateFields& f) {
  PositionX = f.Int("PositionX", PositionX);
  PositionY = f.Int("PositionY", PositionY);
  Width = f.Int("Width", Width);
  Height = f.Int("Height", Height);
  ReadStringField(f, "mainTitle", mainTitle);
  ReadStringField(f, "timeTitle", timeTitle);
  ReadStringField(f, "goalTitle", goalTitle);
  ReadStringField(f, "averageTime", averageTime);
  ReadStringField(f, "goalTime", goalTime);
  GOAL_COMPLETED_DURATION = f.Int("GOAL_COMPLETED_DURATION", GOAL_COMPLETED_DURATION);
  f_accelX = f.Float("f_accelX", f_accelX);
  f_deccelX = f.Float("f_deccelX", f_deccelX);
  f_accelOutX = f.Float("f_accelOutX", f_accelOutX);
}

void WeeklyQuestProgressCard::Show(int32_t prevAverage, int32_t newAverage, int32_t goal) {
  // Times are better when lower, so an average equal to the goal meets it.
  isGoalCompleted = goal >= newAverage;
  const std::u16string suffix = Te::xt(u"tid_time_suffix_frames");
  const std::u16string first = TicsText(prevAverage, suffix);
  const bool worse = newAverage > prevAverage;
  const int32_t change = worse ? newAverage - prevAverage : prevAverage - newAverage;
  // From 900 to 870 the change reads -30, in the better colour; an unchanged average takes the
  // same branch and reads -0.
  averageTime.SetValue(first + (worse ? u" +" : u" -") + Digits(change) + suffix);
  // The space keeps the line's colour; the sign and four glyphs after it take the mask.
  averageTime.SetColorMask(worse ? worseColorMask : betterColorMask, -(static_cast<int>(first.size()) + 1));
  goalTime.SetValue(TicsText(goal, suffix));
  f_posX = 0;
  f_velX = 0;
  SetState(State::In1);
}

void WeeklyQuestProgressCard::SetState(State newState) {
  switch (newState) {
    case State::In1:
      f_posX = 0;
      f_velX = 0;
      break;
    case State::Out:
      f_velX = 0;
      break;
    case State::Idle:
      f_posX = static_cast<float>(-Width);
      break;
    case State::GoalCompleted1:
      // Played on entering the first flash state, hence once per flash.
      if (SfxController* sounds = SfxController::singleton()) sounds->Play(u"level_up");
      break;
    default:
      break;
  }
  currentState = newState;
  // The waits in UpdateTic count from entry into a state, so each change starts again at 0.
  elapsedTics = 0;
}

void WeeklyQuestProgressCard::UpdateTic() {
  if (currentState == State::Hidden) return;
  ++elapsedTics;
  const auto width = static_cast<float>(Width);
  switch (currentState) {
    case State::In1:
      // The speed gained here carries into In2, so the card overshoots and swings back. With a
      // Width of 20 and f_accelX of 1 it passes the mark on the sixth tic, at -21 with speed -6;
      // an f_deccelX of 2 then turns it at -27, and it snaps to -20 when it returns.
      f_velX -= f_accelX;
      f_posX += f_velX;
      if (f_posX < -width) {
        currentState = State::In2;
        elapsedTics = 0;
      }
      break;
    case State::In2:
      f_velX += f_deccelX;
      f_posX += f_velX;
      if (f_posX >= -width) {
        f_posX = -width;
        SetState(State::Idle);
      }
      break;
    case State::Idle:
      // A met goal has its own shorter route to the flash; otherwise the card rests for IDLE_TICS
      // and leaves.
      if (isGoalCompleted) {
        if (elapsedTics >= GOAL_PAUSE_TICS) SetState(State::GoalCompleted1);
      } else if (elapsedTics >= IDLE_TICS) {
        SetState(State::Out);
      }
      break;
    case State::GoalCompleted1:
    case State::GoalCompleted2:
    case State::GoalCompleted3:
      // The duration applies to each of the three flash states: 10 makes a flash of 30 tics.
      if (elapsedTics >= GOAL_COMPLETED_DURATION) {
        // Relies on the enum's order: the three flash states and then PostGoalCompletedPause must
        // stay consecutive.
        SetState(static_cast<State>(static_cast<int32_t>(currentState) + 1));
      }
      break;
    case State::PostGoalCompletedPause:
      if (elapsedTics >= POST_GOAL_TICS) SetState(State::Out);
      break;
    case State::Out:
      f_velX += f_accelOutX;
      f_posX += f_velX;
      if (f_posX > 0) SetState(State::Hidden);
      break;
    case State::Hidden:
      break;
  }
}

void WeeklyQuestProgressCard::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (currentState == State::Hidden) return;
  int x = offsetX;
  // Moves the card left of the utility belt with a gap of two cells, following the belt's
  // displayed width.
  if (const UtilityBeltUI* belt = UtilityBeltUI::singleton()) x -= belt->displayedWidth + 2;
  x += PositionX + static_cast<int>(std::nearbyint(f_posX));
  const int y = offsetY + PositionY;
  DrawBorder(r, x, y);
  for (AsciiString* s : {&mainTitle, &timeTitle, &goalTitle, &averageTime, &goalTime}) s->Draw(r, x, y);
  // At least 1, so a duration of 0 does not divide by zero. With 30, the first state brightens
  // from 0 to 1 and is at 0.5 after 15 tics, the second holds 1, and the third fades back.
  const float duration = static_cast<float>(std::max(1, GOAL_COMPLETED_DURATION));
  if (currentState == State::GoalCompleted1) SetBrightness(r, x, y, static_cast<float>(elapsedTics) / duration);
  if (currentState == State::GoalCompleted2) SetBrightness(r, x, y, 1);
  if (currentState == State::GoalCompleted3) SetBrightness(r, x, y, 1 - static_cast<float>(elapsedTics) / duration);
}

void WeeklyQuestProgressCard::DrawBorder(AsciiRenderProcedural& r, int offsetX, int offsetY) const {
  CardFrame::DrawBorder(r, offsetX, offsetY, Width, Height);
}

void WeeklyQuestProgressCard::SetBrightness(AsciiRenderProcedural& r, int offsetX, int offsetY, float percent) const {
  CardFrame::SetBrightness(r, offsetX, offsetY, Width, Height, percent);
}

}  // namespace glyphrun
