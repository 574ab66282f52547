// Marks the controls a navigation group can point out; every button is one.
#pragma once

namespace glyphrun {

class INavigatable {
 public:
  virtual ~INavigatable() = default;
};

}  // namespace glyphrun
