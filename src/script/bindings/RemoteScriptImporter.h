// Fetches the scripts a player's program imports from the script file location of `sys` when it
// is not the player's own storage: a folder read at once, or an https address fetched across
// frames. Requests for one name share one load; texts are cached; a compile's imports are
// preloaded so the compile worker finds them cached.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Singleton.h"

namespace glyphrun {

class WebRequest;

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

  struct QueueEntry {
    std::u16string scriptName;
    std::u16string uri;
    Cache cacheRule = Cache::Optional;
  };

  [[nodiscard]] static RemoteScriptImporter* singleton() { return instance(); }

  RemoteScriptImporter();
  ~RemoteScriptImporter() override;

  void ReadFields(const engine::TemplateFields& fields) override;
  // Runs the queue and finishes web loads.
  void Update() override;

  // Thread-safe. A name or location that is refused fails at once, as a missing script does.
  void LoadRemoteScript(std::u16string_view scriptName, Cache cacheRule, const CallbackType& callback);
  // Thread-safe; only while the script file location is remote.
  void PreloadRemoteDependencies(std::u16string_view scriptSource);
  [[nodiscard]] bool IsBusy() const;
  [[nodiscard]] bool IsPreloading() const;
  void ClearCache();

  // A name relative to the location, backslashes read as "/": no ":", no empty, "." or ".."
  // segment, not absolute. The form the location is joined with, or empty when refused.
  [[nodiscard]] static std::u16string SafeScriptName(std::u16string_view scriptName);
  // A web location is fetched over https only; any other address ("http://", "file://") is refused.
  [[nodiscard]] static bool IsAllowedLocation(std::u16string_view location);

  // A web load ends after this many seconds; a reply longer than maxBytes fails.
  double timeoutSeconds = 15;
  int32_t maxBytes = 1 << 20;
  // Certificates are checked against this file when one is named (tests), else the system's.
  std::string caFile;

 private:
  struct WebLoad;

  void StartEntry(const QueueEntry& entry);
  void FinishWebLoad(WebLoad& load);
  void ReadFileEntry(const QueueEntry& entry);
  // Answers every waiting callback of the name, then passes on the first error one raised.
  void ProcessCallbacks(const std::u16string& scriptName, Result result, const std::u16string& text);
  void Store(const std::u16string& scriptName, Cache rule, const std::u16string& text);
  void PreloadCallback(Result result, const std::u16string& text);

  mutable std::recursive_mutex lock_;
  std::map<std::u16string, std::u16string> cachedResultsOptional_;
  std::map<std::u16string, std::u16string> cachedResultsForced_;
  std::map<std::u16string, std::vector<CallbackType>> pendingCalls_;
  int32_t busyCount_ = 0;
  std::set<std::u16string> pendingPreloadFiles_;
  int32_t preloadCount_ = 0;
  std::deque<QueueEntry> queue_;
  std::vector<std::unique_ptr<WebLoad>> running_;
};

}  // namespace glyphrun
