// Script storage: the input as a save file of the store (its plain JSON, or cipher text when it
// does not open with a brace), loaded, every key read, then written and read back.
#include <memory>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "engine/Text.h"
#include "script/storage/RuneweaveStorage.h"

namespace glyphrun::fuzz {

void Storage(std::span<const uint8_t> input) {
  MemoryStore store;
  store.files[::Runeweave::RuneweaveStorage::FilePath(u"0")] = Text(input);
  ::Runeweave::RuneweaveStorage storage(store, u"0");
  storage.Load(true);
  const auto& cached = storage.CachedSave();
  if (!cached) return;
  for (const auto& [groupName, group] : *cached) {
    for (const auto& [key, value] : group) {
      (void)storage.Exists(groupName, key);
      (void)storage.Get(groupName, key, ::Runeweave::Value());
    }
  }
  // The written form must read back: as plain JSON, so no key derivation slows the fuzzer.
  MemoryStore again;
  again.files[::Runeweave::RuneweaveStorage::FilePath(u"0")] =
      engine::Utf8ToUtf16(::Runeweave::RuneweaveStorage::ToJson(storage.Iteration(), *cached));
  ::Runeweave::RuneweaveStorage reread(again, u"0");
  reread.Load(true);
}

}  // namespace glyphrun::fuzz
