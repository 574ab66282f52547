// The strip of Cut, Copy, Paste, Select and Select All over the editor text area on touch
// screens, with the two selection handles; a button that has done its work is left out
// until the strip is shown again.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "ui/DialogButton.h"

namespace glyphrun {

class AsciiTextInputBox;

class TouchSelectionContextButtons : public engine::Component {
 public:
  engine::Handle<DialogButton> leftDragHandle;
  engine::Handle<DialogButton> rightDragHandle;
  engine::Handle<DialogButton> cutButton;
  engine::Handle<DialogButton> copyButton;
  engine::Handle<DialogButton> pasteButton;
  engine::Handle<DialogButton> selectButton;
  engine::Handle<DialogButton> selectAllButton;
  bool skipCopy = false;
  bool skipPaste = false;
  bool skipSelectAll = false;
  std::vector<engine::Handle<DialogButton>> optionButtons;
  std::u16string lastLanguageId;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  [[nodiscard]] AsciiTextInputBox* inputBox() const { return inputBox_.get(); }
  void SetInputBox(AsciiTextInputBox* box);
  [[nodiscard]] bool isShowing() const { return isShowing_; }
  void SetShowing(bool value);
  void ClearSkippedFlags() { skipCopy = skipPaste = skipSelectAll = false; }

  void UpdateContents();
  void UpdateTic();
  void Draw(AsciiRenderProcedural& r);

 private:
  [[nodiscard]] bool BoxHasSelection() const;

  engine::Handle<AsciiTextInputBox> inputBox_;
  bool isShowing_ = false;
  std::string paths_[7];
};

}  // namespace glyphrun
