// The announcement that a seasonal event's reward was earned: a title and a picture. Until the
// event screens land it shows both in a message panel.
#pragma once

#include <string>

#include "engine/Handle.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/screens/PopupStandIn.h"

namespace glyphrun {

class EventCompletedDialog : public PopupStandIn {
 public:
  std::u16string title;
  engine::Handle<AsciiSprite> sprite;

  void Setup(std::u16string_view titleStr, AsciiSprite* picture) {
    title = std::u16string(titleStr);
    sprite = engine::Handle<AsciiSprite>(picture);
    message = title;
  }

  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override {
    PopupStandIn::Draw(r, offsetX, offsetY);
    // The reward's picture below the title while the panel rests.
    AsciiSprite* picture = sprite.get();
    if (picture && CurrentState() == State::Idle) {
      picture->Draw(r, offsetX + PositionX + Width / 2, offsetY + PositionY + Height / 2 + 1);
    }
  }
};

}  // namespace glyphrun
