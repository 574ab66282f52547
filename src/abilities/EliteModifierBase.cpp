// The base of the elite modifiers: its texts, its icon and the table that makes one by id.
#include "abilities/EliteModifierBase.h"

#include <functional>
#include <utility>

#include "abilities/EliteModifierSpawners.h"
#include "abilities/EliteModifiers.h"
#include "engine/Text.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/FormatError.h"

namespace glyphrun {

namespace {

using Maker = std::function<std::unique_ptr<EliteModifierBase>()>;

// Ties each modifier id to a maker for its class and supplies the texts and icon loading that all
// modifiers share. Create and AllIds read the same table, so they agree on which ids exist. An id
// put in the location lists of EliteEncounter needs an entry here; otherwise SelectModifier gets
// none and the reset stops placing encounters at that point.
template <class T>
std::pair<std::u16string_view, Maker> Entry(std::u16string_view id) {
  return {id, [] { return std::make_unique<T>(); }};
}

// In the order of the identity table.
const std::vector<std::pair<std::u16string_view, Maker>>& Table() {
  using B = EliteModifierBase;
  // Built once, at first use. The ids are views of the header's constexpr constants, so they stay
  // valid for the whole program.
  static const std::vector<std::pair<std::u16string_view, Maker>> table = {
      Entry<EliteModifierBerserker>(B::BERSERKER),
      Entry<EliteModifierBlessed>(B::BLESSED),
      Entry<EliteModifierEnfused>(B::ENFUSED),
      Entry<EliteModifierFalseGod>(B::FALSE_GOD),
      Entry<EliteModifierGranite>(B::GRANITE),
      Entry<EliteModifierLastStand>(B::LAST_STAND),
      Entry<EliteModifierLucky>(B::LUCKY),
      Entry<EliteModifierMetamorph>(B::METAMORPH),
      Entry<EliteModifierMonarch>(B::MONARCH),
      Entry<EliteModifierMundane>(B::MUNDANE),
      Entry<EliteModifierPersistence>(B::PERSISTENCE),
      Entry<EliteModifierPlated>(B::PLATED),
      Entry<EliteModifierRebirth>(B::REBIRTH),
      Entry<EliteModifierReflective>(B::REFLECTIVE),
      Entry<EliteModifierRegen>(B::REGEN),
      Entry<EliteModifierSpore>(B::SPORE),
      Entry<EliteModifierStoic>(B::STOIC),
      Entry<EliteModifierTenacious>(B::TENACIOUS),
      Entry<EliteModifierTitan>(B::TITAN),
      Entry<EliteModifierVampire>(B::VAMPIRE),
      Entry<EliteModifierVenom>(B::VENOM),
      Entry<EliteModifierSpawnerHydra>(B::SPAWN_HYDRA),
      Entry<EliteModifierSpawnerIceElemental>(B::SPAWN_ICE_ELEMENTAL),
      Entry<EliteModifierSpawnerPillar>(B::SPAWN_PILLAR),
      Entry<EliteModifierSpawnerSpider>(B::SPAWN_SPIDER),
      Entry<EliteModifierSpawnerWasp>(B::SPAWN_WASP),
  };
  return table;
}

}  // namespace

EliteModifierBase::EliteModifierBase(std::u16string modifierId, std::u16string titleId,
                                     std::u16string descriptionId)
    : id(std::move(modifierId)), name(std::move(titleId)), description(std::move(descriptionId)) {}

std::u16string EliteModifierBase::GetName() const {
  return Te::xt(name);
}

std::u16string EliteModifierBase::GetDescription() const {
  return Te::xt(description);
}

std::u16string EliteModifierBase::FormatDescriptionWith(std::span<const FormatArg> args) const {
  std::u16string text = Te::xt(description);
  // The text comes from the active language, so a placeholder that does not fit may show up in one
  // translation only. Catching the error here keeps it from reaching the code that asks for a
  // description.
  try {
    return FormatWith(text, args);
  } catch (const FormatError& e) {
    Utils::LogError(u"Elite modifier " + id + u": the description " + description + u" does not format: " +
                    engine::Utf8ToUtf16(e.what()));
    return text;
  }
}

void EliteModifierBase::PreloadIcon() const {
  // Reads iconPath as it is now. The spawner modifiers set theirs in the constructor body, so this
  // has to be called on a finished object, as the reset does.
  Utils::PreloadAsyncPrefab(iconPath);
}

std::unique_ptr<EliteModifierBase> EliteModifierBase::Create(std::u16string_view modifierId) {
  for (const auto& [entryId, make] : Table()) {
    // The match is exact, and an id need not resemble its constant: LAST_STAND is found as
    // "immortal". The maker runs on each call, so no two encounters share an object.
    if (entryId == modifierId) return make();
  }
  return nullptr;
}

const std::vector<std::u16string>& EliteModifierBase::AllIds() {
  // Copied into owned strings once; callers may keep the reference.
  static const std::vector<std::u16string> ids = [] {
    std::vector<std::u16string> out;
    for (const auto& entry : Table()) out.emplace_back(entry.first);
    return out;
  }();
  return ids;
}

}  // namespace glyphrun
