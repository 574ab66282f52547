// The spawner modifiers: the burst spawner each foe gets, the hydra's copies of the live foe
// and the pillar without its own stream of spawns.
#include "abilities/EliteModifierSpawners.h"

#include <deque>
#include <memory>
#include <utility>

#include "actors/Character.h"
#include "actors/CharacterBurstSpawner.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "foundation/SlimJson.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"

namespace glyphrun {

namespace {

// Gives every foe of an encounter a burst spawner and decides what it spawns. Apply asks
// ComplexSpawn for the templates, stores the answer in the modifier and hands it to the new
// component. The ice elemental, spider and wasp load a template in their constructors and use the
// base answer, while the hydra and the pillar build altered copies through Override and
// KeepTemplate. As the foes share one modifier, its fixedSpawns is overwritten for each of them,
// so it must not be read as belonging to a particular foe.
std::vector<const engine::Template*> LoadSpawns(std::string_view path) {
  const engine::Template* prefab = Utils::LoadPrefab(path);
  // A template that does not load is logged by the loader; that foe is left out.
  if (!prefab) return {};
  return {prefab};
}

// The fields of one component entry with some keys given new values (appended in order).
engine::TemplateFields Override(const engine::TemplateFields& fields,
                                const std::vector<engine::TemplateFields::Entry>& values) {
  // Fields a, b and c with a new value for b come out as a, c, b. The untouched fields keep their
  // order, no key that is replaced appears twice, and a key the template lacked is added.
  std::vector<engine::TemplateFields::Entry> entries;
  for (const auto& entry : fields.entries()) {
    bool replaced = false;
    for (const auto& value : values) replaced = replaced || entry.first == value.first;
    if (!replaced) entries.push_back(entry);
  }
  for (const auto& value : values) entries.push_back(value);
  return engine::TemplateFields(std::move(entries), fields.source());
}

// Writes the list as the text a template field holds. Commas go only between items, so no items
// give "[]".
std::u16string ArrayText(const std::vector<std::u16string>& items) {
  std::u16string out = u"[";
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += u',';
    SlimJson::AppendWithQuotesIfNeeded(out, items[i], false);
  }
  return out + u"]";
}

}  // namespace

EliteModifierSpawnerBase::EliteModifierSpawnerBase(std::u16string modifierId, std::u16string titleId,
                                                   std::u16string descriptionId, std::u16string spawnNameId,
                                                   std::vector<const engine::Template*> spawns,
                                                   IntPosition offset, std::string icon)
    : EliteModifierBase(std::move(modifierId), std::move(titleId), std::move(descriptionId)),
      spawnName(std::move(spawnNameId)),
      fixedSpawns(std::move(spawns)),
      intPos(offset) {
  // Set in the body because iconPath belongs to the base class, whose constructor leaves it at the
  // default icon.
  iconPath = std::move(icon);
}

std::u16string EliteModifierSpawnerBase::GetDescription() const {
  // One argument is passed even when there is no spawn name, as for the hydra, whose text then
  // gets an empty string.
  return FormatDescription(spawnName.empty() ? std::u16string() : Te::xt(spawnName));
}

void EliteModifierSpawnerBase::Apply(Character& character) {
  // Called for each foe after its boost, so an override can read the live foe's final numbers. The
  // base version just returns the current list.
  fixedSpawns = ComplexSpawn(character);
  auto* burst = character.gameObject().AddComponent<CharacterBurstSpawner>();
  burst->fixedSpawns = fixedSpawns;
  burst->positionOffset = intPos;
  burst->randomSpread = IntPosition(2, 2, 2);
}

std::vector<const engine::Template*> EliteModifierSpawnerBase::ComplexSpawn(Character& /*character*/) {
  return fixedSpawns;
}

const engine::Template* EliteModifierSpawnerBase::KeepTemplate(engine::Template made) {
  // Kept like loaded templates: an object built from one points at it for its whole life.
  static std::deque<std::unique_ptr<engine::Template>> kept;
  // Each template has its own allocation, so pointers given out earlier stay valid while the deque
  // grows. Nothing here removes an entry.
  kept.push_back(std::make_unique<engine::Template>(std::move(made)));
  return kept.back().get();
}

// ---- Hydra.

EliteModifierSpawnerHydra::EliteModifierSpawnerHydra()
    : EliteModifierSpawnerBase(std::u16string(SPAWN_HYDRA), u"tid_elite_spawn_hydra_title",
                               u"tid_elite_spawn_hydra_desc", u"", {}, IntPosition(5, 0, 0),
                               "Elite/elite_mod_spawn_hydra_icon") {}

std::vector<const engine::Template*> EliteModifierSpawnerHydra::ComplexSpawn(Character& character) {
  std::vector<const engine::Template*> copies;
  for (int i = 0; i < 2; ++i) {
    // A foe that cannot be copied adds nothing, so the list may be empty; its burst spawner is
    // still added.
    if (const engine::Template* copy = CopySourceCharacter(character)) copies.push_back(copy);
  }
  return copies;
}

