// Where the game's server lives. Empty by default: with no base address every request fails
// at once and its caller takes its neutral answer. The edition's configuration sets it at
// start-up (its serverBaseAddress, or GLYPHRUN_SERVER_URL).
#pragma once

#include <string>
#include <string_view>

namespace glyphrun {

class ServerConfig {
 public:
  // "https://host/" or "http://127.0.0.1:port/"; a missing final "/" is added.
  [[nodiscard]] static const std::string& BaseAddress() { return baseAddress_; }
  static void SetBaseAddress(std::string address) {
    if (!address.empty() && address.back() != '/') address.push_back('/');
    baseAddress_ = std::move(address);
  }
  [[nodiscard]] static bool IsConfigured() { return !baseAddress_.empty(); }
  // An endpoint under the "cs/" path ("crash.php"); empty when no server is configured.
  [[nodiscard]] static std::string ServicesUrl(std::string_view endpoint) { return Url("cs/", endpoint); }
  // An endpoint under a family's path ("cs/", "ref/", "lb/"); empty when no server is configured.
  [[nodiscard]] static std::string Url(std::string_view family, std::string_view endpoint) {
    return baseAddress_.empty() ? std::string() : baseAddress_ + std::string(family) + std::string(endpoint);
  }

 private:
  static inline std::string baseAddress_;
};

}  // namespace glyphrun
