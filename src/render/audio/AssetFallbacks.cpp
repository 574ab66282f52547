// Reading the fallback table.
#include "render/audio/AssetFallbacks.h"

#include <exception>
#include <vector>

#include "engine/Assets.h"
#include "engine/Text.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"

namespace glyphrun {

// Turns a flat JSON array into a lookup from a track id to its substitute. Init creates the empty
// table before it reads anything, so after a failed read later calls return at once and
// GetFallback finds nothing.
void AssetFallbacks::Init() {
  if (mapping) return;
  mapping.emplace();
  if (jsonFile.empty()) return;
  const auto text = engine::Assets::LoadText(jsonFile);
  if (!text) {
    Utils::LogError("The music fallbacks file " + jsonFile + " is missing");
    return;
  }
  std::optional<std::vector<std::u16string>> entries;
  try {
    entries = SlimJson::ParseArray(engine::Utf8ToUtf16(*text), u"entries");
  } catch (const std::exception& e) {
    Utils::LogError("The music fallbacks file " + jsonFile + " is malformed: " + e.what());
    return;
  }
  if (!entries) return;
  // Steps over pairs: with 5 entries i takes 0 and 2, and the fifth is dropped. Adding 1 to i, not
  // subtracting from the unsigned size, keeps an empty array from wrapping.
  for (size_t i = 0; i + 1 < entries->size(); i += 2) {
    const std::u16string& key = (*entries)[i];
    if (!mapping->try_emplace(key, (*entries)[i + 1]).second) {
      Utils::LogErrorIfEditor(u"Duplicate key '" + key + u"' in asset fallbacks file '" +
                              engine::Utf8ToUtf16(jsonFile) + u"'");
    }
  }
}

std::optional<std::u16string> AssetFallbacks::GetFallback(std::u16string_view key) const {
  // Before Init there is no table, which reads the same as an unknown key.
  if (!mapping) return std::nullopt;
  auto it = mapping->find(key);
  if (it == mapping->end()) return std::nullopt;
  return it->second;
}

}  // namespace glyphrun
