// An armour aura on a foe: each of its tics it tops up the armour of the other foes near it
// (up to their own maximum, or a floor for foes without armour) and draws a shield over each
// foe it reached while play is on screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "render/grid/IAsciiObject.h"

namespace glyphrun {

class AsciiRenderProcedural;
class AsciiSprite;
class Character;
class Enemy;

class FoeArmorPerSecondAoe : public engine::Component, public IPostAsciiRendererEffect {
 public:
  // ---- Set on the template.
  int32_t aoeRange = 10;
  float armorGainPerTic = 10;
  float armorGainPerLevel = 1;
  float minTargetArmor = 10;
  // A child object name.
  engine::Handle<AsciiSprite> targetShieldSprite;

  // ---- Live.
  engine::Handle<Enemy> myEnemy;
  // The foes in range on the aura's last tic, full or not.
  std::vector<engine::Handle<Enemy>> affectedCharacters;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  void ApplyPostEffect(AsciiRenderProcedural& r) override;

  void UpdateArmor();

 private:
  void HandleDied(Character* character);
  void LeaveRenderer();

  engine::Subscription tic_;
  engine::Subscription died_;
  engine::Handle<AsciiRenderProcedural> grid_;
  std::string shieldPath_;
};

}  // namespace glyphrun
