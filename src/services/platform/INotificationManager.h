// The local-notification service seam: initialise (possibly over frames), make a notification,
// schedule it, dismiss those on display. This desktop cannot reach a closed game's player, so
// the local manager only keeps and logs what is scheduled.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/DateTime.h"

namespace glyphrun {

struct GameNotification {
  std::u16string title;
  std::u16string body;
};

struct PendingNotification {
  GameNotification notification;
  engine::DateTime deliveryTime;
  bool reschedule = false;
};

class INotificationManager {
 public:
  virtual ~INotificationManager() = default;
  virtual void Initialize() = 0;
  // True while an initialisation that was started has not finished.
  [[nodiscard]] virtual bool initializing() const = 0;
  [[nodiscard]] virtual bool initialized() const = 0;
  // Null when the service cannot make one.
  [[nodiscard]] virtual std::unique_ptr<GameNotification> CreateNotification() = 0;
  // The pending entry stays the manager's; its re-schedule flag may be set afterwards.
  virtual PendingNotification* Schedule(std::unique_ptr<GameNotification> notification,
                                        const engine::DateTime& deliveryTime) = 0;
  virtual void DismissAllDisplayedNotifications() = 0;
};

// Keeps what is scheduled (nothing is ever shown here) and logs each one.
class LocalNotificationManager : public INotificationManager {
 public:
  void Initialize() override { initialized_ = true; }
  [[nodiscard]] bool initializing() const override { return false; }
  [[nodiscard]] bool initialized() const override { return initialized_; }
  [[nodiscard]] std::unique_ptr<GameNotification> CreateNotification() override;
  PendingNotification* Schedule(std::unique_ptr<GameNotification> notification,
                                const engine::DateTime& deliveryTime) override;
  void DismissAllDisplayedNotifications() override { displayed.clear(); }

  std::vector<std::unique_ptr<PendingNotification>> scheduled;
  std::vector<GameNotification> displayed;

 private:
  bool initialized_ = false;
};

}  // namespace glyphrun
