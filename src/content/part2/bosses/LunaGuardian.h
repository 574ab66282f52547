// The moon guardian at the end of the sanctum, as far as the sanctum's scene needs it today: its
// attack modes' parts and the arena's two sides are read from its template, and it fights with
// the plain foe cycle; its punch, jump and defend cycle comes later.
#pragma once

#include <cstdint>
#include <string>

#include "actors/Enemy.h"
#include "engine/Handle.h"
#include "render/sprites/IntPosition.h"

namespace glyphrun {

class AsciiSprite;
class Weapon;

class LunaGuardian : public Enemy {
 public:
  enum class Behavior : int32_t {
    Sleep = 0,
    Idle = 1,
    Walk = 2,
    PunchAttack = 3,
    DefensivePose = 4,
    DefensivePoseTransitionIn = 5,
    DefensivePoseTransitionOut = 6,
    JumpAttack = 7,
    JumpAttackTransitionOut = 8,
    Awakening = 9,
    Death = 10,
  };
  enum class AttackMode : int32_t { Punch = 0, Jump = 1, Defend = 2 };

  static constexpr int32_t HERO_INSIDE_OFFSET = 3;
  static constexpr int32_t JUMP_DODGE_TOLERANCE = 4;
  static constexpr int32_t SECTION_ADVANCE_OFFSET_X = 20;

  // ---- Set on the template (child object names).
  engine::Handle<Weapon> punchWeapon, defenciveWeapon, jumpWeapon;
  engine::Handle<AsciiSprite> punchCast, punchPerf;
  engine::Handle<AsciiSprite> defenciveCast, defencivePerf, defenciveTransitionOut;
  engine::Handle<AsciiSprite> jumpCast, jumpPerf, jumpTransitionOut;
  int32_t punchLoopsPerCycle = 2;
  int32_t defencivePoseArmor = 100;
  IntPosition leftSidePos{-11, 0, 20};
  IntPosition rightSidePos{11, 0, 20};

  // ---- Live.
  Behavior behavior = Behavior::Sleep;
  int32_t behaviorElapsedTics = 0;
  AttackMode currentAttackMode = AttackMode::Punch;
  int32_t completedPunchesInCycle = 0;
  bool defenciveArmorGranted = false;
  bool baseImmobile = false;
  int32_t jumpStartX = 0, jumpLandingX = 0, jumpTargetZ = 0, jumpStopX = 0, jumpHeroStartX = 0;
  int32_t jumpTravelDirection = 0;
  bool jumpLandingResolved = false;
  bool heroSideCorrectionActive = false;
  int32_t heroSideCorrectionTargetX = 0;
  int32_t heroArenaMinX = 0, heroArenaMaxX = 0;

  [[nodiscard]] Behavior CurrentBehavior() const { return behavior; }

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

 private:
  std::string partPaths_[11];
};

}  // namespace glyphrun
