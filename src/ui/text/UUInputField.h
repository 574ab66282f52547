// The invisible input field behind every text widget: it owns the edited text, the caret and
// the selection, takes the frame's ordered key presses and typed text while it has focus
// (one field at a time), and raises value-changed and end-edit; the grid widgets mirror it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Input.h"

namespace glyphrun {

class UUInputField : public engine::Component {
 public:
  enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };

  // 0 for none: typed text beyond it is refused, set text is cut to it.
  int characterLimit = 0;
  LineType lineType = LineType::SingleLine;
  bool ignoreREndingsOnPaste = false;
  // Copying from a password field copies nothing.
  bool isPassword = false;
  engine::Event<const std::u16string&> onValueChanged;
  engine::Event<const std::u16string&> onEndEdit;

  void ReadFields(const engine::TemplateFields& fields) override;
  // The frame's input, when focused.
  void Update() override;
  // A field that is switched off or destroyed stops editing.
  void OnDisable() override;

  [[nodiscard]] const std::u16string& text() const { return text_; }
  void SetText(std::u16string_view value);
  [[nodiscard]] int caretPosition() const { return focus_; }
  void SetCaretPosition(int position);
  [[nodiscard]] int selectionAnchorPosition() const { return anchor_; }
  void SetSelectionAnchorPosition(int position);
  [[nodiscard]] int selectionFocusPosition() const { return focus_; }
  void SetSelectionFocusPosition(int position);
  [[nodiscard]] bool allowInput() const { return focused_.get() == this; }
  // There is no on-screen keyboard to cancel from.
  [[nodiscard]] static constexpr bool wasCanceled() { return false; }
  [[nodiscard]] bool multiLine() const { return lineType != LineType::SingleLine; }

  void ActivateInputField();
  void DeactivateInputField();
  // Selecting the field as the focused control: the same as activating it here.
  void Select() { ActivateInputField(); }
  [[nodiscard]] static UUInputField* focused() { return focused_.get(); }

  // The key and text handling of one frame's events; Update feeds it.
  void ProcessEvents(const std::vector<engine::InputEvent>& events);
  // Whether a typed character can be shown: tab and line feed, and from space up what the
  // glyph map or the overlay's fonts draw (one UTF-16 unit per cell, so no surrogates),
  // Delete and the C1 controls aside.
  [[nodiscard]] static bool IsShowable(char16_t c);
  static void ResetFocus();

 private:
  void KeyPressed(const engine::InputEvent& e);
  // Inserts one typed character after the filters; false when refused.
  bool Append(char16_t c);
  void Insert(std::u16string_view s);
  void DeleteSelection();
  void Paste();
  void Copy() const;
  void Move(int position, bool shift);
  void Changed();
  [[nodiscard]] int SelectionStart() const { return std::min(anchor_, focus_); }
  [[nodiscard]] int SelectionEnd() const { return std::max(anchor_, focus_); }
  [[nodiscard]] bool HasSelection() const { return anchor_ != focus_; }
  [[nodiscard]] int LineStart(int position) const;
  [[nodiscard]] int LineEnd(int position) const;
  [[nodiscard]] int WordLeft(int position) const;
  [[nodiscard]] int WordRight(int position) const;
  [[nodiscard]] int LineUp(int position) const;
  [[nodiscard]] int LineDown(int position) const;
  [[nodiscard]] int Clamp(int position) const;

  static inline engine::Handle<UUInputField> focused_;
  std::u16string text_;
  int anchor_ = 0;
  int focus_ = 0;
};

}  // namespace glyphrun
