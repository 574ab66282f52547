// The player's own referral quest on the quest board: the key with a copy button, the time
// left, the progress to the next gold treasure and a claim button; it opens and closes a
// row a tic like the board's other rows.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "render/grid/AsciiMultiColorTextBox.h"
#include "render/grid/AsciiString.h"
#include "services/web/ReferralDataModel.h"
#include "ui/DialogButton.h"

namespace glyphrun {

class AsciiSprite;
class ButtonSheen;
class FilledProgressBar;
class ScrollContainer;

class ReferralQuestRow : public DialogButton {
 public:
  enum class RowState : int32_t { Closed = 0, Open = 1, Opening = 2, Closing = 3 };

  AsciiString title, newLabel, codePrefix, codeLabel, timeRemaining;
  AsciiMultiColorTextBox infoBox;
  engine::Handle<DialogButton> copyButton, claimRewardButton;
  engine::Handle<FilledProgressBar> progressBar;
  std::string rewardIconPath;
  int rewardIconX = 0;
  int rewardIconY = 0;
  engine::Handle<AsciiSprite> rewardIcon;
  bool isProgressBarShowing = false;
  RowState currentRowState = RowState::Closed;
  int initialHeight = 0;
  int targetHeight = 0;
  engine::Handle<ScrollContainer> scrollContainer;
  engine::Event<> OnClaimReferralReward;
  engine::Handle<ButtonSheen> mySheen;
  bool playSheenAnim = false;
  // The board's answers to a height change and to the quest's expiry.
  std::function<void()> onLayoutChanged;
  std::function<void()> onExpired;
  // A copy of the bound data (the controller's changes come with the next Setup).
  std::optional<ReferralDataModel> data;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Setup(const ReferralDataModel* model);
  void SetRowState(RowState state);
  void Close() { SetRowState(RowState::Closed); }
  [[nodiscard]] int ComputeOpenedHeight();
  void UpdateTimeRemainingLabel();
  void UpdateProgressBar();
  void UpdateInfoText();
  void SetCopyButtonEnabled(bool on);
  [[nodiscard]] bool IsClaimEnabled() const { return claimEnabled_; }
  [[nodiscard]] bool IsCopyEnabled() const { return copyEnabled_; }
  void HandleRowPressed();
  void HandleCopyPressed();

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  void Relayout();
  bool claimEnabled_ = false;
  bool copyEnabled_ = true;
  int lastDrawnTop_ = 0;
  std::array<std::string, 3> paths_;
};

}  // namespace glyphrun
