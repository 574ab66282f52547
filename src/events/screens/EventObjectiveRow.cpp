// The objective row's layout, its fold animation and its buttons.
#include "events/screens/EventObjectiveRow.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/TemplateFields.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/FormatTolerant.h"
#include "render/audio/SfxController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "ui/DialogButton.h"
#include "ui/FilledProgressBar.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

// Shows one objective and plays its opening and closing. Setup binds the objective, fills the
// texts and works out Height, which the owner needs for stacking rows. SetState, UpdateTic and
// Draw then share the state and tic count stored in that objective: UpdateTic counts and moves the
// state on, Draw turns the count into a column clip. Without an objective, all three do nothing.
// Presses are passed on through OnClaimed and OnExtraInfo, so the owner decides what a claim does.
std::u16string TranslateIfTid(std::u16string_view text) {
  return text.substr(0, 4) == u"tid_" ? Te::xt(text) : std::u16string(text);
}

// Clips to the columns [left, right) of the grid, within the clip already in force.
void PushColumns(AsciiRenderProcedural& r, int left, int right) {
  AsciiRenderProcedural::Clip c;
  c.left = std::max(0, left);
  c.right = std::max(0, r.width - right);
  r.PushClip(c, true);
}

}  // namespace

void EventObjectiveRow::ReadFields(const engine::TemplateFields& f) {
  PositionX = f.Int("PositionX", PositionX);
  PositionY = f.Int("PositionY", PositionY);
  Width = f.Int("Width", Width);
  Height = f.Int("Height", Height);
  ReadStringField(f, "title", title);
  ReadTextBoxField(f, "description", description);
  ReadStringField(f, "pointsLabel", pointsLabel);
  progressPath_ = ReadPathField(f, "progressBar");
  claimPath_ = ReadPathField(f, "claimButton");
  infoPath_ = ReadPathField(f, "infoButton");
}

void EventObjectiveRow::Awake() {
  progressBar = ResolveChild<FilledProgressBar>(*this, "progressBar", progressPath_);
  claimButton = ResolveChild<DialogButton>(*this, "claimButton", claimPath_);
  infoButton = ResolveChild<DialogButton>(*this, "infoButton", infoPath_);
  if (DialogButton* claim = claimButton.get()) {
    claim->OnPressed.Subscribe(this, [this](DialogButton*) { OnClaimed.Raise(this); });
  }
  if (DialogButton* info = infoButton.get()) {
    info->OnPressed.Subscribe(this, [this](DialogButton*) {
      // The objective is looked up at the time of the press, since a reused row may have been
      // given another one by then.
      if (!objData || !objData->extraInfo || OnExtraInfo.Count() == 0) return;
      OnExtraInfo.Raise(TranslateIfTid(*objData->extraInfo), TranslateIfTid(objData->titleTid.value_or(u"")));
    });
  }
}

void EventObjectiveRow::OnDestroy() { objData = nullptr; }

void EventObjectiveRow::UpdateDescription() {
  if (objData) description.SetText(objData->description);
}

bool EventObjectiveRow::IsClaimEnabled() const {
  const DialogButton* claim = claimButton.get();
  return claim && claim->enabled();
}

// Can be called again with another objective. A null one just unbinds the row and leaves the old
// texts and Height as they were.
void EventObjectiveRow::Setup(EventObjectiveBase* objective) {
  objData = objective;
  if (!objData) return;
  UpdateDescription();
  const bool complete = objData->progress >= objData->goal;
  // A complete objective skips the bar, because Draw puts the enabled claim button in its place.
  if (FilledProgressBar* bar = progressBar.get(); bar && !complete) {
    bar->percent = objData->GetPercent();
    bar->SetTargetPercent(objData->GetPercent());
    bar->label.SetValue(Utils::FormatNumber(objData->progress) + u"/" + Utils::FormatNumber(objData->goal));
  }
  if (DialogButton* claim = claimButton.get()) claim->SetEnabled(complete);
  // A reward of a single point is not announced; the label stays blank.
  if (objData->rewardPoints > 1) {
    const std::array<FormatArg, 1> points{objData->rewardPoints};
    pointsLabel.SetValue(FormatTolerant(Te::xt(u"tid_event_points_bonus"), points));
  } else {
    pointsLabel.Clear();
  }
  // The lines must be laid out before they are counted. Two lines give a Height of 5, and a title
  // adds one for 6.
  description.UpdateContents();
  Height = description.lineCount() + 3;
  hasTitle_ = objData->titleTid && !objData->titleTid->empty();
  if (hasTitle_) {
    title.SetValue(TranslateIfTid(*objData->titleTid));
    ++Height;
  } else {
    title.Clear();
  }
}

