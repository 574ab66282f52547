// The desktop's storage back end until the save files land: loading always succeeds at
// once, and the script files it serves are kept in memory for the run.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "persistence/AStorage.h"

namespace glyphrun {

class LocalStorage : public AStorage {
 public:
  void Load() override { SetState(State::Success); }

  [[nodiscard]] bool Exists(std::u16string_view relFilename) override {
    return files_.find(relFilename) != files_.end();
  }
  [[nodiscard]] std::optional<std::u16string> LoadTextFile(std::u16string_view relFilename) override {
    const auto it = files_.find(relFilename);
    if (it == files_.end()) return std::nullopt;
    return it->second;
  }
  void SaveTextFile(std::u16string_view relFilename, std::u16string_view text) override {
    files_[std::u16string(relFilename)] = std::u16string(text);
  }
  void Delete(std::u16string_view relFilename) override {
    if (const auto it = files_.find(relFilename); it != files_.end()) files_.erase(it);
  }
  [[nodiscard]] engine::DateTime GetModifiedTime(std::u16string_view /*relFilename*/) override { return {}; }
  [[nodiscard]] std::u16string GetStoragePath() override { return u"local"; }

 private:
  std::map<std::u16string, std::u16string, std::less<>> files_;
};

}  // namespace glyphrun
