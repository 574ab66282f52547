// The intern table. Atoms are never freed: their number is bounded by the distinct names
// that scripts and hosts use.
#include "script/types/Atom.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace Runeweave {

namespace {
bool IsNameStart(char16_t c) {
  return c == u'_' || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
bool IsValidName(std::u16string_view text) {
  if (text.empty() || !IsNameStart(text[0])) return false;
  for (char16_t c : text.substr(1)) {
    if (!IsNameStart(c) && !(c >= u'0' && c <= u'9')) return false;
  }
  return true;
}
}  // namespace

struct AtomTable {
  std::mutex lock;
  std::unordered_map<std::u16string_view, std::unique_ptr<Atom>> atoms;

  const Atom* InternLocked(std::u16string_view text) {
    if (auto it = atoms.find(text); it != atoms.end()) return it->second.get();
    // Mixed so that the low bits (table slots, bloom bits) spread for similar names.
    std::size_t hash = std::hash<std::u16string_view>{}(text);
    hash ^= hash >> 29;
    hash *= 0xbf58476d1ce4e5b9ULL;
    hash ^= hash >> 32;
    std::unique_ptr<Atom> atom(new Atom(std::u16string(text), hash));
    Atom* raw = atom.get();
    raw->validName_ = IsValidName(text);
    atoms.emplace(std::u16string_view(raw->text_), std::move(atom));
    if (const size_t dot = text.find(u'.'); dot != std::u16string_view::npos) {
      raw->head_ = InternLocked(text.substr(0, dot));
      raw->rest_ = InternLocked(text.substr(dot + 1));
    }
    return raw;
  }
};

namespace {
AtomTable& Table() {
  static auto* table = new AtomTable();  // immortal, like its atoms
  return *table;
}
}  // namespace

const Atom* Atom::Intern(std::u16string_view text) {
  AtomTable& table = Table();
  std::lock_guard lock(table.lock);
  return table.InternLocked(text);
}

}  // namespace Runeweave
