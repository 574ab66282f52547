// The elite panel of a run. For now it only remembers what it was last set up with.
#pragma once

namespace glyphrun {

struct EliteModifier;

class ElitePauseUI {
 public:
  const EliteModifier* shownModifier = nullptr;
  bool setUp = false;

  void Setup(const EliteModifier* modifier) {
    shownModifier = modifier;
    setUp = true;
  }
  void Clear() {
    shownModifier = nullptr;
    setUp = false;
  }
};

}  // namespace glyphrun
