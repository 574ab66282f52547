// The drop-down list's rows, opening and closing, and drawing.
#include "ui/ComboBox.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/core/Format.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/input/AsciiMouse.h"
#include "render/sprites/SpriteFields.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Keeps a list of strings as copies of a prototype button and moves between a closed box and an
// open list. allValues, allButtons and rowSubscriptions_ run in parallel, so one index names a
// value, its button and its subscription, and currentIndex_ picks the selected one. The arrow's
// press opens the list; a row's press or a release outside closes it. SetState works out the
// height and scrolling that the open list is then ticked and drawn with.
void ComboBox::ReadFields(const engine::TemplateFields& f) {
  ScrollContainer::ReadFields(f);
  borderPath_ = ReadPathField(f, "border");
  arrowPath_ = ReadPathField(f, "arrowButton");
  prototypePath_ = ReadPathField(f, "rowPrototype");
  ReadColorField(f, "highlightColor", highlightColor);
  maxHeight = f.Int("maxHeight", maxHeight);
}

void ComboBox::Awake() {
  ScrollContainer::Awake();
  modalFade = engine::Handle<ModalFade>(GetComponent<ModalFade>());
  if (!border) border = ResolveChild<DialogNineSlice>(*this, "border", borderPath_);
  if (!arrowButton) arrowButton = ResolveChild<DialogButton>(*this, "arrowButton", arrowPath_);
  if (!rowPrototype) rowPrototype = ResolveChild<DialogButton>(*this, "rowPrototype", prototypePath_);
  if (DialogButton* arrow = arrowButton.get()) {
    arrowSubscription_ = arrow->OnPressed.Subscribe(this, [this](DialogButton*) { SetState(State::Open); });
  }
}

void ComboBox::OnDestroy() {
  // The arrow's callback captures this box, so it is removed before the box goes; the arrow may
  // already be gone, hence the check.
  if (DialogButton* arrow = arrowButton.get()) arrow->OnPressed.Unsubscribe(arrowSubscription_);
  Clear();
}

void ComboBox::SetValues(const std::vector<std::u16string>& values) {
  Clear();
  for (const std::u16string& v : values) AddRow(v);
}

void ComboBox::AddRow(const std::u16string& value) {
  DialogButton* prototype = rowPrototype.get();
  // With no prototype, or a copy without a DialogButton, nothing is stored, so the parallel lists
  // keep equal lengths.
  if (!prototype) return;
  const std::u16string text = u" " + value;
  engine::GameObject* copy = engine::Templates::Instantiate(&prototype->gameObject(), &transform());
  DialogButton* row = copy ? copy->GetComponent<DialogButton>() : nullptr;
  if (!row) return;
  row->label.initialString = text;
  row->label.SetValue(text);
  ScrollContainer::AddRow(row, false);
  allValues.push_back(text);
  allButtons.emplace_back(row);
  rowSubscriptions_.push_back(
      row->OnPressed.Subscribe(this, [this](DialogButton* pressed) { HandleRowPressed(pressed); }));
}

// Puts the selection back to 0 without raising OnIndexChanged, so SetValues also loses the old
// choice: call SetCurrentIndex after it, not before.
void ComboBox::Clear() {
  ScrollContainer::Clear();
  currentIndex_ = 0;
  allValues.clear();
  for (size_t i = 0; i < allButtons.size(); ++i) {
    DialogButton* row = allButtons[i].get();
    if (!row) continue;
    if (i < rowSubscriptions_.size()) row->OnPressed.Unsubscribe(rowSubscriptions_[i]);
    engine::World::Get().Destroy(&row->gameObject());
  }
  rowSubscriptions_.clear();
  allButtons.clear();
  activeButton.reset();
}

void ComboBox::DebugTestData() {
  std::vector<std::u16string> values;
  for (int i = 0; i < 10; ++i) values.push_back(u"Row " + ToText(i));
  SetValues(values);
}

std::u16string ComboBox::currentValue() const {
  if (currentIndex_ < 0 || static_cast<size_t>(currentIndex_) >= allValues.size()) return {};
  return allValues[static_cast<size_t>(currentIndex_)];
}

void ComboBox::UpdateHeight() {
  AsciiRenderProcedural* grid = MainGrid(nullptr);
  int h = std::min(maxHeight, totalContentLength());
  if (grid) h = std::min(h, grid->height);
  Height = h;
}

// Tests against where the frame was last drawn. The far edges are exclusive: a frame at x 10 with
// Width 20 covers columns 10 to 29. Without a pointer or a frame the answer is false, so the list
// stays open.
bool ComboBox::IsMouseOutside() const {
  const AsciiMouse* mouse = AsciiMouse::singleton;
  const DialogNineSlice* frame = border.get();
  if (!mouse || !frame) return false;
  const int64_t x = frame->lastDrawX();
  const int64_t y = frame->lastDrawY();
  return mouse->x < x || mouse->x >= x + frame->Width || mouse->y < y || mouse->y >= y + frame->Height;
}

