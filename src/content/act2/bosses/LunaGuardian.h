// The moon guardian at the end of the sanctum: in a closed arena between two side positions it
// punches, jumps across onto the hero (a hero who stepped back is missed) and slides on to the
// far side, then takes a defensive pose that adds armour, and so on. While it fights the hero
// stays inside the arena, and a hero left behind it after a jump is walked back in front of it.
#pragma once

#include <cstdint>
#include <string>

#include "actors/Enemy.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "render/sprites/IntPosition.h"

namespace glyphrun {

class AsciiSprite;
class Hero;
class Weapon;
struct Damage;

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
  void OnDestroy() override;
  void UpdateTic() override;
  void SetState(State newState) override;
  [[nodiscard]] int32_t GetStateNumericRepresentation() const override;
  [[nodiscard]] int32_t GetStateTimeRepresentation() const override;

  void CacheHeroArenaLimits();
  void ResetAttackSequence();
  void ApplyAttackLoadout(AttackMode attackMode, bool resetWeaponState);
  void SetAttackMode(AttackMode newAttackMode, bool resetWeaponState);
  void AdvanceAttackModeIfReady();
  void HandleAttackFinished();

  void PrepareJumpAttack();
  [[nodiscard]] IntPosition GetJumpEndPosition() const;
  void UpdateJumpAttackMotion();
  void FinishJumpAttack();
  void ResolveJumpLanding();
  [[nodiscard]] bool HasHeroDodgedJumpAttack(const Hero* hero) const;
  void UpdateJumpTransitionOutMotion();
  void CompleteJumpAttackTransition();

  void TryStartHeroSideCorrection(Hero* hero);
  void UpdateHeroSideCorrection();
  [[nodiscard]] bool IsHeroOnWrongSideOfGuardian(const Hero* hero) const;
  [[nodiscard]] int32_t GetHeroCorrectionTargetX() const;
  [[nodiscard]] bool EndsJumpOnLeft() const;
  [[nodiscard]] int32_t GetArenaCenterX() const;

  void GrantDefenciveArmor();
  void ContainHeroInArena();
  [[nodiscard]] bool IsDefenciveTransitionOutActive() const;
  [[nodiscard]] bool IsJumpTransitionOutActive() const;
  [[nodiscard]] bool ShouldWalk() const;
  [[nodiscard]] Behavior DetermineBehavior() const;
  void UpdateBehavior();
  void ApplyBehaviorPresentation(Behavior newBehavior);
  void SetSprite(AsciiSprite* sprite, bool playAnimation);
  static void SetSpriteFrame(AsciiSprite* sprite, int32_t totalStateTics, int32_t elapsedTics);
  static void PlaySpriteAnimation(AsciiSprite* sprite);
  static void LoadSpriteIfAvailable(AsciiSprite* sprite);
  void LoadWeaponIfAvailable(Weapon* weaponToLoad);
  void UpdateLookDirectionTowardsHero();
  void HandleCharacterGoingToTakeDamage(Character* character, Damage& damage);

 private:
  [[nodiscard]] Weapon* ModeWeapon(AttackMode mode) const;
  [[nodiscard]] bool HeroBelongsLeftOfGuardian() const;
  [[nodiscard]] bool InMode(AttackMode mode) const { return currentAttackMode == mode; }

  engine::Subscription goingToTakeDamage_;
  bool arenaCached_ = false;
  std::string partPaths_[11];
};

}  // namespace glyphrun
