// The final boss's second form: the bearer's stones burst into elements. Each attack, picked at
// random, carries one element that decides what its hit does to the hero; a hero who wields the
// element that counters it is spared and strikes back doubled. Beaten below star level 5 he
// talks and the run completes; from 5 on he hands over to the perfected form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "abilities/ScreenFlash.h"
#include "actors/Enemy.h"
#include "content/story/bosses/FinalBossStage.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "items/ItemData.h"
#include "render/grid/IAsciiObject.h"

namespace glyphrun {

class AsciiAnimation;
class AsciiParticleEmitter;
class AsciiSprite;
class Decoration;
class DebuffStatMod;
class NPCDialogBubble;
class StatModController;

class DysangelosElementalist : public Enemy, public IPostAsciiRendererEffect {
 public:
  enum class ElementalistState : int32_t {
    Waiting = 0,
    WhiteFadeBack = 1,
    PreFightPause = 2,
    Fighting = 3,
    TalkDefeated = 4,
    ExperienceDialog = 5,
    Completed = 6,
    EvolvingToPerfected = 7,
    EvolvingWhiteFlash = 8,
  };

  static constexpr int32_t EYE_OPENS_TIC = 30;
  static constexpr int32_t FADE_BACK_TICS = 59;
  static constexpr int32_t PRE_FIGHT_TICS = 30;
  static constexpr int32_t EXPERIENCE_TICS = 5;
  static constexpr int32_t EVOLVING_TICS = 150;
  static constexpr int32_t EVOLVING_FLASH_TICS = 14;
  static constexpr int32_t VIGOR_BUFF_TICS = 900;
  static constexpr int32_t POISON_TICS = 1800;
  // From this quest level on he evolves instead of completing the run.
  static constexpr int32_t EVOLVING_LEVEL = 5;

  int32_t heroApproachOffsetX = -18;
  std::string dialogBubblePrefab = "UI/NPCDialogBubble";
  engine::Handle<NPCDialogBubble> dialogBubble;
  // His next form; one that does not load is logged and the run completes instead.
  std::string perfectedPrefab = "Enemies/Bosses/dysangelos_perfected";
  std::string sunDogPrefab, summerParticlesPrefab;
  engine::Handle<Decoration> sunDogInstance, summerParticlesInstance;
  std::string poisonDebuff, vigorBuff, fireDebuff, iceDebuff;
  int32_t chillBaseDuration = 660;
  engine::Handle<AsciiSprite> fireArmIdleSprite, fireArmCastSprite, fireArmPerfSprite;
  engine::Handle<AsciiParticleEmitter> fireUnmadeEmitter;
  std::string doNothingBulletPrefab;
  bool fireArmUnmade = false;
  bool addedVigorBuff = false;
  engine::Handle<AsciiAnimation> eyeAnm, idleAnm, defeatedTalking, defeatedEvolvingAnm, evolvingSansFireAnm;
  std::vector<AttackData> attacks;
  int32_t attackIndex = -1;
  ItemData::Element currentElement = ItemData::Element::Stone;
  ElementalistState elementalistState = ElementalistState::Waiting;
  int32_t elapsedElementalistTics = 0;

  [[nodiscard]] static std::u16string_view StateName(ElementalistState s);

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Init() override;
  void OnDestroy() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void ApplyPostEffect(AsciiRenderProcedural& r) override;
  [[nodiscard]] bool Alive() const override;
  void Die(DeathReason reason, const Damage* damage) override;
  void SetState(State newState) override;
  [[nodiscard]] int32_t GetStateNumericRepresentation() const override;
  [[nodiscard]] int32_t GetStateTimeRepresentation() const override;

  void SetElementalistState(ElementalistState state);
  void HandleDialogButtonDone();
  void NextAttack();
  void HandleCharacterGoingToTakeDamage(Character* character, Damage& damage);
  // The template's modifier on a living target for `duration` tics, its source the current
  // weapon; none (logged) when the template makes no debuff.
  DebuffStatMod* ApplyDebuff(const std::string& templatePath, Character& onto, int32_t duration);
  [[nodiscard]] static bool HasUnmakeAbility(const StatModController* controller);
  [[nodiscard]] static bool HasUnmakeAbility(const Weapon* weapon);
  [[nodiscard]] float whiteScreenPercent() const { return flash_._flashPercent; }
  [[nodiscard]] bool IsFlashing() const { return flash_.Registered(); }
  [[nodiscard]] bool EyeOpen() const { return eyeOpen_; }

 private:
  void SetupDefeated();
  void Evolve();
  void UnmakeFireArm(Character& hero);
  void ShowElementOnEye();
  [[nodiscard]] bool HeroWields(ItemData::Element element) const;
  [[nodiscard]] bool HeroCarriesUnmaking() const;
  [[nodiscard]] AsciiSprite* FireArmSprite() const;

  std::string animationPaths_[5];
  std::string fireArmPaths_[3];
  std::string emitterPath_;
  engine::ScopedSubscription doneSub_, damageSub_;
  ScreenFlash flash_;
  bool eyeOpen_ = false;
  bool handedOver_ = false;
};

}  // namespace glyphrun
