// The editor text area: mirroring, rows, undo, drawing of caret and selection, and touch.
#include "ui/text/AsciiTextInputBox.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Clipboard.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/TemplateFields.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "render/audio/SfxController.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/input/AsciiMouse.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/AsciiStringRow.h"
#include "ui/UiFields.h"
#include "ui/text/TouchSelectionContextButtons.h"
#include "ui/text/UUInputField.h"

namespace glyphrun {

namespace {

// Keeps a multi-line text area in step with an input field that does the actual typing. The field
// holds the text as one string; Mirror, run at the start of each Draw, compares it with fullText_,
// records an undo step on a difference, and rebuilds lines_ and the row widgets. Positions travel
// between the field's flat index and column and line through PositionOf and CoordinatesOf, which
// both rely on lines_ being current. Draw then recolours cells for caret and selection on top of
// the drawn rows. UpdateTouch runs a state machine per tic that decides between tapping,
// scrolling, placing the caret and dragging selection handles.
constexpr int UNDECIDED_TICS = 6;  // 0.2 s
constexpr int HOLD_TO_SELECT_TICS = 20;
constexpr int BACK_TO_CARET_TICS = 6;

bool IsBlank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// The inverse of SplitLines: breaks go between lines only, so {"a", ""} becomes "a\n" and splits
// back into the same two lines.
std::u16string Join(const std::vector<std::u16string>& lines) {
  std::u16string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += u'\n';
    out += lines[i];
  }
  return out;
}

}  // namespace

void AsciiTextInputBox::ReadFields(const engine::TemplateFields& f) {
  ScrollContainer::ReadFields(f);
  cursorBlinkPeriod = f.Float("cursorBlinkPeriod", cursorBlinkPeriod);
  prototypePath_ = ReadPathField(f, "prototypeRow");
  touchZoomPath_ = ReadPathField(f, "touchZoom");
  truncateHorizontal = f.Bool("truncateHorizontal", truncateHorizontal);
  useReplaceMap = f.Bool("useReplaceMap", useReplaceMap);
}

void AsciiTextInputBox::Awake() {
  ScrollContainer::Awake();
  prototypeRow = ResolveChild<AsciiStringRow>(*this, "prototypeRow", prototypePath_);
  touchZoom = ResolveChild<AsciiSprite>(*this, "touchZoom", touchZoomPath_);
  UUInputField* field = gameObject().GetComponentInChildren<UUInputField>(true);
  // An area without a field of its own gets one that accepts line breaks, so the rest of the class
  // can work the same way in both cases.
  if (!field) {
    field = gameObject().AddComponent<UUInputField>();
    field->lineType = UUInputField::LineType::MultiLineNewline;
  }
  input_ = engine::Handle<UUInputField>(field);
  field->onValueChanged.Subscribe(this, [this](const std::u16string& v) { OnValueChanged(v); });
  field->onEndEdit.Subscribe(this, [this](const std::u16string&) { OnEndEdit(); });
}

void AsciiTextInputBox::SetTouchSelectionContextButtons(TouchSelectionContextButtons* strip) {
  strip_ = engine::Handle<TouchSelectionContextButtons>(strip);
}

void AsciiTextInputBox::Start() {
  TouchSelectionContextButtons* strip = strip_.get();
  // The strip's buttons are subscribed only here, so the strip has to be handed over before Start
  // runs.
  if (!strip) return;
  if (DialogButton* b = strip->leftDragHandle.get())
    b->OnDown.Subscribe(this, [this](DialogButton*) { OnHandleDown(true); });
  if (DialogButton* b = strip->rightDragHandle.get())
    b->OnDown.Subscribe(this, [this](DialogButton*) { OnHandleDown(false); });
  if (DialogButton* b = strip->cutButton.get())
    b->OnPressed.Subscribe(this, [this](DialogButton*) { Cut(); });
  if (DialogButton* b = strip->copyButton.get())
    b->OnPressed.Subscribe(this, [this](DialogButton*) { Copy(); });
  if (DialogButton* b = strip->pasteButton.get())
    b->OnPressed.Subscribe(this, [this](DialogButton*) { Paste(); });
  if (DialogButton* b = strip->selectButton.get())
    b->OnPressed.Subscribe(this, [this](DialogButton*) { SelectWord(); });
  if (DialogButton* b = strip->selectAllButton.get())
    b->OnPressed.Subscribe(this, [this](DialogButton*) { SelectAll(); });
}

