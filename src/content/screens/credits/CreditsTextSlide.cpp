// The text slide's reveal, its mark-up and its layout between the frames.
#include "content/screens/credits/CreditsTextSlide.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/ColorConstants.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/HtmlColor.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/ModalFade.h"
#include "ui/UiFields.h"

namespace glyphrun {

void CreditsTextSlide::ReadFields(const engine::TemplateFields& f) {
  topPath_ = ReadPathField(f, "topFrame");
  bottomPath_ = ReadPathField(f, "bottomFrame");
  spaceOnTop = f.Int("spaceOnTop", spaceOnTop);
  spaceOnBottom = f.Int("spaceOnBottom", spaceOnBottom);
  ReadStringField(f, "messageLabel", messageLabel);
  message = f.String("message", message);
  preferredWidth = f.Int("preferredWidth", preferredWidth);
  ticDuration = f.Int("ticDuration", ticDuration);
  dontParseMessageLines = f.Bool("dontParseMessageLines", dontParseMessageLines);
  if (f.Has("colors")) {
    colors.clear();
    for (const std::u16string& text : f.Array("colors")) {
      engine::Color c = Utils::ConvertColor(text);
      if (ColorConstants::Equal(c, ColorConstants::invalid)) {
        Utils::LogError(f.source() + ": colors: " + engine::Utf16ToUtf8(text) +
                        " is no colour; white stands in.");
        // The bad entry keeps its place, since Draw picks a line's colour by index; dropping it
        // would shift the colours of the lines after it.
        c = ColorConstants::white;
      }
      colors.push_back(c);
    }
  }
  if (f.Has("messageLines")) _messageLines = f.Array("messageLines");
}

void CreditsTextSlide::Awake() {
  topFrame = ResolveChild<AsciiAnimation>(*this, "topFrame", topPath_);
  bottomFrame = ResolveChild<AsciiAnimation>(*this, "bottomFrame", bottomPath_);
  modalFade = engine::Handle<ModalFade>(GetComponent<ModalFade>());
}

// The sprite is looked up on the animation's own object; null when the frame was not found or has
// no sprite, which callers test for.
AsciiSprite* CreditsTextSlide::SpriteOf(const engine::Handle<AsciiAnimation>& animation) {
  return animation ? animation->GetComponent<AsciiSprite>() : nullptr;
}

void CreditsTextSlide::Update() {
  using engine::Input;
  using engine::KeyCode;
  // The press is only remembered here and used up by the next UpdateTic, so one that falls in a
  // frame without a tic is not lost.
  if (Input::GetMouseButtonDown(0) || Input::GetKeyDown(KeyCode::Space) ||
      Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
    skipBuffered = true;
  }
}

// The reset is what takes out the mark-up, splits the lines and restarts the typing, so setting
// the message field alone would not show the new text properly.
void CreditsTextSlide::SetMessage(std::u16string newMessage) {
  message = std::move(newMessage);
  ResetSlide();
}

void CreditsTextSlide::ResetSlide() {
  for (const engine::Handle<AsciiAnimation>* frame : {&topFrame, &bottomFrame}) {
    if (AsciiSprite* sprite = SpriteOf(*frame)) sprite->Reload();
  }
  // Drops a press left from before, which would otherwise reveal the new text on its first tic.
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
  // Comes before the split, so that the mark-up's characters do not count towards the line width
  // and lastMessage holds the plain text.
  ParseColors();
  // Splitting again only when the message changed keeps a replayed slide cheap.
  if ((_messageLines.empty() || lastMessage != message) && !dontParseMessageLines) {
    lastMessage = message;
    _messageLines = Utils::BreakIntoLines(message, preferredWidth);
  }
  totalLetters = 0;
  for (std::u16string& line : _messageLines) {
    // A line starting with "tid" is replaced in place by what Te::xt returns, before the count, so
    // totalLetters matches the text that is typed.
    if (line.rfind(u"tid", 0) == 0) line = Te::xt(line);
    totalLetters += static_cast<int>(line.size());
  }
  lettersRemaining = 0;
}

void CreditsTextSlide::ParseColors() {
  colorMask->clear();
  size_t from = 0;
  while (true) {
    const size_t s = message.find(COLOR_OPEN, from);
    if (s == std::u16string::npos) return;
    const size_t e = message.find(u']', s);
    // A missing "]" is passed on as npos, so the one test below covers both kinds of unclosed
    // mark-up.
    const size_t c = e == std::u16string::npos ? e : message.find(COLOR_CLOSE, e);
    if (c == std::u16string::npos) {
      // Unclosed mark-up would cut outside the message: the rest stays as written.
      Utils::LogError(
          u"A credits text's \"[color=\" has no \"]\" or \"[/color]\" after it; the rest is kept as "
          u"written: " +
          message.substr(s));
      return;
    }
    const size_t colorStart = s + COLOR_OPEN.size();
    const std::u16string colorText = message.substr(colorStart, e - colorStart);
    const std::u16string inner = message.substr(e + 1, c - e - 1);
    message = message.substr(0, s) + inner + message.substr(c + COLOR_CLOSE.size());
    // The mask counts a manual break as one position where the message spends two characters, so
    // one is taken off per break before the mark-up. For "ab", a break and then coloured "cd", s
    // is 4 and start is 3, which is also where Draw begins the second line's mask.
    int breaks = 0;
    for (size_t p = message.find(Utils::ManualBreak); p < s; p = message.find(Utils::ManualBreak, p + 2))
      ++breaks;
    const int start = static_cast<int>(s) - breaks;
    AddColorRange(colorText, start, static_cast<int>(inner.size()));
    // The message just got shorter, so the search goes on from the cut or a little before it,
    // never past mark-up still to be read.
    from = static_cast<size_t>(start);
  }
}

void CreditsTextSlide::AddColorRange(std::u16string_view colorText, int start, int length) {
  const std::optional<engine::Color> c = HtmlColor::TryParse(colorText);
  if (!c) {
    Utils::LogError(u"Failed to parse color from string value: " + std::u16string(colorText));
    return;
  }
  AddColorRange(*c, start, length);
}

void CreditsTextSlide::AddColorRange(const engine::Color& color, int start, int length) {
  AsciiString::ColorList& mask = *colorMask;
  // Walks from 0 to fill any gap before the range with the label's colour, leaving colours already
  // set there alone. On an empty mask, start 3 and length 2 give three label colours and then two
  // of the new one.
  for (int p = 0; p < start + length; ++p) {
    const engine::Color value = p >= start ? color : messageLabel.color;
    if (p < static_cast<int>(mask.size())) {
      if (p >= start) mask[static_cast<size_t>(p)] = value;
    } else {
      mask.push_back(value);
    }
  }
}

void CreditsTextSlide::UpdateTic() {
  ++elapsedTics;
  switch (currentState) {
    case State::RevealingLetters:
      ++lettersRemaining;
      // An empty message passes this on the first tic, as 1 is not below 0.
      if (skipBuffered || lettersRemaining >= totalLetters) {
        currentState = State::WaitingForSkip;
        // Uses up the press, so the one that reveals the text does not also end the slide on the
        // next tic.
        skipBuffered = false;
        lettersRemaining = totalLetters;
        for (const engine::Handle<AsciiAnimation>* frame : {&topFrame, &bottomFrame}) {
          if (AsciiAnimation* animation = frame->get()) animation->Stop();
          if (AsciiSprite* sprite = SpriteOf(*frame))
            sprite->SetFrameIndex(std::max(0, sprite->FrameCount() - 1));
        }
      }
      break;
    case State::WaitingForSkip:
      // elapsedTics runs from the reset, typing included. With ticDuration 30, a text of 20
      // letters waits from tic 20 to tic 30, while one of 50 letters ends on tic 51, right after
      // its reveal.
      if (skipBuffered || (ticDuration >= 1 && elapsedTics >= ticDuration)) {
        currentState = State::Done;
        skipBuffered = false;
        // Raised last, once the state is settled: a handler sees IsDone true, and may call
        // SetMessage to start over without its reset being overwritten here.
        OnDone.Raise(this);
      }
      break;
    case State::Done:
      break;
  }
}

void CreditsTextSlide::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (ModalFade* fade = modalFade.get()) fade->Draw(r);
  AsciiSprite* top = SpriteOf(topFrame);
  AsciiSprite* bottom = SpriteOf(bottomFrame);
  // Loaded before the width and height are read for the box below.
  if (top) top->EnsureLoaded();
  if (bottom) bottom->EnsureLoaded();
  // With both spaces at 2, topSpace is 1 and bottomSpace is 0; for 4 lines around offsetY 20, y0
  // is 18, the top frame is drawn at 17 and the bottom one at 21.
  const int topSpace = std::clamp(spaceOnTop - 1, 0, 10);
  const int bottomSpace = std::clamp(spaceOnBottom + topSpace - 3, -2, 8);
  const int lines = static_cast<int>(_messageLines.size());
  int width = preferredWidth;
  if (top) width = std::max(width, top->width);
  if (bottom) width = std::max(width, bottom->width);
  const int rows =
      (top ? top->height : 0) + (bottom ? bottom->height : 0) + lines + spaceOnTop + spaceOnBottom;
  const engine::Color white{1, 1, 1, 1};
  const engine::Color black{0, 0, 0, 1};
  // The box is filled before the frames and the text, which are drawn over it. Two frames 3 high,
  // 4 lines and spaces of 2 make 14 rows.
  for (int y = offsetY - rows / 2; y < offsetY - rows / 2 + rows; ++y) {
    for (int x = offsetX - width / 2; x < offsetX - width / 2 + width; ++x) r.SetCell(x, y, 32, white, black);
  }
  const int y0 = offsetY - lines / 2;
  if (top) top->Draw(r, offsetX, y0 - topSpace);
  if (bottom) bottom->Draw(r, offsetX, y0 - topSpace + bottomSpace + lines);

