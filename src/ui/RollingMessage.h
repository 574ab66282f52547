// A typewriter message: after an optional delay it reveals one character every 15 ms with a
// white flash on the newest, then holds for 0.2 s and fades to black over 0.8 s.
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "render/grid/AsciiString.h"

namespace glyphrun {

class AsciiRenderProcedural;

class RollingMessage : public engine::Component {
 public:
  static constexpr float messageTimePerChar = 0.015f;
  static constexpr float messageIdleTime = 0.2f;
  static constexpr float messageFadeOutTime = 0.8f;

  int positionX = 0;
  int positionY = 0;
  AsciiString messageLabel;
  AsciiString messageHighlight;
  float messageDelay = 0;
  bool messageDone = true;
  std::u16string messageText;
  engine::Color messageColor{1, 1, 1, 1};
  int messageCharIndex = 0;
  float messageElapsedTime = 999;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Update() override;

  void Show(std::u16string_view message, const engine::Color& textColor, float delay);
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY);

 private:
  void NextCharacter();
};

}  // namespace glyphrun
