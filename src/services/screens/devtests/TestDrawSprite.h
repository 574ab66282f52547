// Developer test: sprites drawn straight into the grid after every frame's updates, from the
// top left or the grid's centre, reloaded from their source on request.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "services/screens/devtests/FixedStepLoop.h"

namespace glyphrun {

class AsciiParticleLayer;
class AsciiRenderProcedural;
class AsciiSprite;

class TestDrawSprite : public engine::Component {
 public:
  enum class OffsetMode : int { TopLeft = 0, Center = 1 };

  OffsetMode offsetMode = OffsetMode::TopLeft;
  int offsetX = 0;
  int offsetY = 0;
  std::vector<engine::Handle<AsciiSprite>> spritesToDraw;
  bool reloadSprites = false;
  FixedStepLoop loop;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void LateUpdate() override;
  void DrawSprites(AsciiRenderProcedural& r, float deltaTime);

 private:
  std::vector<std::string> spritePaths_;
};

}  // namespace glyphrun
