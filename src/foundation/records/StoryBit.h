// The outro a quest shows after its first completion: three lines and a button label.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace glyphrun::Data {

struct StoryBit {
  std::optional<std::u16string> line1;
  std::optional<std::u16string> line2;
  std::optional<std::u16string> line3;
  std::optional<std::u16string> buttonLabel;

  [[nodiscard]] static StoryBit FromString(std::u16string_view sjson);
  [[nodiscard]] std::u16string ToString() const;
  friend bool operator==(const StoryBit&, const StoryBit&) = default;
};

}  // namespace glyphrun::Data
