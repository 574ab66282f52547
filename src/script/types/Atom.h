// Interned names: one immortal Atom per distinct text, so names compare and hash as pointers.
// Identifiers are interned once when a tree is prepared; variables are kept under their atoms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Runeweave {

class Atom {
 public:
  // The one atom of this text; thread-safe.
  [[nodiscard]] static const Atom* Intern(std::u16string_view text);

  [[nodiscard]] const std::u16string& Text() const { return text_; }
  [[nodiscard]] std::size_t Hash() const { return hash_; }
  // For a text holding a dot: the parts before and after the first dot; else nullptr.
  [[nodiscard]] const Atom* Head() const { return head_; }
  [[nodiscard]] const Atom* Rest() const { return rest_; }
  [[nodiscard]] bool IsDotted() const { return head_ != nullptr; }
  // Matches the variable-name pattern: an ASCII letter or "_", then letters, digits and "_".
  [[nodiscard]] bool IsValidVariableName() const { return validName_; }
  // One bit of 64 for the quick "not here" test of a variable table.
  [[nodiscard]] std::uint64_t BloomBit() const { return std::uint64_t{1} << (hash_ & 63u); }

  Atom(const Atom&) = delete;
  Atom& operator=(const Atom&) = delete;

 private:
  friend struct AtomTable;
  Atom(std::u16string text, std::size_t hash) : text_(std::move(text)), hash_(hash) {}

  std::u16string text_;
  std::size_t hash_;
  const Atom* head_ = nullptr;
  const Atom* rest_ = nullptr;
  bool validName_ = false;
};

}  // namespace Runeweave
