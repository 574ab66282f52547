// A bright band that slides diagonally across a button's body, once per Play.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiRenderProcedural;
class DialogButton;

class ButtonSheen : public engine::Component {
 public:
  float sheenDuration = 1.5f;
  float sheenElapsedTime = 99;
  engine::Handle<DialogButton> myButton;
  bool isPlaying = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Update() override;

  void Play();
  // At the button's top-left; the clip is not consulted.
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) const;
};

}  // namespace glyphrun
