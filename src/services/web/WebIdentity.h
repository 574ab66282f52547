// What the web requests tell the service about the player, asked of the saves (a floor
// above) through slots that the start-up fills; unfilled, a request names no slot or device.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace glyphrun {

struct WebIdentity {
  // The active save slot's unique id; none when no slot is active.
  static inline std::function<std::optional<std::u16string>()> saveFileId;
  static inline std::function<std::u16string()> deviceId;
  // The cloud save store's whole text; empty without the cloud back end.
  static inline std::function<std::u16string()> cloudStoreText;

  [[nodiscard]] static std::optional<std::u16string> SaveFileId() {
    return saveFileId ? saveFileId() : std::nullopt;
  }
  [[nodiscard]] static std::u16string DeviceId() { return deviceId ? deviceId() : std::u16string(); }
  [[nodiscard]] static std::u16string CloudStoreText() { return cloudStoreText ? cloudStoreText() : std::u16string(); }
  static void Reset() {
    saveFileId = nullptr;
    deviceId = nullptr;
    cloudStoreText = nullptr;
  }
};

}  // namespace glyphrun
