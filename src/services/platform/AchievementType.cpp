// The achievement types' names and the ids of their platform achievements.
#include "services/platform/AchievementType.h"

#include <array>

namespace glyphrun {

namespace {

constexpr std::array<std::u16string_view, ACHIEVEMENT_TYPE_COUNT> NAMES = {
    u"UseSightStone",
    u"UseStarStone",
    u"UseKiStone",
    u"UseXPStone",
    u"UseOuroboros",
    u"UseQuestStone",
    u"UseFissureStone",
    u"UseTriskelion",
    u"UseZidaRader",
    u"UseMoondial",
    u"PassRantingTree",
    u"DysangelosHelp",
    u"UpgradeItemStar",
    u"CraftNewItem",
    u"Craft100Items",
    u"UpgradeItemToMax",
    u"DefeatXyloalgia5",
    u"DefeatBolesh5",
    u"DefeatAngryShroom5",
    u"DefeatPallas5",
    u"DefeatGuardian5",
    u"DefeatHrimnir5",
    u"DefeatNagaraja5",
    u"DefeatDysangelos5",
    u"Defeat10000foes",
    u"Collect1MillionRes",
    u"GetBooklet",
    u"CompleteBooklet",
    u"Cyan5",
    u"UpgradeEnchantment",
    u"CraftTranscendent",
    u"AllPotions",
    u"SkullGame",
    u"TypeRuneweave",
    u"ShareRuneweave",
    u"AFKFarming",
    u"MidnightFarmer",
    u"ClearOneShopItem",
    u"ClearShop",
    u"OneShootBoss",
    u"UnmakePallasArm",
    u"MutateItem",
    u"MaxPlayerLevel",
    u"Yellow5",
    u"Import",
    u"AllEpicQuests",
    u"SelfUnmakeMirror",
};

// Our own ids on the phone service; the shared script has none.
constexpr std::array<std::string_view, ACHIEVEMENT_TYPE_COUNT> IDS = {
    "glyphrun.usesightstone",
    "glyphrun.usestarstone",
    "glyphrun.usekistone",
    "glyphrun.usexpstone",
    "glyphrun.useouroboros",
    "glyphrun.usequeststone",
    "glyphrun.usefissurestone",
    "glyphrun.usetriskelion",
    "glyphrun.usezidarader",
    "glyphrun.usemoondial",
    "glyphrun.passrantingtree",
    "glyphrun.dysangeloshelp",
    "glyphrun.upgradeitemstar",
    "glyphrun.craftnewitem",
    "glyphrun.craft100items",
    "glyphrun.upgradeitemtomax",
    "glyphrun.defeatxyloalgia5",
    "glyphrun.defeatbolesh5",
    "glyphrun.defeatangryshroom5",
    "glyphrun.defeatpallas5",
    "glyphrun.defeatguardian5",
    "glyphrun.defeathrimnir5",
    "glyphrun.defeatnagaraja5",
    "glyphrun.defeatdysangelos5",
    "glyphrun.defeat10000foes",
    "glyphrun.collect1millionres",
    "glyphrun.getbooklet",
    "glyphrun.completebooklet",
    "glyphrun.cyan5",
    "glyphrun.upgradeenchantment",
    "glyphrun.crafttranscendent",
    "glyphrun.allpotions",
    "glyphrun.skullgame",
    "glyphrun.typeruneweave",
    "",
    "glyphrun.afkfarming",
    "glyphrun.midnightfarmer",
    "glyphrun.clearoneshopitem",
    "glyphrun.clearshop",
    "glyphrun.oneshootboss",
    "glyphrun.unmakepallasarm",
    "glyphrun.mutateitem",
    "glyphrun.maxplayerlevel",
    "glyphrun.yellow5",
    "glyphrun.import",
    "glyphrun.allepicquests",
    "glyphrun.selfunmakemirror",
};

}  // namespace

std::u16string_view AchievementTypeName(AchievementType type) {
  const auto i = static_cast<size_t>(type);
  return i < NAMES.size() ? NAMES[i] : std::u16string_view(u"Unknown");
}

std::string_view AchievementPlatformId(AchievementType type) {
  const auto i = static_cast<size_t>(type);
  return i < IDS.size() ? IDS[i] : std::string_view();
}

}  // namespace glyphrun
