// A sprite drawn from geometry: a straight line of punctuation glyphs chosen by where the line
// crosses each cell, optionally doubled either side and dissolved sample by sample.
#pragma once

#include <memory>

#include "engine/Math.h"
#include "engine/Random.h"
#include "render/sprites/AsciiSprite.h"

namespace Runeweave {
class RuneweaveObject;
}  // namespace Runeweave

namespace glyphrun {

class AsciiLineSprite : public AsciiSprite {
 public:
  // End points, in cells relative to the draw offset.
  engine::Vector2 start{0, 0};
  engine::Vector2 end{0, 0};
  // Share of samples left out (0 none, 1 all).
  float dissolve = 0;
  // Above 0: two parallel lines this far either side.
  float thickness = 0;
  // Height of a cell relative to its width, for the perpendicular.
  float verticalScale = 2;
  bool debugBG = false;
  float thresholdA = 0.1f;
  float stepThreshA = 0.26f;
  float thresholdB = 0.27f;
  float thresholdC = 0.36f;
  float stepThreshC = 0.27f;
  float thresholdD = 0.54f;
  float thresholdE = 0.75f;
  float thresholdF = 0.84f;
  float stepThreshF = 0.4f;
  // Re-seeded for every segment drawn.
  std::unique_ptr<engine::SubtractiveRandom> rnd;

  void ReadFields(const engine::TemplateFields& f) override;
  // The line has no picture to load.
  using AsciiSprite::Load;
  void Load() override {}
  using AsciiSprite::Draw;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float colorMultiply,
            const engine::Color& tint) override;

  // The script members "startX", "startY", "endX" and "endY", as getters and setters of the
  // line's script object; a setter takes an integer or a float.
  void CollectRuneweaveMembers(RuneweaveMembers& members) override;

 private:
  [[nodiscard]] int GlyphFor(float v, float slope, bool descending) const;
  void DrawSegment(AsciiRenderProcedural& r, int offsetX, int offsetY, engine::Vector2 p, engine::Vector2 q,
                   float multiplier, const engine::Color& tint);
};

}  // namespace glyphrun
