// The referral row's set-up, opening and closing, and drawing.
#include "services/screens/ReferralQuestRow.h"

#include "engine/Clipboard.h"
#include "engine/Clock.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/IconLoader.h"
#include "ui/ButtonSheen.h"
#include "ui/FilledProgressBar.h"
#include "ui/ScrollContainer.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

// Shows one referral as a button that unfolds into a panel. Setup copies the data, closes the row
// and fills its labels; presses then choose a state, UpdateTic moves the height towards
// targetHeight, and Draw picks the closed or open layout from that state. claimEnabled_ and
// isProgressBarShowing are worked out in UpdateProgressBar and steer the text, the height, the
// presses and the drawing, so they must be current before those are used. The names here match
// paths_ by index.
constexpr const char* FIELDS[3] = {"copyButton", "claimRewardButton", "progressBar"};

}  // namespace

void ReferralQuestRow::ReadFields(const engine::TemplateFields& f) {
  DialogButton::ReadFields(f);
  for (size_t i = 0; i < paths_.size(); ++i) paths_[i] = ReadPathField(f, FIELDS[i]);
  ReadStringField(f, "title", title);
  ReadStringField(f, "newLabel", newLabel);
  ReadStringField(f, "codePrefix", codePrefix);
  ReadStringField(f, "codeLabel", codeLabel);
  ReadStringField(f, "timeRemaining", timeRemaining);
  ReadTextBoxField(f, "infoBox", infoBox);
  rewardIconPath = engine::Utf16ToUtf8(f.String("rewardIconPath"));
  rewardIconX = f.Int("rewardIconX", rewardIconX);
  rewardIconY = f.Int("rewardIconY", rewardIconY);
}

void ReferralQuestRow::Awake() {
  DialogButton::Awake();
  copyButton = ResolveChild<DialogButton>(*this, FIELDS[0], paths_[0]);
  claimRewardButton = ResolveChild<DialogButton>(*this, FIELDS[1], paths_[1]);
  progressBar = ResolveChild<FilledProgressBar>(*this, FIELDS[2], paths_[2]);
  // The height the row wakes with becomes its closed height, to which closing returns.
  initialHeight = targetHeight = Height;
  mySheen = engine::Handle<ButtonSheen>(GetComponent<ButtonSheen>());
}

void ReferralQuestRow::Start() {
  DialogButton::Start();
  OnPressed.Subscribe(this, [this](DialogButton*) { HandleRowPressed(); });
  if (DialogButton* b = copyButton.get()) b->OnPressed.Subscribe(this, [this](DialogButton*) { HandleCopyPressed(); });
  if (DialogButton* b = claimRewardButton.get())
    b->OnPressed.Subscribe(this, [this](DialogButton*) { OnClaimReferralReward.Raise(); });
}

// The callbacks are dropped before the base is torn down, so nothing in that step can call back
// into the board through them.
void ReferralQuestRow::OnDestroy() {
  onLayoutChanged = nullptr;
  onExpired = nullptr;
  DialogButton::OnDestroy();
}

// A null model empties the row, and Draw then shows nothing. The icon is fetched only while none
// is held, so binding new data keeps it. The progress must be updated before the info text, which
// reads isProgressBarShowing.
void ReferralQuestRow::Setup(const ReferralDataModel* model) {
  data = model ? std::optional<ReferralDataModel>(*model) : std::nullopt;
  SetRowState(RowState::Closed);
  if (!rewardIcon && !rewardIconPath.empty()) {
    if (IconLoader* icons = IconLoader::Singleton()) rewardIcon = engine::Handle<AsciiSprite>(icons->GetSharedIcon(rewardIconPath));
  }
  if (!data) return;
  codeLabel.SetValue(data->referralKey);
  UpdateTimeRemainingLabel();
  UpdateProgressBar();
  UpdateInfoText();
  playSheenAnim = data->isNewQuestRow || data->redemptionCount == 0;
}

