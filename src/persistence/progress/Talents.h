// The talent kinds: each knows its id, its texts (looked up when it is made), its icon and how
// its points turn into a value.
#pragma once

#include <string>

#include "persistence/progress/TalentTree.h"

namespace glyphrun {

// A kind whose value is its points times a factor, with texts from "tid_talent_" + stem.
class ScaledTalent : public Talent {
 public:
  // An empty stem leaves the texts to the kind; an empty prefix gives the stat text alone.
  ScaledTalent(std::u16string talentId, std::u16string_view stem, std::u16string_view statPrefix,
               std::u16string icon, bool integer, float factor);
  [[nodiscard]] bool IsStatInteger() const override { return integer_; }
  [[nodiscard]] int32_t CalculateInt() const override;
  [[nodiscard]] float CalculateFloat() const override;

 private:
  bool integer_;
  float factor_;
};

#define GLYPHRUN_TALENT(Name, id, stem, prefix, icon, integer, factor) \
  class Name final : public ScaledTalent {                             \
   public:                                                             \
    Name() : ScaledTalent(id, stem, prefix, icon, integer, factor) {}  \
  };

GLYPHRUN_TALENT(ArmorRegenTalent, u"armor_regen", u"armor_regen", u"+<stat> ", u"talent_armor_regen_icon",
                false, 0.1f)
GLYPHRUN_TALENT(ArmorTalent, u"armor", u"armor_max", u"+<stat> ", u"talent_armor_icon", false, 1)
GLYPHRUN_TALENT(AttackSpeedTalent, u"attack_speed", u"attack_speed", u"+<stat> ", u"talent_attack_speed_icon",
                true, 1)
GLYPHRUN_TALENT(CooldownReductionTalent, u"cooldown_reduction", u"cooldown_reduction", u"-<stat>% ",
                u"talent_cdr_icon", false, 1)
GLYPHRUN_TALENT(CritChanceTalent, u"crit_chance", u"crit_chance", u"+<stat>% ", u"talent_crit_chance_icon",
                false, 1)
GLYPHRUN_TALENT(CritMultTalent, u"crit_mult", u"crit_mult", u"+<stat>x ", u"talent_crit_mult_icon", false,
                0.1f)
GLYPHRUN_TALENT(DamageTalent, u"damage", u"damage", u"+<stat> ", u"talent_damage_icon", true, 1)
GLYPHRUN_TALENT(EvasionTalent, u"evasion", u"evasion", u"+<stat>% ", u"talent_evasion_icon", false, 1)
GLYPHRUN_TALENT(HealthTalent, u"health", u"health", u"+<stat> ", u"talent_health_icon", true, 5)
GLYPHRUN_TALENT(KiBonusTalent, u"ki_bonus", u"ki_bonus", u"+<stat>% ", u"talent_ki_icon", false, 1)
GLYPHRUN_TALENT(LifestealTalent, u"lifesteal", u"lifesteal", u"+<stat>% ", u"talent_lifesteal_icon", false, 1)
GLYPHRUN_TALENT(MaxTreasuresTalent, u"max_treasures", u"max_treasures", u"+<stat> ",
                u"talent_max_treasures_icon", true, 20)
GLYPHRUN_TALENT(OfflineResourceReductionTalent, u"offline_resource_reduction", u"resource_reduction",
                u"-<stat>% ", u"talent_resources_icon", false, 1)
GLYPHRUN_TALENT(OfflineXPTalent, u"offline_xp", u"offline_xp", u"+<stat>% ", u"talent_xp_icon", false, 1)
GLYPHRUN_TALENT(RangeTalent, u"range", u"range", u"+<stat> ", u"talent_range_icon", true, 1)
GLYPHRUN_TALENT(SplashTalent, u"splash", u"splash", u"<stat>% ", u"talent_splash_icon", false, 2)
GLYPHRUN_TALENT(VavorIzazTalent, u"super_cyan", u"super_cyan", u"", u"talent_super_cyan_icon", false, 1)
GLYPHRUN_TALENT(UnmakeTalent, u"unmake", u"unmake", u"+<stat>% ", u"talent_unmake_icon", false, 1)

#undef GLYPHRUN_TALENT

// Fixed English texts instead of text ids.
class StunTalent final : public ScaledTalent {
 public:
  StunTalent();
};

// An integer kind with no value of its own.
class HeadAccessorySlotTalent final : public Talent {
 public:
  HeadAccessorySlotTalent();
  [[nodiscard]] bool IsStatInteger() const override { return true; }
};

}  // namespace glyphrun
