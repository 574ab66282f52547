// The fair's read-only source store over the streaming folder: names go through the script
// stores' one rule, so an absolute or climbing name finds nothing.
#include <algorithm>
#include <system_error>
#include <utility>

#include "content/faire/RuzavadorizFaireRuneweaveGame.h"
#include "engine/Text.h"
#include "script/storage/FileStorage.h"

namespace glyphrun {

namespace fs = std::filesystem;
using Store = RuzavadorizFaireRuneweaveGame::StreamingAssetsRuneweaveSourceStorage;

// Answers reads below one root folder and ignores writes. Names pass through Slashed and are then
// resolved by FileStorage, either directly or through GetFullPath. The load and time queries make
// a temporary FileStorage on the same root, so this object's only state is the path.
Store::StreamingAssetsRuneweaveSourceStorage(fs::path path) : streamingAssetsPath(std::move(path)) {}

namespace {

// Scripts may write a\b, while a backslash is an ordinary character in file names on some
// platforms.
std::u16string Slashed(std::u16string_view relPath) {
  std::u16string name(relPath);
  std::replace(name.begin(), name.end(), u'\\', u'/');
  return name;
}

}  // namespace

fs::path Store::GetFullPath(std::u16string_view relPath) const {
  return Runeweave::FileStorage::ResolveInside(streamingAssetsPath, Slashed(relPath));
}

bool Store::Exists(std::u16string_view relFilename) {
  const fs::path path = GetFullPath(relFilename);
  std::error_code error;
  // An empty path means the name was refused. The error_code overload makes a failed lookup return
  // false instead of throwing.
  return !path.empty() && fs::exists(path, error);
}

std::optional<std::u16string> Store::LoadTextFile(std::u16string_view relFilename) {
  return Runeweave::FileStorage(streamingAssetsPath).LoadTextFile(Slashed(relFilename));
}

// AStorage demands the write methods; doing nothing keeps the shipped files unchanged.
void Store::SaveTextFile(std::u16string_view, std::u16string_view) {}

void Store::Delete(std::u16string_view) {}

engine::DateTime Store::GetModifiedTime(std::u16string_view relFilename) {
  return Runeweave::FileStorage(streamingAssetsPath).GetModifiedTime(Slashed(relFilename));
}

std::u16string Store::GetStoragePath() {
  return engine::Utf8ToUtf16(streamingAssetsPath.string());
}

}  // namespace glyphrun