void AsciiTextInputBox::OnDestroy() {
  // The subscriptions end with this object; the strip lets go of it.
  Clear();
  rows_.clear();
  rowPool_.clear();
  if (TouchSelectionContextButtons* strip = strip_.get()) {
    // The strip may have been given to another box in the meantime; only a strip that still points
    // here is released.
    if (strip->inputBox() == this) strip->SetInputBox(nullptr);
  }
  strip_ = {};
}

bool AsciiTextInputBox::HasFocus() const {
  const UUInputField* field = input_.get();
  return field && field->allowInput();
}

bool AsciiTextInputBox::IsSelected() const {
  const UUInputField* field = input_.get();
  return field && field->selectionAnchorPosition() != field->selectionFocusPosition();
}

void AsciiTextInputBox::DeactivateInput() {
  if (UUInputField* field = input_.get()) field->DeactivateInputField();
}

void AsciiTextInputBox::SetText(const std::vector<std::u16string>& lines) {
  textSet_ = true;
  lines_ = lines;
  // RebuildRows works from lines_ alone. fullText_ and the field then receive the same string, so
  // the next Mirror sees no difference and records no undo step for text set by the program.
  RebuildRows();
  fullText_ = Join(lines_);
  if (UUInputField* field = input_.get()) field->SetText(fullText_);
}

// Yields at least one line: an empty text gives one empty line, and a trailing break gives an
// empty last line.
void AsciiTextInputBox::SplitLines() {
  lines_.clear();
  size_t start = 0;
  for (;;) {
    const size_t lf = fullText_.find(u'\n', start);
    if (lf == std::u16string::npos) {
      lines_.push_back(fullText_.substr(start));
      break;
    }
    lines_.push_back(fullText_.substr(start, lf - start));
    start = lf + 1;
  }
}

void AsciiTextInputBox::RebuildRows() {
  // Back to the pool in reverse, so each line takes the row it had: an unchanged line's
  // text costs one comparison.
  for (auto it = rows_.rbegin(); it != rows_.rend(); ++it) rowPool_.push_back(*it);
  rows_.clear();
  // The container has to forget its old rows before the loop adds them again, or reused rows would
  // be listed twice.
  Clear();
  for (const std::u16string& line : lines_) {
    AsciiStringRow* row = nullptr;
    // A pooled handle may point to a row that is gone; those are dropped until a live one turns up
    // or the pool is empty. Rows left over after the loop stay pooled for a longer text.
    while (!row && !rowPool_.empty()) {
      row = rowPool_.back().get();
      rowPool_.pop_back();
    }
    if (!row) {
      engine::GameObject* object = engine::World::Get().CreateGameObject("Line");
      object->transform().SetParent(&gameObject().transform(), false);
      row = object->AddComponent<AsciiStringRow>();
      if (const AsciiStringRow* proto = prototypeRow.get()) row->asciiString = proto->asciiString;
      // A program's "#" shows.
      row->asciiString.transparentSymbol = 0;
      row->Height = 1;
      row->Width = Width;
    }
    row->SetText(line);
    rows_.emplace_back(row);
    AddRow(row);
  }
  OnLinesChanged.Raise();
}

// Turns column and line into the field's flat index, where each line break counts as one
// character. Both arguments are clamped in place, so the caller gets back the cell really used.
// With lines "ab" and "cde", (1, 1) is 3 + 1 = 4, and (9, 0) is pulled back to column 2, index 2.
int AsciiTextInputBox::PositionOf(int& x, int& y) const {
  const int n = static_cast<int>(lines_.size());
  if (n == 0) {
    x = y = 0;
    return 0;
  }
  y = std::clamp(y, 0, n - 1);
  int length = static_cast<int>(lines_[static_cast<size_t>(y)].size());
  // With truncation on, the caret cannot be placed beyond the area's right edge.
  if (truncateHorizontal) length = std::min(length, Width);
  x = std::clamp(x, 0, length);
  int p = 0;
  for (int i = 0; i < y; ++i) p += static_cast<int>(lines_[static_cast<size_t>(i)].size()) + 1;
  return p + x;
}

void AsciiTextInputBox::CoordinatesOf(int position, int& x, int& y) const {
  int left = position;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const int length = static_cast<int>(lines_[i].size());
    if (length >= left) {
      x = left;
      y = static_cast<int>(i);
      return;
    }
    left -= length + 1;
  }
  // An index past the text gives a line one below the last, so callers have to check y or clamp it
  // before indexing lines_.
  x = 0;
  y = static_cast<int>(lines_.size());
}

