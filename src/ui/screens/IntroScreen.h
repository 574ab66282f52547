// The opening narration of a new game: a blinking dot invites a tap (Return and Space count as
// one), four lines are revealed one after another, a button starts collecting stones until five
// are found, and one of them turns out to be the Sight Stone, which the soulstone screen then
// presents. It never ends by itself: it hands over to the soulstone screen.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Handle.h"
#include "render/grid/AsciiObject.h"
#include "render/grid/AsciiString.h"

namespace glyphrun {

class DialogButton;

class IntroScreen : public AsciiObject {
 public:
  enum class State : int32_t {
    Dot = 0,
    SeeNothing = 1,
    HearNothing = 2,
    FeelSomething = 3,
    TheGroundIsRocky = 4,
    Collecting = 5,
    FoundSightstone = 6,
    Done = 7
  };

  AsciiString message;
  engine::Handle<DialogButton> collectButton;
  std::u16string dotSymbol = u"o";
  int32_t pressToStartDelay = 20;
  int32_t dotBlinkPeriod = 20;
  int32_t textTrickleDuration = 20;
  int32_t feelTextTrickleDuration = 50;
  int32_t tapAllowedAfterTics = 20;
  int32_t collectButtonExtraDelay = 10;
  int32_t ticsPerStoneCollected = 100;
  State currentState = State::Dot;
  int32_t stateElapsedTics = 0;
  int32_t stateTrickleDuration = 20;
  int32_t stoneCollectionTic = 0;
  int64_t lastStoneCount = -1;
  int32_t initialTicDelay = -1;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;

  void Activate() { SetState(State::Dot); }
  void SetState(State newState);
  [[nodiscard]] State CurrentState() const { return currentState; }
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  [[nodiscard]] bool Tapped(int32_t afterTics) const;
  void DrawDot(AsciiRenderProcedural& r, int x, int y);
  void DrawRevealed(AsciiRenderProcedural& r, int x, int y);
  void ShowSightstone();

  std::string collectPath_;
  bool confirmPressed_ = false;  // Return or Space in this tic
};

}  // namespace glyphrun
