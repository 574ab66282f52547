// The version request: a form POST whose record names the latest version per platform.
#include "services/web/RemoteVersionCheckController.h"

#include "engine/Text.h"
#include "foundation/Features.h"
#include "foundation/ServerConfig.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "foundation/WebRequest.h"

namespace glyphrun {

// Asks for the latest version on waking and keeps the verdict in two fields for others to read. A
// failed request, a missing platform key and an unreadable reply all become a default Version,
// which then goes through the same comparison as a real answer.
void RemoteVersionCheckController::Awake() {
  singleton = this;
  CheckLatestVersion([this](bool available, const Version& version) {
    newVersionAvailable = available;
    newVersionValue = version.ToString();
  });
}

void RemoteVersionCheckController::OnDestroy() {
  if (singleton == this) singleton = nullptr;
}

Version RemoteVersionCheckController::ReadReply(std::u16string_view reply) {
  try {
    const std::optional<std::u16string> value = SlimJson::Parse(reply, PLATFORM_KEY);
    // A reply without the platform's key is not an error and is not logged, unlike one that fails
    // to parse.
    return value ? Version::FromString(*value) : Version();
  } catch (const std::exception& e) {
    Utils::LogError(u"RemoteVersionCheckController: the version reply could not be read: " + engine::U16(e.what()));
    return Version();
  }
}

void RemoteVersionCheckController::CheckLatestVersion(Callback callback) {
  WebRequest::Start(
      WebRequest::Post(ServerConfig::Url("cs/", "version.php"), Utils::GetWWWForm(false), WebRequest::Options{}),
      [callback = std::move(callback)](const WebRequest& done) {
        if (!callback) return;
        const Version latest = done.succeeded() ? ReadReply(engine::Utf8ToUtf16(done.body())) : Version();
        // Strictly newer: a reply naming the running version reports false, together with the
        // game's own version.
        if (latest > Features::VERSION) {
          callback(true, latest);
        } else {
          callback(false, Features::VERSION);
        }
      },
      this);
}

}  // namespace glyphrun
