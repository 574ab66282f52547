// The elite modifiers whose foes release other foes when they die: a burst spawner on each
// foe, with the templates the modifier hands it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "abilities/EliteModifierBase.h"
#include "render/sprites/IntPosition.h"

namespace engine {
struct Template;
}

namespace glyphrun {

class EliteModifierSpawnerBase : public EliteModifierBase {
 public:
  // Text id of the released foe's name, filled into the description.
  std::u16string spawnName;
  std::vector<const engine::Template*> fixedSpawns;
  // Mirrored when the foe looks right.
  IntPosition intPos;

  EliteModifierSpawnerBase(std::u16string modifierId, std::u16string titleId, std::u16string descriptionId,
                           std::u16string spawnNameId, std::vector<const engine::Template*> spawns,
                           IntPosition offset, std::string icon);
  [[nodiscard]] std::u16string GetDescription() const override;
  void Apply(Character& character) override;
  // The templates the foe releases.
  [[nodiscard]] virtual std::vector<const engine::Template*> ComplexSpawn(Character& character);

  // A template kept for the process, like loaded ones: the objects built from it point at it.
  [[nodiscard]] static const engine::Template* KeepTemplate(engine::Template made);
};

class EliteModifierSpawnerHydra : public EliteModifierSpawnerBase {
 public:
  EliteModifierSpawnerHydra();
  // Two copies of the foe as it stands now, each with half its hit points.
  std::vector<const engine::Template*> ComplexSpawn(Character& character) override;
  // A template of the foe's object with its live numbers and tags; none (logged) for a foe
  // made in code.
  [[nodiscard]] static const engine::Template* CopySourceCharacter(const Character& character);
};

class EliteModifierSpawnerIceElemental : public EliteModifierSpawnerBase {
 public:
  static constexpr std::string_view SPAWN_PREFAB = "Quests/IcyRidge/Enemies/CyanIceElementalFromPillar";
  EliteModifierSpawnerIceElemental();
};

class EliteModifierSpawnerPillar : public EliteModifierSpawnerBase {
 public:
  static constexpr std::string_view PILLAR_PREFAB = "Quests/IcyRidge/Enemies/CyanIcePillar";
  EliteModifierSpawnerPillar();
  // A copy of the pillar without its random spawns; the loaded template stays as it is, so
  // the location's own pillars keep spawning.
  std::vector<const engine::Template*> ComplexSpawn(Character& character) override;

 private:
  const engine::Template* pillarSource_ = nullptr;
  const engine::Template* pillarCopy_ = nullptr;
};

class EliteModifierSpawnerSpider : public EliteModifierSpawnerBase {
 public:
  static constexpr std::string_view SPAWN_PREFAB = "Quests/CausticCaves/Enemies/CyanSmallSpiderSpawn";
  EliteModifierSpawnerSpider();
};

class EliteModifierSpawnerWasp : public EliteModifierSpawnerBase {
 public:
  static constexpr std::string_view SPAWN_PREFAB = "Quests/VirovovaValley/Enemies/Wasp";
  EliteModifierSpawnerWasp();
};

}  // namespace glyphrun