const engine::Template* EliteModifierSpawnerHydra::CopySourceCharacter(const Character& character) {
  const engine::Template* source = character.gameObject().sourceTemplate;
  // The live object's type name picks out the component entry that describes the character among
  // the others in the template.
  const std::string type = character.TypeName();
  engine::Template copy;
  bool found = false;
  if (source) {
    // The changes go into a copy, since the source template also serves other objects built from
    // it.
    copy = *source;
    for (auto& entry : copy.components) {
      if (found || entry.type != type) continue;
      found = true;
      // Half of the hit points it has right after its boost, whatever it takes later.
      const int32_t half = character.Hitpoints() / 2;
      // Fields are text, so the numbers are written out. A foe of 50 hit points is boosted to 200
      // and its copies get 100; an odd value rounds down. Zero per level keeps the level from
      // adding to that half.
      entry.fields = Override(entry.fields, {{"hitpoints", engine::Utf8ToUtf16(std::to_string(half))},
                                             {"hitpointsPerLevel", u"0"},
                                             {"maxArmor", ToRoundTripText(character.MaxArmor)},
                                             {"tags", ArrayText(character.tags.items())}});
    }
  }
  // Reached without a source template, and also when none of its components has the character's
  // type.
  if (!found) {
    Utils::LogError(u"The hydra cannot copy " + character.GetDebugName() +
                    u": it was not made from a template");
    return nullptr;
  }
  return KeepTemplate(std::move(copy));
}

// ---- Ice elemental.

EliteModifierSpawnerIceElemental::EliteModifierSpawnerIceElemental()
    : EliteModifierSpawnerBase(std::u16string(SPAWN_ICE_ELEMENTAL), u"tid_elite_spawn_elemental_title",
                               u"tid_elite_spawn_generic_desc", u"tid_icy_ridge_enemy_00",
                               LoadSpawns(SPAWN_PREFAB), IntPosition(5, 0, 0),
                               "Elite/elite_mod_spawn_ice_elemental_icon") {}

// ---- Pillar.

EliteModifierSpawnerPillar::EliteModifierSpawnerPillar()
    : EliteModifierSpawnerBase(std::u16string(SPAWN_PILLAR), u"tid_elite_spawn_pillar_title",
                               u"tid_elite_spawn_generic_desc", u"tid_icy_ridge_enemy_03", {},
                               IntPosition(5, 0, 0), "Elite/elite_mod_spawn_pillar_icon") {}

std::vector<const engine::Template*> EliteModifierSpawnerPillar::ComplexSpawn(Character& /*character*/) {
  const engine::Template* pillar = Utils::LoadPrefab(PILLAR_PREFAB);
  if (!pillar) {
    // Drops whatever an earlier foe left here, so a failed load gives an empty list and not a
    // stale pillar.
    fixedSpawns.clear();
    return fixedSpawns;
  }
  // The altered copy is made for the first foe and reused for the rest. It is made again only if
  // the loader returns a different template.
  if (pillar != pillarSource_) {
    engine::Template copy = *pillar;
    for (auto& entry : copy.components) {
      if (entry.type != "CharacterPeriodicSpawner") continue;
      // Emptying randomSpawns stops the spawned pillar from making random spawns of its own.
      // Unlike the hydra's loop, this one changes every matching component.
      entry.fields = Override(entry.fields, {{"randomSpawns", u"[]"}});
    }
    pillarSource_ = pillar;
    pillarCopy_ = KeepTemplate(std::move(copy));
  }
  fixedSpawns = {pillarCopy_};
  return fixedSpawns;
}

// ---- Spider and wasp.

EliteModifierSpawnerSpider::EliteModifierSpawnerSpider()
    : EliteModifierSpawnerBase(std::u16string(SPAWN_SPIDER), u"tid_elite_spawn_spider_title",
                               u"tid_elite_spawn_generic_desc", u"tid_caves_enemy_02",
                               LoadSpawns(SPAWN_PREFAB), IntPosition(5, 0, 0),
                               "Elite/elite_mod_spawn_spider_icon") {}

// The template loads in the constructor, so it is fetched when the reset draws this modifier,
// before any section spawns. The x offset is 10, where the other spawners use 5.
EliteModifierSpawnerWasp::EliteModifierSpawnerWasp()
    : EliteModifierSpawnerBase(std::u16string(SPAWN_WASP), u"tid_elite_spawn_wasp_title",
                               u"tid_elite_spawn_generic_desc", u"tid_virovova_enemy_6",
                               LoadSpawns(SPAWN_PREFAB), IntPosition(10, 0, 0),
                               "Elite/elite_mod_spawn_wasp_icon") {}

}  // namespace glyphrun
