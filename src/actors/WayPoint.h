// A point where the hero's automatic play stops for a while: it counts the tics the hero
// stands on it and removes itself when its wait is used up, which lets the hero go on.
#pragma once

#include <cstdint>

#include "actors/Character.h"

namespace glyphrun {

class WayPoint : public Character {
 public:
  // Tics still to wait; the count never resets.
  int32_t wait = 0;
  // The hero must stand exactly on the column, not merely at or past it.
  bool strict = false;
  // Within this distance the way point stays the hero's target even when another is nearer.
  int32_t disabledAbilitiesRange = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  // The actor's arguments, then "wait" and "range".
  void ParseArguments(std::u16string_view sjson) override;
  void UpdateTic() override;
  [[nodiscard]] bool IsHeroOnIt() const;
};

}  // namespace glyphrun
