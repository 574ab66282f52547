// The card of a story character seen through the sight stone; confirming hides it.
#pragma once

#include "actors/Character.h"
#include "engine/Handle.h"
#include "ui/MessagePanel.h"

namespace glyphrun {

class SightstoneCharacterDialog : public MessagePanel {
 public:
  engine::Handle<Character> character;

  SightstoneCharacterDialog() : MessagePanel(30, 7) {}

  void Setup(Character* c) {
    character = engine::Handle<Character>(c);
    message = c ? c->id : u"";
  }
};

}  // namespace glyphrun
