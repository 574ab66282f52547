// The performance overlay's smoothing and labels.
#include "services/screens/DevicePerformanceGUI.h"

#include <algorithm>
#include <string>

#include "engine/Screen.h"
#include "engine/TemplateFields.h"
#include "engine/Time.h"
#include "engine/frontend/Gui.h"
#include "foundation/ColorConstants.h"
#include "foundation/core/Format.h"

namespace glyphrun {

// Keeps two moving averages, one of the frame time and one of the script time, and shows them as
// labels. Reports of script time gather in a sum during the frame; Update draws the labels first,
// then blends the frame time and the sum into the averages and empties the sum. The labels
// therefore show the state before the present frame's step.
void DevicePerformanceGUI::ReadFields(const engine::TemplateFields& f) {
  LERP = f.Float("LERP", LERP);
}

void DevicePerformanceGUI::AddRuneweaveMilliseconds(float ms) {
  // The first report stands for the average at once, so the label need not climb from 0.
  if (averageMS < 0.00001f) {
    averageMS = ms;
  } else {
    accumulatedMS += ms;
  }
}

void DevicePerformanceGUI::AddDeltaTime(float dt) {
  // Clamped to keep the average between old and new value: 0 would freeze it, 1 would follow each
  // frame unsmoothed.
  const float f = std::clamp(LERP, 0.0f, 1.0f);
  // An average below one millisecond is replaced outright, which also covers the first frame.
  // Otherwise, with a factor of 0.1, an average of 0.016 and a frame of 0.026 give 0.017.
  averageDT = averageDT < 0.001f ? dt : averageDT + (dt - averageDT) * f;
}

std::u16string DevicePerformanceGUI::FrameRateText() const {
  // Before a frame has been measured there is nothing to divide by, so 999 stands in.
  const float fps = averageDT <= 0 ? 999.0f : 1.0f / averageDT;
  return Format(u"{0:F1} fps", fps);
}

std::u16string DevicePerformanceGUI::ScriptTimeText() const {
  return Format(u"{0:F1}ms Runeweave", averageMS);
}

void DevicePerformanceGUI::Update() {
  const float x = static_cast<float>(engine::Screen::width()) - LABEL_WIDTH - LABEL_MARGIN;
  engine::Gui::Label(engine::Rect(x, 10, LABEL_WIDTH, LABEL_HEIGHT), FrameRateText(),
                     ColorConstants::rewardGreen);
  engine::Gui::Label(engine::Rect(x, 40, LABEL_WIDTH, LABEL_HEIGHT), ScriptTimeText(),
                     ColorConstants::rewardGreen);
  AddDeltaTime(engine::Time::deltaTime());
  const float f = std::clamp(LERP, 0.0f, 1.0f);
  // Several reports in a frame count as one total. A frame without reports blends in 0, so the
  // label sinks when the scripts stop: 10 ms becomes 9, then 8.1.
  averageMS = averageMS + (accumulatedMS - averageMS) * f;
  accumulatedMS = 0;
}

}  // namespace glyphrun