void ComboBox::SetState(State newState) {
  if (newState == State::Open) {
    activeButton.reset();
    const std::u16string value = currentValue();
    for (size_t i = 0; i < allButtons.size(); ++i) {
      DialogButton* row = allButtons[i].get();
      if (!row) continue;
      row->Width = Width - 2;
      if (allValues[i] == value) activeButton = allButtons[i];
    }
    UpdateHeight();
    // The offsets now, and the visible range they give: a list filled since its last tic
    // must not scroll by a stale range.
    ComputeOffsets();
    ComputeVisibleRange();
    // Brings the selected row into view by the shortest move: with rows 5 to 9 visible, index 2
    // scrolls by -3 and index 12 by +3, while index 7 leaves the offset alone. A negative index
    // scrolls to the bottom.
    if (currentIndex_ < 0) {
      ScrollToBottom(true);
    } else if (currentIndex_ < visibleRowBegin) {
      scrollY_ += currentIndex_ - visibleRowBegin;
    } else if (currentIndex_ > visibleRowEnd) {
      scrollY_ += currentIndex_ - visibleRowEnd;
    }
    displayScrollY_ = scrollY_;
    needsPrecompute = true;
    if (ModalFade* fade = modalFade.get()) fade->SetActive(true);
  } else if (newState == State::Closed) {
    if (ModalFade* fade = modalFade.get()) fade->SetActive(false);
  }
  currentState_ = newState;
}

// Closes first and stores the new index before raising the event, so a listener reads the new
// value and may reopen the list without this method closing it again. Pressing the row already
// selected just closes.
void ComboBox::HandleRowPressed(DialogButton* button) {
  int index = currentIndex_;
  for (size_t i = 0; i < allButtons.size(); ++i) {
    if (allButtons[i].get() == button) {
      index = static_cast<int>(i);
      break;
    }
  }
  SetState(State::Closed);
  if (index != currentIndex_) {
    currentIndex_ = index;
    OnIndexChanged.Raise(this);
  }
}

void ComboBox::UpdateTic() {
  switch (currentState_) {
    case State::Closing:
      SetState(State::Closed);
      break;
    case State::Open: {
      ScrollContainer::UpdateTic();
      const AsciiMouse* mouse = AsciiMouse::singleton;
      // The container's tic above may have pressed a row and closed the list, so the state is read
      // again; otherwise that release could turn Closed into Closing. The fade stays on through
      // Closing, since SetState turns it off only for Closed.
      if (currentState_ == State::Open && mouse && mouse->up0 && IsMouseOutside()) SetState(State::Closing);
      break;
    }
    case State::Closed:
      if (DialogButton* arrow = arrowButton.get()) arrow->UpdateTic();
      break;
  }
}

void ComboBox::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (ModalFade* fade = modalFade.get()) fade->Draw(r);
  DialogNineSlice* frame = border.get();
  if (frame) frame->Width = Width;
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  if (currentState_ != State::Open) {
    if (frame) {
      frame->Height = 3;
      frame->Draw(r, x, y);
    }
    // The prototype doubles as the closed box's text field, so its label is overwritten here; rows
    // set their own label after being copied.
    if (DialogButton* prototype = rowPrototype.get()) {
      prototype->label.SetValue(currentValue());
      prototype->Draw(r, x + 1, y + 1);
    }
    if (DialogButton* arrow = arrowButton.get()) {
      // A click anywhere on the closed box reaches the arrow.
      arrow->clickPaddingLeft = Width - arrow->Width;
      arrow->Draw(r, x + Width, y);
    }
    return;
  }
  if (frame) {
    frame->Height = Height + 2;
    frame->Draw(r, x, y);
  }
  scrollBar.PositionX = PositionX + Width - 2;
  scrollBar.PositionY = PositionY;
  scrollBar.Height = Height;
  ScrollContainer::Draw(r, offsetX + 1, offsetY + 1);
  DialogButton* active = activeButton.get();
  // Runs after the rows are drawn, because it recolours their cells. The row's last drawn position
  // is current only if the row was drawn, hence the visibility check; a row being pressed keeps
  // its own highlight.
  if (active && !active->activated() && IsRowVisible(currentIndex_)) {
    const int rowY = active->lastDrawnY();
    for (int i = 0; i < active->Width; ++i) {
      AsciiCellProcedural* cell = r.GetCell(active->lastDrawnX() + i, rowY);
      if (!cell) continue;
      cell->foregroundColor = ColorConstants::black;
      cell->backgroundColor = highlightColor;
    }
  }
}

}  // namespace glyphrun