void AsciiTextInputBox::PlaceCaret(int x, int y) {
  const int p = PositionOf(x, y);
  if (UUInputField* field = input_.get()) {
    field->SetCaretPosition(p);
    // Anchor and focus go to the caret's index as well, which drops any selection.
    field->SetSelectionAnchorPosition(p);
    field->SetSelectionFocusPosition(p);
  }
  lastCaretPosition_ = p;
  // x and y were clamped by PositionOf, so the caret cell lies within the text even when the
  // request did not.
  caretX = x;
  caretY = y;
  // Restarts the blink in its visible half, so a moved caret shows at once.
  elapsedTime = 0;
}

// x and y are cells of the visible area; the scroll is added here to get a text line. An empty
// area first gets one empty line, so that there is a row for the caret.
void AsciiTextInputBox::ActivateAt(int x, int y) {
  if (lines_.empty()) SetText({u""});
  if (UUInputField* field = input_.get()) field->ActivateInputField();
  PlaceCaret(x, y + displayScrollY_);
  // Counted down by Update, one per frame. Until it reaches 0, Mirror only writes
  // lastCaretPosition_ back to the field, so a caret moved by the activation itself does not win
  // over the chosen cell.
  activationHack = 2;
}

void AsciiTextInputBox::SelectWordAt(int index) {
  UUInputField* field = input_.get();
  if (!field) return;
  const std::u16string& t = field->text();
  // A blank, or an index outside the text, leaves the selection as it was. This also covers -1
  // from SelectWord and a caret standing at the very end.
  if (index < 0 || index >= static_cast<int>(t.size()) || IsBlank(t[static_cast<size_t>(index)])) return;
  int start = index;
  while (start > 0 && !IsBlank(t[static_cast<size_t>(start - 1)])) --start;
  int end = index;
  while (end < static_cast<int>(t.size()) && !IsBlank(t[static_cast<size_t>(end)])) ++end;
  // The selection is half open: in "foo bar", index 5 gives 4 to 7, with 7 one past the last
  // letter. Breaks count as blank, so a word never runs into the next line.
  field->SetSelectionAnchorPosition(start);
  field->SetSelectionFocusPosition(end);
}

void AsciiTextInputBox::Undo() {
  if (undoStack.empty()) return;
  // The present state goes onto the other stack before it is replaced, so Undo and Redo reverse
  // each other. The step is copied before pop_back, which destroys the element.
  redoStack.push_back({fullText_, lastCaretPosition_});
  const UndoStep step = undoStack.back();
  undoStack.pop_back();
  ApplyStep(step);
}

void AsciiTextInputBox::Redo() {
  if (redoStack.empty()) return;
  undoStack.push_back({fullText_, lastCaretPosition_});
  const UndoStep step = redoStack.back();
  redoStack.pop_back();
  ApplyStep(step);
}

void AsciiTextInputBox::ApplyStep(const UndoStep& step) {
  // Set together with the field's text: if the two differed, Mirror would take the undo for a new
  // edit and clear redoStack.
  fullText_ = step.text;
  UUInputField* field = input_.get();
  if (field) field->SetText(fullText_);
  SplitLines();
  RebuildRows();
  // The caret comes last, once the field holds the text it refers to and lines_ can translate it.
  if (field) field->SetCaretPosition(step.caretPosition);
}

void AsciiTextInputBox::OnValueChanged(const std::u16string& value) {
  std::u16string v = value;
  UUInputField* field = input_.get();
  if (useReplaceMap && field) {
    int caret = field->caretPosition();
    bool replaced = false;
    for (const auto& [key, replacement] : replaceMap) {
      if (key.empty()) continue;
      size_t from = 0;
      for (;;) {
        const size_t at = v.find(key, from);
        if (at == std::u16string::npos) break;
        v.replace(at, key.size(), replacement);
        // Only a match that starts before the caret shifts it. A two-character key at index 3,
        // replaced by one character, moves a caret at 5 to 4.
        if (static_cast<int>(at) < caret)
          caret += static_cast<int>(replacement.size()) - static_cast<int>(key.size());
        replaced = true;
        // The search resumes at the replacement's start, not behind it, so a key formed by the
        // replacement and the text after it is found as well.
        from = at;
        // A replacement that holds its own key would be found again at once.
        if (replacement.find(key) != std::u16string::npos) from = at + replacement.size();
      }
    }
    if (replaced) {
      // Text, lines and rows are all renewed here, so the caret set afterwards is read against the
      // replaced text.
      fullText_ = v;
      field->SetText(v);
      SplitLines();
      RebuildRows();
      field->SetCaretPosition(caret);
    }
  }
  // The first value of an edit has no predecessor, so it is stored as both previous and current.
  // OnEndEdit clears valuesKnown_, which starts the pairing afresh for the next edit.
  previousValue_ = valuesKnown_ ? currentValue_ : v;
  currentValue_ = v;
  valuesKnown_ = true;
}

