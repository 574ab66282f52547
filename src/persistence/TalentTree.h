// The hero's talent tree as combat reads it: a talent by id and its current value. For now the
// tree holds no talents, so every talent reads as absent; the talent screens fill it later.
#pragma once

#include <cstdint>
#include <string_view>

namespace glyphrun {

class Talent {
 public:
  virtual ~Talent() = default;
  [[nodiscard]] virtual int32_t CalculateInt() const { return 0; }
  [[nodiscard]] virtual float CalculateFloat() const { return 0; }
};

class TalentTree {
 public:
  virtual ~TalentTree() = default;
  // The talent of that id, or none.
  [[nodiscard]] virtual const Talent* GetTalent(std::u16string_view /*talentId*/) const { return nullptr; }
};

}  // namespace glyphrun
