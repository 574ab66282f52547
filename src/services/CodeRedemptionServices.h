// The two server requests of code redemption: registering a user code, and asking for the
// instruction text made for it. Without a server address both fail at once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Singleton.h"

namespace glyphrun {

class CodeRedemptionServices : public engine::Component, public engine::Singleton<CodeRedemptionServices> {
 public:
  static constexpr double REQUEST_TIMEOUT_SECONDS = 20;

  [[nodiscard]] static CodeRedemptionServices* singleton() { return instance(); }

  // The endpoint under the server's "cs/" path; empty without a server.
  [[nodiscard]] static std::string Url(std::string_view endpoint);
  // Registers the code; the reply is not used and a failure is not shown.
  void SetCode(const std::u16string& code);
  // Calls back exactly once, later or at once: the reply text, or empty when the request failed.
  void GetRedemptionToken(const std::u16string& code, std::function<void(const std::u16string&)> callback);
  void SetRedemptionToken(const std::u16string& /*code*/, const std::u16string& /*rToken*/) {}
  void ClearDatabase() {}

 private:
  void Send(std::string_view endpoint, const std::u16string& code,
            std::function<void(bool ok, const std::string& body)> done);
};

}  // namespace glyphrun