void AsciiTextInputBox::OnEndEdit() {
  // No on-screen keyboard here, so an edit never ends by cancelling.
  if (UUInputField::wasCanceled() && valuesKnown_) {
    if (UUInputField* field = input_.get()) field->SetText(previousValue_);
  }
  valuesKnown_ = false;
  previousValue_.clear();
  currentValue_.clear();
}

void AsciiTextInputBox::Update() {
  if (!textSet_) return;
  elapsedTime += Utils::deltaTime();
  if (activationHack > 0) {
    --activationHack;
    // Undo keys are not looked at either while the activation settles.
    return;
  }
  // Undo keys belong to the area only while it takes typing.
  if (!HasFocus()) return;
  for (const engine::InputEvent& e : engine::Input::events()) {
    // Key repeats are skipped, so holding the keys undoes a single step. Control or Meta is
    // needed, and Shift added to it turns the undo into a redo.
    if (e.kind != engine::InputEvent::Kind::KeyPress || e.key != engine::KeyCode::Z || e.repeat) continue;
    if ((e.modifiers & (engine::MOD_CONTROL | engine::MOD_META)) == 0) continue;
    if (e.modifiers & engine::MOD_SHIFT) {
      Redo();
    } else {
      Undo();
    }
  }
}

// Pulls the field's state into the area. The order matters: the text and its lines come first,
// then a scheduled caret, then the comparison of caret and selection, because each later step
// translates indices through lines_.
void AsciiTextInputBox::Mirror() {
  UUInputField* field = input_.get();
  if (!field) return;
  if (activationHack >= 1) {
    field->SetCaretPosition(lastCaretPosition_);
    return;
  }
  if (field->text() != fullText_) {
    // fullText_ and lastCaretPosition_ still describe the state before the edit, as both are
    // updated further down. A fresh edit makes the redo steps meaningless, so they go, and beyond
    // UNDO_LIMIT the oldest step is dropped.
    undoStack.push_back({fullText_, lastCaretPosition_});
    redoStack.clear();
    if (static_cast<int>(undoStack.size()) > UNDO_LIMIT) undoStack.erase(undoStack.begin());
    fullText_ = field->text();
    SplitLines();
    if (truncateHorizontal) {
      int x = 0, y = 0;
      CoordinatesOf(field->caretPosition(), x, y);
      // Only the caret's line is cut. With Width 10, a line grown to 12 characters loses its last
      // two, and the shortened text is written back so field and lines agree. Width is checked
      // against 0 because resize takes an unsigned size.
      if (y < static_cast<int>(lines_.size()) &&
          static_cast<int>(lines_[static_cast<size_t>(y)].size()) >= Width && Width >= 0) {
        lines_[static_cast<size_t>(y)].resize(static_cast<size_t>(Width));
        const int caret = field->caretPosition();
        fullText_ = Join(lines_);
        field->SetText(fullText_);
        field->SetCaretPosition(caret);
      }
    }
    RebuildRows();
  }
  // Set by Paste, whose new text reaches lines_ only in the block above; -1 means nothing is
  // scheduled.
  if (scheduledCaretPosition >= 0) {
    int x = 0, y = 0;
    CoordinatesOf(scheduledCaretPosition, x, y);
    PlaceCaret(x, y);
    scheduledCaretPosition = -1;
  }
  const int caret = field->caretPosition();
  const int anchor = field->selectionAnchorPosition();
  const int focus = field->selectionFocusPosition();
  if (field->allowInput() &&
      (caret != lastCaretPosition_ || anchor != lastSelectionStart_ || focus != lastSelectionEnd_)) {
    lastCaretPosition_ = caret;
    lastSelectionStart_ = anchor;
    lastSelectionEnd_ = focus;
    elapsedTime = 0;
    CoordinatesOf(caret, caretX, caretY);
    if (caretY - scrollY_ >= Height - 1) {
      SetScrollY(caretY - Height + 1, true);
      RefreshPrecompute();
    } else if (caretY < scrollY_) {
      SetScrollY(caretY, true);
      RefreshPrecompute();
    }
  }
}

