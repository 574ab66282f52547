// The elite panel of a run: the modifier of the current elite section, shown while paused.
// For now it remembers what it was set up with and whether play is paused.
#pragma once

#include "render/grid/AsciiObject.h"

namespace glyphrun {

class EliteModifierBase;

class ElitePauseUI : public AsciiObject {
 public:
  const EliteModifierBase* shownModifier = nullptr;
  bool setUp = false;
  bool paused = false;

  void SetPlaying() { paused = false; }
  void SetPaused() { paused = true; }
  void Setup(const EliteModifierBase* modifier) {
    shownModifier = modifier;
    setUp = true;
  }
  void Clear() {
    shownModifier = nullptr;
    setUp = false;
  }

  void UpdateTic() override {}
  void Draw(AsciiRenderProcedural& /*r*/, int /*offsetX*/, int /*offsetY*/) override {}
};

}  // namespace glyphrun
