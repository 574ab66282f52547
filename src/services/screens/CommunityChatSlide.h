// The credits' invitation to the game's community chat: its lines revealed one per tic in
// the middle of the screen, then a button that opens the chat page. Pressing the button, or
// a click outside it once everything shows, ends the slide.
#pragma once

#include <string>
#include <vector>

#include "content/screens/credits/CreditsASlide.h"
#include "engine/Handle.h"
#include "render/grid/AsciiString.h"

namespace glyphrun {

class DialogButton;

class CommunityChatSlide : public CreditsASlide {
 public:
  engine::Handle<DialogButton> chatButton;
  // The chat page (http or https); empty: the button opens nothing.
  std::u16string chatServerUrl;
  // Text ids or plain lines, in order: 14 of them.
  std::vector<std::u16string> text;
  std::vector<AsciiString> asciiStrings;
  int linesShown = 0;
  bool isDone = false;

  CommunityChatSlide();

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;

  void ResetSlide() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  [[nodiscard]] bool IsDone() override { return isDone; }

  void HandleButtonPressed();
  void HandleClickedOutside();

 private:
  std::string buttonPath_;
};

}  // namespace glyphrun