void AsciiTextInputBox::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  // Runs before the container draws, so the rows show this frame's text.
  Mirror();
  ScrollContainer::Draw(r, offsetX, offsetY);
  // Read after the container has drawn, so that caret and selection use the origin of this very
  // draw.
  const int ox = lastContainerDrawX();
  const int oy = lastContainerDrawY();
  auto insideArea = [&](int x, int y) { return x >= ox && x < ox + Width && y >= oy && y < oy + Height; };
  const UUInputField* field = input_.get();
  if (!field) return;
  TouchSelectionContextButtons* strip = strip_.get();
  const int anchor = field->selectionAnchorPosition();
  const int focus = field->selectionFocusPosition();
  if (anchor == focus) {
    const bool showCaret = field->allowInput() || currentTouchState == TouchState::PositioningCaret ||
                           currentTouchState == TouchState::EditContextButtons;
    const bool blinkOn =
        cursorBlinkPeriod > 0 && std::fmod(elapsedTime, cursorBlinkPeriod) < cursorBlinkPeriod / 2;
    const int cx = ox + caretX;
    const int cy = oy + caretY - displayScrollY_;
    if (showCaret && blinkOn && insideArea(cx, cy)) {
      if (AsciiCellProcedural* cell = r.GetCell(cx, cy)) {
        // The foreground takes the old background before that is overwritten; swapped, the glyph
        // would vanish into its own cell.
        cell->foregroundColor = cell->backgroundColor;
        cell->backgroundColor = ColorConstants::white;
      }
      if (strip) {
        if (DialogButton* left = strip->leftDragHandle.get()) left->PositionY = cy;
      }
    }
  } else {
    const int start = std::min(anchor, focus);
    const int end = std::max(anchor, focus);
    int sx = 0, sy = 0, ex = 0, ey = 0;
    CoordinatesOf(start, sx, sy);
    // end is exclusive, so the last selected character is at end - 1; translating end itself could
    // land on the following line.
    CoordinatesOf(end - 1, ex, ey);
    if (strip) {
      if (DialogButton* left = strip->leftDragHandle.get()) {
        // The left handle starts three cells before the first selected character and the right one
        // sits just after the last. UpdateTouch undoes these offsets with +3 and -1 while
        // dragging, so the numbers have to change together.
        left->PositionX = ox + sx - 3;
        left->PositionY = oy + sy - displayScrollY_;
      }
      if (DialogButton* right = strip->rightDragHandle.get()) {
        right->PositionX = ox + ex + 1;
        right->PositionY = oy + ey - displayScrollY_;
      }
    }
    // Only the lines on the area's rows.
    const int first = std::max(sy, displayScrollY_);
    const int last = std::min(ey, displayScrollY_ + Height - 1);
    if (first <= last) {
      int lineStart = 0;
      for (int i = 0; i < first && i < static_cast<int>(lines_.size()); ++i)
        lineStart += static_cast<int>(lines_[static_cast<size_t>(i)].size()) + 1;
      for (int line = first; line <= last && line < static_cast<int>(lines_.size()); ++line) {
        const int length = static_cast<int>(lines_[static_cast<size_t>(line)].size());
        const int from = std::max(start, lineStart);
        const int to = std::min(end, lineStart + length + 1);
        const int row = oy + line - displayScrollY_;
        for (int p = from; p < to; ++p) {
          const int x = ox + p - lineStart;
          if (!insideArea(x, row)) continue;
          if (AsciiCellProcedural* cell = r.GetCell(x, row)) {
            cell->foregroundColor = cell->backgroundColor;
            cell->backgroundColor = ColorConstants::lightGrey;
          }
        }
        lineStart += length + 1;
      }
    }
  }
  if (magnifierEnabled_) {
    DrawMagnifier(r, ox, oy);
  } else {
    overdrawTouchZoomSprite = false;
  }
}

