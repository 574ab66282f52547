// The `sys` object of every machine: the platform a program runs on, and the script file location
// from which `import` and `new` fetch scripts: the game's own folder of importable scripts (the
// default), the player's script storage ("local"), or another folder or address that the
// player's program sets. The location and the cache switch are shared by all machines.
#pragma once

#include <string>
#include <string_view>

#include "script/expose/RuneweaveMembers.h"
#include "script/types/RuneweaveObject.h"

namespace glyphrun {

class RWSystemProperties : public Runeweave::RuneweaveObject, public IRuneweaveBindable {
 public:
  static constexpr std::u16string_view LOCAL_FILE_URL = u"local";

  // Binds its members and restores the default location; the first one made installs the
  // language's hook through which machines fetch remote scripts.
  RWSystemProperties();

  void CollectRuneweaveMembers(RuneweaveMembers& members) override;

  // The game's folder of importable scripts: the first asset folder's "Runeweave".
  [[nodiscard]] static const std::u16string& REMOTE_FILE_URL();
  // The current location (thread-safe: worker compiles ask too).
  [[nodiscard]] static std::u16string FileUrl();
  static void ResetFileURL();
  [[nodiscard]] static bool IsLocalFilePath();
  [[nodiscard]] static bool IsRemoteFilePath() { return !IsLocalFilePath(); }
  // The player's storage: the `runeweave` tool reads its imports there.
  static void UseLocalFiles();
  [[nodiscard]] static bool remoteFileChachingEnabled();

  // Everything class-wide back to the first use, for tests.
  static void ResetForTests();

  // Script members.
  Runeweave::Value SetFileUrl(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value GetFileUrl();
  Runeweave::Value GetCacheRemoteFiles();
  void SetCacheRemoteFiles(const Runeweave::Value& value);
  Runeweave::Value GetOs();
  Runeweave::Value GetIsPC();
  Runeweave::Value GetIsMobile();
  Runeweave::Value GetIsConsole();
};

}  // namespace glyphrun
