// The temple's chained serpent: a foe that spends most of its fight in a cycle of its own. It
// smells for the hero with its tongue, wraps the hero's feet and, unless hurt in the short
// delay after, lifts and eats the hero, which ends the run. Hurt in time it recoils and spits
// poison with its weapon; crossing hit-point thresholds makes it wail while rubble falls.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "actors/Enemy.h"
#include "engine/Handle.h"
#include "foundation/core/EnumNames.h"

namespace engine {
struct Template;
}

namespace glyphrun {

class AsciiAnimation;
class AsciiSprite;
class Hero;

class Nagaraja : public Enemy {
 public:
  enum class NagarajaState : int32_t {
    Asleep = 0,
    IdleIntoTongue = 1,
    IdleIntoPoison = 2,
    TongueAttackSmell = 3,
    TongueAttackWrap = 4,
    TongueAttackDelay = 5,
    TongueAttackLift = 6,
    TongueAttackEat = 7,
    TongueDamaged = 8,
    GameOver = 9,
    FadingOut = 10,
    PoisonAttack = 11,
    Wailing = 12,
    Dead = 13,
  };
  enum class WailingType : int32_t { WailingNoBrick = 0, WailingWithBrick23 = 1, WailingWithBrick14 = 2 };

  // A tongue drawing and the hero distance it fits; its pages run over the state's duration.
  struct TongueSprite {
    int32_t range = 23;
    engine::Handle<AsciiSprite> sprite;
  };
  // Distance, x, y, then (dx, dy) for each of the 9 lift frames.
  using LiftRow = std::array<int32_t, 21>;

  // --trace-states: one line per change of its own state, as the story scenes write theirs.
  static inline std::function<void(const std::string&)> sceneTrace;

  static constexpr int32_t SCRIPT_STATE_BASE = 100;
  static constexpr int32_t BRICK_TIC = 61;
  static constexpr int32_t BIG_BRICK_TIC = 50;
  // The falling brick misses a hero further left of the boss than this.
  static constexpr int32_t BRICK_MISS_DISTANCE = 10;
  // The lifted and eaten hero is drawn by the boss at this column, kept odd.
  static constexpr int32_t HERO_LIFT_X = 49;
  static constexpr int32_t HERO_LIFT_Y = 100;

  // ---- Durations in tics (the template may replace them).
  int32_t idleTongueDuration = 124;
  int32_t idlePoisonDuration = 100;
  int32_t smellDuration = 90;
  int32_t wrapDuration = 20;
  int32_t delayDuration = 60;
  int32_t damagedDuration = 60;
  int32_t liftDuration = 18;
  int32_t eatDuration = 25;
  int32_t gameOverDuration = 100;
  int32_t wailingDuration = 108;

  // ---- Set on the template.
  engine::Handle<AsciiAnimation> bodyAttackAnm, bodyDamagedAnm, bodyEatAnm, bodyWailingAnm, tongueWrapFeetAnm;
  engine::Handle<AsciiSprite> tongueChoke;
  std::vector<TongueSprite> tongueSmell, tongueWrap, tongueDamaged, tongueLift, tongueEat;
  WailingType wailingType = WailingType::WailingNoBrick;
  const engine::Template* rubblePrefab = nullptr;
  const engine::Template* bigBrickPrefab = nullptr;
  int32_t fallingBrickBaseDamage = 10;
  int32_t poisonsInARow = 1;
  int32_t numPoisonsInRowAdded = 0;
  bool ignoreDotDamage = false;

  std::vector<LiftRow> liftData = DefaultLiftData();
  std::array<int32_t, 27> eatData = DefaultEatData();

  // ---- Live.
  int32_t elapsedNagarajaTics = 0;
  int32_t lastRange = -1;
  std::optional<NagarajaState> lastState;
  engine::Handle<AsciiSprite> lastSprite;
  int32_t lastStateDuration = 0;
  const LiftRow* lastHeroLift = nullptr;
  int32_t lastHitpointsEvaluated = 0;

