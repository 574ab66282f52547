// Moving a whole save store through the game's web service. The transfer itself is not built
// yet: every request answers at once as failed, as it would without a server.
#pragma once

#include <functional>
#include <string>

namespace glyphrun {

class RemoteSaveDataController {
 public:
  using Saved = std::function<void(bool success, const std::u16string& token)>;
  using Retrieved = std::function<void(const std::u16string& response, const std::u16string& token)>;

  // Calls back exactly once: failure and no exchange code.
  static void SaveData(const std::u16string& /*data*/, const Saved& done) {
    if (done) done(false, u"");
  }
  // Calls back exactly once with an error reply for the code.
  static void RetrieveData(const std::u16string& token, const Retrieved& done) {
    if (done) done(u"{\"message\":\"\"}", token);
  }
};

}  // namespace glyphrun
