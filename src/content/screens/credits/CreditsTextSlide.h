// A credits slide that types a message a letter a tic between two animated frames, with a colour
// per line and inline "[color=...]" mark-up; a press shows it all, a second ends it. The shop
// keeper's introduction draws one too.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/screens/credits/CreditsASlide.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "render/grid/AsciiString.h"

namespace glyphrun {

class AsciiAnimation;
class AsciiSprite;
class ModalFade;

class CreditsTextSlide : public CreditsASlide {
 public:
  enum class State : int32_t { RevealingLetters = 0, WaitingForSkip = 1, Done = 2 };

  engine::Handle<AsciiAnimation> topFrame;
  engine::Handle<AsciiAnimation> bottomFrame;
  engine::Handle<ModalFade> modalFade;
  int spaceOnTop = 2;
  int spaceOnBottom = 2;
  AsciiString messageLabel;
  std::u16string message;
  int preferredWidth = 30;
  // Least tics from the reset before the slide ends by itself; 0 or less: only a press ends it.
  int ticDuration = 30;
  std::vector<engine::Color> colors;
  std::vector<std::u16string> _messageLines;
  std::optional<std::u16string> lastMessage;
  bool dontParseMessageLines = false;
  int totalLetters = 0;
  // Letters revealed so far, 0 to totalLetters.
  int lettersRemaining = 0;
  engine::Event<CreditsTextSlide*> OnDone;
  State currentState = State::RevealingLetters;
  int elapsedTics = 0;
  bool skipBuffered = false;
  // Per letter of the whole message, a line break counting one; shared with the label.
  std::shared_ptr<AsciiString::ColorList> colorMask = std::make_shared<AsciiString::ColorList>();

  static constexpr std::u16string_view COLOR_OPEN = u"[color=";
  static constexpr std::u16string_view COLOR_CLOSE = u"[/color]";

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  // The press, once a frame while the slide's object is active.
  void Update() override;

  void SetMessage(std::u16string newMessage);
  void ResetSlide() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  [[nodiscard]] bool IsDone() override { return currentState == State::Done; }

  // Takes the mark-up out of the message into the colour mask.
  void ParseColors();

 private:
  [[nodiscard]] static AsciiSprite* SpriteOf(const engine::Handle<AsciiAnimation>& animation);
  void AddColorRange(std::u16string_view colorText, int start, int length);
  void AddColorRange(const engine::Color& color, int start, int length);

  std::string topPath_;
  std::string bottomPath_;
};

}  // namespace glyphrun
