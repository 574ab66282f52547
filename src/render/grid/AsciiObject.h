// The base component of widgets, rows, dialogs and screens drawn on the grid.
#pragma once

#include <string>

#include "engine/Component.h"

namespace glyphrun {

class AsciiRenderProcedural;

class AsciiObject : public engine::Component {
 public:
  int PositionX = 0;
  int PositionY = 0;
  int Width = 0;
  int Height = 0;

  virtual void UpdateTic() = 0;
  virtual void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) = 0;

  // The template this instance was made from; pools give recycled objects back by it.
  [[nodiscard]] const std::string& sourcePrefab() const { return sourcePrefab_; }
  void SetSourcePrefab(std::string path) { sourcePrefab_ = std::move(path); }

 private:
  std::string sourcePrefab_;
};

}  // namespace glyphrun