  messageLabel.alignment = AsciiString::Alignment::Center;
  messageLabel.PositionX = 0;
  messageLabel.PositionY = 0;
  // Letters still to hand out, line by line. With 7 revealed and lines of 5 and 8, the first is
  // drawn whole, the second gets 2 letters and 6 spaces, and the loop stops.
  int budget = lettersRemaining;
  int maskStart = 0;
  for (int i = 0; i < lines; ++i) {
    const std::u16string& line = _messageLines[static_cast<size_t>(i)];
    const int length = static_cast<int>(line.size());
    const bool cut = budget < length;
    // A line still typing keeps its full length, so the centring does not move it.
    if (cut) {
      messageLabel.SetValue(line.substr(0, static_cast<size_t>(std::max(0, budget))) +
                            std::u16string(static_cast<size_t>(length - std::max(0, budget)), u' '));
    } else {
      budget -= length;
      messageLabel.SetValue(line);
    }
    messageLabel.color =
        i < static_cast<int>(colors.size()) ? colors[static_cast<size_t>(i)] : ColorConstants::white;
    messageLabel.SetColorMask(colorMask, maskStart);
    messageLabel.Draw(r, offsetX, y0 + i);
    if (cut || budget <= 0) break;
    // The extra one is the break between lines, which has its own place in the mask.
    maskStart += length + 1;
  }
}

}  // namespace glyphrun
