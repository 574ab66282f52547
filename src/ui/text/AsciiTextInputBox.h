// The editor's multi-line text area: one pooled row per line in a scroll container, its own
// caret and selection on the grid, the keyboard left to a multi-line input field whose text
// it mirrors every frame, with whole-text undo and redo, typed replacements, cutting of the
// caret's line to the width, and the touch model of tap, hold, word select and handles.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "ui/ScrollContainer.h"

namespace glyphrun {

class AsciiSprite;
class AsciiStringRow;
class TouchSelectionContextButtons;
class UUInputField;

class AsciiTextInputBox : public ScrollContainer {
 public:
  enum class TouchState : int32_t {
    Idle = 0,
    TouchingUndecided = 1,
    Scrolling = 2,
    PositioningCaret = 3,
    EditContextButtons = 4,
    DraggingLeftHandle = 5,
    DraggingRightHandle = 6,
    InputKeyboard = 7,
  };
  struct UndoStep {
    std::u16string text;
    int caretPosition = 0;
  };

  static constexpr int UNDO_LIMIT = 100;

  float cursorBlinkPeriod = 1;
  engine::Handle<AsciiStringRow> prototypeRow;
  engine::Handle<AsciiSprite> touchZoom;
  bool overdrawTouchZoomSprite = false;
  bool truncateHorizontal = true;
  bool useReplaceMap = false;
  std::vector<std::pair<std::u16string, std::u16string>> replaceMap{{u"\t", u"  "}};
  engine::Event<> OnLinesChanged;
  float elapsedTime = 0;
  int caretX = 0;
  int caretY = 0;
  int dragHandleOffsetX = 0;
  int dragHandleOffsetY = 0;
  TouchState currentTouchState = TouchState::Idle;
  int elapsedTouchStateTics = 0;
  bool prevEditingContextButtons = false;
  bool editContextButtonsCanGoBackToPositionCaret = false;
  int activationHack = 0;
  std::vector<UndoStep> undoStack;
  std::vector<UndoStep> redoStack;
  int scheduledCaretPosition = -1;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // Undo and redo keys, once per frame.
  void Update() override;

  [[nodiscard]] const std::vector<std::u16string>& text() const { return lines_; }
  void SetText(const std::vector<std::u16string>& lines);
  [[nodiscard]] const std::u16string& fullText() const { return fullText_; }
  void SetFullText(std::u16string value) { fullText_ = std::move(value); }

  void Undo();
  void Redo();
  [[nodiscard]] bool CanUndo() const { return !undoStack.empty(); }
  [[nodiscard]] bool CanRedo() const { return !redoStack.empty(); }
  [[nodiscard]] bool HasFocus() const;
  [[nodiscard]] bool IsSelected() const;
  void DeactivateInput();
  [[nodiscard]] UUInputField* inputBox() const { return input_.get(); }
  [[nodiscard]] TouchSelectionContextButtons* touchSelectionContextButtons() const { return strip_.get(); }
  void SetTouchSelectionContextButtons(TouchSelectionContextButtons* strip);
  [[nodiscard]] const std::vector<engine::Handle<AsciiStringRow>>& GetTextInputBoxRows() const {
    return rows_;
  }

  // Gives the area the keyboard at (column, visible line): the caret goes there.
  void ActivateAt(int x, int y);
  // (column, line) to a text position, clamping both; the clamped pair comes back.
  [[nodiscard]] int PositionOf(int& x, int& y) const;
  void CoordinatesOf(int position, int& x, int& y) const;
  void PlaceCaret(int x, int y);
  void SelectWordAt(int index);

  // The strip's handlers.
  void OnHandleDown(bool left);
  void Cut();
  void Copy();
  void Paste();
  void SelectWord();
  void SelectAll();

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  void RebuildRows();
  void SplitLines();
  void ApplyStep(const UndoStep& step);
  void OnValueChanged(const std::u16string& value);
  void OnEndEdit();
  void Mirror();
  void UpdateTouch();
  void SetTouchState(TouchState state);
  [[nodiscard]] bool PointerInside() const;
  [[nodiscard]] bool NearGlyph(int px, int py) const;
  void CollapseSelection();
  void DrawMagnifier(AsciiRenderProcedural& r, int originX, int originY);

  engine::Handle<UUInputField> input_;
  engine::Handle<TouchSelectionContextButtons> strip_;
  std::vector<engine::Handle<AsciiStringRow>> rows_;
  std::vector<engine::Handle<AsciiStringRow>> rowPool_;
  std::vector<std::u16string> lines_;
  bool textSet_ = false;
  std::u16string fullText_;
  int lastCaretPosition_ = -1;
  int lastSelectionStart_ = -1;
  int lastSelectionEnd_ = -1;
  std::u16string previousValue_;
  std::u16string currentValue_;
  bool valuesKnown_ = false;
  bool magnifierEnabled_ = false;
  int lastPointerX_ = 0;
  int lastPointerY_ = 0;
  std::string prototypePath_;
  std::string touchZoomPath_;
};

}  // namespace glyphrun
