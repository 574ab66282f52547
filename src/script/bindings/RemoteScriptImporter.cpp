// The importer's loads, caches and waiting lists. Shared state is kept under one lock that a
// callback may take again; callbacks themselves run outside it, so a compile that a callback
// starts never holds up the worker's preloads.
#include "script/bindings/RemoteScriptImporter.h"

#include <exception>
#include <filesystem>

#include "engine/Files.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "foundation/WebRequest.h"
#include "script/RemoteScripts.h"
#include "script/bindings/editor/RWSystemProperties.h"
#include "script/commands/RuneweaveCommands.h"

namespace glyphrun {

using Runeweave::RuneweaveCommands;

// Loads script texts from a folder or an https address, caches them and answers the callbacks that
// wait for them. LoadRemoteScript answers from a cache, joins a load under way or queues a new
// one. Update drains the queue: a file is read on the spot, while a web request is held here with
// its entry until polling shows that it ended. Both paths store a good text first and then answer
// the waiting callbacks. Nothing is loaded until Update runs, so the thread that runs it must not
// block waiting for a load.
struct RemoteScriptImporter::WebLoad {
  QueueEntry entry;
  std::unique_ptr<WebRequest> request;
};

// Defined here because the header only declares WebLoad, and the vector of unique pointers needs
// the complete type to destroy its items.
RemoteScriptImporter::RemoteScriptImporter() = default;
RemoteScriptImporter::~RemoteScriptImporter() = default;

void RemoteScriptImporter::ReadFields(const engine::TemplateFields& fields) {
  timeoutSeconds = fields.Float("timeout", static_cast<float>(timeoutSeconds));
  maxBytes = fields.Int("maxBytes", maxBytes);
}

std::u16string RemoteScriptImporter::SafeScriptName(std::u16string_view scriptName) {
  return Runeweave::RemoteScripts::SafeName(scriptName);
}

// Without "://" the location counts as a folder, and any text but an empty one will do. The test
// for https is case-sensitive, so the scheme must be in lower case.
bool RemoteScriptImporter::IsAllowedLocation(std::u16string_view location) {
  if (location.find(u"://") == std::u16string_view::npos) return !location.empty();
  return location.starts_with(u"https://");
}

bool RemoteScriptImporter::IsBusy() const {
  std::lock_guard lock(lock_);
  return busyCount_ > 0;
}

bool RemoteScriptImporter::IsPreloading() const {
  std::lock_guard lock(lock_);
  return preloadCount_ > 0;
}

void RemoteScriptImporter::ClearCache() {
  std::lock_guard lock(lock_);
  // Forced texts stay in either case. Forgetting the preloaded names lets the next compile preload
  // them again.
  if (!RWSystemProperties::remoteFileChachingEnabled()) cachedResultsOptional_.clear();
  pendingPreloadFiles_.clear();
}

// Prevent matches neither test, so its text reaches the waiting callbacks but the next request
// loads it anew.
void RemoteScriptImporter::Store(const std::u16string& scriptName, Cache rule, const std::u16string& text) {
  std::lock_guard lock(lock_);
  if (rule == Cache::Optional) cachedResultsOptional_[scriptName] = text;
  if (rule == Cache::Force) cachedResultsForced_[scriptName] = text;
}

// Caches and waiting lists are keyed by the name as given, not by its safe form. On a cache hit or
// a refusal the callback runs on the caller's thread before this method returns; otherwise it runs
// later, from Update.
void RemoteScriptImporter::LoadRemoteScript(std::u16string_view scriptName, Cache cacheRule,
                                            const CallbackType& callback) {
  const std::u16string name(scriptName);
  std::u16string cached;
  {
    std::unique_lock lock(lock_);
    if (auto forced = cachedResultsForced_.find(name); forced != cachedResultsForced_.end()) {
      cached = forced->second;
    } else if (auto optional = cachedResultsOptional_.find(name); optional != cachedResultsOptional_.end()) {
      // A forced request copies an optional text into the forced cache, so that it outlives
      // ClearCache.
      if (cacheRule == Cache::Force) cachedResultsForced_[name] = optional->second;
      cached = optional->second;
    } else if (auto waiting = pendingCalls_.find(name); waiting != pendingCalls_.end()) {
      // The load under way keeps the cache rule of the request that queued it.
      waiting->second.push_back(callback);
      return;
    } else {
      const std::u16string location = RWSystemProperties::FileUrl();
      const std::u16string safe = SafeScriptName(name);
      if (safe.empty() || !IsAllowedLocation(location)) {
        lock.unlock();
        // A refused name or address is no script at all.
        if (callback)
          callback(Result::DataProcessingError,
                   u"Unable to find script \"" + name + u"\" at a safe location.");
        return;
      }
      std::u16string uri = location;
      // The folder "scripts" and the safe name "lib/a" give "scripts/lib/a.txt", with or without a
      // slash at the end of the folder.
      if (!uri.ends_with(u'/')) uri += u'/';
      uri += safe + u".txt";
      pendingCalls_[name].push_back(callback);
      ++busyCount_;
      queue_.push_back(QueueEntry{name, std::move(uri), cacheRule});
      return;
    }
  }
  if (callback) callback(Result::Success, cached);
}

void RemoteScriptImporter::Update() {
  for (;;) {
    QueueEntry entry;
    {
      std::lock_guard lock(lock_);
      if (queue_.empty()) break;
      // The entry is moved out so that the lock is free while it runs. A file's callbacks may
      // queue further scripts, and this same loop then takes those up too.
      entry = std::move(queue_.front());
      queue_.pop_front();
    }
    try {
      StartEntry(entry);
    } catch (const std::exception& e) {
      // A waiting callback's own error (the machine's failed load) ends here, logged.
      Utils::LogError(e.what());
    }
  }
  // Only Update and StartEntry touch the running list, so it needs no lock. The index stays put
  // after an erase because the next load has moved into that place.
  for (size_t i = 0; i < running_.size();) {
    if (running_[i]->request->Poll() == WebRequest::Status::Running) {
      ++i;
      continue;
    }
    std::unique_ptr<WebLoad> load = std::move(running_[i]);
    running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(i));
    try {
      FinishWebLoad(*load);
    } catch (const std::exception& e) {
      Utils::LogError(e.what());
    }
  }
}

