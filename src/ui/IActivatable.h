// Screens that are told when they are shown and left.
#pragma once

namespace glyphrun {

class IActivatable {
 public:
  virtual ~IActivatable() = default;
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
};

}  // namespace glyphrun
