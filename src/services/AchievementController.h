// The platform's achievements. There is no achievement service on this desktop; the reports
// change nothing.
#pragma once

#include <memory>

namespace glyphrun {

namespace Data {
struct Quest;
}

class AchievementController {
 public:
  [[nodiscard]] static AchievementController& singleton() {
    static AchievementController controller;
    return controller;
  }
  void ReportLocationStartedManually(const std::shared_ptr<Data::Quest>& /*quest*/) {}
  void ReportLocationPausedManually() {}
  void ReportOuroborosTriggered(const std::shared_ptr<Data::Quest>& /*quest*/) {}
  void ReportEquipmentChanged() {}
};

}  // namespace glyphrun
