// A file store on a folder of the disk: each relative path is a UTF-8 file under the root.
// The `runeweave` tool and the tests use it; writes are atomic.
#pragma once

#include <filesystem>

#include "script/AStorage.h"

namespace Runeweave {

class FileStorage : public AStorage {
 public:
  explicit FileStorage(std::filesystem::path root);

  // A path that is absolute or climbs out of the root ("..") names no file: it does not
  // exist, loads nothing, and saving it throws.
  [[nodiscard]] bool Exists(std::u16string_view relFilename) override;
  [[nodiscard]] std::optional<std::u16string> LoadTextFile(std::u16string_view relFilename) override;
  void SaveTextFile(std::u16string_view relFilename, std::u16string_view text) override;
  void Delete(std::u16string_view relFilename) override;
  // The file's last write time as a UTC date-time; the minimum date when there is no file.
  [[nodiscard]] engine::DateTime GetModifiedTime(std::u16string_view relFilename) override;
  [[nodiscard]] std::u16string GetStoragePath() override;

  [[nodiscard]] const std::filesystem::path& Root() const { return root_; }

  // The rule of every store of script files, shared by the game's save back ends: the file
  // under root that a relative name stands for; empty when the name is empty, absolute, or
  // climbs out of root ("..").
  [[nodiscard]] static std::filesystem::path ResolveInside(const std::filesystem::path& root,
                                                           std::u16string_view relFilename);

 private:
  [[nodiscard]] std::filesystem::path Resolve(std::u16string_view relFilename) const {
    return ResolveInside(root_, relFilename);
  }

  std::filesystem::path root_;
};

}  // namespace Runeweave
