// The hero's soulstones taken: one after another they leave `start`, swirl round `center`,
// widen, then collapse into it. A sprite without a picture of its own, on the templates of the
// scenes that take the stones; it runs its own clock of 0.015 s steps from its first drawing.
#pragma once

#include <array>
#include <cstdint>

#include "content/story/SoulstoneGlyphs.h"
#include "engine/Math.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

class StealSoulstonesSprite : public AsciiSprite {
 public:
  using AsciiSprite::Draw;
  using AsciiSprite::Load;

  static constexpr int NUMBER_OF_STONES = SoulstoneGlyphs::NUMBER_OF_STONES;
  static constexpr float timePerTic = SoulstoneGlyphs::TIME_PER_TIC;

  engine::Vector2 start, center, startVelocity;
  float gravity = 1;
  float drag = 0.98f;
  float verticalScale = 2;
  // Seconds before anything moves or shows.
  float initialDelay = 2;
  // Steps between two stones' launches.
  int32_t delayBetweenStones = 5;
  float initialDrag = 0.994f, growDrag = 1.01f, shrinkDrag = 0.95f;
  // Seconds after the initial delay at which the swirl widens, then collapses.
  float growTime = 4, shrinkTime = 6;
  bool reset = false;
  std::array<engine::Vector2, NUMBER_OF_STONES> positions{}, velocities{};
  std::array<int32_t, NUMBER_OF_STONES> delay{};
  bool isPlaying = false;
  float elapsedTime = 0;
  float accumulatedTicTime = 0;
  int stoneSymbol = 0;
  engine::Color starstoneColor, xpStoneColor, kiStoneColor, questStoneColor, ouroborosColor,
      fissureStoneColor, triskelionColor, zidaRaderColor, moondialColor;
  int32_t numStones = NUMBER_OF_STONES;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void Load() override {}
  void Load(std::u16string_view /*sourceText*/) override {}
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float colorMultiply) override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float colorMultiply,
            const engine::Color& tint) override;

  void Reset();
  // The steps that `deltaTime` completes, whether or not the effect plays.
  void UpdateTics(float deltaTime);

 private:
  void Step();
  void DrawStones(AsciiRenderProcedural& r, int offsetX, int offsetY);
  // The nine colour fields in stone order.
  [[nodiscard]] std::array<engine::Color*, NUMBER_OF_STONES> Colors();
};

}  // namespace glyphrun
