// A summon's devour: an ability the player fires from the HUD while its summon lives. It costs
// one rune of its element, keeps its cooldown on the clock of its id, and shows its cost beside
// its icon. The kinds add what the devour does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "abilities/IAbilityActivationProvider.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "items/ItemData.h"

namespace glyphrun {

class AbilityClock;
class AsciiRenderProcedural;
class AsciiSprite;
class Summon;

class SummonDevourAbility : public engine::Component, public IAbilityActivationProvider {
 public:
  // ---- Set on the template.
  std::u16string abilityId;
  engine::Handle<AsciiSprite> abilityIcon;
  ItemData::Element runeConsumed = ItemData::Element::Stone;
  // Where the cost label starts, from the icon's pivot.
  int32_t runeCostX = 0;
  int32_t runeCostY = 0;

  // ---- Live.
  // In tics; the summon writes it from its stats.
  int32_t cooldown = 60;
  std::shared_ptr<AbilityClock> clock;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  [[nodiscard]] std::u16string GetId() const override { return abilityId; }
  [[nodiscard]] bool HasId(std::u16string_view id) const override { return id == abilityId; }
  [[nodiscard]] Item* GetSourceItem() const override;
  [[nodiscard]] bool IsAvailable() const override { return true; }
  [[nodiscard]] AsciiSprite* GetIcon() const override { return abilityIcon.get(); }
  // A rune of its element is held.
  [[nodiscard]] bool IsEnabled() const override;
  [[nodiscard]] bool IsWaiting() const override;
  [[nodiscard]] float GetCooldownRemaining() const override;
  // The cooldown, the rune and its floating text; a devour never runs an activation state.
  SuperAbilityActivationState* ActivateAbility() override;
  [[nodiscard]] virtual int32_t ComputeCooldown() const { return cooldown; }
  // The summoning weapon's stat; 0 without one.
  [[nodiscard]] float ComputeStatWithId(std::u16string_view id) const;

  // Offered on the HUD through the summon owner's dynamic abilities, and withdrawn.
  void AddToHud();
  void RemoveFromHud();

  // The cost drawn after the icon: "-1" and the element's letter, or, without a rune, a
  // blinking arrow and letter and a cross.
  void PostIconDraw(AsciiSprite& icon, AsciiRenderProcedural& r, int x, int y) const;

 protected:
  [[nodiscard]] Summon* MySummon() const;

 private:
  std::string iconPath_;
};

}  // namespace glyphrun
