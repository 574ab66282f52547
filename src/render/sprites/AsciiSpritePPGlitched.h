// A shader that records the sprite's drawn cells and stamps them again glitched: shifted,
// frozen, with coloured fringes, jittering or with random glyphs, switching modes over time.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Random.h"
#include "render/sprites/AsciiSpritePPShader.h"

namespace glyphrun {

class AsciiSpritePPGlitched : public AsciiSpritePPShader {
 public:
  using AsciiSpritePPShader::ApplyShading;

  enum class GlitchMode : int32_t {
    None = 0,
    OffsetSprite = 1,
    DesyncAnim = 2,
    SplitColor = 3,
    OffsetCells = 4
  };

  static constexpr engine::Vector3 SPLIT_AXIS_RED{0.87984574f, 0.3666024f, 0.302447f};
  static constexpr engine::Vector3 SPLIT_AXIS_BLUE{0.37049007f, 0.66014594f, 0.6534098f};

  // Seeded from the clock when created (tests replace it).
  std::unique_ptr<engine::IRandom> random;
  std::vector<int> storeValues;
  std::vector<int> storeX;
  std::vector<int> storeY;
  int cellOffsetX = 0;
  int cellOffsetY = 0;
  bool offset = false;
  bool isEffectEnabled = true;
  int symbolX = 0;
  int symbolY = 0;
  // Drawn again every 50 frames; 1 lets a random glyph appear.
  int randomNumber2 = 5;
  bool randomSymbol = false;
  int count = 0;
  engine::Color storeColor{};
  float lastRealtime = 0;
  engine::Color splitColorBlue{};
  engine::Color splitColorRed{};
  engine::Color lastSpriteColor{};
  GlitchMode glitchMode = GlitchMode::None;

  AsciiSpritePPGlitched();

  void ReadFields(const engine::TemplateFields& fields) override;
  void Update() override;
  void HandleDraw(AsciiSprite& sprite, AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void ApplyShading(AsciiCellProcedural& cell, AsciiData::Page& page, const CellGrid<int>& data, int i, int j,
                    int x, int y) override;
  void SetEffectEnabled(bool value) { isEffectEnabled = value; }

  // (the colour for splitColorBlue, the colour for splitColorRed) of a base colour.
  [[nodiscard]] static std::pair<engine::Color, engine::Color> GetFringeColorsDotProduct(
      const engine::Color& base);
};

}  // namespace glyphrun
