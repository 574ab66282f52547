// The file store the language reads script files from and keeps script storage in: what the
// language needs of the game's save back end. The game's back ends implement it; the
// `runeweave` tool uses a folder on disk (FileStorage).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/DateTime.h"

namespace Runeweave {

class AStorage {
 public:
  virtual ~AStorage() = default;

  // Paths are relative to the store and use "/" (for example "Runeweave/save_0.txt").
  [[nodiscard]] virtual bool Exists(std::u16string_view relFilename) = 0;
  // The whole text stored under the path, or nothing when there is none.
  [[nodiscard]] virtual std::optional<std::u16string> LoadTextFile(std::u16string_view relFilename) = 0;
  // Replaces any earlier text; throws when the store cannot keep it (the caller that saves
  // decides what that means).
  virtual void SaveTextFile(std::u16string_view relFilename, std::u16string_view text) = 0;
  // Nothing happens when there is no such text.
  virtual void Delete(std::u16string_view relFilename) = 0;
  [[nodiscard]] virtual engine::DateTime GetModifiedTime(std::u16string_view relFilename) = 0;
  [[nodiscard]] virtual std::u16string GetStoragePath() = 0;
};

}  // namespace Runeweave