void RemoteScriptImporter::StartEntry(const QueueEntry& entry) {
  // A safe name holds no ":", so "://" can only come from the location, which LoadRemoteScript has
  // already limited to https.
  if (entry.uri.find(u"://") == std::u16string::npos) {
    ReadFileEntry(entry);
    return;
  }
  auto load = std::make_unique<WebLoad>();
  load->entry = entry;
  // A negative maxBytes becomes 0; cast directly to size_t, -1 would turn into a huge limit.
  load->request = WebRequest::GetHttps(engine::U8(entry.uri), timeoutSeconds,
                                       static_cast<size_t>(std::max(0, maxBytes)), caFile);
  running_.push_back(std::move(load));
}

void RemoteScriptImporter::FinishWebLoad(WebLoad& load) {
  {
    std::lock_guard lock(lock_);
    --busyCount_;
  }
  const WebRequest& request = *load.request;
  if (request.status() != WebRequest::Status::Succeeded) {
    // A failed request with a response code, such as 404, did reach a server and is a protocol
    // error; code 0 means that no answer came.
    const Result result = request.responseCode() != 0 ? Result::ProtocolError : Result::ConnectionError;
    ProcessCallbacks(load.entry.scriptName, result, engine::U16(request.error()));
    return;
  }
  std::string_view bytes = request.body();
  if (bytes.size() > 3 && bytes.starts_with("\xEF\xBB\xBF")) {
    Utils::LogError(u"BOM detected at the start of " + load.entry.scriptName + u". Please convert to UTF-8");
    bytes.remove_prefix(3);
  }
  const std::u16string text = engine::U16(bytes);
  // Stored before the waiting list is removed. In the other order, a request from another thread
  // could find neither and start a second load.
  Store(load.entry.scriptName, load.entry.cacheRule, text);
  ProcessCallbacks(load.entry.scriptName, Result::Success, text);
}

