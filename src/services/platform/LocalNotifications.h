// Local notifications: the reminders the game schedules for later, over the notification
// service. Displayed ones are dismissed whenever the game comes to the foreground.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Singleton.h"
#include "services/platform/INotificationManager.h"

namespace glyphrun {

class LocalNotifications : public engine::Component, public engine::Singleton<LocalNotifications> {
 public:
  // Schedules test notifications when on (the code redemption screen's developer switch).
  static inline bool TEST_NOTIFICATIONS = false;

  // The service; the local one unless a test puts another in before the first frame.
  std::unique_ptr<INotificationManager> manager;

  [[nodiscard]] static LocalNotifications* singleton() { return instance(); }

  void Schedule(const std::u16string& title, const std::u16string& body, const engine::DateTime& deliveryDateTime,
                bool autoReschedule);

  void Awake() override;
  void Start() override;

 private:
  void DismissIfReady();
};

}  // namespace glyphrun
