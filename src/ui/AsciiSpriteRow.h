// A scroll-list row that shows one sprite and takes its size; a sprite still loading shows the
// application's loading spinner meanwhile. A sprite the row loads is its child and goes with
// it; one handed to it (a shared icon, the spinner) is left alone, as others still show it.
#pragma once

#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "render/grid/AsciiObject.h"

namespace glyphrun {

class AsciiSprite;

class AsciiSpriteRow : public AsciiObject {
 public:
  // Takes the first sprite among its child objects.
  void Awake() override;

  [[nodiscard]] AsciiSprite* sprite() const { return sprite_.get(); }
  // Stores it and, when present, loads it and takes its width and height.
  void SetSprite(AsciiSprite* value);
  void Clear() { sprite_.reset(); }
  void LazyLoad(std::string_view spritePath);

  void UpdateTic() override {}
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  engine::Handle<AsciiSprite> sprite_;
  std::string pendingPath_;
};

}  // namespace glyphrun
