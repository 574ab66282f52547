// The gate score tally: its lines in turn and their clipped drawing as the scroll unrolls.
#include "ui/screens/GateScoreDialog.h"

#include "engine/TemplateFields.h"
#include "foundation/Te.h"
#include "game/GameStates.h"
#include "game/gates/GateController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/input/AsciiMouse.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {
using Sub = GateScoreDialog::SubState;
}

// Tallies a gate's result line by line on an unrolling scroll. Show restarts at the title,
// UpdateTic holds each sub-state until its time and count are complete, and SetSubState gives each
// count its target from result on entry. Draw compares the current sub-state with each line's own,
// so the enum's numeric order is both the order of the tally and the order of appearance.
void GateScoreDialog::ReadFields(const engine::TemplateFields& f) {
  ScrollBG::ReadFields(f);
  ReadStringField(f, "title", title);
  ReadStringField(f, "subTitle", subTitle);
  ReadStringField(f, "fiendsLabel", fiendsLabel);
  ReadStringField(f, "fiendsValueLabel", fiendsValueLabel);
  ReadStringField(f, "moneyLeftLabel", moneyLeftLabel);
  ReadStringField(f, "moneyLeftValueLabel", moneyLeftValueLabel);
  ReadStringField(f, "consumablesLabel", consumablesLabel);
  ReadStringField(f, "consumablesValueLabel", consumablesValueLabel);
  ReadStringField(f, "totalScoreLabel", totalScoreLabel);
  ReadStringField(f, "totalScoreValueLabel", totalScoreValueLabel);
  ReadStringField(f, "newHighScoreLabel", newHighScoreLabel);
  newHighscoreBlinkPeriod = f.Int("newHighscoreBlinkPeriod", newHighscoreBlinkPeriod);
  SetCurrentState(State::Disabled);
}

void GateScoreDialog::Show() {
  SetState(State::In);
  SetSubState(Sub::Title);
}

IncreasingNumberString* GateScoreDialog::CountOf(SubState s) {
  switch (s) {
    case Sub::Fiends:
      return &fiendsValueLabel;
    case Sub::Money:
      return &moneyLeftValueLabel;
    case Sub::Consumables:
      return &consumablesValueLabel;
    case Sub::TotalScore:
      return &totalScoreValueLabel;
    default:
      return nullptr;
  }
}

void GateScoreDialog::SetSubState(SubState s) {
  subStateElapsedTime = 0;
  currentSubState = s;
  switch (s) {
    case Sub::Title: {
      const GameStates* gs = GameStates::Singleton();
      // Without game states, a gate controller or a current gate, the title keeps the text it had.
      const GateData* gate = gs && gs->gateController ? gs->gateController->CurrentGate().get() : nullptr;
      if (gate) title.SetValue(Te::xt(gate->name));
      break;
    }
    case Sub::Fiends:
      fiendsValueLabel.Set(0, result.enemiesKilled);
      break;
    case Sub::Money:
      moneyLeftValueLabel.Set(0, result.moneyLeft);
      break;
    case Sub::Consumables:
      consumablesValueLabel.Set(0, result.consumablePoints);
      break;
    case Sub::TotalScore:
      totalScoreValueLabel.Set(0, result.totalScore);
      break;
    default:
      break;
  }
}

void GateScoreDialog::UpdateTic() {
  ScrollBG::UpdateTic();
  ++subStateElapsedTime;
  const AsciiMouse* mouse = AsciiMouse::singleton;
  // A release counts only once the scroll is idle, but the tally below runs on in any state, so
  // the scroll can be closed before the total is reached.
  if (CurrentState() == State::Idle && mouse && mouse->up0) SetState(State::Out);
  switch (currentSubState) {
    case Sub::Title:
    case Sub::Subtitle:
      // The next sub-state is the next number, so the enum's values must stay consecutive.
      if (subStateElapsedTime >= 10) SetSubState(static_cast<SubState>(static_cast<int32_t>(currentSubState) + 1));
      break;
    case Sub::Fiends:
    case Sub::Money:
    case Sub::Consumables:
    case Sub::TotalScore: {
      // CountOf has a label for each of these four cases; a new counting line needs its case there
      // too, or this pointer is null.
      IncreasingNumberString* count = CountOf(currentSubState);
      count->UpdateTic();
      // A count of zero still holds its line for ten tics, while a large one holds it until the
      // shown number meets the target.
      if (subStateElapsedTime >= 10 && count->displayedValue == count->targetValue) {
        SetSubState(static_cast<SubState>(static_cast<int32_t>(currentSubState) + 1));
      }
      break;
    }
    case Sub::NewHighScore:
      break;
  }
}

void GateScoreDialog::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  ScrollBG::Draw(r, offsetX, offsetY);
  // The scroll itself is already drawn; its text waits until a tenth of the width is open.
  if (CurrentState() == State::Disabled || scaleX < 0.1f) return;
  // Half the width still rolled up is cut from each side: a Width of 40 at scaleX 0.5 gives (40 -
  // 20) / 2 = 10 columns. The same margin serves left and right, which suits a scroll centred on
  // the grid.
  const int m = offsetX + PositionX + (Width - TruncateToInt(scaleX * static_cast<float>(Width))) / 2;
  AsciiRenderProcedural::Clip clip;
  clip.left = m;
  clip.right = m;
  r.PushClip(clip, true);
  const int reached = static_cast<int32_t>(currentSubState);
  title.Draw(r, offsetX, offsetY);
  if (reached >= static_cast<int32_t>(Sub::Subtitle)) subTitle.Draw(r, offsetX, offsetY);
  const struct {
    Sub line;
    AsciiString* label;
    IncreasingNumberString* value;
  } lines[] = {{Sub::Fiends, &fiendsLabel, &fiendsValueLabel},
               {Sub::Money, &moneyLeftLabel, &moneyLeftValueLabel},
               {Sub::Consumables, &consumablesLabel, &consumablesValueLabel},
               {Sub::TotalScore, &totalScoreLabel, &totalScoreValueLabel}};
  for (const auto& line : lines) {
    // The table is in sub-state order, so the first line not yet reached ends the loop.
    if (reached < static_cast<int32_t>(line.line)) break;
    line.label->Draw(r, offsetX, offsetY);
    line.value->Draw(r, offsetX, offsetY);
  }
  // A period of 40 shows the label for 20 tics and hides it for 20; the test for a positive period
  // also keeps the remainder from dividing by zero.
  if (currentSubState == Sub::NewHighScore && newHighscoreBlinkPeriod > 0 &&
      subStateElapsedTime % newHighscoreBlinkPeriod < newHighscoreBlinkPeriod / 2) {
    newHighScoreLabel.Draw(r, offsetX, offsetY);
  }
  r.PopClip();
}

}  // namespace glyphrun
