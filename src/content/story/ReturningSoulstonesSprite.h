// The soulstones given back: they burst from `start` in a ring, then fly to `target` and
// vanish there one by one. A sprite without a picture of its own, on the template of the scene
// that returns the stones; it runs its own clock of 0.015 s steps from its first drawing.
#pragma once

#include <array>
#include <cstdint>

#include "content/story/SoulstoneGlyphs.h"
#include "engine/Math.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

class ReturningSoulstonesSprite : public AsciiSprite {
 public:
  using AsciiSprite::Draw;
  using AsciiSprite::Load;

  static constexpr int NUMBER_OF_STONES = SoulstoneGlyphs::NUMBER_OF_STONES;
  static constexpr float timePerTic = SoulstoneGlyphs::TIME_PER_TIC;

  engine::Vector2 start, target;
  float startSpeed = 1;
  float verticalScale = 2;
  float drag = 0.98f;
  // Seconds before anything moves or shows, then seconds of the burst before the stones turn home.
  float initialDelay = 1;
  float growTime = 3;
  float accelerationToTarget = 0.2f;
  // A stone this close to the target (squared distance) is home.
  float deactivationThreshold = 1;
  bool reset = false;
  std::array<engine::Vector2, NUMBER_OF_STONES> positions{}, velocities{};
  std::array<bool, NUMBER_OF_STONES> isActive{};
  bool isPlaying = false;
  float elapsedTime = 0;
  float accumulatedTicTime = 0;
  int stoneSymbol = 0;
  engine::Color starstoneColor, ouroborosColor;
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
  [[nodiscard]] engine::Color ColorAt(int index) const;
};

}  // namespace glyphrun
