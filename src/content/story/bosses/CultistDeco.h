// A cultist kneeling in prayer by the serpent's pit: once the serpent wakes it gets up, runs
// round the pit's edge to the stairs on the far side, climbs them and leaves.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "actors/Decoration.h"
#include "engine/Handle.h"
#include "foundation/core/EnumNames.h"

namespace glyphrun {

class AsciiAnimation;
class Nagaraja;

class CultistDeco : public Decoration {
 public:
  enum class State : int32_t {
    Praying = 0,
    Delay = 1,
    GettingUp = 2,
    RunningAway = 3,
    ClimbingStairs = 4,
    Done = 5
  };

  // --trace-states: one line per change of its state.
  static inline std::function<void(const std::string&)> sceneTrace;

  static constexpr std::u16string_view NAGARAJA_ID = u"nagaraja";
  // The stairs lie this far right of the serpent and one step deeper.
  static constexpr int32_t STAIRS_OFFSET_X = 24;
  static constexpr int32_t STAIRS_OFFSET_Z = 1;
  static constexpr int32_t CLIMB_STEP_TICS = 18;
  static constexpr int32_t CLIMB_PAGE_TICS = 3;
  static constexpr int32_t CLIMB_PAGES = 6;
  static constexpr float RUN_SPEED = 0.3f;

  engine::Handle<AsciiAnimation> gettingUpAnm, runningAnm, climbingStairsAnm;
  int32_t DelayTics = 300;
  int32_t gettingUpTics = 45;
  int32_t climbingStairsTics = 78;
  State currentState = State::Praying;
  int32_t stateElapsedTics = 0;
  engine::Handle<Nagaraja> nagaraja;
  float runX = 0;
  float runZ = 0;
  float offsetCenterX = 10.5f;
  float offsetCenterZ = -1;
  float pitRadius = 12;
  float elipseFactor = 3;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  void SetState(State newState);
  // One tic of the run toward the stairs round the pit, the serpent at (bx, bz).
  void RunTic(int32_t bx, int32_t bz);

 private:
  void ShowAndPlay(AsciiAnimation* animation, bool play);

  std::string gettingUpPath_, runningPath_, climbingPath_;
};

}  // namespace glyphrun

template <>
struct glyphrun::EnumNames<glyphrun::CultistDeco::State> {
  using E = glyphrun::CultistDeco::State;
  static constexpr std::pair<E, std::u16string_view> entries[] = {{E::Praying, u"Praying"},
                                                                  {E::Delay, u"Delay"},
                                                                  {E::GettingUp, u"GettingUp"},
                                                                  {E::RunningAway, u"RunningAway"},
                                                                  {E::ClimbingStairs, u"ClimbingStairs"},
                                                                  {E::Done, u"Done"}};
};
