// The toast in the top right corner after a run of the weekly time quest's location at the top
// difficulty: the old average with the change, in green or red, and the goal. A reached goal
// flashes the card three steps before it slides out.
#pragma once

#include <cstdint>
#include <memory>

#include "render/grid/AsciiObject.h"
#include "render/grid/AsciiString.h"

namespace glyphrun {

class WeeklyQuestProgressCard : public AsciiObject {
 public:
  enum class State : int32_t {
    Hidden = 0,
    In1 = 1,
    In2 = 2,
    Idle = 3,
    GoalCompleted1 = 4,
    GoalCompleted2 = 5,
    GoalCompleted3 = 6,
    PostGoalCompletedPause = 7,
    Out = 8,
  };

  static constexpr int32_t IDLE_TICS = 120;
  static constexpr int32_t GOAL_PAUSE_TICS = 15;
  static constexpr int32_t POST_GOAL_TICS = 30;

  static inline WeeklyQuestProgressCard* singleton = nullptr;

  int32_t GOAL_COMPLETED_DURATION = 15;
  AsciiString mainTitle, timeTitle, goalTitle;
  AsciiString averageTime, goalTime;
  std::shared_ptr<AsciiString::ColorList> betterColorMask;
  std::shared_ptr<AsciiString::ColorList> worseColorMask;
  State currentState = State::Hidden;
  int32_t elapsedTics = 0;
  bool isGoalCompleted = false;
  float f_posX = 0;
  float f_velX = 0;
  float f_accelX = 1;
  float f_deccelX = 2;
  float f_accelOutX = 1;

  WeeklyQuestProgressCard();
  ~WeeklyQuestProgressCard() override;

  // Fields: the five strings, "GOAL_COMPLETED_DURATION", "f_accelX", "f_deccelX", "f_accelOutX".
  void ReadFields(const engine::TemplateFields& fields) override;

  void Show(int32_t prevAverage, int32_t newAverage, int32_t goal);
  void SetState(State newState);
  void DrawBorder(AsciiRenderProcedural& r, int offsetX, int offsetY) const;
  void SetBrightness(AsciiRenderProcedural& r, int offsetX, int offsetY, float percent) const;

  void UpdateTic() override;
  // At (offsetX, offsetY) = the grid's top right corner; left of the utility belt when it shows.
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
};

}  // namespace glyphrun