void AsciiTextInputBox::DrawMagnifier(AsciiRenderProcedural& r, int ox, int oy) {
  const AsciiMouse* mouse = AsciiMouse::singleton;
  const int cx = ox + caretX;
  const int cy = oy + caretY - displayScrollY_;
  // Shown only while the pointer is within three columns of the caret and the caret's row is not
  // above the area.
  if (!mouse || std::abs(mouse->x - cx) > 3 || cy < oy) {
    overdrawTouchZoomSprite = false;
    return;
  }
  overdrawTouchZoomSprite = true;
  auto glyphAt = [&](int x) {
    const AsciiCellProcedural* cell = r.GetCell(x, cy);
    return cell ? cell->GetValue() : 32;
  };
  // The glyphs are read before the sprite is drawn, since the sprite may cover the cells they come
  // from.
  const int left = glyphAt(cx - 1);
  const int middle = glyphAt(cx);
  const int right = glyphAt(cx + 1);
  if (AsciiSprite* sprite = touchZoom.get()) sprite->Draw(r, cx, cy);
  auto put = [&](int x, int y, int glyph, const engine::Color& color) {
    if (r.CheckLimits(x, y)) r.SetCell(x, y, glyph, color);
  };
  put(cx, cy - 3, middle, ColorConstants::white);
  put(cx - 1, cy - 3, left, ColorConstants::lightGrey);
  put(cx + 1, cy - 3, right, ColorConstants::lightGrey);
  put(cx - 3, cy - 3, 32, ColorConstants::white);
  put(cx + 3, cy - 3, 32, ColorConstants::white);
  for (int y : {cy - 4, cy - 2}) {
    put(cx - 2, y, 32, ColorConstants::white);
    put(cx + 2, y, 32, ColorConstants::white);
  }
}

// Tests against the origin of the last draw, so a touch is matched with what is on screen.
bool AsciiTextInputBox::PointerInside() const {
  const AsciiMouse* m = AsciiMouse::singleton;
  if (!m) return false;
  const int ox = lastContainerDrawX();
  const int oy = lastContainerDrawY();
  return m->x >= ox && m->x < ox + Width && m->y >= oy && m->y < oy + Height;
}

bool AsciiTextInputBox::NearGlyph(int px, int py) const {
  const int ox = lastContainerDrawX();
  const int oy = lastContainerDrawY();
  // Looks at three rows and nine columns around the pointer, so a finger slightly beside the text
  // still counts as touching it.
  for (int dy = -1; dy <= 1; ++dy) {
    const int line = py + dy - oy + displayScrollY_;
    if (line < 0 || line >= static_cast<int>(lines_.size())) continue;
    const std::u16string& text = lines_[static_cast<size_t>(line)];
    for (int dx = -4; dx <= 4; ++dx) {
      const int column = px + dx - ox;
      if (column >= 0 && column < static_cast<int>(text.size()) &&
          !IsBlank(text[static_cast<size_t>(column)]))
        return true;
    }
  }
  return false;
}

void AsciiTextInputBox::CollapseSelection() {
  if (UUInputField* field = input_.get()) field->SetSelectionFocusPosition(field->selectionAnchorPosition());
}

void AsciiTextInputBox::SetTouchState(TouchState state) {
  const TouchState old = currentTouchState;
  // Leaving a state is cleaned up before the new one is entered. Input therefore ends, and the
  // scroll lock is lifted, whichever state follows.
  if (old == TouchState::InputKeyboard) DeactivateInput();
  if (old == TouchState::PositioningCaret) {
    magnifierEnabled_ = false;
    SetScrollingLocked(false);
  }
  TouchSelectionContextButtons* strip = strip_.get();
  const AsciiMouse* m = AsciiMouse::singleton;
  switch (state) {
    case TouchState::InputKeyboard:
      if (strip) strip->SetShowing(false);
      CollapseSelection();
      if (m) ActivateAt(m->x - lastContainerDrawX(), m->y - lastContainerDrawY());
      break;
    case TouchState::PositioningCaret:
      overdrawTouchZoomSprite = false;
      magnifierEnabled_ = true;
      SetScrollingLocked(true);
      if (strip) strip->SetShowing(false);
      CollapseSelection();
      break;
    case TouchState::Idle:
      prevEditingContextButtons = false;
      if (strip) strip->SetShowing(false);
      CollapseSelection();
      break;
    // The undecided, scrolling, button and dragging states keep selection and strip untouched;
    // that lets a scroll begun from EditContextButtons return there with its selection intact.
    default:
      break;
  }
  currentTouchState = state;
  elapsedTouchStateTics = 0;
}

