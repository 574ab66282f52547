// The ridge's giant ice elemental: a one-cell clock beside its head turns a step every
// `maxPreAttackTics` tics or at a hit; at its last step the giant attacks, and a hit that
// completes the turn also calls up an ice elemental.
#pragma once

#include <cstdint>
#include <string>

#include "actors/Enemy.h"
#include "engine/Event.h"
#include "foundation/core/EnumNames.h"

namespace glyphrun {

class GiantIceElemental : public Enemy {
 public:
  enum class BossState : int32_t {
    Sleeping = 0,
    Idle = 1,
    PreAttack1 = 2,
    PreAttack2 = 3,
    PreAttack3 = 4,
    PreAttack4 = 5,
    PreAttack5 = 6,
    PreAttack6 = 7,
    PreAttack7 = 8,
    Attack = 9
  };

  // ---- Set on the template.
  std::string elementalTemplate;
  int32_t minPreAttackTics = 4;
  int32_t maxPreAttackTics = 60;
  int32_t elementalOffsetX = 8;
  int32_t clockOffsetX = 3;
  int32_t clockOffsetY = -3;

  // ---- Live.
  BossState currentBossState = BossState::Sleeping;
  int32_t elapsedBossTics = 0;

  // The clock's character in a state (Sleeping: none, 0).
  [[nodiscard]] static char16_t ClockGlyph(BossState state);

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  void SetState(State newState) override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  void SetBossState(BossState newState);
  void NextAttackState();
  void SpawnElemental();

 private:
  void HandleCharacterTookDamage(Character* character, const Damage& damage);

  engine::Subscription tookDamage_;
  bool elementalLogged_ = false;
};

}  // namespace glyphrun

template <>
struct glyphrun::EnumNames<glyphrun::GiantIceElemental::BossState> {
  using E = glyphrun::GiantIceElemental::BossState;
  static constexpr std::pair<E, std::u16string_view> entries[] = {
      {E::Sleeping, u"Sleeping"},     {E::Idle, u"Idle"},
      {E::PreAttack1, u"PreAttack1"}, {E::PreAttack2, u"PreAttack2"},
      {E::PreAttack3, u"PreAttack3"}, {E::PreAttack4, u"PreAttack4"},
      {E::PreAttack5, u"PreAttack5"}, {E::PreAttack6, u"PreAttack6"},
      {E::PreAttack7, u"PreAttack7"}, {E::Attack, u"Attack"}};
};
