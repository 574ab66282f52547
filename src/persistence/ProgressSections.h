// The owners of the progress data's sections: the key each writes under, and the orders of
// writing, reading and clearing. An owner the game has not made (a singleton that does not
// exist) counts as one that writes back the text last read for it, so no section is lost.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace glyphrun {

class ProgressSections {
 public:
  // Every section's text in the order of writing; "talents" only while its owner exists or a
  // text was kept for it.
  [[nodiscard]] static std::vector<std::pair<std::u16string_view, std::u16string>> SerializeAll();
  // Hands each section (nothing where it is missing) to its owner, in the order of reading.
  static void ParseAll(std::u16string_view progressData);
  static void ClearAll();
  // Whether a key of the progress data is one the game writes (the sections, "version", "rng").
  [[nodiscard]] static bool IsKey(std::u16string_view key);
  // Resets every owner and forgets the texts kept for owners that do not exist.
  static void ResetForTests();
};

}  // namespace glyphrun