void AsciiTextInputBox::UpdateTic() {
  ScrollContainer::UpdateTic();
  UpdateTouch();
}

void AsciiTextInputBox::UpdateTouch() {
  const AsciiMouse* m = AsciiMouse::singleton;
  if (!m) return;
  ++elapsedTouchStateTics;
  const bool press = m->down0;
  const bool held = m->isDown0;
  const bool inside = PointerInside();
  const bool onTarget = IsButton(m->x, m->y);
  // Has to be worked out before the last pointer cell is overwritten just below.
  const bool moved = m->x != lastPointerX_ || m->y != lastPointerY_;
  lastPointerX_ = m->x;
  lastPointerY_ = m->y;
  const int ox = lastContainerDrawX();
  const int oy = lastContainerDrawY();
  UUInputField* field = input_.get();
  switch (currentTouchState) {
    case TouchState::Idle:
      if (press && inside && !onTarget) SetTouchState(TouchState::TouchingUndecided);
      break;
    case TouchState::TouchingUndecided:
      if (!held) {
        // A short touch released inside is a tap and starts typing at that cell.
        SetTouchState(inside ? TouchState::InputKeyboard : TouchState::Idle);
      } else if (elapsedTouchStateTics >= UNDECIDED_TICS || std::abs(m->dragAccumulatedX) >= 2) {
        SetTouchState(NearGlyph(m->x, m->y) ? TouchState::PositioningCaret : TouchState::Scrolling);
      } else if (std::abs(m->dragAccumulatedY) >= 2) {
        SetTouchState(TouchState::Scrolling);
      }
      break;
    case TouchState::Scrolling:
      if (!held) SetTouchState(prevEditingContextButtons ? TouchState::EditContextButtons : TouchState::Idle);
      break;
    case TouchState::PositioningCaret:
      if (!held) {
        SetTouchState(inside ? TouchState::InputKeyboard : TouchState::Idle);
        break;
      }
      PlaceCaret(m->x - ox, m->y - oy + displayScrollY_);
      // Restarts the count, so only a pointer that rests for 20 tics in one cell selects the word.
      if (moved) elapsedTouchStateTics = 0;
      if (elapsedTouchStateTics >= HOLD_TO_SELECT_TICS) {
        if (SfxController* sfx = SfxController::singleton()) sfx->Play(u"click");
        if (field) SelectWordAt(field->caretPosition());
        if (TouchSelectionContextButtons* strip = strip_.get()) strip->SetShowing(true);
        editContextButtonsCanGoBackToPositionCaret = true;
        SetTouchState(TouchState::EditContextButtons);
      }
      break;
    case TouchState::EditContextButtons:
      if (press && !onTarget) {
        if (inside) {
          SetTouchState(TouchState::TouchingUndecided);
          // Set after the change of state, and cleared only on entering Idle. Scrolling reads it
          // on release to decide whether to return to the buttons.
          prevEditingContextButtons = true;
        } else {
          SetTouchState(TouchState::Idle);
        }
      } else if (m->up0) {
        // Letting go ends the way back to the caret: only the touch that made the selection by
        // holding may return to PositioningCaret by moving on.
        editContextButtonsCanGoBackToPositionCaret = false;
      } else if (held && elapsedTouchStateTics >= BACK_TO_CARET_TICS && moved &&
                 editContextButtonsCanGoBackToPositionCaret) {
        SetTouchState(TouchState::PositioningCaret);
      }
      break;
    case TouchState::DraggingLeftHandle:
    case TouchState::DraggingRightHandle: {
      if (!held) {
        SetTouchState(TouchState::EditContextButtons);
        break;
      }
      if (!field) break;
      const bool left = currentTouchState == TouchState::DraggingLeftHandle;
      int x = m->x + dragHandleOffsetX - ox + (left ? 3 : -1);
      int y = m->y + dragHandleOffsetY + displayScrollY_ - oy;
      const int p = PositionOf(x, y);
      if (left) {
        // Keeps at least one character selected: the anchor stays below the focus. On the other
        // side p + 1 takes in the character under the handle, as the focus is exclusive; with
        // anchor 4 and p 2 the focus becomes 5.
        field->SetSelectionAnchorPosition(std::min(p, field->selectionFocusPosition() - 1));
      } else {
        field->SetSelectionFocusPosition(std::max(p + 1, field->selectionAnchorPosition() + 1));
      }
      break;
    }
    case TouchState::InputKeyboard:
      if (!HasFocus()) {
        SetTouchState(TouchState::Idle);
      } else if (press && inside) {
        // A press inside moves the caret without a change of state, so the input stays active.
        ActivateAt(m->x - ox, m->y - oy);
      } else if (press) {
        SetTouchState(TouchState::Idle);
      }
      break;
  }
}

