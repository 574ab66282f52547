// One story page of a quest's script: a dark box centred on the grid between two animated
// frames, its text revealed a letter a tic, then waiting for a skip or its least time; after
// the story's last page the owner fades the screen back.
#pragma once

#include <cstdint>
#include <string>

#include "content/screens/credits/CreditsASlide.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "render/grid/AsciiMultiColorTextBox.h"
#include "render/grid/AsciiString.h"

namespace glyphrun {

class AsciiAnimation;
class AsciiSprite;
class ModalFade;

class CustomQuestsStoryDialog : public CreditsASlide {
 public:
  enum class State : int32_t { RevealingLetters = 0, WaitingForSkip = 1, Done = 2 };

  engine::Handle<AsciiAnimation> topFrame;
  engine::Handle<AsciiAnimation> bottomFrame;
  engine::Handle<ModalFade> modalFade;
  int spaceOnTop = 2;
  int spaceOnBottom = 2;
  AsciiString messageLabel;
  AsciiMultiColorTextBox textBox;
  std::u16string message;
  // Least tics from the page's start before it ends by itself; 0 or less: only a skip ends it.
  int32_t ticDuration = 30;
  int lineCount = 0;
  int totalLetters = 0;
  // Letters revealed so far, 0 to totalLetters.
  int lettersRemaining = 0;
  State currentState = State::Done;
  int32_t elapsedTics = 0;
  bool skipBuffered = false;
  engine::Event<CustomQuestsStoryDialog*> OnDone;
  engine::Event<CustomQuestsStoryDialog*> OnOut;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  // The skip input, once a frame whatever the state.
  void Update() override;

  void SetMessage(std::u16string text) {
    message = std::move(text);
    ResetSlide();
  }
  void ResetSlide() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  [[nodiscard]] bool IsDone() override { return currentState == State::Done; }
  void FadeOut();
  [[nodiscard]] bool FadingOut() const { return fadingOut_; }

 private:
  [[nodiscard]] static AsciiSprite* SpriteOf(const engine::Handle<AsciiAnimation>& animation);
  void DrawLines(AsciiRenderProcedural& r, int cx, int y0);

  bool fadingOut_ = false;
  std::string topPath_;
  std::string bottomPath_;
};

}  // namespace glyphrun
