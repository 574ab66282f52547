// Keyboard editing of the input field.
#include "ui/text/UUInputField.h"

#include <algorithm>

#include "engine/Clipboard.h"
#include "engine/TemplateFields.h"
#include "foundation/Utils.h"

namespace glyphrun {

namespace {

using engine::KeyCode;

// Turns key presses and typed text into changes of one text buffer with two positions in it, the
// anchor and the focus, which meet when nothing is selected. Update hands the frame's events to
// ProcessEvents while the field has focus; keys go on to KeyPressed, and characters to Append,
// which filters them. Positions count UTF-16 units from 0 to the text's length, and Clamp brings
// outside values into that range. The editing helpers change the text without raising an event, so
// their callers report through Changed, once for a whole run of characters. Focus is one static
// handle shared by the fields.
bool IsWordSeparator(char16_t c) {
  return c == u' ' || c == u'.' || c == u',' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool IsLineBreak(char16_t c) {
  return c == u'\r' || c == u'\n';
}

}  // namespace

void UUInputField::ReadFields(const engine::TemplateFields& f) {
  characterLimit = f.Int("characterLimit", characterLimit);
  const int type = f.Int("lineType", static_cast<int>(lineType));
  // The range check comes before the cast, so lineType can't hold a value outside the enum; an
  // unknown number is logged and the earlier type stays.
  if (type >= 0 && type <= 2) {
    lineType = static_cast<LineType>(type);
  } else {
    Utils::LogError("Template " + f.source() + ": lineType " + std::to_string(type) + " is unknown");
  }
  ignoreREndingsOnPaste = f.Bool("ignoreREndingsOnPaste", ignoreREndingsOnPaste);
  isPassword = f.Bool("isPassword", isPassword);
}

bool UUInputField::IsShowable(char16_t c) {
  // Tab and line feed are let through first, because the next test refuses everything below 0x20.
  if (c == u'\t' || c == u'\n') return true;
  if (c < 0x20 || c == 0x7f) return false;
  if (c >= 0x80 && c <= 0x9f) return false;
  if (c >= 0xd800 && c <= 0xdfff) return false;
  return c != 0xfffe && c != 0xffff;
}

// Drops the focus without raising onEndEdit; DeactivateInputField adds the event.
void UUInputField::ResetFocus() {
  focused_ = {};
  engine::Input::SetTextInputActive(false);
}

int UUInputField::Clamp(int position) const {
  return std::clamp(position, 0, static_cast<int>(text_.size()));
}

void UUInputField::SetText(std::u16string_view value) {
  std::u16string v(value);
  // The cut comes before the comparison: with a limit of 3 and "abc" in the field, setting "abcd"
  // is no change and raises nothing.
  if (characterLimit > 0 && static_cast<int>(v.size()) > characterLimit)
    v.resize(static_cast<size_t>(characterLimit));
  if (v == text_) return;
  text_ = std::move(v);
  // A shorter text may leave the old positions past its end; they are pulled back before handlers
  // see the new text.
  anchor_ = Clamp(anchor_);
  focus_ = Clamp(focus_);
  Changed();
}

void UUInputField::SetCaretPosition(int position) {
  // While an input method is composing, outside moves of the caret or selection are ignored; the
  // field's own editing writes the positions directly and isn't held back.
  if (!engine::Input::compositionString().empty()) return;
  anchor_ = focus_ = Clamp(position);
}

void UUInputField::SetSelectionAnchorPosition(int position) {
  if (!engine::Input::compositionString().empty()) return;
  anchor_ = Clamp(position);
}

void UUInputField::SetSelectionFocusPosition(int position) {
  if (!engine::Input::compositionString().empty()) return;
  focus_ = Clamp(position);
}

void UUInputField::ActivateInputField() {
  UUInputField* other = focused_.get();
  if (other == this) return;
  // The old field must end while it still holds the focus. If the handle were replaced first, its
  // deactivation would return early and its onEndEdit would be lost; its reset also turns text
  // input off, so it is turned on afterwards.
  if (other) other->DeactivateInputField();
  focused_ = engine::Handle<UUInputField>(this);
  engine::Input::SetTextInputActive(true);
}

void UUInputField::DeactivateInputField() {
  // A field without focus raises no end of editing, so a second call, or disabling an idle field,
  // does nothing.
  if (focused_.get() != this) return;
  // Focus is released before the event, so a handler finds the field inactive and may activate
  // another one.
  ResetFocus();
  onEndEdit.Raise(text_);
}

void UUInputField::OnDisable() {
  DeactivateInputField();
}

void UUInputField::Update() {
  if (allowInput()) ProcessEvents(engine::Input::events());
}

void UUInputField::Changed() {
  onValueChanged.Raise(text_);
}

void UUInputField::ProcessEvents(const std::vector<engine::InputEvent>& events) {
  for (const engine::InputEvent& e : events) {
    // Return may end editing midway; what follows is no longer this field's.
    if (!allowInput()) return;
    if (e.kind == engine::InputEvent::Kind::KeyPress) {
      KeyPressed(e);
    } else if (e.kind == engine::InputEvent::Kind::Text) {
      bool changed = false;
      // Append stands left of the || so that it runs for every character, even after one has
      // already changed the text.
      for (char16_t c : e.text) changed = Append(c) || changed;
      if (changed) Changed();
    }
  }
}

bool UUInputField::Append(char16_t c) {
  if (!multiLine()) {
    if (c == u'\t' || c == u'\r' || c == u'\n') return false;
  } else if (c == u'\r' || c == 3) {
    // Line breaks are stored as line feeds, whichever of these characters was typed.
    c = u'\n';
  }
  if (!IsShowable(c)) return false;
  const int start = SelectionStart();
  const int end = SelectionEnd();
  // The limit is tested against the length left once the selection is replaced: with a limit of 5
  // and "hello" full, a character is refused, but with two letters selected the length counts as 3
  // and it goes in. A refusal leaves the selection as it was.
  const int length = static_cast<int>(text_.size()) - (end - start);
  if (characterLimit > 0 && length >= characterLimit) return false;
  text_.replace(static_cast<size_t>(start), static_cast<size_t>(end - start), 1, c);
  anchor_ = focus_ = start + 1;
  return true;
}

void UUInputField::Insert(std::u16string_view s) {
  bool changed = false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    // A pasted CR LF is one line break.
    if (c == u'\r' && multiLine() && i + 1 < s.size() && s[i + 1] == u'\n') continue;
    changed = Append(c) || changed;
  }
  if (changed) Changed();
}

void UUInputField::DeleteSelection() {
  const int start = SelectionStart();
  text_.erase(static_cast<size_t>(start), static_cast<size_t>(SelectionEnd() - start));
  anchor_ = focus_ = start;
}

void UUInputField::Copy() const {
  const std::u16string selected = isPassword
                                      ? std::u16string()
                                      : text_.substr(static_cast<size_t>(SelectionStart()),
                                                     static_cast<size_t>(SelectionEnd() - SelectionStart()));
  (void)engine::Clipboard::Set(selected);
}

// Control characters are dropped before insertion. With ignoreREndingsOnPaste a lone carriage
// return vanishes, so "a\rb" becomes "ab"; otherwise a multi-line field turns it into a line feed.
void UUInputField::Paste() {
  std::u16string kept;
  for (char16_t c : engine::Clipboard::Get()) {
    if (c >= 0x20 || c == u'\t' || c == u'\n' || (c == u'\r' && !ignoreREndingsOnPaste)) kept += c;
  }
  Insert(kept);
}

// With shift the anchor stays and the selection stretches to the new focus; without it both ends
// meet there.
void UUInputField::Move(int position, bool shift) {
  focus_ = Clamp(position);
  if (!shift) anchor_ = focus_;
}

int UUInputField::LineStart(int position) const {
  int p = Clamp(position);
  while (p > 0 && !IsLineBreak(text_[static_cast<size_t>(p - 1)])) --p;
  return p;
}

int UUInputField::LineEnd(int position) const {
  int p = Clamp(position);
  const int n = static_cast<int>(text_.size());
  while (p < n && !IsLineBreak(text_[static_cast<size_t>(p)])) ++p;
  return p;
}

// Skips separators first and then the word: in "foo, bar" position 8 goes to 5, and 5 goes to 0.
int UUInputField::WordLeft(int position) const {
  int p = Clamp(position);
  while (p > 0 && IsWordSeparator(text_[static_cast<size_t>(p - 1)])) --p;
  while (p > 0 && !IsWordSeparator(text_[static_cast<size_t>(p - 1)])) --p;
  return p;
}

// Skips the word first and then its separators, landing on the next word's start: in "foo, bar" 0
// goes to 5.
int UUInputField::WordRight(int position) const {
  int p = Clamp(position);
  const int n = static_cast<int>(text_.size());
  while (p < n && !IsWordSeparator(text_[static_cast<size_t>(p)])) ++p;
  while (p < n && IsWordSeparator(text_[static_cast<size_t>(p)])) ++p;
  return p;
}

// Keeps the column, cut to the shorter line above: in "ab\nwxyz" position 7 has column 4, and
// min(0 + 4, 3 - 1) gives 2, just before the break. From the first line it goes to 0.
int UUInputField::LineUp(int position) const {
  const int start = LineStart(position);
  if (start == 0) return 0;
  const int column = position - start;
  const int previousStart = LineStart(start - 1);
  return std::min(previousStart + column, start - 1);
}

// The mirror of LineUp: in "wxyz\nab" position 4 would land on 9 and is cut to the line's end, 7.
// From the last line it goes to the end of the text.
int UUInputField::LineDown(int position) const {
  const int end = LineEnd(position);
  const int n = static_cast<int>(text_.size());
  if (end >= n) return n;
  const int column = position - LineStart(position);
  const int nextStart = end + 1;
  return std::min(nextStart + column, LineEnd(nextStart));
}

void UUInputField::KeyPressed(const engine::InputEvent& e) {
  const bool shift = (e.modifiers & engine::MOD_SHIFT) != 0;
  const bool ctrl = (e.modifiers & engine::MOD_CONTROL) != 0;
  // Shortcuts take Ctrl alone.
  const bool ctrlOnly = ctrl && (e.modifiers & (engine::MOD_SHIFT | engine::MOD_ALT | engine::MOD_META)) == 0;
  switch (e.key) {
    case KeyCode::Backspace:
      if (HasSelection()) {
        DeleteSelection();
      } else if (focus_ > 0) {
        text_.erase(static_cast<size_t>(focus_ - 1), 1);
        anchor_ = --focus_;
      } else {
        return;
      }
      Changed();
      return;
    case KeyCode::Delete:
      if (HasSelection()) {
        DeleteSelection();
      } else if (focus_ < static_cast<int>(text_.size())) {
        text_.erase(static_cast<size_t>(focus_), 1);
      } else {
        return;
      }
      Changed();
      return;
    case KeyCode::LeftArrow:
    case KeyCode::RightArrow: {
      const bool left = e.key == KeyCode::LeftArrow;
      // A plain arrow over a selection goes to that edge and no further, even with Ctrl held.
      if (!shift && HasSelection()) {
        Move(left ? SelectionStart() : SelectionEnd(), false);
      } else if (ctrl) {
        Move(left ? WordLeft(focus_) : WordRight(focus_), shift);
      } else {
        Move(focus_ + (left ? -1 : 1), shift);
      }
      return;
    }
    case KeyCode::UpArrow:
    case KeyCode::DownArrow: {
      const bool up = e.key == KeyCode::UpArrow;
      // Unlike the sideways arrows, these drop the selection to its edge and then still move one
      // line from there.
      if (!shift && HasSelection()) Move(up ? SelectionStart() : SelectionEnd(), false);
      Move(up ? LineUp(focus_) : LineDown(focus_), shift);
      return;
    }
    case KeyCode::Home:
      Move(LineStart(focus_), shift);
      return;
    case KeyCode::End:
      Move(LineEnd(focus_), shift);
      return;
    case KeyCode::PageUp:
      Move(0, shift);
      return;
    case KeyCode::PageDown:
      Move(static_cast<int>(text_.size()), shift);
      return;
    case KeyCode::Return:
    case KeyCode::KeypadEnter:
      if (lineType == LineType::MultiLineNewline) {
        if (Append(u'\n')) Changed();
      } else {
        // Both other line types end editing here, which raises onEndEdit and makes ProcessEvents
        // leave the rest of the frame's events.
        DeactivateInputField();
      }
      return;
    case KeyCode::A:
      if (ctrlOnly) {
        anchor_ = 0;
        focus_ = static_cast<int>(text_.size());
      }
      return;
    case KeyCode::C:
      if (ctrlOnly) Copy();
      return;
    case KeyCode::X:
      if (ctrlOnly && HasSelection()) {
        // The copy reads the selection, so it has to come before the deletion.
        Copy();
        DeleteSelection();
        Changed();
      }
      return;
    case KeyCode::V:
      if (ctrlOnly) Paste();
      return;
    default:
      // Escape and every other key: characters come from the typed text.
      return;
  }
}

}  // namespace glyphrun
