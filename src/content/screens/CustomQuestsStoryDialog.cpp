// A story page's reveal, its wait and its layout between the two frames.
#include "content/screens/CustomQuestsStoryDialog.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/TemplateFields.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/ModalFade.h"
#include "ui/UiFields.h"

namespace glyphrun {

// A field the template leaves out keeps its present value, since each integer is read with itself
// as the default. The two frame paths are only stored here, and Awake turns them into handles, so
// this has to run first.
void CustomQuestsStoryDialog::ReadFields(const engine::TemplateFields& f) {
  PositionX = f.Int("PositionX", PositionX);
  PositionY = f.Int("PositionY", PositionY);
  topPath_ = ReadPathField(f, "topFrame");
  bottomPath_ = ReadPathField(f, "bottomFrame");
  spaceOnTop = f.Int("spaceOnTop", spaceOnTop);
  spaceOnBottom = f.Int("spaceOnBottom", spaceOnBottom);
  ReadStringField(f, "messageLabel", messageLabel);
  ReadTextBoxField(f, "textBox", textBox);
  ticDuration = f.Int("ticDuration", ticDuration);
}

void CustomQuestsStoryDialog::Awake() {
  topFrame = ResolveChild<AsciiAnimation>(*this, "topFrame", topPath_);
  bottomFrame = ResolveChild<AsciiAnimation>(*this, "bottomFrame", bottomPath_);
  modalFade = engine::Handle<ModalFade>(GetComponent<ModalFade>());
}

// Null when the handle is empty or its object has no sprite, so callers test the result and a page
// can go without either frame.
AsciiSprite* CustomQuestsStoryDialog::SpriteOf(const engine::Handle<AsciiAnimation>& animation) {
  return animation ? animation->GetComponent<AsciiSprite>() : nullptr;
}

void CustomQuestsStoryDialog::Update() {
  using engine::Input;
  using engine::KeyCode;
  if (Input::GetMouseButtonDown(0) || Input::GetKeyDown(KeyCode::Space) ||
      Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
    // Latched rather than acted on, so a press that lands between two tics is still there when
    // UpdateTic looks. Several presses before one tic count as one.
    skipBuffered = true;
  }
}

// Starts a page from the current message, which must be set beforehand. The line and letter counts
// taken here are what the reveal and the layout use until the next call.
void CustomQuestsStoryDialog::ResetSlide() {
  for (const engine::Handle<AsciiAnimation>* frame : {&topFrame, &bottomFrame}) {
    if (AsciiSprite* sprite = SpriteOf(*frame)) sprite->Reload();
  }
  skipBuffered = false;
  currentState = State::RevealingLetters;
  elapsedTics = 0;
  for (const engine::Handle<AsciiAnimation>* frame : {&topFrame, &bottomFrame}) {
    if (AsciiAnimation* animation = frame->get()) {
      animation->Stop();
      animation->Play();
    }
  }
  if (ModalFade* fade = modalFade.get()) fade->SetActive(true);
  textBox.SetText(message);
  lineCount = textBox.lineCount();
  totalLetters = 0;
  for (const std::u16string& line : textBox.lines()) totalLetters += static_cast<int>(line.size());
  lettersRemaining = 0;
}

void CustomQuestsStoryDialog::UpdateTic() {
  ++elapsedTics;
  if (currentState == State::WaitingForSkip) {
    // The tic count runs from ResetSlide, not from the end of the reveal. With a ticDuration of
    // 100 and 40 letters, the reveal ends on tic 40 and the page on tic 100. At zero or below,
    // only a press ends the page.
    if (skipBuffered || (ticDuration > 0 && elapsedTics >= ticDuration)) {
      currentState = State::Done;
      skipBuffered = false;
      OnDone.Raise(this);
    }
  } else if (currentState == State::RevealingLetters) {
    // Despite its name, this counts the letters already shown, one more each tic.
    lettersRemaining = std::min(lettersRemaining + 1, totalLetters);
    if (skipBuffered || lettersRemaining >= totalLetters) {
      currentState = State::WaitingForSkip;
      // Using up the press here means the one that completes the text does not also close the
      // page; that takes a second press.
      skipBuffered = false;
      lettersRemaining = totalLetters;
      for (const engine::Handle<AsciiAnimation>* frame : {&topFrame, &bottomFrame}) {
        if (AsciiAnimation* animation = frame->get()) animation->Stop();
        if (AsciiSprite* sprite = SpriteOf(*frame))
          sprite->SetFrameIndex(std::max(0, sprite->FrameCount() - 1));
      }
    }
  }
  if (fadingOut_ && (!modalFade || modalFade->Alpha() <= 0)) {
    // Cleared before the event is raised, so each FadeOut is reported once. Without a fade, that
    // happens on the next tic.
    fadingOut_ = false;
    OnOut.Raise(this);
  }
}

void CustomQuestsStoryDialog::FadeOut() {
  fadingOut_ = true;
  if (ModalFade* fade = modalFade.get()) fade->SetActive(false);
}

void CustomQuestsStoryDialog::Draw(AsciiRenderProcedural& r, int cx, int cy) {
  if (ModalFade* fade = modalFade.get()) fade->Draw(r);
  // Frames and text vanish as soon as the fade-out begins, leaving only the fade on screen.
  if (fadingOut_) return;
  AsciiSprite* top = SpriteOf(topFrame);
  AsciiSprite* bottom = SpriteOf(bottomFrame);
  // The sprites must be loaded before their width and height are read for the layout below.
  if (top) top->EnsureLoaded();
  if (bottom) bottom->EnsureLoaded();
  const int topSpace = std::clamp(spaceOnTop - 1, 0, 10);
  // With both spaces 3, topSpace is 2 and bottomSpace 2. For four lines from y0 = 10, the top
  // frame is drawn at 8 and the bottom one at 14, just below the last line.
  const int bottomSpace = std::clamp(spaceOnBottom + topSpace - 3, -2, 8);
  int w = textBox.width;
  if (top) w = std::max(w, top->width);
  if (bottom) w = std::max(w, bottom->width);
  const int n =
      (top ? top->height : 0) + (bottom ? bottom->height : 0) + lineCount + spaceOnTop + spaceOnBottom;
  if (n > 0) {
    const engine::Color white{1, 1, 1, 1};
    const engine::Color black{0, 0, 0, 1};
    // Blanks exactly n rows around cy, odd or even: n = 5 at cy = 10 clears rows 8 to 12.
    for (int y = cy - n / 2; y < cy - n / 2 + n; ++y) {
      for (int x = cx - w / 2; x < cx - w / 2 + w; ++x) r.SetCell(x, y, 32, white, black);
    }
  }
  const int y0 = cy - lineCount / 2;
  if (top) top->Draw(r, cx, y0 - topSpace);
  if (bottom) bottom->Draw(r, cx, y0 - topSpace + bottomSpace + lineCount);
  DrawLines(r, cx, y0);
}

void CustomQuestsStoryDialog::DrawLines(AsciiRenderProcedural& r, int cx, int y0) {
  const std::vector<std::u16string>& lines = textBox.lines();
  const std::shared_ptr<const AsciiString::ColorList> mask = textBox.SharedColorMask();
  messageLabel.alignment = AsciiString::Alignment::Center;
  int left = lettersRemaining;
  // Offset of the line's first letter in the colour mask, which spans the whole text.
  int index = 0;
  for (size_t k = 0; k < lines.size() && left > 0; ++k) {
    const std::u16string& line = lines[k];
    const int length = static_cast<int>(line.size());
    // A line still revealing keeps its full length, so centring does not move it.
    const bool cut = left < length;
    messageLabel.SetValue(cut ? line.substr(0, static_cast<size_t>(left)) +
                                    std::u16string(static_cast<size_t>(length - left), u' ')
                              : line);
    if (mask) {
      messageLabel.SetColorMask(mask, index);
    } else {
      // The label is reused between draws, so a mask from an earlier page would otherwise remain.
      messageLabel.ClearColorMask();
    }
    messageLabel.PositionX = 0;
    messageLabel.PositionY = 0;
    messageLabel.Draw(r, cx, y0 + static_cast<int>(k));
    // With lines of 5 and 4 letters and 7 to show, the first is drawn whole, the second as two
    // letters and two spaces, and the loop ends.
    if (cut) break;
    left -= length;
    index += length;
  }
}

}  // namespace glyphrun
