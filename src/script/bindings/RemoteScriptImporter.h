// Fetches the scripts a player's program imports from the script file location of `sys` when it
// is not the player's own storage. This desktop build has no fetcher yet: it is never busy and
// answers no request, so a program that imports such a script still compiles and only its
// `import` fails (the script's text never comes).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Singleton.h"

namespace glyphrun {

class RemoteScriptImporter : public engine::Component, public engine::Singleton<RemoteScriptImporter> {
 public:
  // How a fetched text is kept: until a location start drops it, for the whole run, or not.
  enum class Cache : int32_t { Optional = 0, Force = 1, Prevent = 2 };
  enum class Result : int32_t {
    Success = 0,
    ConnectionError = 1,
    ProtocolError = 2,
    DataProcessingError = 3
  };
  // The outcome and the script's text (or the error's text).
  using CallbackType = std::function<void(Result, const std::u16string&)>;

  [[nodiscard]] static RemoteScriptImporter* singleton() { return instance(); }

  // Tests hold the state machine in its script-loading state with this.
  bool busy = false;

  void LoadRemoteScript(std::u16string_view /*scriptName*/, Cache /*cacheRule*/,
                        const CallbackType& /*callback*/) {}
  void PreloadRemoteDependencies(std::u16string_view /*scriptSource*/) {}
  [[nodiscard]] bool IsBusy() const { return busy; }
  [[nodiscard]] bool IsPreloading() const { return false; }
  void ClearCache() {}
};

}  // namespace glyphrun
