// The fat boss of the mushroom pair: it armours up, holds its defence, opens for a moment and
// then strikes once, punching a hero at hand and slamming one farther off. Beaten with its
// partner: whichever of the two falls last raises the boss-defeated event.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "actors/Enemy.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "foundation/core/EnumNames.h"

namespace glyphrun {

class AsciiSprite;
class Weapon;

class MushroomBossFat : public Enemy {
 public:
  enum class Behavior : int32_t { InitialDelay = 0, DefenseIn = 1, DefenseOut = 2, Attacking = 3 };

  static constexpr std::u16string_view PARTNER_ID = u"mushroom_boss_skinny";
  // The weapons' cooldown while defending; it grows a tic a tic, so they never come ready.
  static constexpr int32_t DEFENCE_COOLDOWN = 100;

  // ---- Set on the template (child object names; tics and armour points).
  engine::Handle<Weapon> punchWeapon, slamWeapon;
  engine::Handle<AsciiSprite> slamCast, slamPerf, defenseInSprite, defenseOutSprite;
  int32_t initialDefenseDelay = 90;
  float defenseArmorBase = 50.0f;
  float defenseArmorPerLevel = 50.0f;
  int32_t maxDefenseDuration = 165;
  int32_t defenseOutDuration = 13;

  // ---- Live.
  engine::Handle<AsciiSprite> punchCast, punchPerf;
  Behavior currentBehavior = Behavior::InitialDelay;
  int32_t behaviorElapsedTics = 0;
  int32_t attackDelayRemaining = 0;
  bool skinnyBossDied = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  void UpdateTic() override;
  void SetState(State newState) override;

  void SetBehavior(Behavior newBehavior);

 private:
  void HandleDied(Character* character, DeathReason reason, const Damage* damage);
  void ForEachWeapon(void (*fn)(Weapon&));

  engine::Subscription died_;
  std::string partPaths_[6];
};

}  // namespace glyphrun

template <>
struct glyphrun::EnumNames<glyphrun::MushroomBossFat::Behavior> {
  using E = glyphrun::MushroomBossFat::Behavior;
  static constexpr std::pair<E, std::u16string_view> entries[] = {{E::InitialDelay, u"InitialDelay"},
                                                                  {E::DefenseIn, u"DefenseIn"},
                                                                  {E::DefenseOut, u"DefenseOut"},
                                                                  {E::Attacking, u"Attacking"}};
};
