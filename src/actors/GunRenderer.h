// The hero's gun picture: one page per gun level, and the stored gun drawn only while the
// hero stows it.
#pragma once

#include <string>

#include "actors/Hero.h"
#include "engine/Handle.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

class GunRenderer : public AsciiSprite {
 public:
  using AsciiSprite::Draw;

  engine::Handle<AsciiSprite> verticalSprite;
  engine::Handle<AsciiSprite> back180Sprite;
  engine::Handle<AsciiSprite> meleeSwingVfx;
  engine::Handle<AsciiSprite> storeSprite;

  void ReadFields(const engine::TemplateFields& fields) override;
  // Its own pages and the four sprites, on the first frame.
  void Start() override;
  // Nothing below level 1; the page is min(level, pages) - 1.
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, int level, Hero::State animationState);

 private:
  std::string verticalPath_, back180Path_, meleeSwingPath_, storePath_;
};

}  // namespace glyphrun
