// The Acronian scout on the mended bridge: a talking foe that greets the hero with three lines,
// fights with one super attack (its long cast pushes the hero back) and, instead of dying,
// speaks three closing lines, the last to the player by name, and flies away. With showDialog
// off it is a plain foe with the same super attack.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "actors/Enemy.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiAnimation;
class AsciiSprite;
class NPCDialogBubble;
class Weapon;

class AcronianScout : public Enemy {
 public:
  enum class ScoutState : int32_t {
    Waiting = 0,
    Intro1 = 1,
    Intro2 = 2,
    Intro3 = 3,
    Attacking = 4,
    Outro1 = 5,
    Outro2 = 6,
    Outro3 = 7,
    FlyingAway = 8,
    Done = 9,
  };

  static constexpr int32_t FLYING_AWAY_TICS = 36;
  static constexpr int32_t WALK_BACK_TICS = 3;
  static constexpr int32_t HERO_OUTRO_OFFSET_X = -24;

  std::string dialogBubblePrefab = "UI/NPCDialogBubble";
  engine::Handle<NPCDialogBubble> dialogBubble;
  int32_t bubbleOffsetX = -12;
  int32_t bubbleOffsetY = 3;
  bool showDialog = true;
  // Children of the template; no super weapon: no super attack.
  engine::Handle<Weapon> superAttackWeapon;
  engine::Handle<AsciiSprite> superAttackCast;
  engine::Handle<AsciiAnimation> superAttackFocusVFX;
  engine::Handle<AsciiSprite> superAttackParticlesVFX;
  int32_t attacksUntilSuperAttack = 5;
  int32_t focusVfxDelay = 60;
  int32_t pushDelay = 10;
  int32_t pushDistance = 9;
  ScoutState currentScoutState = ScoutState::Waiting;
  int32_t elapsedScoutTics = 0;
  int32_t startingX = 0;
  int32_t attackCount = 0;
  engine::Handle<Weapon> defaultWeapon;
  engine::Handle<AsciiSprite> defaultAttackCast;

  [[nodiscard]] static std::u16string_view StateName(ScoutState s);

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Init() override;
  void OnDestroy() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void Die(DeathReason reason, const Damage* damage) override;
  void SetState(State newState) override;

  void SetScoutState(ScoutState newState);
  [[nodiscard]] bool IsDialogState() const;
  void SetupDialog(const std::u16string& message);
  void StopHeroAI();
  void RestoreHeroAI();
  void SetupSuperAttackWeapon();
  void SetupDefaultWeapon();
  [[nodiscard]] bool SuperAttackFitted() const;

 private:
  void HandleDialogDone();
  void HandleCharacterAttackEnded(Character* attacker);
  void Line(std::u16string_view textId);
  void TicSuperAttack();

  std::string paths_[4];
  engine::ScopedSubscription doneSub_, attackEndedSub_;
};

}  // namespace glyphrun
