// The game's talent tree and the "talents" section.
#include "persistence/progress/TalentTreeController.h"

#include "foundation/SlimJson.h"
#include "persistence/progress/Talents.h"
#include "persistence/progress/XPController.h"

namespace glyphrun {

// Ties the talent tree to the player's level and saves the points put into it. The current level
// is the total of points, spentPoints is the part in use, and the talents hold the shares.
// InitTalents fills the tree with talents, positions and connections; Serialize and Parse then go
// through talentsList, so the tree must be filled before text is read.
int32_t TalentTreeControllerBase::totalPoints() const {
  const XPController* xp = XPController::singleton();
  return xp ? xp->currentLevel : 0;
}

void TalentTreeControllerBase::ClearProgress() {
  spentPoints = 0;
  for (const auto& talent : tree->talentsList) talent->SetCurrentPoints(0);
}

std::u16string TalentTreeControllerBase::Serialize() const {
  SlimJson::BeginSerialization();
  for (const auto& talent : tree->talentsList) {
    // Talents without points are left out; Parse reads their absence as 0.
    if (talent->currentPoints() > 0) SlimJson::AddProperty(talent->id, talent->currentPoints());
  }
  return SlimJson::EndSerialization();
}

void TalentTreeControllerBase::Parse(const std::optional<std::u16string>& sjson) {
  // Clearing first makes the hooks run afresh: going from 3 points to 2 directly would run
  // neither, but 3 to 0 to 2 runs End and then Init.
  ClearProgress();
  if (!sjson) return;
  spentPoints = 0;
  for (const auto& talent : tree->talentsList) {
    if (!SlimJson::HasKey(*sjson, talent->id)) continue;
    talent->SetCurrentPoints(SlimJson::ParseInt(*sjson, talent->id, 0));
    // The sum is rebuilt, not saved: talents with 3 and 2 points give 5. Saved ids that the tree
    // lacks add nothing.
    spentPoints += talent->currentPoints();
  }
}

void TalentTreeController::InitTalents() {
  TalentTreeControllerBase::InitTalents();
  auto add = [this](std::shared_ptr<Talent> talent, int32_t maxPoints, int32_t x,
                    int32_t y) -> TalentTreeNode& {
    // A limit of 0 keeps the talent's own maxPoints, as for attack speed below.
    if (maxPoints > 0) talent->SetMaxPoints(maxPoints);
    return AddTalent(std::move(talent)).SetPosition(x, y);
  };
  TalentTreeNode& damage = add(std::make_shared<DamageTalent>(), 5, 0, 4);
  TalentTreeNode& critChance = add(std::make_shared<CritChanceTalent>(), 5, 14, 4);
  TalentTreeNode& critMult = add(std::make_shared<CritMultTalent>(), 5, 28, 4);
  TalentTreeNode& splash = add(std::make_shared<SplashTalent>(), 10, 21, 0);
  TalentTreeNode& range = add(std::make_shared<RangeTalent>(), 5, 35, 0);
  TalentTreeNode& attackSpeed = add(std::make_shared<AttackSpeedTalent>(), 0, 49, 0);
  TalentTreeNode& cooldown = add(std::make_shared<CooldownReductionTalent>(), 15, 56, 4);
  TalentTreeNode& health = add(std::make_shared<HealthTalent>(), 12, 0, 10);
  TalentTreeNode& armor = add(std::make_shared<ArmorTalent>(), 7, 14, 12);
  TalentTreeNode& armorRegen = add(std::make_shared<ArmorRegenTalent>(), 7, 28, 12);
  TalentTreeNode& evasion = add(std::make_shared<EvasionTalent>(), 10, 42, 12);
  add(std::make_shared<MaxTreasuresTalent>(), 15, 0, 16);
  TalentTreeNode& lifesteal = add(std::make_shared<LifestealTalent>(), 5, 21, 8);
  TalentTreeNode& unmake = add(std::make_shared<UnmakeTalent>(), 5, 56, 9);

  AddConnection(damage, critChance);
  AddConnection(critChance, critMult);
  // Offsets come as x and y of the first end, then of the second: here only the damage end shifts,
  // by -1 in y.
  AddConnection(damage, splash).SetOffsets(0, -1, 0, 0).SetMidpointOffset(-3);
  AddConnection(splash, range);
  AddConnection(range, attackSpeed);
  AddConnection(critMult, attackSpeed).SetOffsets(0, -1, 0, 1).SetMidpointOffset(4);
  AddConnection(attackSpeed, cooldown).SetOffsets(-4, 2, 0, 0).SetMidpointOffset(-1);
  AddConnection(health, armor).SetOffsets(0, 1, 0, 0);
  AddConnection(armor, armorRegen);
  AddConnection(armorRegen, evasion);
  AddConnection(damage, lifesteal).SetOffsets(0, 1, 0, -1).SetMidpointOffset(-3);
  AddConnection(health, lifesteal).SetOffsets(0, -1, 0, 1);
  AddConnection(evasion, unmake).SetOffsets(0, 0, 0, 1);
}

}  // namespace glyphrun
