// The shiny stone's icon: sparkles pop up one at a time round its pivot, every 0.4 to 1 s of
// real time, never twice in a row at the same place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

class AsciiAnimation;

class ShinyIcon : public AsciiSprite {
 public:
  using AsciiSprite::Draw;
  using AsciiSprite::DrawColorAdd;

  // The sparkle animations at rest; a played one comes back once it has stopped.
  std::vector<engine::Handle<AsciiAnimation>> shinyPool;
  std::vector<engine::Handle<AsciiAnimation>> shinyPlaying;
  float minCooldown = 0.4f;
  float maxCooldown = 1.0f;
  // 0, so the first sparkle starts on the first frame.
  float playNextCooldown = 0;
  int lastX = -99;
  int lastY = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Update() override;
  void PlayNext();
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void DrawColorAdd(AsciiRenderProcedural& r, int offsetX, int offsetY, const engine::Color& colorAdd) override;

 private:
  std::vector<std::string> poolPaths_;
};

}  // namespace glyphrun
