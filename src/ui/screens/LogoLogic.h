// The title logo: a blank pause, the name drawn, a pause with the subtitle, a shading sweep,
// the name burnt away, a last pause. It runs on frame time; a delayed sound goes with it, and
// the state machine skips it on a press (never while the sweep gathers before the burn).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "render/grid/AsciiString.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

class AsciiAnimation;
class Sfx;

class LogoLogic : public AsciiSprite {
 public:
  enum class State : int32_t {
    SmallPause = 0,
    Drawing = 1,
    DrawnPause = 2,
    WaitingForPress = 3,
    PreBurning = 4,
    Burning = 5,
    BurntPause = 6,
    Done = 7
  };
  static constexpr float SFX_DELAY = 1.25f;

  engine::Handle<AsciiAnimation> drawAnimation;
  engine::Handle<AsciiAnimation> burnAnimation;
  AsciiString subtitle;
  bool drawBurnShadingEffect = true;
  float smallPauseDuration = 1;
  float drawnPauseDuration = 1.1f;
  float subtitleDelay = 0.55f;
  float subtitleBurningDuration = 0;
  float preBurningDuration = 0.65f;
  float burntPauseDuration = 2;
  float stateElapsedTime = 0;
  float burnElapsedTime = 0;
  engine::Handle<AsciiAnimation> currentAnimation;
  bool waitingToPlaySfx = false;
  engine::Handle<Sfx> logoSfx;
  float logoSfxVolume = 0;
  float diagonalSlope = 1;
  float timePower = 1;
  float timeMultiplier = 1;
  float diagonalMultiplier = 4;
  float percentMultiplier = 1;
  float gradientThreshold = 0.4f;
  float backToWhiteThreshold = 0.9f;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  [[nodiscard]] State currentState() const { return currentState_; }
  void ResetLogo() { SetState(State::SmallPause); }
  void Skip();
  [[nodiscard]] bool IsDone() const { return currentState_ == State::Done; }
  void SetState(State newState);
  void PlayLogoSfx();
  void StopLogoSfx();

  void UpdateTic() override {}
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  // The sound routines still waiting (seconds left each).
  [[nodiscard]] const std::vector<float>& pendingSfx() const { return pendingSfx_; }

 private:
  void DrawShading(AsciiRenderProcedural& r, int x, int y) const;

  State currentState_ = State::SmallPause;
  std::vector<float> pendingSfx_;
  std::string drawPath_;
  std::string burnPath_;
};

}  // namespace glyphrun
