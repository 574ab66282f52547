// The forest's mushroom boss: one punch, then three shots, over and over. Its death either walks
// the hero on to the second phase (the pair) or, on a first pass, shows the closing prompt.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "actors/Enemy.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "foundation/core/EnumNames.h"

namespace glyphrun {

class AsciiSprite;
class Weapon;

class MushroomBoss : public Enemy {
 public:
  enum class Behavior : int32_t { Punch = 0, Shoot = 1 };

  static constexpr int32_t OUTRO_COUNTDOWN = 40;
  // Columns left of the boss where the hero stands for the second phase.
  static constexpr int32_t PHASE2_WALK_OFFSET = 15;
  static constexpr std::u16string_view OUTRO_MESSAGE = u"tid_mushroom_boss_outro";

  // Ask: the screens show the closing prompt (one "Continue" on Return, back to play when pressed).
  static inline std::function<void(std::u16string_view message)> showOutroPrompt;

  // ---- Set on the template (child object names).
  engine::Handle<Weapon> punchWeapon, shootWeapon;
  engine::Handle<AsciiSprite> shotCast, shotPerf;
  int32_t totalShots = 3;
  bool spawnsPhase2 = true;

  // ---- Live.
  engine::Handle<AsciiSprite> punchCast, punchPerf;
  Behavior behavior = Behavior::Punch;
  int32_t shots = 0;
  // Tics until the prompt; 0: none coming.
  int32_t showOutroCountdown = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  void UpdateTic() override;
  void SetState(State newState) override;

  // Play back to the player after a boss scene: pause allowed, the hero's auto-play on.
  static void RestoreAI();

 private:
  void HandleDied(Character* character);
  void UsePunch();

  engine::Subscription died_;
  std::string partPaths_[4];
};

}  // namespace glyphrun

template <>
struct glyphrun::EnumNames<glyphrun::MushroomBoss::Behavior> {
  using E = glyphrun::MushroomBoss::Behavior;
  static constexpr std::pair<E, std::u16string_view> entries[] = {{E::Punch, u"Punch"}, {E::Shoot, u"Shoot"}};
};
