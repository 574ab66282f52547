// The hook for remote script files.
#include "script/RemoteScripts.h"

#include <mutex>
#include <utility>

namespace Runeweave {

namespace {
// Keeps one process-wide script source behind a mutex and checks script names before use. Callers
// get a shared pointer, so a source being replaced lives on until its last user lets go.
std::mutex& SourceMutex() {
  static std::mutex m;
  return m;
}
std::shared_ptr<RemoteScripts::Source>& CurrentSource() {
  static std::shared_ptr<RemoteScripts::Source> source;
  return source;
}
}  // namespace

std::u16string RemoteScripts::SafeName(std::u16string_view scriptName) {
  std::u16string name(scriptName);
  for (char16_t& c : name)
    if (c == u'\\') c = u'/';
  // Refusing the colon rules out drive prefixes and URL schemes.
  if (name.empty() || name.find(u':') != std::u16string::npos) return {};
  size_t start = 0;
  for (;;) {
    const size_t slash = name.find(u'/', start);
    const size_t end = slash == std::u16string::npos ? name.size() : slash;
    const std::u16string_view segment = std::u16string_view(name).substr(start, end - start);
    // A leading, doubled or trailing slash yields an empty segment, so "a/" is refused on its
    // second pass.
    if (segment.empty() || segment == u"." || segment == u"..") return {};
    if (slash == std::u16string::npos) return name;
    start = slash + 1;
  }
}

void RemoteScripts::SetSource(std::shared_ptr<Source> source) {
  std::lock_guard lock(SourceMutex());
  CurrentSource() = std::move(source);
}

std::shared_ptr<RemoteScripts::Source> RemoteScripts::Current() {
  std::lock_guard lock(SourceMutex());
  return CurrentSource();
}

std::shared_ptr<RemoteScripts::Source> RemoteScripts::Remote() {
  // Works on its own reference, so IsRemote runs outside the lock.
  std::shared_ptr<Source> source = Current();
  return source && source->IsRemote() ? source : nullptr;
}

}  // namespace Runeweave
