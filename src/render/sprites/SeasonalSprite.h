// A sprite that shows another picture while a seasonal event runs (a decorated shop, a snowy
// roof), chosen once per local day from its replacement list.
#pragma once

#include <optional>

#include "render/sprites/AsciiSprite.h"
#include "render/sprites/SeasonalReplacement.h"

namespace glyphrun {

class SeasonalSprite : public AsciiSprite {
 public:
  using AsciiSprite::Draw;
  using AsciiSprite::Load;
  using Replacement = SeasonalReplacement;

  // The replacement is placed relative to the sprite's pivot.
  bool nestedPosition = false;
  SeasonalReplacements seasonal;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  // Picks first, then tells whether a replacement is picked.
  [[nodiscard]] bool HasReplacement();
  [[nodiscard]] const std::optional<Replacement>& GetReplacement() const {
    return seasonal.selectedReplacement;
  }
  void UpdateReplacement() { seasonal.Update(); }

  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float colorMultiply) override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float colorMultiply,
            const engine::Color& tint) override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY,
            const engine::Color& overrideForeground) override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, const engine::Color& overrideForeground,
            const engine::Color& overrideBackground) override;
};

}  // namespace glyphrun
