// The trait one elite encounter gives all of its foes. One object per encounter, made by id
// when the run starts; Apply changes each foe after its elite boost.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/Format.h"

namespace glyphrun {

class Character;

class EliteModifierBase {
 public:
  static constexpr std::string_view DEFAULT_ICON_PATH = "Elite/elite_mod_default_icon";

  // Reported to scripts ("monarch", "spawn_hydra", ...).
  std::u16string id;
  // Text ids of the title and of the description (a format with numbered arguments).
  std::u16string name;
  std::u16string description;
  std::string iconPath{DEFAULT_ICON_PATH};

  EliteModifierBase(std::u16string modifierId, std::u16string titleId, std::u16string descriptionId);
  virtual ~EliteModifierBase() = default;
  EliteModifierBase(const EliteModifierBase&) = delete;
  EliteModifierBase& operator=(const EliteModifierBase&) = delete;

  // The title in the active language.
  [[nodiscard]] virtual std::u16string GetName() const;
  // The description in the active language, with the modifier's numbers filled in.
  [[nodiscard]] virtual std::u16string GetDescription() const;
  // Changes one foe of the encounter; the foes of one encounter share this object.
  virtual void Apply(Character& character) = 0;
  // Starts loading the icon ahead of its use.
  void PreloadIcon() const;

  // A fresh modifier of that id (the encounter's state is its own); none for an unknown id.
  [[nodiscard]] static std::unique_ptr<EliteModifierBase> Create(std::u16string_view modifierId);
  // Every id Create knows, in the order of the identity table.
  [[nodiscard]] static const std::vector<std::u16string>& AllIds();

  // The ids, for the encounter's lists by location.
  static constexpr std::u16string_view BERSERKER = u"berserker";
  static constexpr std::u16string_view BLESSED = u"blessed";
  static constexpr std::u16string_view ENFUSED = u"enfused";
  static constexpr std::u16string_view FALSE_GOD = u"false_god";
  static constexpr std::u16string_view GRANITE = u"granite";
  static constexpr std::u16string_view LAST_STAND = u"immortal";
  static constexpr std::u16string_view LUCKY = u"lucky";
  static constexpr std::u16string_view METAMORPH = u"metamorph";
  static constexpr std::u16string_view MONARCH = u"monarch";
  static constexpr std::u16string_view MUNDANE = u"mundane";
  static constexpr std::u16string_view PERSISTENCE = u"persistence";
  static constexpr std::u16string_view PLATED = u"plated";
  static constexpr std::u16string_view REBIRTH = u"rebirth";
  static constexpr std::u16string_view REFLECTIVE = u"reflective";
  static constexpr std::u16string_view REGEN = u"regen";
  static constexpr std::u16string_view SPORE = u"spore";
  static constexpr std::u16string_view STOIC = u"stoic";
  static constexpr std::u16string_view TENACIOUS = u"tenacious";
  static constexpr std::u16string_view TITAN = u"titan";
  static constexpr std::u16string_view VAMPIRE = u"vampire";
  static constexpr std::u16string_view VENOM = u"venom";
  static constexpr std::u16string_view SPAWN_HYDRA = u"spawn_hydra";
  static constexpr std::u16string_view SPAWN_ICE_ELEMENTAL = u"spawn_ice_elemental";
  static constexpr std::u16string_view SPAWN_PILLAR = u"spawn_pillar";
  static constexpr std::u16string_view SPAWN_SPIDER = u"spawn_spider";
  static constexpr std::u16string_view SPAWN_WASP = u"spawn_wasp";

 protected:
  // The description text with the arguments filled in; a text that does not take them is
  // logged and shown as it is.
  template <typename... Args>
  [[nodiscard]] std::u16string FormatDescription(const Args&... args) const {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatDescriptionWith(std::span<const FormatArg>(list.data(), list.size()));
  }
  [[nodiscard]] std::u16string FormatDescriptionWith(std::span<const FormatArg> args) const;
};

}  // namespace glyphrun
