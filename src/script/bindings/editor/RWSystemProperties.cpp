// The sys object and the hook that fetches remote scripts through the importer.
#include "script/bindings/editor/RWSystemProperties.h"

#include <memory>
#include <mutex>

#include "engine/Assets.h"
#include "engine/Text.h"
#include "script/RemoteScripts.h"
#include "script/bindings/RemoteScriptImporter.h"
#include "script/expose/RWScriptableObject.h"
#include "script/runtime/InvocationContext.h"
#include "script/runtime/Machine.h"

namespace glyphrun {

using Runeweave::Value;

namespace {

// Keeps one script location and one caching switch for the whole process and exposes them to
// scripts as the sys object. The script-facing methods and the static helpers both go through
// Locked, so every access to the two values is made under the same mutex. Constructing a sys
// object also installs, once, a source that forwards the machines' remote script requests to the
// importer and consults the location to tell whether scripts are remote.
struct Shared {
  std::mutex lock;
  std::u16string fileUrl;
  bool remoteFileChachingEnabled = true;
};

// A function-local static is built on first use, and the language makes that thread-safe. All sys
// objects share this one state.
Shared& State() {
  static Shared shared;
  return shared;
}

// Runs f on the shared state under its lock.
template <class F>
auto Locked(F f) {
  // The mutex is not recursive, so f must not call Locked or a method that uses it, such as
  // FileUrl().
  Shared& shared = State();
  std::lock_guard lock(shared.lock);
  // The auto return type yields a value, never a reference, and the result is built before the
  // guard releases the lock. Callers therefore get their own copy of the text.
  return f(shared);
}

// The machines' remote scripts come through the importer while the location is not "local".
class ImporterScripts final : public Runeweave::RemoteScripts::Source {
 public:
  bool IsRemote() override { return RWSystemProperties::IsRemoteFilePath(); }
  void Load(std::u16string_view scriptName, Runeweave::RemoteScripts::Delivery delivery) override {
    RemoteScriptImporter* importer = RemoteScriptImporter::singleton();
    if (!importer) return;
    importer->LoadRemoteScript(
        scriptName, RemoteScriptImporter::Cache::Optional,
        [delivery = std::move(delivery)](RemoteScriptImporter::Result result, const std::u16string& text) {
          // Reduces the importer's result to one bool: whatever is not Success arrives as false,
          // with the text passed along either way.
          delivery(result == RemoteScriptImporter::Result::Success, text);
        });
  }
  void Preload(std::u16string_view source) override {
    if (RemoteScriptImporter* importer = RemoteScriptImporter::singleton())
      importer->PreloadRemoteDependencies(source);
  }
  bool IsPreloading() override {
    const RemoteScriptImporter* importer = RemoteScriptImporter::singleton();
    // Without an importer the answer is false, so a caller waiting for preloading to finish is not
    // held up.
    return importer && importer->IsPreloading();
  }
};

}  // namespace

RWSystemProperties::RWSystemProperties() : RuneweaveObject(u"sys", nullptr) {
  // Static, so it is shared by all sys objects: only the first constructor call sets the source,
  // and later ones leave it alone.
  static std::once_flag hook;
  std::call_once(hook, [] { Runeweave::RemoteScripts::SetSource(std::make_shared<ImporterScripts>()); });
  RWScriptableObject::Bind(*this, *this);
  // The location is shared, so creating another sys object undoes an earlier SetFileUrl for all of
  // them. The caching switch keeps its value.
  ResetFileURL();
}

void RWSystemProperties::CollectRuneweaveMembers(RuneweaveMembers& members) {
  members.AddFunction(u"SetFileUrl", this, &RWSystemProperties::SetFileUrl);
  // Getter only: scripts change the location through SetFileUrl, where the checks are.
  // cacheRemoteFiles is the one property with a setter.
  members.AddGetter(u"fileUrl", this, &RWSystemProperties::GetFileUrl);
  members.AddGetter(u"cacheRemoteFiles", this, &RWSystemProperties::GetCacheRemoteFiles);
  members.AddGetter(u"os", this, &RWSystemProperties::GetOs);
  members.AddGetter(u"isPC", this, &RWSystemProperties::GetIsPC);
  members.AddGetter(u"isMobile", this, &RWSystemProperties::GetIsMobile);
  members.AddGetter(u"isConsole", this, &RWSystemProperties::GetIsConsole);
  members.AddSetter(u"cacheRemoteFiles", this, &RWSystemProperties::SetCacheRemoteFiles);
}

const std::u16string& RWSystemProperties::REMOTE_FILE_URL() {
  static const std::u16string url = [] {
    const std::vector<std::filesystem::path> roots = engine::Assets::Roots();
    // Worked out once. If the first root is /game/assets the result is /game/assets/Runeweave;
    // with no roots it is assets/Runeweave. Later changes to the roots are not picked up.
    const std::filesystem::path folder =
        (roots.empty() ? std::filesystem::path("assets") : roots.front()) / "Runeweave";
    return engine::U16(folder.string());
  }();
  return url;
}

std::u16string RWSystemProperties::FileUrl() {
  return Locked([](Shared& s) { return s.fileUrl; });
}

void RWSystemProperties::ResetFileURL() {
  // Fetched before locking, so the first call's folder lookup does not run while the mutex is
  // held.
  const std::u16string& url = REMOTE_FILE_URL();
  Locked([&url](Shared& s) { s.fileUrl = url; });
}

bool RWSystemProperties::IsLocalFilePath() {
  return Locked([](Shared& s) { return s.fileUrl == LOCAL_FILE_URL; });
}

void RWSystemProperties::UseLocalFiles() {
  Locked([](Shared& s) { s.fileUrl = LOCAL_FILE_URL; });
}

bool RWSystemProperties::remoteFileChachingEnabled() {
  return Locked([](Shared& s) { return s.remoteFileChachingEnabled; });
}

void RWSystemProperties::ResetForTests() {
  Locked([](Shared& s) {
    // Returns to the state before any sys object exists: an empty location, not the default folder
    // that ResetFileURL sets.
    s.fileUrl.clear();
    s.remoteFileChachingEnabled = true;
  });
}

Value RWSystemProperties::SetFileUrl(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx) {
  // Checked before the arguments, so a call from another script fails with this message whatever
  // it passes.
  if (ctx.ScriptName() != Runeweave::Machine::MAIN_SCRIPT_NAME) {
    throw Runeweave::RuneweaveRuntimeException(u"sys.SetFileUrl() can only be used in the Zida Rader.");
  }
  if (args.empty()) throw Runeweave::RuneweaveRuntimeException(u"sys.SetFileUrl() requires a parameter");
  // A value that is not a string counts as empty, so SetFileUrl(5) restores the default location
  // just as "remote" does. Other text is stored as given.
  const std::u16string url = args[0].IsString() ? args[0].AsString() : std::u16string();
  if (url.empty() || url == u"remote") {
    ResetFileURL();
  } else {
    Locked([&url](Shared& s) { s.fileUrl = url; });
  }
  return Value();
}

Value RWSystemProperties::GetFileUrl() {
  return Value(FileUrl());
}

Value RWSystemProperties::GetCacheRemoteFiles() {
  return Value(remoteFileChachingEnabled());
}

// Only a truth value changes the switch.
void RWSystemProperties::SetCacheRemoteFiles(const Value& value) {
  if (!value.IsBool()) return;
  // The bool is read from value before the lock is taken, so only the assignment runs under it.
  Locked([on = value.AsBool()](Shared& s) { s.remoteFileChachingEnabled = on; });
}

Value RWSystemProperties::GetOs() {
  // A fixed answer, as are the three flags below; they have to agree with each other, since
  // scripts may branch on any of them.
  return Value(u"Linux");
}
Value RWSystemProperties::GetIsPC() {
  return Value(true);
}
Value RWSystemProperties::GetIsMobile() {
  return Value(false);
}
Value RWSystemProperties::GetIsConsole() {
  return Value(false);
}

}  // namespace glyphrun
