// The latest published version of the game, asked of the web service once at creation; the
// event registry shows its "new_version" page while a newer one is out.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "foundation/Version.h"

namespace glyphrun {

class RemoteVersionCheckController : public engine::Component {
 public:
  using Callback = std::function<void(bool isNewVersionAvailable, const Version& newVersion)>;
  // The platform's key in the reply; this build reads this one only.
  static constexpr std::u16string_view PLATFORM_KEY = u"android";

  static inline RemoteVersionCheckController* singleton = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void CheckLatestVersion(Callback callback);
  // The reply's verdict: newer than the game's version, read by the platform's key.
  [[nodiscard]] static Version ReadReply(std::u16string_view reply);

  bool newVersionAvailable = false;
  // The version's text ("4.34.0"); the game's own until a newer one is named.
  std::u16string newVersionValue = u"0.0.0";
};

}  // namespace glyphrun
