// The file-name rule the back ends share with the script storage.
#include "persistence/AStorage.h"

#include "foundation/Utils.h"
#include "script/storage/FileStorage.h"

namespace glyphrun {

void AStorage::SetValue(std::u16string_view key, const StorageDictionary::Value& value) {
  if (const auto* s = std::get_if<std::u16string>(&value)) {
    SetString(key, *s);
  } else if (const auto* i = std::get_if<int32_t>(&value)) {
    SetInt(key, *i);
  } else {
    SetBool(key, std::get<bool>(value));
  }
}

bool AStorage::IsValidFileName(std::u16string_view relFilename) {
  // Any root stands for the store: only whether the name stays inside it matters.
  if (!Runeweave::FileStorage::ResolveInside("store", relFilename).empty()) return true;
  Utils::LogError(u"Not a file name inside the store: \"" + std::u16string(relFilename) + u"\"");
  return false;
}

}  // namespace glyphrun
