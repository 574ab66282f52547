// The tally of a gate run on a parchment scroll: the gate's name, then foes killed, money
// left, consumable points and the total, each line counting up before the next, and a
// blinking new high score. A release closes it.
#pragma once

#include <cstdint>

#include "game/gates/GateData.h"
#include "render/grid/AsciiString.h"
#include "ui/IncreasingNumberString.h"
#include "ui/ScrollBG.h"

namespace glyphrun {

class GateScoreDialog : public ScrollBG {
 public:
  enum class SubState : int32_t {
    Title = 0,
    Subtitle = 1,
    Fiends = 2,
    Money = 3,
    Consumables = 4,
    TotalScore = 5,
    NewHighScore = 6
  };

  AsciiString title;
  AsciiString subTitle;
  AsciiString fiendsLabel;
  IncreasingNumberString fiendsValueLabel;
  AsciiString moneyLeftLabel;
  IncreasingNumberString moneyLeftValueLabel;
  AsciiString consumablesLabel;
  IncreasingNumberString consumablesValueLabel;
  AsciiString totalScoreLabel;
  IncreasingNumberString totalScoreValueLabel;
  AsciiString newHighScoreLabel;
  int32_t newHighscoreBlinkPeriod = 40;
  // Set before Show.
  GateData::Result result;
  SubState currentSubState = SubState::Title;
  int32_t subStateElapsedTime = 0;

  GateScoreDialog() { SetCurrentState(State::Disabled); }
  void ReadFields(const engine::TemplateFields& fields) override;

  void Show() override;
  void Hide() override { SetState(State::Out); }
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  void SetSubState(SubState s);
  // The counting number of a tallied line, or null for the heading lines.
  [[nodiscard]] IncreasingNumberString* CountOf(SubState s);
};

}  // namespace glyphrun
