// A progress-data section for owners that keep no progress of their own yet: it writes back
// the text it last read ("{}" after a reset), so a load followed by a save loses nothing. An
// owner inherits the three section operations from it (class-wide owners from the template).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace glyphrun {

class KeptSection {
 public:
  static constexpr std::u16string_view EMPTY = u"{}";

  [[nodiscard]] std::u16string Serialize() const { return text_; }
  // A missing section resets.
  void Parse(const std::optional<std::u16string>& sjson) { text_ = sjson ? *sjson : std::u16string(EMPTY); }
  void ClearProgress() { text_ = EMPTY; }

 private:
  std::u16string text_{EMPTY};
};

// An owner that is nothing else yet: its one instance, keeping its section.
template <class Owner>
class KeptSectionOwner : public KeptSection {
 public:
  [[nodiscard]] static Owner& singleton() {
    static Owner owner;
    return owner;
  }
};

// The same for an owner whose section is class-wide (one per Owner type).
template <class Owner>
class StaticKeptSection {
 public:
  [[nodiscard]] static std::u16string Serialize() { return section_.Serialize(); }
  static void Parse(const std::optional<std::u16string>& sjson) { section_.Parse(sjson); }
  static void ClearProgress() { section_.ClearProgress(); }

 private:
  static inline KeptSection section_;
};

}  // namespace glyphrun
