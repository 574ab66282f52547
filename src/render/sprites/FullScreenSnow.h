// Layers of drifting particles over the whole grid (snow, dust, the hourglass's sand),
// wrapped around the grid's edges while simulating and left to run out when not.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

class FullScreenSnow : public AsciiSprite {
 public:
  class Layer {
   public:
    // Draws that ask for more are held to this many particles.
    static constexpr int MAX_PARTICLES = 65536;

    std::u16string symbol = u"\u00b7";
    int particleCount = 10;
    float velMinX = -2;
    float velMaxX = -2;
    float velMinY = 0.5f;
    float velMaxY = 0.5f;
    engine::Color color{1, 1, 1, 1};
    int _symbol = 0;
    std::optional<std::u16string> lastSymbol;
    float lastVelMinX = 0;
    float lastVelMaxX = 0;
    float lastVelMinY = 0;
    float lastVelMaxY = 0;
    // x, y in cells and the speeds vx, vy in cells per second (positive y goes down).
    std::vector<engine::Vector4> particles;

    [[nodiscard]] bool simulating() const { return simulating_; }
    void SetSimulating(bool value) { simulating_ = value; }

    void ReadFields(const engine::TemplateFields& fields);
    void Update(float deltaTime);
    void AddParticle(int gridWidth, int gridHeight);
    void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY);
    void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float colorMultiply);
    void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float colorMultiply,
              const engine::Color& tint);
    void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, const engine::Color& overrideForeground);
    void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, const engine::Color& overrideForeground,
              const engine::Color& overrideBackground);
    void DrawInColor(AsciiRenderProcedural& r, int offsetX, int offsetY, const engine::Color& c);

   private:
    bool simulating_ = true;
  };

  bool simulating = true;
  std::vector<Layer> layers;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Start() override;
  void Update() override;

  // Every draw puts the layers at the negated pivot, whatever offset it is given.
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float colorMultiply) override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float colorMultiply,
            const engine::Color& tint) override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY,
            const engine::Color& overrideForeground) override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, const engine::Color& overrideForeground,
            const engine::Color& overrideBackground) override;
  // The layer colour with the colour added.
  void DrawColorAdd(AsciiRenderProcedural& r, int offsetX, int offsetY,
                    const engine::Color& colorAdd) override;
};

}  // namespace glyphrun
