// The shared palette: text-mode colours, greys, accents, the seven rarity colours and the
// colour of each rarity, the relics' colours by level and `invalid`, the value that stands for
// no colour. Values are single-precision as written.
#pragma once

#include <cstdint>

#include "engine/Math.h"
#include "foundation/RarityType.h"

namespace glyphrun {

using engine::Color;

struct ColorConstants {
  static constexpr Color invalid{-1.0f, -1.0f, -1.0f, -1.0f};
  static constexpr Color black{0.0f, 0.0f, 0.0f, 1.0f};
  static constexpr Color darkBlue{0.0f, 0.0f, 0.333333f, 1.0f};
  static constexpr Color blue{0.0f, 0.0f, 1.0f, 1.0f};
  static constexpr Color darkGreen{0.0f, 0.333333f, 0.0f, 1.0f};
  static constexpr Color darkCyan{0.0f, 0.333333f, 0.333333f, 1.0f};
  static constexpr Color green{0.0f, 1.0f, 0.0f, 1.0f};
  static constexpr Color cyan{0.0f, 1.0f, 1.0f, 1.0f};
  static constexpr Color darkRed{0.333333f, 0.0f, 0.0f, 1.0f};
  static constexpr Color darkMagenta{0.333333f, 0.0f, 0.333333f, 1.0f};
  static constexpr Color darkYellow{0.333333f, 0.333333f, 0.0f, 1.0f};
  static constexpr Color darkGrey{0.18f, 0.18f, 0.18f, 1.0f};
  static constexpr Color thirdGrey{0.333333f, 0.333333f, 0.333333f, 1.0f};
  static constexpr Color grey{0.5f, 0.5f, 0.5f, 1.0f};
  static constexpr Color lightGrey{0.662745f, 0.662745f, 0.662745f, 1.0f};
  static constexpr Color red{1.0f, 0.0f, 0.0f, 1.0f};
  static constexpr Color magenta{1.0f, 0.0f, 1.0f, 1.0f};
  static constexpr Color yellow{1.0f, 1.0f, 0.0f, 1.0f};
  static constexpr Color white{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr Color offWhite{0.9f, 0.9f, 0.9f, 1.0f};
  static constexpr Color orange{1.0f, 0.45f, 0.0f, 1.0f};
  static constexpr Color midRed{0.65f, 0.0f, 0.0f, 1.0f};
  static constexpr Color gold{0.843f, 0.686f, 0.259f, 1.0f};
  static constexpr Color partyPink{1.0f, 0.427451f, 0.6627451f, 1.0f};
  static constexpr Color purple{0.5921569f, 0.15686275f, 1.0f, 1.0f};
  static constexpr Color rarityCommon{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr Color rarityUncommon{0.007843138f, 0.8980392f, 1.0f, 1.0f};
  static constexpr Color rarityRare{1.0f, 1.0f, 0.38431373f, 1.0f};
  static constexpr Color rarityHeroic{0.19607843f, 0.85490197f, 0.3529412f, 1.0f};
  static constexpr Color rarityEpic{0.0f, 0.3882353f, 1.0f, 1.0f};
  static constexpr Color rarityLegendary{1.0f, 0.13333334f, 0.13333334f, 1.0f};
  static constexpr Color rarityTranscendent{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr Color rewardGreen{0.1960784f, 0.854902f, 0.3529412f, 1.0f};
  static constexpr Color legendQuest{0.9339623f, 0.5059835f, 0.07489321f, 1.0f};

  // The game's colour equality: squared channel differences summing below 1e-10.
  [[nodiscard]] static bool Equal(const Color& a, const Color& b);

  // Transcendent is white here; the rainbow is added where it is drawn.
  [[nodiscard]] static Color GetColorForRarity(RarityType rarityType) {
    switch (rarityType) {
      case RarityType::Common:
        return rarityCommon;
      case RarityType::Uncommon:
        return rarityUncommon;
      case RarityType::Rare:
        return rarityRare;
      case RarityType::Heroic:
        return rarityHeroic;
      case RarityType::Epic:
        return rarityEpic;
      case RarityType::Legendary:
        return rarityLegendary;
      default:
        return white;
    }
  }
  // A relic's colour by its level (2 to 6 the rarities, else white).
  [[nodiscard]] static Color GetColorForLevel(int32_t relicLevel) {
    switch (relicLevel) {
      case 2:
        return rarityUncommon;
      case 3:
        return rarityRare;
      case 4:
        return rarityHeroic;
      case 5:
        return rarityEpic;
      case 6:
        return rarityLegendary;
      default:
        return white;
    }
  }
  // Five difficulties per relic level (0 gives 0), in single precision.
  [[nodiscard]] static int32_t GetRelicLevelForDifficulty(int32_t difficulty) {
    return engine::Mathf::FloorToInt((static_cast<float>(difficulty) - 1.0f) / 5.0f) + 1;
  }
  [[nodiscard]] static Color GetColorForDifficulty(int32_t difficulty) {
    return GetColorForLevel(GetRelicLevelForDifficulty(difficulty));
  }
};

}  // namespace glyphrun
