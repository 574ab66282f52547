// The achievement types, in the platform's order, and their names.
#pragma once

#include <cstdint>
#include <string_view>

namespace glyphrun {

enum class AchievementType : int32_t {
  UseSightStone, UseStarStone, UseKiStone, UseXPStone, UseOuroboros, UseQuestStone, UseFissureStone,
  UseTriskelion, UseZidaRader, UseMoondial, PassRantingTree, DysangelosHelp, UpgradeItemStar, CraftNewItem,
  Craft100Items, UpgradeItemToMax, DefeatXyloalgia5, DefeatBolesh5, DefeatAngryShroom5, DefeatPallas5,
  DefeatGuardian5, DefeatHrimnir5, DefeatNagaraja5, DefeatDysangelos5, Defeat10000foes, Collect1MillionRes,
  GetBooklet, CompleteBooklet, Cyan5, UpgradeEnchantment, CraftTranscendent, AllPotions, SkullGame,
  TypeRuneweave, ShareRuneweave, AFKFarming, MidnightFarmer, ClearOneShopItem, ClearShop, OneShootBoss,
  UnmakePallasArm, MutateItem, MaxPlayerLevel, Yellow5, Import, AllEpicQuests, SelfUnmakeMirror
};

inline constexpr int32_t ACHIEVEMENT_TYPE_COUNT = 47;

// The member's name ("UseSightStone").
[[nodiscard]] std::u16string_view AchievementTypeName(AchievementType type);
// The platform achievement's id; empty for a type mapped to nothing.
[[nodiscard]] std::string_view AchievementPlatformId(AchievementType type);

}  // namespace glyphrun
