// The typewriter's reveal and fade.
#include "ui/RollingMessage.h"

#include <algorithm>

#include "engine/TemplateFields.h"
#include "foundation/Utils.h"
#include "foundation/ColorConstants.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Reveals a text one character at a time through two overlaid labels, then holds it and fades it
// out. Show resets the text and Update drives everything after that: first the delay, then
// NextCharacter whenever the current character's time is up, then the hold and fade once
// messageDone is set. messageElapsedTime serves both phases and restarts at 0 in NextCharacter.
void RollingMessage::ReadFields(const engine::TemplateFields& f) {
  positionX = f.Int("positionX", positionX);
  positionY = f.Int("positionY", positionY);
  ReadStringField(f, "messageLabel", messageLabel);
  ReadStringField(f, "messageHighlight", messageHighlight);
}

void RollingMessage::Show(std::u16string_view message, const engine::Color& textColor, float delay) {
  messageLabel.Clear();
  messageHighlight.Clear();
  messageText = std::u16string(message);
  messageColor = textColor;
  messageDelay = delay;
  messageDone = false;
  // The index stands before the first character because NextCharacter increments it first. After a
  // delay, a message time left at 999 or by a finished message is already past messageTimePerChar,
  // so the first character comes with the next Update.
  messageCharIndex = -1;
  if (delay <= 0) NextCharacter();
}

void RollingMessage::NextCharacter() {
  ++messageCharIndex;
  messageElapsedTime = 0;
  const auto length = static_cast<int>(messageText.size());
  // Both labels keep the full length of the text, so nothing shifts during the reveal. For "CAT"
  // at index 1 the label is "CA#" and the highlight "#A#". An empty message goes straight to done.
  if (messageCharIndex < length) {
    const auto i = static_cast<size_t>(messageCharIndex);
    const size_t rest = messageText.size() - i - 1;
    // "#" cells are transparent: the label shows what is revealed, the highlight the newest.
    messageLabel.SetValue(messageText.substr(0, i + 1) + std::u16string(rest, u'#'));
    // Set again here because the previous message's fade may have left the label black.
    messageLabel.color = messageColor;
    messageHighlight.SetValue(std::u16string(i, u'#') + messageText[i] + std::u16string(rest, u'#'));
  } else {
    messageDone = true;
    messageHighlight.Clear();
  }
}

void RollingMessage::Update() {
  const float dt = Utils::deltaTime();
  if (messageDelay > 0) {
    messageDelay -= dt;
    return;
  }
  if (!messageDone) {
    // At most one character appears per Update. With frames of 16.7 ms, one Update colours the new
    // character white and the next one reveals its successor.
    if (messageElapsedTime >= messageTimePerChar) {
      NextCharacter();
      return;
    }
    const float t = std::clamp(messageElapsedTime / messageTimePerChar, 0.0f, 1.0f);
    messageHighlight.color = engine::Color::LerpUnclamped(ColorConstants::white, messageColor, t);
    messageElapsedTime += dt;
    return;
  }
  // Negative during the hold, which the clamp below turns into the full message colour. At 0.6 s
  // elapsed, faded is 0.4 and the colour is halfway to black.
  const float faded = messageElapsedTime - messageIdleTime;
  if (faded >= messageFadeOutTime) return;
  const float t = std::clamp(faded / messageFadeOutTime, 0.0f, 1.0f);
  messageLabel.color = engine::Color::LerpUnclamped(messageColor, ColorConstants::black, t);
  messageElapsedTime += dt;
  // Clears the label once, in the Update that crosses the end; later ones return early above.
  if (messageElapsedTime - messageIdleTime >= messageFadeOutTime) messageLabel.Clear();
}

void RollingMessage::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  messageLabel.Draw(r, offsetX + positionX, offsetY + positionY);
  // Drawn after the label so that the flash covers the newest character.
  messageHighlight.Draw(r, offsetX + positionX, offsetY + positionY);
}

}  // namespace glyphrun
