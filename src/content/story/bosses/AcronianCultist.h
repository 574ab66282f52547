// A cultist foe of the temple: after a set number of finished attacks it stops, powers up for a
// moment and puts copies of a poison buff on itself, more at higher levels, then fights on.
#pragma once

#include <cstdint>
#include <string>

#include "actors/Enemy.h"
#include "engine/Handle.h"
#include "foundation/core/EnumNames.h"

namespace engine {
struct Template;
}

namespace glyphrun {

class AsciiAnimation;
class DebuffStatMod;

class AcronianCultist : public Enemy {
 public:
  enum class Behavior : int32_t { Normal = 0, PowerUpPre = 1, PowerUp = 2 };

  static constexpr int32_t PRE_POWER_UP_TICS = 10;
  static constexpr int32_t BUFF_TIC = 15;
  static constexpr int32_t BUFF_DURATION = 99999;

  // Finished attacks before each power-up; below 1 it never powers up.
  int32_t numAttacksApplyBuff = -1;
  const engine::Template* poisonBuff = nullptr;
  std::string poisonBuffPath;
  float copiesOfBuffToApply = 1;
  float copiesToApplyPerLevel = 0.5f;
  engine::Handle<AsciiAnimation> poisonPowerUpVFX;
  engine::Handle<AsciiAnimation> powerUpAnimation;
  int32_t powerUpTicDuration = 45;
  Behavior behavior = Behavior::Normal;
  int32_t behaviorElapsedTics = 0;
  engine::Handle<AsciiSprite> defaultIdleSprite;
  int32_t attackCount = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  void SetBehavior(Behavior newBehavior);
  // floor(copiesOfBuffToApply + copiesToApplyPerLevel x level).
  [[nodiscard]] int32_t CopiesToApply() const;
  // A modifier made from the template, put on `onto` for `duration` tics; none for a dead
  // one, and none (logged) when the template makes none.
  DebuffStatMod* ApplyDebuff(const engine::Template* debuffPrefab, Character& onto, int32_t duration);

 private:
  void HandleAttackEnded(Character* attacker);

  std::string vfxPath_;
  std::string powerUpPath_;
};

}  // namespace glyphrun

template <>
struct glyphrun::EnumNames<glyphrun::AcronianCultist::Behavior> {
  using E = glyphrun::AcronianCultist::Behavior;
  static constexpr std::pair<E, std::u16string_view> entries[] = {
      {E::Normal, u"Normal"}, {E::PowerUpPre, u"PowerUpPre"}, {E::PowerUp, u"PowerUp"}};
};