// The label's own text tells whether the expiry is still to be reported. It is cleared before
// onExpired runs, so later calls stay silent, and data already expired when the label is empty
// reports nothing.
void ReferralQuestRow::UpdateTimeRemainingLabel() {
  if (!data) {
    timeRemaining.Clear();
    return;
  }
  const engine::DateTime now = engine::Clock::Get().LocalNow();
  if (!data->HasExpired()) {
    const auto seconds = static_cast<int32_t>((data->expiration - now).TotalSeconds());
    timeRemaining.SetValue(Utils::FormatTimeCasual(seconds, false));
  } else if (!timeRemaining.Value().empty()) {
    timeRemaining.Clear();
    if (onExpired) onExpired();
  }
}

void ReferralQuestRow::UpdateProgressBar() {
  // The claim comes first because a treasure waiting to be collected hides the bar.
  claimEnabled_ = data && data->HasTreasureToCollect();
  if (DialogButton* claim = claimRewardButton.get()) claim->SetDisabledState(!claimEnabled_);
  // Asking for a goal above 1 also keeps the division below away from zero. A value of 3 with a
  // goal of 10 gives 0.3 and the label "3/10".
  isProgressBarShowing = data && data->progressGoal > 1 && !claimEnabled_;
  if (!isProgressBarShowing) return;
  if (FilledProgressBar* bar = progressBar.get()) {
    bar->SetTargetPercent(static_cast<float>(data->progressValue) / static_cast<float>(data->progressGoal));
    bar->label.SetValue(Format(u"{0}/{1}", data->progressValue, data->progressGoal));
  }
}

void ReferralQuestRow::UpdateInfoText() {
  std::u16string text = Te::xt(u"tid_referral_description");
  if (isProgressBarShowing) text += u"\n\n" + Te::xt(u"tid_referral_extension");
  infoBox.SetText(text);
}

// Five lines of text give a height of 17, or 18 when a progress bar or claim button needs its
// extra row.
int ReferralQuestRow::ComputeOpenedHeight() {
  return infoBox.lineCount() + ((isProgressBarShowing || claimEnabled_) ? 13 : 12);
}

void ReferralQuestRow::Relayout() {
  if (ScrollContainer* container = scrollContainer.get()) container->UpdateForHeightChange();
  if (onLayoutChanged) onLayoutChanged();
}

// Closed and Open set the height at once, while Opening and Closing only set the target and leave
// the steps to UpdateTic.
void ReferralQuestRow::SetRowState(RowState state) {
  currentRowState = state;
  switch (state) {
    case RowState::Closed:
      Height = initialHeight;
      Relayout();
      break;
    case RowState::Open:
      targetHeight = Height = ComputeOpenedHeight();
      Relayout();
      break;
    case RowState::Opening:
      targetHeight = ComputeOpenedHeight();
      // Opening the row counts as seeing it, so newLabel is not drawn when it closes again. Only
      // the row's own copy of the data is changed.
      if (data) data->isNewQuestRow = false;
      break;
    case RowState::Closing:
      targetHeight = initialHeight;
      break;
  }
}

void ReferralQuestRow::SetCopyButtonEnabled(bool on) {
  copyEnabled_ = on;
  if (DialogButton* b = copyButton.get()) {
    b->SetDisabledState(!on);
    b->label.color = on ? engine::Color{1, 1, 1, 1} : b->edgeSymbols.color;
  }
}

// With a treasure waiting, a press on the row claims it instead of unfolding the row. Presses
// while the row is moving change nothing.
void ReferralQuestRow::HandleRowPressed() {
  if (claimEnabled_) {
    OnClaimReferralReward.Raise();
    return;
  }
  if (currentRowState == RowState::Closed) {
    SetRowState(RowState::Opening);
  } else if (currentRowState == RowState::Open) {
    currentRowState = RowState::Closing;
    targetHeight = initialHeight;
  }
}

void ReferralQuestRow::HandleCopyPressed() {
  SetCopyButtonEnabled(false);
  (void)engine::Clipboard::Set(codeLabel.Value());
}