  [[nodiscard]] static std::vector<LiftRow> DefaultLiftData();
  [[nodiscard]] static std::array<int32_t, 27> DefaultEatData();

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void SetState(State newState) override;
  using Character::Die;
  void Die(DeathReason reason, const Damage* damage) override;
  [[nodiscard]] int32_t GetStateNumericRepresentation() const override;
  [[nodiscard]] int32_t GetStateTimeRepresentation() const override;

  [[nodiscard]] NagarajaState nagarajaState() const { return nagarajaState_; }
  [[nodiscard]] NagarajaState prevNagarajaState() const { return prevNagarajaState_; }
  void SetNagarajaState(NagarajaState newState);

  void HandleCharacterGoingToTakeDamage(Character* character, Damage& damage);
  void HandleCharacterTookDamage(Character* character, const Damage& damage);
  void HandlePostDrawHero(Hero* hero, AsciiRenderProcedural& r, int x, int y);
  void PlayChains();
  void SpawnParticle();
  void SpawnBigBrick();

  // The entry of `list` whose range is nearest to `distance` (the earlier on a tie); none
  // for an empty list.
  [[nodiscard]] static const TongueSprite* NearestTongue(const std::vector<TongueSprite>& list,
                                                         int32_t distance);
  [[nodiscard]] static const LiftRow* NearestLiftRow(const std::vector<LiftRow>& rows, int32_t distance);
  // The hit-point thresholds of the wailing type, in the order they are tried.
  [[nodiscard]] std::vector<int32_t> WailingThresholds() const;

 private:
  void WailingTic(int32_t n);
  void DurationRule(int32_t n);
  void ShowAndRestart(AsciiAnimation* animation);
  void ShowWalkSprite();
  // Chooses the overlay and lift row again when the distance or the state changed.
  void ChooseOverlay(int32_t distance);
  [[nodiscard]] bool IsBrickType() const { return wailingType != WailingType::WailingNoBrick; }

  NagarajaState nagarajaState_ = NagarajaState::Asleep;
  NagarajaState prevNagarajaState_ = NagarajaState::Asleep;
  std::array<std::string, 5> animationPaths_;
  std::string tongueChokePath_;
  std::array<std::vector<std::pair<int32_t, std::string>>, 5> tonguePaths_;
};

}  // namespace glyphrun

template <>
struct glyphrun::EnumNames<glyphrun::Nagaraja::NagarajaState> {
  using E = glyphrun::Nagaraja::NagarajaState;
  static constexpr std::pair<E, std::u16string_view> entries[] = {
      {E::Asleep, u"Asleep"},
      {E::IdleIntoTongue, u"IdleIntoTongue"},
      {E::IdleIntoPoison, u"IdleIntoPoison"},
      {E::TongueAttackSmell, u"TongueAttackSmell"},
      {E::TongueAttackWrap, u"TongueAttackWrap"},
      {E::TongueAttackDelay, u"TongueAttackDelay"},
      {E::TongueAttackLift, u"TongueAttackLift"},
      {E::TongueAttackEat, u"TongueAttackEat"},
      {E::TongueDamaged, u"TongueDamaged"},
      {E::GameOver, u"GameOver"},
      {E::FadingOut, u"FadingOut"},
      {E::PoisonAttack, u"PoisonAttack"},
      {E::Wailing, u"Wailing"},
      {E::Dead, u"Dead"}};
};

template <>
struct glyphrun::EnumNames<glyphrun::Nagaraja::WailingType> {
  using E = glyphrun::Nagaraja::WailingType;
  static constexpr std::pair<E, std::u16string_view> entries[] = {
      {E::WailingNoBrick, u"WailingNoBrick"},
      {E::WailingWithBrick23, u"WailingWithBrick23"},
      {E::WailingWithBrick14, u"WailingWithBrick14"}};
};
