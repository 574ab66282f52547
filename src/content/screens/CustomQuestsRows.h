// The quest board's thin rows and its two confirmations: the base of the quest rows, a basic
// (daily) quest's row, the time to the next epic, the completed-epics count, the unlock row,
// and the questions before abandoning or replacing an epic quest.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Handle.h"
#include "render/grid/AsciiString.h"
#include "render/grid/AsciiTextBox.h"
#include "ui/DialogButton.h"
#include "ui/INewIndicatorProvider.h"
#include "ui/TwoChoiceDialog.h"

namespace glyphrun {

class AsciiSprite;
class FilledProgressBar;
namespace Data {
struct CustomQuestInstance;
}

// Holds the quest instance that a row shows. CustomQuestsScreen casts to this base to mark listed
// quests as seen, and finds an epic's row by comparing this pointer.
class CustomQuestsRow : public DialogButton {
 public:
  using InstancePtr = std::shared_ptr<Data::CustomQuestInstance>;
  // Null for none.
  InstancePtr quest;
};

class CustomQuestsRowBasic : public CustomQuestsRow, public INewIndicatorProvider {
 public:
  // Completed turns on the claim button, the badge and the new indicator together; SetRowState is
  // the way in.
  enum class RowState : int32_t { Normal = 0, Completed = 1 };

  AsciiTextBox titleBox;
  engine::Handle<FilledProgressBar> progressBar;
  AsciiString progressLabel;
  // Offset of the reward icon from the row's own corner, in grid cells.
  int rewardIconX = 0;
  int rewardIconY = 0;
  engine::Handle<AsciiSprite> rewardIcon;
  engine::Handle<DialogButton> claimRewardButton;
  RowState currentRowState = RowState::Normal;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  // Can be called again on a reused row; a null quest gives an empty title and 0/0.
  void Setup(const InstancePtr& quest);
  // Sets the badge along with the state, so assigning currentRowState directly would leave the two
  // out of step.
  void SetRowState(RowState state);
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  [[nodiscard]] bool IsNewIndicating() const override { return currentRowState == RowState::Completed; }
  [[nodiscard]] engine::Color GetNewIndicatorColor() const override;
  [[nodiscard]] std::u16string GetNewIndicatorString() const override;

 private:
  // Child paths kept from ReadFields until Awake resolves them.
  std::string progressBarPath_;
  std::string claimPath_;
};

// Needs Setup before its first tic, because UpdateTic formats the text that Setup translates.
class CustomQuestsRowNextTime : public DialogButton {
 public:
  std::u16string localizedLabel;
  // Sprite frame at the last label update; -1 matches no real frame, so the first tic fills the
  // label.
  int lastSpriteFrameIndex = -1;

  void Setup();
  void UpdateTic() override;
};

class CustomQuestsRowTotalCount : public DialogButton {
 public:
  // Takes the completed count as {0} and the total as {1}, in the order Setup passes them.
  static constexpr const char16_t* PROGRESS_TEXT = u"tid_quest_label_20";
  static constexpr const char16_t* COMPLETED_TEXT = u"tid_quest_label_20b";

  void Setup(int32_t amountCompleted, int32_t totalAmount);
};

// The screen holds this row as a plain DialogButton and lists it alone while the basic quests are
// still locked.
class CustomQuestsRowUnlock : public DialogButton {
 public:
  AsciiString newIndicator;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
};

// Setup only fills in the message; the screen shows the dialog and handles its OK button.
class CustomQuestsConfirmationAbandon : public TwoChoiceDialog {
 public:
  static constexpr const char16_t* TEMPLATE_MESSAGE = u"tid_quest_label_21";
  void Setup(std::u16string_view currentActiveQuestName);
};

class CustomQuestsConfirmationChange : public TwoChoiceDialog {
 public:
  static constexpr const char16_t* TEMPLATE_MESSAGE = u"tid_quest_change_epic_message";
  // The running quest's name comes first and the one to replace it second; swapping them would
  // turn the question round.
  void Setup(std::u16string_view currentActiveQuestName, std::u16string_view selectedQuestName);
};

}  // namespace glyphrun
