// Where scripts named by `import` and `new` come from when they are not the player's own: a hook
// the host installs (the game's `sys` object and its importer). Without one, or while it says the
// files are local, every script is read from the machine's file store.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Runeweave {

class RemoteScripts {
 public:
  // The script's text (ok), or the fetcher's error text; called at most once, at once or later.
  using Delivery = std::function<void(bool ok, const std::u16string& text)>;

  class Source {
   public:
    virtual ~Source() = default;
    // Scripts come through Load rather than from the file store.
    [[nodiscard]] virtual bool IsRemote() = 0;
    virtual void Load(std::u16string_view scriptName, Delivery delivery) = 0;
    // Fetches ahead every script the source names, so that a worker compile finds them.
    virtual void Preload(std::u16string_view source) = 0;
    [[nodiscard]] virtual bool IsPreloading() = 0;
  };

  // A script name relative to its location, backslashes read as "/": not empty, no ":", no
  // empty, "." or ".." segment. The "/" form, or empty when the name is refused.
  [[nodiscard]] static std::u16string SafeName(std::u16string_view scriptName);

  // Thread-safe; an empty source makes every script local again.
  static void SetSource(std::shared_ptr<Source> source);
  [[nodiscard]] static std::shared_ptr<Source> Current();
  // The current source when it says the files are remote, else null.
  [[nodiscard]] static std::shared_ptr<Source> Remote();
};

}  // namespace Runeweave
