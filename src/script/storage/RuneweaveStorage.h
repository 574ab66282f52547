// Script storage: a persistent store of groups of keys with primitive values, kept in memory
// and written as one enciphered JSON file of the save back end when its owner saves.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "script/types/Value.h"

namespace Runeweave {

class AStorage;

class RuneweaveStorage {
 public:
  // What a key holds: an int, a float, a bool or a text (null only where a file says so).
  using Primitive = Value;

  // A map that keeps the order in which its keys were first added, as the file is written.
  template <class V>
  class OrderedMap {
   public:
    [[nodiscard]] V* Find(std::u16string_view key);
    [[nodiscard]] const V* Find(std::u16string_view key) const;
    // The entry for the key, made with a default value when missing.
    V& operator[](const std::u16string& key);
    bool Erase(std::u16string_view key);
    [[nodiscard]] size_t size() const { return entries_.size(); }
    [[nodiscard]] bool empty() const { return entries_.empty(); }
    [[nodiscard]] auto begin() const { return entries_.begin(); }
    [[nodiscard]] auto end() const { return entries_.end(); }

   private:
    struct Hash {
      using is_transparent = void;
      size_t operator()(std::u16string_view key) const { return std::hash<std::u16string_view>()(key); }
    };
    std::vector<std::pair<std::u16string, V>> entries_;
    std::unordered_map<std::u16string, size_t, Hash, std::equal_to<>> index_;
  };
  using Group = OrderedMap<Primitive>;
  using Data = OrderedMap<Group>;

  static constexpr std::u16string_view DEFAULT_PASSPHRASE = u"Tw8kLmzR2bYhp6NsdJ4v";
  static constexpr std::u16string_view formatVersion = u"0.2";

  // The pass phrase of the cipher is a setting: the host may set another before any store
  // reads or writes. Files read back only with the phrase that wrote them.
  [[nodiscard]] static const std::u16string& Passphrase();
  static void SetPassphrase(std::u16string passphrase);

  // Nothing is read yet. The store must outlive nothing of the back end: it keeps a reference.
  RuneweaveStorage(AStorage& storage, std::u16string saveId);

  // "Runeweave/save_{id}.txt" for the first id from 0 to 999 without a file; -1 when none.
  [[nodiscard]] static int32_t FindAvailableSaveId(AStorage& storage);
  [[nodiscard]] static std::u16string FilePath(std::u16string_view saveId);

  // Reads the file into the cache unless data is cached and forceReload is false. A file
  // written by an iteration not later than the one in memory is not adopted. Failures are
  // logged, never raised; an existing file that cannot be read is first copied aside (see
  // KeptAsidePath) so that the next save cannot destroy it.
  void Load(bool forceReload);

  [[nodiscard]] Primitive Get(std::u16string_view group, std::u16string_view key, const Primitive& fallback);
  [[nodiscard]] bool Exists(std::u16string_view group, std::u16string_view key);
  // Only ints, floats, bools and texts; anything else (null included) throws
  // RuneweaveRuntimeException and changes nothing.
  void Set(const std::u16string& group, const std::u16string& key, Primitive value);
  void Delete(std::u16string_view group, std::u16string_view key);
  // Adds to the integer under the key (a missing key counts as 0), wrapping at the ends of the
  // range; a key holding anything else throws RuneweaveRuntimeException.
  int32_t Increment(const std::u16string& group, const std::u16string& key, int32_t amount);
  // The group's keys in order; a missing group is created empty (without a change mark).
  [[nodiscard]] std::vector<std::u16string> Keys(const std::u16string& group);

  // Writes when something changed.
  void Save();
  // Writes the data as the store's data: with at least one group, the next iteration is
  // enciphered and stored; without groups the file is deleted. A failure of the back end
  // propagates and leaves the store marked changed.
  void Save(std::optional<Data> data);

  [[nodiscard]] const std::u16string& SaveId() const { return saveId_; }
  [[nodiscard]] int32_t Iteration() const { return iteration_; }
  [[nodiscard]] bool IsDirty() const { return isDirty_; }
  [[nodiscard]] const std::optional<Data>& CachedSave() const { return cachedSave_; }
  // Where a file that failed to load was copied, or empty.
  [[nodiscard]] const std::u16string& KeptAsidePath() const { return keptAsidePath_; }

  // The JSON text of a save, compact; floats always show a point or an exponent.
  [[nodiscard]] static std::string ToJson(int32_t iteration, const Data& data);

 private:
  void EnsureLoaded();
  // Copies the unreadable content under a name not yet used; false when that failed.
  bool KeepAside(std::u16string_view content);

  AStorage& storage_;
  std::u16string saveId_;
  std::optional<Data> cachedSave_;
  bool isDirty_ = false;
  int32_t iteration_ = -1;
  bool useEncryption_ = true;
  std::u16string keptAsidePath_;
  // Set when an unreadable file could not be copied aside: saving then refuses to replace it.
  bool mustNotOverwrite_ = false;
};

template <class V>
V* RuneweaveStorage::OrderedMap<V>::Find(std::u16string_view key) {
  auto found = index_.find(key);
  return found == index_.end() ? nullptr : &entries_[found->second].second;
}

template <class V>
const V* RuneweaveStorage::OrderedMap<V>::Find(std::u16string_view key) const {
  auto found = index_.find(key);
  return found == index_.end() ? nullptr : &entries_[found->second].second;
}

template <class V>
V& RuneweaveStorage::OrderedMap<V>::operator[](const std::u16string& key) {
  auto [found, added] = index_.try_emplace(key, entries_.size());
  if (added) entries_.emplace_back(key, V());
  return entries_[found->second].second;
}

template <class V>
bool RuneweaveStorage::OrderedMap<V>::Erase(std::u16string_view key) {
  auto found = index_.find(key);
  if (found == index_.end()) return false;
  const size_t at = found->second;
  index_.erase(found);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
  for (auto& [name, position] : index_) {
    if (position > at) --position;
  }
  return true;
}

}  // namespace Runeweave
