// The player level: experience towards the next level from the scene's table (a fixed step
// beyond it), at most one level per grant up to the highest level, tripled during the
// "3xXP" event, and the "xp" section of the progress data.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Singleton.h"

namespace glyphrun {

class XPController : public engine::Component, public engine::Singleton<XPController> {
 public:
  static constexpr int32_t MAX_LEVEL = 60;

  int32_t addXpPerLevel = 45;
  // XP needed at each level, indexed by the current level.
  std::vector<int32_t> specificXpPerLevel;
  int32_t currentLevel = 0;
  int32_t currentXP = 0;

  [[nodiscard]] static XPController* singleton() { return instance(); }

  void ReadFields(const engine::TemplateFields& fields) override;

  [[nodiscard]] int32_t nextXpThreshold() const;
  [[nodiscard]] bool isMaxLevel() const { return currentLevel >= MAX_LEVEL; }
  [[nodiscard]] static bool HasXpOrTalentStone();
  // Returns what was added: tripled during "3xXP", 0 at the highest level. One level at most;
  // the XP beyond the threshold is lost.
  int32_t AddXP(int32_t amount);
  // Clamped to 0..MAX_LEVEL; the XP stays.
  void ChangeLevelNumber(int32_t changeAmount);

  // {currentLevel:..,currentXP:..}
  [[nodiscard]] std::u16string Serialize() const;
  // Both counters, 0 where a key is missing; a missing section clears.
  void Parse(const std::optional<std::u16string>& sjson);
  void ClearProgress() {
    currentLevel = 0;
    currentXP = 0;
  }
};

}  // namespace glyphrun
