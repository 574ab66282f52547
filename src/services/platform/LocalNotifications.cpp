// Scheduling, start-up and the focus dismissal of local notifications.
#include "services/platform/LocalNotifications.h"

#include "engine/Application.h"
#include "engine/Tasks.h"
#include "engine/Text.h"
#include "foundation/Utils.h"

namespace glyphrun {

namespace {

// Starts the notification manager, schedules through it and clears displayed notifications when
// the game gains focus. Awake supplies a manager and listens for focus, Start initialises it and
// polls until it is done, and Schedule refuses work before then. The small text helpers build the
// date for the log; this one pads to two digits, so 7 gives "07" and 12 stays "12".
std::u16string Two(int n) {
  std::u16string s = engine::Utf8ToUtf16(std::to_string(n));
  return s.size() < 2 ? u"0" + s : s;
}

std::u16string DateText(const engine::DateTime& d) {
  return engine::Utf8ToUtf16(std::to_string(d.Year())) + u"-" + Two(d.Month()) + u"-" + Two(d.Day()) + u" " +
         Two(d.Hour()) + u":" + Two(d.Minute()) + u":" + Two(d.Second());
}

}  // namespace

std::unique_ptr<GameNotification> LocalNotificationManager::CreateNotification() {
  return std::make_unique<GameNotification>();
}

PendingNotification* LocalNotificationManager::Schedule(std::unique_ptr<GameNotification> notification,
                                                        const engine::DateTime& deliveryTime) {
  if (!notification) return nullptr;
  auto pending = std::make_unique<PendingNotification>();
  // Copies the text; the object passed in is freed when this method returns.
  pending->notification = *notification;
  pending->deliveryTime = deliveryTime;
  scheduled.push_back(std::move(pending));
  // The list holds pointers, so this address stays good when the vector grows, for as long as the
  // entry is kept.
  return scheduled.back().get();
}

void LocalNotifications::Awake() {
  // A manager put in before Awake is kept.
  if (!manager) manager = std::make_unique<LocalNotificationManager>();
  engine::Application::focusChanged().Subscribe(this, [this](bool focused) {
    if (focused) DismissIfReady();
  });
}

void LocalNotifications::Start() {
  if (!manager) return;
  manager->Initialize();
  // The service may take frames to start; once it has, what is on display goes.
  engine::Tasks::Start(this, [this] {
    // True keeps the poll running, false ends it. LocalNotificationManager never reports that it
    // is initialising, so with it the first run is the last.
    if (manager && manager->initializing()) return true;
    DismissIfReady();
    return false;
  });
}

void LocalNotifications::DismissIfReady() {
  // Focus can arrive before Start has initialised the manager; then nothing happens.
  if (manager && manager->initialized()) manager->DismissAllDisplayedNotifications();
}

void LocalNotifications::Schedule(const std::u16string& title, const std::u16string& body,
                                  const engine::DateTime& deliveryDateTime, bool autoReschedule) {
  // A request made too early is logged and dropped, not held for later.
  if (!manager || !manager->initialized()) {
    Utils::LogError(u"The notifications manager is not initialised; \"" + title + u"\" is not scheduled.");
    return;
  }
  std::unique_ptr<GameNotification> notification = manager->CreateNotification();
  if (!notification) {
    Utils::LogError("Failed to create notification.");
    return;
  }
  notification->title = title;
  notification->body = body;
  // Schedule may return null, so the flag is set only on a real entry, which the manager still
  // owns.
  if (PendingNotification* pending = manager->Schedule(std::move(notification), deliveryDateTime)) {
    pending->reschedule = autoReschedule;
  }
  Utils::Log(u"notification scheduled: " + title + u" | " + body + u" | " + DateText(deliveryDateTime) +
             (autoReschedule ? u" | re-scheduled" : u""));
}

}  // namespace glyphrun
