// The final boss's third form: Dysangelos perfected, met from five stars on. He cycles three
// attacks, flies unarmed after the third and summons an energy ball after the next two; each
// swing of his third weapon buys him armour and a defence against the element that hurt him
// most. Beaten, he shakes and whitens the grid and hands over to the epilogue or, for a hero
// who holds the Moondial, to his devolved return.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "abilities/ScreenFlash.h"
#include "actors/Damage.h"
#include "actors/Enemy.h"
#include "actors/Weapon.h"
#include "content/story/bosses/FinalBossStage.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "render/grid/IAsciiObject.h"

namespace glyphrun {

class AsciiAnimation;
class Decoration;
class NPCDialogBubble;
class Sfx;

class DysangelosPerfected : public Enemy, public IPostAsciiRendererEffect {
 public:
  enum class PerfectedState : int32_t {
    Waiting = 0,
    WhiteFadeBack = 1,
    TalkIAmPerfect = 2,
    TalkAcropolisWillKneel = 3,
    PreFightPause = 4,
    Fighting = 5,
    ArmedOut = 6,
    Unarmed = 7,
    ArmedIn = 8,
    PreSuperAttackPause = 9,
    SuperAttackIn = 10,
    SuperAttackLoopA = 11,
    SuperAttackLoopB = 12,
    SuperAttackLoopC = 13,
    SuperAttackOut = 14,
    PostSuperAttackPause = 15,
    Defeated = 16,
  };

  static constexpr std::u16string_view DYSANGELOS_PERFECTED_INTRO = u"dysangelos_perfected_intro";
  static constexpr int32_t FADE_BACK_TICS = 59;  // left on the tic after
  static constexpr int32_t PRE_FIGHT_TICS = 30;
  static constexpr int32_t ARMED_OUT_TICS = 9;
  static constexpr int32_t UNARMED_LOOP_TICS = 75;
  static constexpr int32_t ARMED_IN_TICS = 14;
  static constexpr int32_t PRE_SUPER_TICS = 60;
  static constexpr int32_t SUPER_IN_TICS = 15;
  static constexpr int32_t SUPER_OUT_TICS = 15;
  static constexpr int32_t POST_SUPER_TICS = 90;
  // The defeat: the hero stands this long, the grid shakes every 5 tics up to the last, the
  // achievement is told, then the hand-over.
  static constexpr int32_t DEFEAT_FREEZE_TICS = 115;
  static constexpr int32_t LAST_SHAKE_TIC = 109;
  static constexpr int32_t REPORT_TIC = 112;
  static constexpr int32_t DEVOLVE_TIC = 135;

  int32_t heroApproachOffsetX = -18;
  std::string dialogBubblePrefab = "UI/NPCDialogBubble";
  engine::Handle<NPCDialogBubble> dialogBubble;
  int32_t defenseArmorBase = 500;
  int32_t defenseArmorPerLevel = 100;
  int32_t unarmedLoopCount = 4;
  int32_t superAttackDurationA = 90;
  int32_t superAttackDurationB = 84;
  int32_t superAttackDurationC = 45;
  std::string adaptiveAEtherBuff, adaptiveFireBuff, adaptiveIceBuff, adaptivePoisonBuff, adaptiveVigorBuff;
  std::string energyBallPrefab = "Level/Story/DysangelosSuperEnergyBall";
  std::string epiloguePrefab = "Level/Story/DysangelosEpilogue";
  std::string devolvedPrefab = "Level/Story/DysangelosDevolvedReturning";
  std::string sunDogPrefab, summerParticlesPrefab;
  engine::Handle<Decoration> sunDogInstance, summerParticlesInstance;
  engine::Handle<AsciiAnimation> idleArmedAnm, idleUnarmedAnm, armedInAnm, armedOutAnm, superAttackIn,
      superAttackLoop, superAttackOut, superAttackSummon;
  std::vector<AttackData> attacks;
  int32_t attackIndex = -1;
  ElementalDamageTally elementalDamage;
  ItemData::Element lastAdaptiveDefenseType = ItemData::Element::Stone;
  Damage lastDamageTaken;
  bool superAttackPending = false;
  // The flight's loop while it plays.
  engine::Handle<Sfx> unarmedLoopSfx;
  PerfectedState perfectedState = PerfectedState::Waiting;
  int32_t elapsedPerfectedTics = 0;

  // Raised once, as he is beaten; his energy balls go with it.
  engine::Event<DysangelosPerfected*> OnDefeated;

  [[nodiscard]] static std::u16string_view StateName(PerfectedState s);

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Init() override;
  void OnDestroy() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void ApplyPostEffect(AsciiRenderProcedural& r) override;
  void Die(DeathReason reason, const Damage* damage) override;
  void SetState(State newState) override;
  [[nodiscard]] int32_t GetStateNumericRepresentation() const override;
  [[nodiscard]] int32_t GetStateTimeRepresentation() const override;

  void SetPerfectedState(PerfectedState state);
  void HandleDialogButtonDone();
  void NextAttack();
  void SummonEnergyBall();
  void HandleDefenseWeaponStateChange(Weapon& weapon, Weapon::State newState, Weapon::State oldState);
  void AddElementalDefenseBuff();
  void HandleCharacterGoingToTakeDamage(Character* character, Damage& damage);
  void HandleCharacterTookDamage(Character* character, const Damage& damage);
  void AddDamageForElementalDefenseCalculation(const Damage& damage);
  // The weapon whose swing is the defence: the third attack's.
  [[nodiscard]] Weapon* DefenseWeapon() const;
  [[nodiscard]] float whiteScreenPercent() const { return flash_._flashPercent; }
  [[nodiscard]] bool IsFlashing() const { return flash_.Registered(); }
  [[nodiscard]] bool HasMoondial() const;

 private:
  void SetupDefeated();
  void Devolve();
  void StopUnarmedLoopSfx();
  void StartFlash(float from);
  void Talk(std::u16string_view message);
  [[nodiscard]] bool InTalkState() const;
  [[nodiscard]] bool InSuperAttackLoop() const;
  // The adaptive defence template for the element.
  [[nodiscard]] const std::string& BuffFor(ItemData::Element element) const;

  std::string animationPaths_[8];
  engine::ScopedSubscription doneSub_, goingToTakeSub_, tookSub_, defenseSub_;
  ScreenFlash flash_;
  bool handedOver_ = false;
};

}  // namespace glyphrun