void RemoteScriptImporter::ReadFileEntry(const QueueEntry& entry) {
  {
    std::lock_guard lock(lock_);
    --busyCount_;
  }
  try {
    const std::optional<std::string> bytes =
        engine::Files::ReadAll(std::filesystem::path(engine::U8(entry.uri)));
    // Thrown so that an unreadable file and an error while reading end in the same answer below.
    if (!bytes) throw std::runtime_error("unreadable");
    std::string_view view = *bytes;
    if (view.starts_with("\xEF\xBB\xBF")) view.remove_prefix(3);
    const std::u16string text = engine::U16(view);
    Store(entry.scriptName, entry.cacheRule, text);
    ProcessCallbacks(entry.scriptName, Result::Success, text);
  } catch (const std::exception&) {
    ProcessCallbacks(entry.scriptName, Result::DataProcessingError, u"Error reading file at " + entry.uri);
  }
}

void RemoteScriptImporter::ProcessCallbacks(const std::u16string& scriptName, Result result,
                                            const std::u16string& text) {
  std::vector<CallbackType> callbacks;
  {
    std::lock_guard lock(lock_);
    auto waiting = pendingCalls_.find(scriptName);
    if (waiting == pendingCalls_.end()) return;
    // The list is taken out and erased before any callback runs, so a callback that asks for the
    // same name again starts a new list instead of growing the one being walked.
    callbacks = std::move(waiting->second);
    pendingCalls_.erase(waiting);
  }
  // Every waiting callback is answered, even after one raised: a preload's count must fall.
  std::exception_ptr first;
  for (const CallbackType& callback : callbacks) {
    try {
      if (callback) callback(result, text);
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

void RemoteScriptImporter::PreloadCallback(Result result, const std::u16string& text) {
  {
    std::lock_guard lock(lock_);
    --preloadCount_;
  }
  if (result == Result::Success) PreloadRemoteDependencies(text);
}

void RemoteScriptImporter::PreloadRemoteDependencies(std::u16string_view scriptSource) {
  if (!RWSystemProperties::IsRemoteFilePath()) return;
  for (std::u16string_view keyword : {std::u16string_view(u"import "), std::u16string_view(u"new ")}) {
    size_t at = 0;
    for (;;) {
      at = scriptSource.find(keyword, at);
      if (at == std::u16string_view::npos) break;
      // In "import lib" plus a line break, the keyword is at 0 and its size is 7, so the name
      // starts at 6 and is cut from " lib" by the trim. Searching on from there cannot find the
      // same keyword twice.
      const size_t nameStart = at + keyword.size() - 1;  // past the keyword, before its space
      const size_t lineEnd = scriptSource.find(u'\n', nameStart);
      at = nameStart;
      if (lineEnd == std::u16string_view::npos) continue;
      const std::u16string name =
          RuneweaveCommands::Trim(scriptSource.substr(nameStart, lineEnd - nameStart));
      if (name.empty() || name.ends_with(u'"')) continue;
      {
        std::lock_guard lock(lock_);
        // Each name is taken once until ClearCache, which also ends the chain when two scripts
        // import each other.
        if (!pendingPreloadFiles_.insert(name).second) continue;
        // Counted before the load is asked for, because a cached text runs PreloadCallback, which
        // lowers the count, inside that very call.
        ++preloadCount_;
      }
      LoadRemoteScript(name, Cache::Force,
                       [this](Result result, const std::u16string& text) { PreloadCallback(result, text); });
    }
  }
}

}  // namespace glyphrun
