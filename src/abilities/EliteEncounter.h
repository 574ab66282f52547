// The elite sections of a run: how many a run holds and their modifiers (chosen at the reset),
// the roll at each spawned section, the boosted foes, and the report when a tracked group of
// elites is wiped out. Every draw comes from the level's generator, so a seeded run repeats.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "actors/Character.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace engine {
class Template;
}

namespace glyphrun {

class EliteModifierBase;
class Level;
struct Damage;
namespace Data {
struct Quest;
struct QuestSection;
}  // namespace Data

class EliteEncounter {
 public:
  static constexpr int32_t MIN_LEVEL_BONUS = 3;
  static constexpr int32_t MAX_LEVEL_BONUS = 5;
  static constexpr float HP_MULTIPLIER = 4;
  static constexpr float ARMOR_MULTIPLIER = 4;
  static constexpr const char* STABILITY_PATH = "Weapons/StatModifiers/buff_stability";

  // The last foe of a tracked elite group died.
  static inline engine::Event<> OnEliteEncounterCleared;

  using Group = std::vector<engine::Handle<Character>>;

  // Parallel lists, one entry per elite encounter made this run.
  std::vector<std::unique_ptr<EliteModifierBase>> modifiers;
  std::vector<Group> eliteCharacters;
  std::vector<int32_t> eliteSectionIndexes;
  // One per encounter still to come.
  std::deque<std::unique_ptr<EliteModifierBase>> preloadedModifiers;
  // Tracked elite to the index of its group; a destroyed foe's handle reads as none.
  std::vector<std::pair<engine::Handle<Character>, int32_t>> eliteDictionary;
  int32_t eliteEncountersRemaining = 0;
  int32_t eliteValidSections = 0;
  const engine::Template* stabilityBuffPrefab = nullptr;
  Level* level = nullptr;

  explicit EliteEncounter(Level* owner);
  ~EliteEncounter();
  EliteEncounter(const EliteEncounter&) = delete;
  EliteEncounter& operator=(const EliteEncounter&) = delete;

  // Prepares a run: once per reset, after the run's generator is seeded.
  void ResetEliteEncounter();
  // First when a section spawns; true when it placed the section's foes itself.
  [[nodiscard]] bool TryElite_Hamartia(const Data::QuestSection& section, int32_t spawnOffsetX, int32_t minZ,
                                       int32_t maxZ, std::vector<engine::Handle<Character>>& workCharacters);
  // Last when a section spawns, over everything spawned for it.
  void TryElite_Green(const Data::QuestSection& section,
                      std::vector<engine::Handle<Character>>& workCharacters);

  // Whether the level's current section is elite.
  [[nodiscard]] bool IsElite() const;
  // The current section's modifier, or none.
  [[nodiscard]] const EliteModifierBase* GetModifier() const;
  // Its id; empty when none.
  [[nodiscard]] std::u16string GetModifierId() const;
  // The modifiers a location's elites may carry, in the order the draw indexes.
  [[nodiscard]] static std::vector<std::u16string_view> ModifierIds(std::u16string_view questId);
  // A fresh modifier from the location's list (one draw).
  [[nodiscard]] static std::unique_ptr<EliteModifierBase> SelectModifier(const Data::Quest& questData);

  void InitStability();
  void ApplyStability(Character& character);
  [[nodiscard]] static bool CanSectionBeElite_Hamartia(const Data::QuestSection& section);
  void HandleCharacterDied(Character* character, Character::DeathReason reason, const Damage* damage);

 private:
  [[nodiscard]] const Data::Quest* Quest() const;
  [[nodiscard]] static bool HamartiaStrong(const Data::Quest& quest);
  // 1 / (V - R + 1); V falls afterwards either way.
  [[nodiscard]] bool Roll();
  // R falls, the section index, an empty group and the next modifier are recorded.
  EliteModifierBase* MakeEncounter();
  // Multiplied hit points and armour, the stability buff, then the modifier.
  void Boost(Character& character, EliteModifierBase* modifier);
  // One of the three elites of the Hamartia path; none when its id or spawn fails (logged).
  Character* SpawnHamartiaElite(const Data::Quest& quest, const Data::QuestSection& section,
                                int32_t spawnOffsetX, int32_t minZ, int32_t maxZ);

  engine::ScopedSubscription died_;
};

}  // namespace glyphrun
