// The touch strip: which buttons are offered, their labels, ticking and drawing.
#include "ui/text/TouchSelectionContextButtons.h"

#include <algorithm>

#include "engine/Clipboard.h"
#include "engine/TemplateFields.h"
#include "foundation/Te.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/GlyphMap.h"
#include "ui/UiFields.h"
#include "ui/text/AsciiTextInputBox.h"
#include "ui/text/UUInputField.h"

namespace glyphrun {

namespace {

// Offers editing buttons and two selection handles for a text area. SetShowing rebuilds the list
// of offered buttons through UpdateContents, from the selection, the clipboard, the caret and the
// skip flags. UpdateTic ticks the handles and that list, then shows the strip when there is a
// selection and hides it when the area has focus. Draw places the strip by the left handle and the
// area's last drawn position, so the area has to be drawn first.
constexpr const char* FIELDS[7] = {"leftDragHandle", "rightDragHandle", "cutButton",      "copyButton",
                                   "pasteButton",    "selectButton",    "selectAllButton"};

bool IsBlank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

}  // namespace

void TouchSelectionContextButtons::ReadFields(const engine::TemplateFields& f) {
  for (int i = 0; i < 7; ++i) paths_[i] = ReadPathField(f, FIELDS[i]);
}

void TouchSelectionContextButtons::Awake() {
  engine::Handle<DialogButton>* targets[7] = {&leftDragHandle, &rightDragHandle, &cutButton,      &copyButton,
                                              &pasteButton,    &selectButton,    &selectAllButton};
  for (int i = 0; i < 7; ++i) {
    // An empty path leaves its handle unset, so the code below tests each button for null before
    // using it.
    if (!paths_[i].empty()) *targets[i] = ResolveChild<DialogButton>(*this, FIELDS[i], paths_[i]);
  }
  optionButtons.reserve(6);
}

void TouchSelectionContextButtons::SetInputBox(AsciiTextInputBox* box) {
  inputBox_ = engine::Handle<AsciiTextInputBox>(box);
}

void TouchSelectionContextButtons::SetShowing(bool value) {
  isShowing_ = value;
  // The flags are dealt with before UpdateContents, which reads them to leave buttons out.
  ClearSkippedFlags();
  UpdateContents();
}

bool TouchSelectionContextButtons::BoxHasSelection() const {
  const AsciiTextInputBox* box = inputBox_.get();
  return box && box->IsSelected();
}

void TouchSelectionContextButtons::UpdateContents() {
  struct Label {
    DialogButton* button;
    const char16_t* text;
  };
  const Label labels[] = {{cutButton.get(), u"Cut"},
                          {copyButton.get(), u"Copy"},
                          {pasteButton.get(), u"Paste"},
                          {selectButton.get(), u"Select"},
                          {selectAllButton.get(), u"Select All"}};
  // Labels are set again when the language changes or while a button has no width yet. The width
  // follows the label: "Copy" with 4 symbols gives 8.
  const bool relabel = lastLanguageId != Te::id ||
                       std::any_of(std::begin(labels), std::end(labels),
                                   [](const Label& l) { return l.button && l.button->Width <= 0; });
  if (relabel) {
    lastLanguageId = Te::id;
    for (const Label& l : labels) {
      if (!l.button) continue;
      l.button->label.SetValue(Te::xt(l.text));
      l.button->Width = l.button->label.Length() + 4;
    }
  }
  // The order of the offers below is the order from left to right on screen.
  optionButtons.clear();
  const AsciiTextInputBox* box = inputBox_.get();
  const UUInputField* field = box ? box->inputBox() : nullptr;
  const bool selected = BoxHasSelection();
  auto offer = [&](const engine::Handle<DialogButton>& b) {
    if (b.get()) optionButtons.push_back(b);
  };
  if (selected) {
    offer(cutButton);
    if (!skipCopy) offer(copyButton);
  }
  if (!skipPaste && !engine::Clipboard::Get().empty()) offer(pasteButton);
  if (!selected && field) {
    const int caret = field->caretPosition();
    // Select needs a non-blank symbol just before the caret. In "ab cd" caret 2 follows "b" and
    // offers it, caret 3 follows the space and does not; at caret 0 there is no symbol to test.
    if (caret > 0 && caret <= static_cast<int>(field->text().size()) &&
        !IsBlank(field->text()[static_cast<size_t>(caret - 1)]))
      offer(selectButton);
  }
  if (!skipSelectAll) offer(selectAllButton);
}

void TouchSelectionContextButtons::UpdateTic() {
  AsciiTextInputBox* box = inputBox_.get();
  if (!box) return;
  const bool selected = BoxHasSelection();
  if (selected) {
    if (DialogButton* b = leftDragHandle.get()) b->UpdateTic();
    if (DialogButton* b = rightDragHandle.get()) b->UpdateTic();
  }
  // Goes by index and reads the size each time, because a button's handler may rebuild this list
  // during the loop, which would break an iterator.
  for (size_t i = 0; i < optionButtons.size(); ++i) {
    if (DialogButton* b = optionButtons[i].get()) b->UpdateTic();
  }
  // The selection is asked for again, since the handlers above may have changed it. The focus test
  // comes second, so with both a selection and focus the strip ends up hidden.
  if (!isShowing_ && BoxHasSelection()) SetShowing(true);
  if (isShowing_ && box->HasFocus()) SetShowing(false);
}

void TouchSelectionContextButtons::Draw(AsciiRenderProcedural& r) {
  AsciiTextInputBox* box = inputBox_.get();
  if (!box || !isShowing_) return;
  const int x0 = box->lastContainerDrawX();
  const int y0 = box->lastContainerDrawY();
  const int h = box->Height;
  const bool selected = box->IsSelected();
  DialogButton* left = leftDragHandle.get();
  DialogButton* right = rightDragHandle.get();
  if (selected) {
    for (DialogButton* handle : {left, right}) {
      // Handle positions are grid coordinates already, hence the zero offsets. With y0 5 and a
      // height of 10, handles on rows 5 to 14 are drawn.
      if (handle && handle->PositionY >= y0 && handle->PositionY <= y0 + h - 1) handle->Draw(r, 0, 0);
    }
  }
  if (optionButtons.empty() || !left) return;
  const int leftRow = left->PositionY;
  if (leftRow > y0 + h - 1) return;
  // With the left handle above the area, the strip stays only for a selection whose right handle
  // has not gone above it too.
  if (leftRow < y0 && (!selected || (right && right->PositionY < y0))) return;
  DialogButton* cut = cutButton.get();
  // Sits directly above the handle's row, or above the area's top when the handle is higher. With
  // y0 5 and a button height of 3, a handle on row 9 gives row 6 and one on row 2 gives row 2.
  const int row = std::max(leftRow, y0) - (cut ? cut->Height : 3);
  int x = x0;
  DialogButton* pressed = nullptr;
  int pressedX = 0;
  int height = 0;
  for (const auto& handle : optionButtons) {
    DialogButton* b = handle.get();
    if (!b) continue;
    b->PositionX = 0;
    b->PositionY = 0;
    b->Draw(r, x, row);
    if (b->activated()) {
      pressed = b;
      pressedX = x;
    }
    height = std::max(height, b->Height);
    // Neighbours share a border column. From x 0, widths 7 and 8 start at 0 and 6 and leave x at
    // 13, the last button's right edge, where the right corners go.
    x += b->Width - 1;
  }
  // Drawn a second time so that its shared borders lie over those of its neighbours.
  if (pressed) pressed->Draw(r, pressedX, row);
  const int bottom = row + std::max(height, 1) - 1;
  r.SetCell(x0, row, SpecialSymbols::Map(u'\u250C'));
  r.SetCell(x0, bottom, SpecialSymbols::Map(u'\u2514'));
  r.SetCell(x, row, SpecialSymbols::Map(u'\u2510'));
  r.SetCell(x, bottom, SpecialSymbols::Map(u'\u2518'));
}

}  // namespace glyphrun
