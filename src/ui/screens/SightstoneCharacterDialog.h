// The card of a story character seen through the sight stone; confirming hides it.
#pragma once

#include "actors/Character.h"
#include "engine/Handle.h"
#include "ui/DialogNineSlice.h"
#include "ui/MenuKeys.h"

namespace glyphrun {

class SightstoneCharacterDialog : public DialogNineSlice {
 public:
  engine::Handle<Character> character;

  void Setup(Character* c) {
    character = engine::Handle<Character>(c);
    message = c ? c->id : u"";
  }

 protected:
  void UpdateIdle() override {
    if (MenuKeys::Take(MenuKeys::Key::Confirm) || MenuKeys::PointerPressed()) Hide();
  }
};

}  // namespace glyphrun
