// A foe book page element whose contents follow the game's state (the active language, say):
// the page asks it to bring itself up to date before laying the page out.
#pragma once

namespace glyphrun {

class IUpdatableContent {
 public:
  virtual ~IUpdatableContent() = default;
  virtual void UpdateContent() = 0;
};

}  // namespace glyphrun