// Restarts the tic count with each change, as the timings in UpdateTic and the insets in Draw
// count from the state's start.
void EventObjectiveRow::SetState(State state) {
  if (!objData) return;
  if (state == State::Expanding || state == State::Collapsing) {
    if (SfxController* sfx = SfxController::singleton()) sfx->Play(u"booklet_turn_page");
  }
  objData->state = state;
  objData->elapsedTics = 0;
}

void EventObjectiveRow::Expand(int32_t delay) {
  if (delay < 1) {
    SetState(State::Expanding);
    return;
  }
  SetState(State::WaitingToExpand);
  // Set after SetState, which zeroes the count. A delay of 20 starts at -20, and the twentieth tic
  // reaches 0 and starts the unfolding.
  if (objData) objData->elapsedTics = -delay;
}

// Opens four columns every three tics, half on each side. At width 40 the inset is 20 at tic 0, 10
// at tic 15 and 0 at tic 30. After that it turns negative, so the clip is wider than the row.
int EventObjectiveRow::UnfoldInset(int width, int32_t e) {
  const int32_t opened = static_cast<int32_t>(std::ceil(4.0 * e / 3.0));
  return width / 2 - static_cast<int>(std::floor(opened / 2.0));
}

// Closes two columns per side every three tics, from a start of 2: tic 15 gives 12.
int EventObjectiveRow::FoldInset(int32_t e) { return 2 + (2 * e) / 3; }

void EventObjectiveRow::UpdateTic() {
  if (!objData) return;
  ++objData->elapsedTics;
  switch (objData->state) {
    case State::Idle:
      // Buttons get tics only at rest, so a row that is opening or closing cannot be pressed.
      if (DialogButton* claim = claimButton.get(); claim && claim->enabled()) claim->UpdateTic();
      if (DialogButton* info = infoButton.get(); info && objData->extraInfo) info->UpdateTic();
      break;
    case State::WaitingToExpand:
      if (objData->elapsedTics >= 0) SetState(State::Expanding);
      break;
    case State::Expanding:
      if (objData->elapsedTics >= UNFOLD_TICS) SetState(State::Idle);
      break;
    case State::Collapsing:
      if (objData->elapsedTics > UNFOLD_TICS - 1) SetState(State::Hidden);
      break;
    case State::Hidden:
      break;
  }
}

void EventObjectiveRow::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (!objData) return;
  // A negative value means not placed yet: the row jumps to its place. Otherwise it covers a share
  // of the remaining way per frame, about 0.13 at 60 frames a second, capped at 1 so that a long
  // frame cannot overshoot.
  if (f_posY < 0) {
    f_posY = static_cast<float>(PositionY);
  } else {
    f_posY += (static_cast<float>(PositionY) - f_posY) * std::min(1.0f, 8 * Utils::deltaTime());
  }
  const int x = offsetX + PositionX;
  int y = offsetY + static_cast<int>(std::nearbyint(f_posY));
  if (objData->hasChangedDescription) {
    objData->hasChangedDescription = false;
    UpdateDescription();
  }
  const State state = objData->state;
  // Leaves before a clip is pushed, so pushes and pops stay paired.
  if (state == State::WaitingToExpand || state == State::Hidden) return;
  bool clipped = false;
  if (state == State::Expanding) {
    const int i = UnfoldInset(Width, objData->elapsedTics);
    PushColumns(r, x + i, x + Width - i);
    clipped = true;
  } else if (state == State::Collapsing) {
    const int i = FoldInset(objData->elapsedTics);
    PushColumns(r, x + i, x + Width - i);
    clipped = true;
  }
  if (hasTitle_) {
    title.Draw(r, x, y);
    ++y;
  }
  description.Draw(r, x, y);
  y += description.lineCount();
  if (state == State::Idle || state == State::Expanding) pointsLabel.Draw(r, x, y);
  if (DialogButton* claim = claimButton.get(); claim && claim->enabled()) {
    claim->Draw(r, x, y);
  } else {
    if (FilledProgressBar* bar = progressBar.get()) bar->Draw(r, x, y);
    if (DialogButton* info = infoButton.get(); info && objData->extraInfo) info->Draw(r, x, y);
  }
  if (clipped) r.PopClip();
}

}  // namespace glyphrun
