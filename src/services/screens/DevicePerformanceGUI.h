// The developer's frame-rate and script-time overlay: two labels in the upper right corner,
// smoothed over frames. The player's program reports the time each of its runs took.
#pragma once

#include "engine/Component.h"
#include "engine/Singleton.h"

namespace glyphrun {

class DevicePerformanceGUI : public engine::Component, public engine::Singleton<DevicePerformanceGUI> {
 public:
  float LERP = 0.1f;
  float averageDT = 0;
  float averageMS = 0;
  float accumulatedMS = 0;

  static constexpr float LABEL_WIDTH = 250;
  static constexpr float LABEL_HEIGHT = 25;
  static constexpr float LABEL_MARGIN = 10;

  // The overlay, or null when no scene carries one.
  [[nodiscard]] static DevicePerformanceGUI* singleton() { return instance(); }

  void ReadFields(const engine::TemplateFields& fields) override;
  // The labels of what was measured so far, then this frame's step.
  void Update() override;

  void AddRuneweaveMilliseconds(float ms);
  void AddDeltaTime(float dt);

  [[nodiscard]] std::u16string FrameRateText() const;
  [[nodiscard]] std::u16string ScriptTimeText() const;
};

}  // namespace glyphrun
