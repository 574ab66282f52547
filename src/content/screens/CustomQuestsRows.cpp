// The board's thin rows and its confirmations.
#include "content/screens/CustomQuestsRows.h"

#include "content/quests/CustomQuestsController.h"
#include "engine/TemplateFields.h"
#include "foundation/ColorConstants.h"
#include "foundation/Te.h"
#include "foundation/core/Format.h"
#include "foundation/records/CustomQuestInstance.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/FilledProgressBar.h"
#include "ui/UiFields.h"

namespace glyphrun {

// ---- A basic quest.

void CustomQuestsRowBasic::ReadFields(const engine::TemplateFields& f) {
  DialogButton::ReadFields(f);
  ReadTextBoxField(f, "titleBox", titleBox);
  ReadStringField(f, "progressLabel", progressLabel);
  // Only the path is read here; Awake later turns it into a handle, and the same goes for the
  // claim button's path.
  progressBarPath_ = ReadPathField(f, "progressBar");
  claimPath_ = ReadPathField(f, "claimRewardButton");
  rewardIconX = f.Int("rewardIconX", rewardIconX);
  rewardIconY = f.Int("rewardIconY", rewardIconY);
}

void CustomQuestsRowBasic::Awake() {
  DialogButton::Awake();
  progressBar = ResolveChild<FilledProgressBar>(*this, "progressBar", progressBarPath_);
  claimRewardButton = ResolveChild<DialogButton>(*this, "claimRewardButton", claimPath_);
}

void CustomQuestsRowBasic::Setup(const InstancePtr& q) {
  quest = q;
  // A recycled row may still be Completed from its last quest, so the state and badge go back to
  // Normal before the new values come in.
  SetRowState(RowState::Normal);
  titleBox.SetText(q ? q->status.value_or(u"") : std::u16string());
  titleBox.positionY = titleBox.lineCount() == 1 ? 2 : 1;
  const int32_t progress = q ? q->progress : 0;
  const int32_t target = q ? q->target : 0;
  if (FilledProgressBar* bar = progressBar.get()) {
    // The casts keep the fraction: 3 of 4 gives 0.75, where integer division would give 0. A
    // target of 0, as with a null quest, shows an empty bar instead of dividing by zero.
    bar->SetTargetPercent(target > 0 ? static_cast<float>(progress) / static_cast<float>(target) : 0.0f);
  }
  progressLabel.SetValue(Format(u"{0}/{1}", progress, target));
  // The quest's completed flag decides this, not progress against target, so a full bar alone does
  // not bring up the claim button.
  if (q && q->completed) SetRowState(RowState::Completed);
}

void CustomQuestsRowBasic::SetRowState(RowState state) {
  badge.SetNumber(state == RowState::Completed ? -1 : 0);
  currentRowState = state;
}

void CustomQuestsRowBasic::UpdateTic() {
  DialogButton::UpdateTic();
  // The claim button gets tics only in Completed, the same condition under which Draw shows it.
  if (currentRowState == RowState::Completed) {
    if (DialogButton* claim = claimRewardButton.get()) claim->UpdateTic();
  }
}

void CustomQuestsRowBasic::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogButton::Draw(r, offsetX, offsetY);
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  titleBox.Draw(r, x, y);
  if (AsciiSprite* icon = rewardIcon.get()) icon->Draw(r, x + rewardIconX, y + rewardIconY);
  if (FilledProgressBar* bar = progressBar.get()) {
    bar->Draw(r, x, y);
    // The label is placed from the bar's own position, so moving the bar in the template moves its
    // text too.
    progressLabel.Draw(r, x + bar->PositionX, y + bar->PositionY);
  }
  if (currentRowState == RowState::Completed) {
    if (DialogButton* claim = claimRewardButton.get()) claim->Draw(r, x, y);
  }
}

engine::Color CustomQuestsRowBasic::GetNewIndicatorColor() const {
  return ColorConstants::rewardGreen;
}

std::u16string CustomQuestsRowBasic::GetNewIndicatorString() const {
  return Te::xt(u"!");
}

// ---- The time to the next epic.

void CustomQuestsRowNextTime::Setup() {
  SetHasFocus(false);
  // The translated text is kept with its placeholder, so UpdateTic only has to fill in the time.
  localizedLabel = Te::xt(u"Next quest in {0}");
}

void CustomQuestsRowNextTime::UpdateTic() {
  DialogButton::UpdateTic();
  AsciiSprite* sprite = mySprite.get();
  const int frame = sprite ? sprite->GetFrameIndex() : 0;
  // The time is formatted again only when the sprite moves to another frame, or while the label is
  // still empty, rather than on each tic.
  if (frame != lastSpriteFrameIndex || label.Value().empty()) {
    lastSpriteFrameIndex = frame;
    const CustomQuestsController* board = CustomQuestsController::singleton();
    label.SetValue(
        Format(localizedLabel, board ? board->GetNextSpawnTimeRemainingString() : std::u16string()));
  }
  // Shifts the sprite by half the label's length so that it follows the text as it grows or
  // shrinks: 20 characters give -10, and so do 21.
  if (sprite) sprite->pivotX = -(label.Length() / 2);
}

// ---- The completed epics.

void CustomQuestsRowTotalCount::Setup(int32_t amountCompleted, int32_t totalAmount) {
  SetHasFocus(false);
  // With 3 of 5 done the progress text shows both numbers; 5 of 5, or a count above the total,
  // switches to the completed text.
  label.SetValue(amountCompleted >= totalAmount
                     ? Te::xt(COMPLETED_TEXT)
                     : Format(Te::xt(PROGRESS_TEXT), amountCompleted, totalAmount));
}

// ---- The unlock row.

void CustomQuestsRowUnlock::ReadFields(const engine::TemplateFields& f) {
  DialogButton::ReadFields(f);
  ReadStringField(f, "newIndicator", newIndicator);
}

void CustomQuestsRowUnlock::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogButton::Draw(r, offsetX, offsetY);
  // Drawn after the button so that the indicator lies on top of it.
  newIndicator.Draw(r, offsetX + PositionX, offsetY + PositionY);
}

// ---- Confirmations.

void CustomQuestsConfirmationAbandon::Setup(std::u16string_view currentActiveQuestName) {
  // Only the template is translated here; TryAbandon passes a name that has already been through
  // Te::xt.
  SetMessage(Format(Te::xt(TEMPLATE_MESSAGE), currentActiveQuestName));
}

void CustomQuestsConfirmationChange::Setup(std::u16string_view currentActiveQuestName,
                                           std::u16string_view selectedQuestName) {
  SetMessage(Format(Te::xt(TEMPLATE_MESSAGE), currentActiveQuestName, selectedQuestName));
}

}  // namespace glyphrun
