// The hook for remote script files.
#include "script/RemoteScripts.h"

#include <mutex>
#include <utility>

namespace Runeweave {

namespace {
std::mutex& SourceMutex() {
  static std::mutex m;
  return m;
}
std::shared_ptr<RemoteScripts::Source>& CurrentSource() {
  static std::shared_ptr<RemoteScripts::Source> source;
  return source;
}
}  // namespace

void RemoteScripts::SetSource(std::shared_ptr<Source> source) {
  std::lock_guard lock(SourceMutex());
  CurrentSource() = std::move(source);
}

std::shared_ptr<RemoteScripts::Source> RemoteScripts::Current() {
  std::lock_guard lock(SourceMutex());
  return CurrentSource();
}

std::shared_ptr<RemoteScripts::Source> RemoteScripts::Remote() {
  std::shared_ptr<Source> source = Current();
  return source && source->IsRemote() ? source : nullptr;
}

}  // namespace Runeweave
