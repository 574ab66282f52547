// The painting scene of a relic upgrade (fissure stone, ouroboros, star stone, triskelion),
// and the relic colours of upgrade levels and star difficulties that actors are tinted with.
#pragma once

#include <cstdint>

#include "engine/Math.h"
#include "render/grid/ColorConstants.h"
#include "ui/screens/TimedScene.h"

namespace glyphrun {

class UpgradeRelicScreen : public TimedScene {
 public:
  enum class State : int32_t { Disabled = 0, Painting = 1, Done = 3 };

  // The rarity colour of the relic painted last; the transition scenes tint with it.
  static inline engine::Color selectedRarityColor{1, 1, 1, 1};
  State currentState = State::Disabled;

  UpgradeRelicScreen() {
    title = u"The relic glows.";
    durationTics = 60;
  }
  [[nodiscard]] static engine::Color GetColorForLevel(int32_t relicLevel) {
    switch (relicLevel) {
      case 2:
        return ColorConstants::rarityUncommon;
      case 3:
        return ColorConstants::rarityRare;
      case 4:
        return ColorConstants::rarityHeroic;
      case 5:
        return ColorConstants::rarityEpic;
      case 6:
        return ColorConstants::rarityLegendary;
      default:
        return ColorConstants::white;
    }
  }
  // Five difficulties per relic level (0 gives 0), in single precision.
  [[nodiscard]] static int32_t GetRelicLevelForDifficulty(int32_t difficulty) {
    return engine::Mathf::FloorToInt((static_cast<float>(difficulty) - 1.0f) / 5.0f) + 1;
  }
  [[nodiscard]] static engine::Color GetColorForDifficulty(int32_t difficulty) {
    return GetColorForLevel(GetRelicLevelForDifficulty(difficulty));
  }

  void Activate() {
    Restart();
    currentState = State::Painting;
  }

 protected:
  void OnFinished() override { currentState = State::Done; }
};

}  // namespace glyphrun
