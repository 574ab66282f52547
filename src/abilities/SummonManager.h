// The hero's maker of summons: it makes a summon from its template by id, keeps at most the
// hero's number of them alive (the oldest goes first), dismisses them by id and moves a dead one
// to the level's list of summons that still play their death.
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Singleton.h"

namespace glyphrun {

class Summon;
class Weapon;

class SummonManager : public engine::Component, public engine::Singleton<SummonManager> {
 public:
  // The folder of the summons' object templates.
  static constexpr std::string_view PATH_PREFIX = "Summons/";

  // The manager made last, or none.
  [[nodiscard]] static SummonManager* singleton() { return instance(); }

  void Awake() override;

  void PreloadSummon(std::u16string_view id) const;
  [[nodiscard]] bool HasSummonWithId(std::u16string_view id) const;
  // The new summon, in the level in front of the hero; none when its template is missing
  // (logged) or no run is under way.
  Summon* SummonAlly(std::u16string_view id, Weapon* sourceWeapon);
  void UnsummonOldest();
  void Unsummon(std::u16string_view id);
  void HandleSummonDied(Summon* summon);
};

}  // namespace glyphrun
