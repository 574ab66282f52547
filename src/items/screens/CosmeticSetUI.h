// The animated content of the cosmetic set pop-up: a row of boxes with the set's requirement
// icons and the reward's box; each skin gained since the last showing is revealed with a ring
// and a fade from white, and a complete set sends the icons in orbit into the reward box,
// which then shows the reward skin and its name. States change per tic; drawing is per frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "items/cosmetics/CosmeticController.h"

namespace glyphrun {

class AsciiRenderProcedural;
class AsciiSprite;
class GrowingRingSprite;

class CosmeticSetUI {
 public:
  enum class State : int32_t {
    InitialDelay = 0,
    ShrinkingCircle = 1,
    FadeFromWhiteRequirement = 2,
    PrepareReward = 3,
    OrbitingReward = 4,
    FadeFromWhiteReward = 5,
    Done = 6
  };
  static constexpr int ICON_DISTANCE_X = 8;
  static constexpr int LARGE_BOX_W = 7;
  static constexpr int LARGE_BOX_H = 5;
  static constexpr int SMALL_BOX_W = 5;
  static constexpr int SMALL_BOX_H = 3;
  static const std::u16string_view BG_STYLE;
  static const std::u16string_view LARGE_BOX_STYLE;

  std::u16string title;
  // Shown around the box being revealed; the pop-up's template gives it. Without one a plain
  // ring of dots closes in instead.
  engine::Handle<GrowingRingSprite> growingRing;
  engine::Color titleColor{1, 1, 1, 1};
  engine::Color defaultTitleColor{1, 1, 1, 1};
  int largeBoxStyle = 0;
  std::shared_ptr<CosmeticController::SetUnlock> unlockData;
  std::vector<engine::Handle<AsciiSprite>> icons;
  std::u16string rewardName;
  State currentState = State::Done;
  State previousState = State::Done;
  int32_t stateElapsedTics = 0;
  int32_t targetIndex = -1;
  float stateRealStartTime = 0;
  // Orbit settings: positions are held in half cells vertically (verticalScale).
  engine::Vector2 startVelocity{0, -1.5f};
  engine::Vector2 centerStartVelocity{0, -1};
  float delayBetween = 5;
  float centerDrag = 0.95f;
  float gravity = 1;
  float drag = 0.98f;
  float initialDrag = 0.994f;
  float growDrag = 1.01f;
  float shrinkDrag = 0.95f;
  float growTime = 4;
  float shrinkTime = 6;
  float verticalScale = 2;
  float centerLerp = 4;
  float orbitDuration = 8;
  engine::Vector2 centerPosition;
  engine::Vector2 centerVelocity;
  std::vector<engine::Vector2> positions, velocities;
  std::vector<float> delay;
  float elapsedOrbitTime = 0;
  // The grid the orbit pulls toward; taken from the last drawing.
  int gridWidth = 46;
  int gridHeight = 25;

  CosmeticSetUI();
  void Setup(std::shared_ptr<CosmeticController::SetUnlock> setUnlockData);
  void SetState(State newState);
  void Next();
  // tapped: the pointer's primary button went down in this tic.
  void UpdateTic(bool tapped);
  // One physics step of the orbit.
  void OrbitStep(float stepTime);
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY);
  void Hide();

 private:
  [[nodiscard]] float StateSeconds() const;
  [[nodiscard]] bool IsLastReveal() const;
  void StartOrbit();
  void DrawRow(AsciiRenderProcedural& r, int offsetX, int offsetY);
  void DrawRewardAtCentre(AsciiRenderProcedural& r, bool fading);
  static void FadeFromWhite(AsciiRenderProcedural& r, int left, int top, int w, int h, float t);
  static void Play(std::u16string_view sfxId);
  void ShowRing(bool shown);

  // Where each icon was last drawn in the row (its box's middle cell).
  std::vector<engine::Vector2> iconCells_;
  bool firstTicOfState_ = false;
};

}  // namespace glyphrun