void AsciiTextInputBox::OnHandleDown(bool left) {
  TouchSelectionContextButtons* strip = strip_.get();
  const AsciiMouse* m = AsciiMouse::singleton;
  if (!strip || !m) return;
  DialogButton* handle = left ? strip->leftDragHandle.get() : strip->rightDragHandle.get();
  if (!handle) return;
  SetTouchState(left ? TouchState::DraggingLeftHandle : TouchState::DraggingRightHandle);
  // Remembers how far the handle lies from the pointer, so it keeps that distance during the drag
  // and does not jump to the pointer.
  dragHandleOffsetX = handle->lastDrawnX() - m->x;
  dragHandleOffsetY = handle->lastDrawnY() - m->y;
}

void AsciiTextInputBox::Cut() {
  UUInputField* field = input_.get();
  if (!field) return;
  const int start = std::min(field->selectionAnchorPosition(), field->selectionFocusPosition());
  const int end = std::max(field->selectionAnchorPosition(), field->selectionFocusPosition());
  std::u16string t = field->text();
  int x = 0, y = 0;
  CoordinatesOf(start, x, y);
  // PlaceCaret collapses the selection, so start, end and the text copy have to be taken before
  // it.
  PlaceCaret(x, y);
  (void)engine::Clipboard::Set(t.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
  t.erase(static_cast<size_t>(start), static_cast<size_t>(end - start));
  // Only the field changes here; the next Mirror sees the difference, records the undo step and
  // rebuilds the rows.
  field->SetText(t);
  if (TouchSelectionContextButtons* strip = strip_.get()) {
    strip->skipCopy = true;
    strip->UpdateContents();
  }
}

void AsciiTextInputBox::Copy() {
  UUInputField* field = input_.get();
  if (!field) return;
  const int start = std::min(field->selectionAnchorPosition(), field->selectionFocusPosition());
  const int end = std::max(field->selectionAnchorPosition(), field->selectionFocusPosition());
  (void)engine::Clipboard::Set(
      field->text().substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
  if (TouchSelectionContextButtons* strip = strip_.get()) {
    strip->skipCopy = true;
    strip->UpdateContents();
  }
}

void AsciiTextInputBox::Paste() {
  UUInputField* field = input_.get();
  if (!field) return;
  const int start = std::min(field->selectionAnchorPosition(), field->selectionFocusPosition());
  const int end = std::max(field->selectionAnchorPosition(), field->selectionFocusPosition());
  std::u16string pasted;
  for (char16_t c : engine::Clipboard::Get()) {
    // Drops control characters except line feed and tab, so "a\r\nb" arrives as "a\nb" and leaves
    // no stray carriage return in a line.
    if (c >= 0x20 || c == u'\n' || c == u'\t') pasted += c;
  }
  const std::u16string& t = field->text();
  // Replaces the selection; with none, start equals end and the text is inserted at that point.
  field->SetText(t.substr(0, static_cast<size_t>(start)) + pasted + t.substr(static_cast<size_t>(end)));
  // The caret goes behind the pasted text, but lines_ still describes the old text, so Mirror
  // places it after splitting. Pasting 3 characters at 4 schedules 7.
  scheduledCaretPosition = start + static_cast<int>(pasted.size());
  if (TouchSelectionContextButtons* strip = strip_.get()) {
    strip->skipPaste = true;
    strip->UpdateContents();
  }
}

void AsciiTextInputBox::SelectWord() {
  // Takes the character before the anchor, so a caret just behind a word selects that word.
  if (UUInputField* field = input_.get()) SelectWordAt(field->selectionAnchorPosition() - 1);
  if (TouchSelectionContextButtons* strip = strip_.get()) strip->UpdateContents();
}

void AsciiTextInputBox::SelectAll() {
  if (UUInputField* field = input_.get()) {
    field->SetSelectionAnchorPosition(0);
    field->SetSelectionFocusPosition(static_cast<int>(field->text().size()));
  }
  if (TouchSelectionContextButtons* strip = strip_.get()) {
    strip->skipSelectAll = true;
    strip->UpdateContents();
  }
}

}  // namespace glyphrun
