// What the fuzz targets share: input bytes as the game's text, and a scratch folder of the
// process for targets that go through files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "script/AStorage.h"

namespace glyphrun::fuzz {

// Script files and script storage in memory.
class MemoryStore : public Runeweave::AStorage {
 public:
  bool Exists(std::u16string_view path) override { return files.contains(std::u16string(path)); }
  std::optional<std::u16string> LoadTextFile(std::u16string_view path) override {
    auto found = files.find(std::u16string(path));
    if (found == files.end()) return std::nullopt;
    return found->second;
  }
  void SaveTextFile(std::u16string_view path, std::u16string_view text) override {
    files[std::u16string(path)] = std::u16string(text);
  }
  void Delete(std::u16string_view path) override { files.erase(std::u16string(path)); }
  engine::DateTime GetModifiedTime(std::u16string_view) override { return engine::DateTime::FromParts(2020, 1, 1); }
  std::u16string GetStoragePath() override { return u"memory"; }

  std::map<std::u16string, std::u16string> files;
};

// The bytes read as UTF-8, as the game reads its files.
[[nodiscard]] std::u16string Text(std::span<const uint8_t> input);
[[nodiscard]] std::string_view Bytes(std::span<const uint8_t> input);
// An empty folder of this process's own, made afresh on every call.
[[nodiscard]] const std::filesystem::path& FreshScratchFolder();

}  // namespace glyphrun::fuzz
