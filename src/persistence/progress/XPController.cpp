// The player level's rules and its "xp" section.
#include "persistence/progress/XPController.h"

#include <algorithm>

#include "engine/TemplateFields.h"
#include "events/EventController.h"
#include "foundation/SlimJson.h"
#include "game/level/RunMath.h"
#include "items/Inventory.h"
#include "services/platform/AchievementController.h"
#include "services/platform/AnalyticsMacros.h"

namespace glyphrun {

// Keeps the player's level and the XP gathered towards the next one, and reads and writes both.
// The thresholds come from the template fields; AddXP compares the XP with the threshold of the
// current level and starts again from 0 after a level gained. Both a grant and a load report to
// the achievements when the level is at the maximum, so a save already there reports again.
void XPController::ReadFields(const engine::TemplateFields& fields) {
  addXpPerLevel = fields.Int("addXpPerLevel", addXpPerLevel);
  if (fields.Has("specificXpPerLevel")) {
    specificXpPerLevel.clear();
    for (const std::u16string& entry : fields.Array("specificXpPerLevel")) {
      // An entry is bare text, so it is wrapped as a one-field object for the field parser. One
      // that fails to parse becomes 0 and still takes its place, because the index is the level.
      const auto one = engine::TemplateFields::Parse(u"{v:" + entry + u"}", fields.source());
      specificXpPerLevel.push_back(one ? one->Int("v", 0) : 0);
    }
  }
}

int32_t XPController::nextXpThreshold() const {
  const auto count = static_cast<int64_t>(specificXpPerLevel.size());
  if (currentLevel >= 0 && currentLevel < count) return specificXpPerLevel[static_cast<size_t>(currentLevel)];
  const int64_t last = specificXpPerLevel.empty() ? 0 : specificXpPerLevel.back();
  // With 10 entries ending in 500 and a step of 45, level 10 needs 500 + 45 * 1 = 545 and level 12
  // needs 635. The 64-bit sum is clamped before it is narrowed.
  const int64_t value = last + static_cast<int64_t>(addXpPerLevel) * (currentLevel - count + 1);
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

bool XPController::HasXpOrTalentStone() {
  return Inventory::HasItemById(u"xp_stone") || Inventory::HasItemById(u"talent_stone");
}

int32_t XPController::AddXP(int32_t amount) {
  if (currentLevel > MAX_LEVEL - 1) {
    currentXP = 0;
    currentLevel = MAX_LEVEL;
    amount = 0;
  } else {
    const EventController* events = EventController::instance();
    if (events && events->CanPlayerSeeEvents() && events->IsEventActive(u"3xXP"))
      amount = RunMath::Mul(amount, 3);
    currentXP = RunMath::Add(currentXP, amount);
    if (currentXP >= nextXpThreshold()) {
      currentXP = 0;
      currentLevel += 1;
      AnalyticsMacros::LevelUp(currentLevel);
    }
  }
  if (currentLevel > MAX_LEVEL - 1) AchievementController::singleton().ReportMaxPlayerLevelReached();
  return amount;
}

void XPController::ChangeLevelNumber(int32_t changeAmount) {
  currentLevel = std::clamp(RunMath::Add(currentLevel, changeAmount), 0, MAX_LEVEL);
}

std::u16string XPController::Serialize() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"currentLevel", currentLevel);
  SlimJson::AddProperty(u"currentXP", currentXP);
  return SlimJson::EndSerialization();
}

void XPController::Parse(const std::optional<std::u16string>& sjson) {
  if (!sjson) {
    ClearProgress();
    return;
  }
  currentLevel = SlimJson::ParseInt(*sjson, u"currentLevel", 0);
  currentXP = SlimJson::ParseInt(*sjson, u"currentXP", 0);
  if (currentLevel > MAX_LEVEL - 1) AchievementController::singleton().ReportMaxPlayerLevelReached();
}

}  // namespace glyphrun
