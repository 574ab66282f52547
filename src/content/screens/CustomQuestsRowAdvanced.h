// An epic quest's row on the quest board: locked until revealed, it unfolds a line per row tic
// to show the quest's text and the buttons its script defines (its actions) with a cancel
// button, and folds again; it shows the quest's restriction, its loading, or its script's error.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/screens/CustomQuestsRows.h"
#include "engine/Handle.h"
#include "render/grid/AsciiString.h"
#include "render/grid/AsciiTextBox.h"
#include "ui/INewIndicatorProvider.h"

namespace glyphrun {

class AsciiSprite;
class ButtonSheen;
class CustomQuestsScreen;
class ScrollContainer;
namespace Data {
struct CustomQuest;
}

class CustomQuestsRowAdvanced : public CustomQuestsRow, public INewIndicatorProvider {
 public:
  enum class RowMode : int32_t {
    Loading = 0,
    Active = 1,
    Inactive = 2,
    Completed = 3,
    Restricted = 4,
    Error = 5
  };
  enum class RowState : int32_t { Locked = 0, Closed = 1, Open = 2, Opening = 3, Closing = 4 };

  // Start and replay presses closer than this to the last accepted one are ignored.
  static constexpr double START_PRESS_INTERVAL_SECONDS = 5;
  // Real time of the last accepted start or replay press, shared by all epic rows.
  static inline double startButtonLastPressedTime = -1e9;
  // Ask: calls the quest script's function of that name with the button's index (when it
  // declares one parameter) and answers whether the script has it; the script bindings fill it.
  static inline std::function<bool(const InstancePtr& quest, const std::u16string& name, int32_t index)>
      callAction;

  AsciiString unlockLabel;
  AsciiString completedLabel;
  AsciiString newLabel;
  AsciiString restrictionLabel;
  AsciiString supertitle;
  AsciiString questName;
  AsciiTextBox titleBox;
  int iconX = 2;
  int iconY = 1;
  engine::Handle<AsciiSprite> icon;
  engine::Handle<AsciiSprite> loadingIcon;
  std::string actionButtonTemplate;
  engine::Handle<DialogButton> cancelQuestButton;
  // The definition shown; definitions live as long as the board.
  const Data::CustomQuest* questDef = nullptr;
  engine::Handle<ScrollContainer> scrollContainer;
  engine::Handle<CustomQuestsScreen> board;
  engine::Handle<ButtonSheen> mySheen;
  RowMode currentRowMode = RowMode::Inactive;
  RowState currentRowState = RowState::Closed;
  std::u16string error;
  int initialHeight = 0;
  int targetHeight = 0;
  int initialActionButtonWidth = 12;
  int initialActionButtonHeight = 3;
  int initialActionButtonX = 2;
  std::vector<engine::Handle<DialogButton>> actionButtons;
  std::vector<engine::Handle<DialogButton>> actionButtonPool;
  bool showCancelButton = false;
  std::u16string actionCallback;
  bool isNew = false;
  double nextRestrictedRowRefresh = 0;
  bool abortButtonUpdate = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;

  void Setup(const Data::CustomQuest& def, bool open);
  void Setup(const InstancePtr& instance, bool open);
  void SetRowState(RowState state);
  void BindActionButtons();
  DialogButton* AddActionButton(const std::u16string& label,
                                std::function<void(DialogButton*)> onPressed = {});
  void ClearActionButtons();
  void SetTitle(const std::u16string& text);
  [[nodiscard]] int ComputeOpenedHeight();
  void SetError(std::u16string message);
  void ClearError();
  void Close() { SetRowState(RowState::Closed); }
  [[nodiscard]] const Data::CustomQuest* QuestDef() const { return questDef; }
  // The "Start Quest" or "Replay" press: accepted more than 5 s of real time after the last.
  void HandleStartPressed();

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  [[nodiscard]] bool IsNewIndicating() const override;
  [[nodiscard]] engine::Color GetNewIndicatorColor() const override;
  [[nodiscard]] std::u16string GetNewIndicatorString() const override;

 private:
  void HandleRowPressed();
  void HandleActionPressed(DialogButton* button);
  void SetIcon(const std::optional<std::u16string>& path);
  void HeightChanged();
  // Mode Error: the error (or the unknown one) in red, no buttons.
  void ShowError();

  std::string loadingIconPath_;
  std::string cancelPath_;
  int actionButtonTemplateHeight_ = 3;
};

}  // namespace glyphrun