void ReferralQuestRow::UpdateTic() {
  // The row's own button gets no tics while the height is moving.
  if (currentRowState != RowState::Opening && currentRowState != RowState::Closing) DialogButton::UpdateTic();
  const int32_t tics = ElapsedStateTics();
  // The copy button comes back when the count is a multiple of 120, not 120 tics after the press:
  // copied at 100, it returns at 120.
  if (tics % 120 == 0) SetCopyButtonEnabled(true);
  if (tics % 15 == 0) UpdateTimeRemainingLabel();
  DialogButton* claim = claimRewardButton.get();
  DialogButton* copy = copyButton.get();
  switch (currentRowState) {
    case RowState::Closed:
      if (claim && claimEnabled_) claim->UpdateTic();
      break;
    case RowState::Open:
      // Copy gets tics only in the open state, so it cannot be worked while the row is closed or
      // moving.
      if (copy && copyEnabled_) copy->UpdateTic();
      if (claim && claimEnabled_) claim->UpdateTic();
      break;
    case RowState::Opening:
      ++Height;
      Relayout();
      // Entering Open computes the height afresh, so text that changed on the way still fits. From
      // 6 to 17 the row takes 11 tics.
      if (Height >= targetHeight) SetRowState(RowState::Open);
      break;
    case RowState::Closing:
      --Height;
      Relayout();
      if (Height <= targetHeight) SetRowState(RowState::Closed);
      break;
  }
}

void ReferralQuestRow::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (!data) return;
  DialogButton::Draw(r, offsetX, offsetY);
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  lastDrawnTop_ = y;
  AsciiSprite* icon = rewardIcon.get();
  DialogButton* claim = claimRewardButton.get();
  // Closing already uses the closed layout and Opening the open one, so the contents switch at the
  // start of the movement.
  const bool compact = currentRowState == RowState::Closed || currentRowState == RowState::Closing;
  if (currentRowState == RowState::Closed && data->isNewQuestRow) newLabel.Draw(r, x, y);
  if (compact) {
    if (icon) icon->Draw(r, x + rewardIconX, y + rewardIconY);
    if (claim && claimEnabled_) {
      title.Draw(r, x, y);
      claim->Draw(r, x, y + 3);
    } else {
      title.Draw(r, x, y + 1);
      // Subtracting the label's own position takes its template offset out, which ties it to the
      // row's middle and bottom edge instead.
      timeRemaining.Draw(r, x + Width / 2 - timeRemaining.PositionX, y + Height - 2 - timeRemaining.PositionY);
    }
  } else {
    title.Draw(r, x, y);
    if (icon) icon->Draw(r, x + rewardIconX, y + rewardIconY + 1);
    // This is the first row below the text: a box at 6 with five lines gives 11. The claim button
    // or the bar goes there, so both move with the text's length.
    const int underInfo = infoBox.positionY + infoBox.lineCount();
    FilledProgressBar* bar = progressBar.get();
    if (claim && claimEnabled_) {
      claim->Draw(r, x + 1, y + underInfo);
    } else if (bar && isProgressBarShowing) {
      bar->Draw(r, x, y + underInfo);
    }
    codePrefix.Draw(r, x, y);
    // The key starts where the prefix ends, whatever the length of the prefix's text.
    codeLabel.Draw(r, x + codePrefix.Length(), y);
    if (DialogButton* copy = copyButton.get()) copy->Draw(r, x, y);
    infoBox.Draw(r, x, y);
    if (isProgressBarShowing && bar) {
      timeRemaining.Draw(r, x, y + underInfo + bar->Height + 1 - timeRemaining.PositionY);
    } else if (!claimEnabled_) {
      timeRemaining.Draw(r, x + Width / 2 - timeRemaining.PositionX, y + Height - 2 - timeRemaining.PositionY);
    }
  }
  if (ButtonSheen* sheen = mySheen.get()) {
    // The sheen waits until the whole row is inside the screen, and clearing the flag makes it
    // play once for each Setup that asks for it.
    if (playSheenAnim && y > 0 && y + Height < r.height) {
      sheen->Play();
      playSheenAnim = false;
    }
    sheen->Draw(r, x, y);
  }
}

}  // namespace glyphrun
