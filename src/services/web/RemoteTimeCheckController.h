// The web service's clock, asked once at creation; the main menu warns when the device's
// clock is more than 36 hours away from it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace glyphrun {

class RemoteTimeCheckController : public engine::Component {
 public:
  static inline RemoteTimeCheckController* singleton = nullptr;
  // Unix milliseconds of the service's reply; 0 before one that is an integer. Class-wide:
  // the menu reads it whether or not the scene made a controller.
  static inline int64_t timestamp = 0;

  void Awake() override;
  void OnDestroy() override;
  // Calls back only on success, with the reply text.
  void GetRemoteTimestamp(std::function<void(const std::u16string&)> callback);
  // Only a decimal integer (white space around it allowed) is taken.
  static void HandleRemoteTimestamp(std::u16string_view remote);
};

}  // namespace glyphrun
