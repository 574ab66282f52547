// Assets addressed by path without extension ("Renderer/AsciiRenderer", "sfx_click"),
// looked up under the asset roots through an index built once per set of roots. Reading
// never throws: a missing or unreadable asset is nullopt, and the caller decides what to log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

class Assets {
 public:
  // Extensions tried, in this order, when the path is not itself a file.
  static constexpr const char* EXTENSIONS[] = {".tmpl", ".txt", ".json", ".sjson", ".png", ".ogg", ".wav"};

  // Earlier roots win. Default: GLYPHRUN_ASSETS (colon-separated) if set, else the
  // repository's assets/ and then the build's generated assets/.
  static void SetRoots(std::vector<std::filesystem::path> roots);
  [[nodiscard]] static std::vector<std::filesystem::path> Roots();
  // Back to the default roots.
  static void ResetRoots();
  // Re-reads the folders (files added or removed on disk).
  static void Rescan();

  [[nodiscard]] static bool Exists(std::string_view path);
  // A relative path that stays inside the asset roots (no "..", drive or backslash) and names
  // an asset: what a script or a player's file may ask to load.
  [[nodiscard]] static bool IsSafeAssetPath(std::string_view path);
  [[nodiscard]] static std::optional<std::filesystem::path> ResolveFile(std::string_view path);
  // The file's bytes as they are (UTF-8 text for text assets).
  [[nodiscard]] static std::optional<std::string> LoadText(std::string_view path);
  [[nodiscard]] static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);
  // Asset paths under a folder ("Quests" or "Quests/"), sorted, known extensions removed.
  [[nodiscard]] static std::vector<std::string> ListFolder(std::string_view folder, bool recursive = false);

  // Completes on a later frame, never inside the call; skipped when the owner has been
  // destroyed meanwhile.
  static void LoadTextAsync(std::string_view path, std::function<void(std::optional<std::string>)> done,
                            const Object* owner = nullptr);

  // Tests: loads (and file resolution) of this path, or of every path starting with it, fail.
  static void FailLoads(std::string pathOrPrefix);
  static void ClearFailures();
};

}  // namespace engine
