// The elite encounters of a run: the reset, the two paths of the roll, the boost of one elite,
// and the tracked groups of the Hamartia path.
#include "abilities/EliteEncounter.h"

#include <algorithm>

#include "abilities/AbilityTrace.h"
#include "abilities/EliteModifierBase.h"
#include "actors/ActorRun.h"
#include "actors/DebuffStatMod.h"
#include "actors/ModifierTemplates.h"
#include "engine/Math.h"
#include "events/EventController.h"
#include "events/controllers/HamartiaEventController.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/records/Quest.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"

namespace glyphrun {

namespace {

// Sets at the reset how many elite encounters a run may hold, draws a modifier for each, and
// spends them as sections spawn. The Green path boosts foes that are already there, while the
// Hamartia path spawns and tracks its own; both share the two counters, Roll, MakeEncounter and
// Boost. ResetEliteEncounter has to run first, since with both counters at zero neither path does
// anything. Deaths come in through the subscription made in the constructor and matter only for
// tracked foes.
constexpr int32_t FIRST_QUEST_LEVEL_OF_ELITES = 16;
constexpr int32_t FIRST_QUEST_LEVEL_OF_HAMARTIA_ELITES = 4;
constexpr int32_t HAMARTIA_ELITES_PER_ENCOUNTER = 3;

// A single-precision product rounded half to even, kept to the int range.
int32_t Scaled(float factor, int32_t value) {
  return engine::Mathf::RoundToInt(factor * static_cast<float>(value));
}

// min .. max-1 from the level's generator; reversed bounds from bad data give min undrawn.
int32_t Draw(int32_t minInclusive, int32_t maxExclusive) {
  if (maxExclusive < minInclusive) return minInclusive;
  return Level::RNG().Next(minInclusive, maxExclusive);
}

}  // namespace

EliteEncounter::EliteEncounter(Level* owner) : level(owner) {
  eliteSectionIndexes.reserve(2);
  // The handler captures this, so the subscription is held in a member and ends together with the
  // encounter object.
  died_ = Character::OnCharacterDied.SubscribeScoped(
      [this](Character* c, Character::DeathReason reason, const Damage* damage) {
        HandleCharacterDied(c, reason, damage);
      });
}

// Defined here because the header only forward declares EliteModifierBase, and destroying the
// lists of unique_ptr needs the complete type.
EliteEncounter::~EliteEncounter() = default;

const Data::Quest* EliteEncounter::Quest() const {
  return level && level->questData ? level->questData.get() : nullptr;
}

bool EliteEncounter::HamartiaStrong(const Data::Quest& quest) {
  const EventController* events = EventController::instance();
  // The event has to be both active and started; after that its controller decides by quest id.
  if (!events || !events->IsEventActiveAndStarted(u"hamartia")) return false;
  const HamartiaEventController* hamartia = HamartiaEventController::instance();
  return hamartia && hamartia->IsStrongQuest(quest.id.value_or(u""));
}

std::vector<std::u16string_view> EliteEncounter::ModifierIds(std::u16string_view questId) {
  using M = EliteModifierBase;
  // The draw picks by position, so adding, removing or reordering entries changes which modifier a
  // given seed yields.
  std::vector<std::u16string_view> ids{M::PLATED, M::MONARCH, M::BERSERKER, M::SPAWN_HYDRA, M::METAMORPH,
                                       M::STOIC,  M::REGEN,   M::MUNDANE,   M::TENACIOUS,   M::BLESSED};
  auto append = [&ids](std::initializer_list<std::u16string_view> more) { ids.insert(ids.end(), more); };
  if (questId == u"virovova_valley") {
    // The one location that also loses a common modifier: ten less one plus three leaves twelve to
    // draw from.
    std::erase(ids, M::MUNDANE);
    append({M::GRANITE, M::REFLECTIVE, M::SPAWN_WASP});
  } else if (questId == u"caustic_caves") {
    append({M::VENOM, M::SPAWN_SPIDER});
  } else if (questId == u"fungus_forest") {
    append({M::SPORE, M::TITAN});
  } else if (questId == u"undead_crypt") {
    append({M::REBIRTH, M::LAST_STAND});
  } else if (questId == u"bronze_mine") {
    append({M::ENFUSED, M::LUCKY});
  } else if (questId == u"icy_ridge") {
    append({M::SPAWN_ICE_ELEMENTAL, M::VAMPIRE, M::SPAWN_PILLAR});
  } else if (questId == u"temple") {
    append({M::PERSISTENCE, M::FALSE_GOD});
  }
  return ids;
}

std::unique_ptr<EliteModifierBase> EliteEncounter::SelectModifier(const Data::Quest& questData) {
  const std::vector<std::u16string_view> ids = ModifierIds(questData.id.value_or(u""));
  // The upper bound is exclusive, so twelve ids give picks 0 to 11. The list cannot be empty,
  // because at least nine common ids are left for any quest, known or not.
  const int32_t pick = Level::RNG().Next(0, static_cast<int32_t>(ids.size()));
  std::unique_ptr<EliteModifierBase> modifier = EliteModifierBase::Create(ids[static_cast<size_t>(pick)]);
  if (!modifier)
    Utils::LogError(u"There is no elite modifier " + std::u16string(ids[static_cast<size_t>(pick)]));
  return modifier;
}

void EliteEncounter::ResetEliteEncounter() {
  // Cleared before any early return, so a quest that takes no elites does not keep the encounters
  // or counters of the run before.
  modifiers.clear();
  preloadedModifiers.clear();
  eliteCharacters.clear();
  eliteDictionary.clear();
  eliteSectionIndexes.clear();
  eliteEncountersRemaining = 0;
  eliteValidSections = 0;

  const Data::Quest* quest = Quest();
  // The eliteIds list must be present even for the Green path, which never reads it. A list that
  // is present but empty gets through here and is dealt with in SpawnHamartiaElite.
  if (!quest || quest->IsSafe() || quest->isGate || quest->isCustomQuest || !Level::HasSections(*quest) ||
      ActorRun::ParentQuest() || !quest->eliteIds) {
    return;
  }
  const bool strong = HamartiaStrong(*quest);
  const bool high = quest->level >= FIRST_QUEST_LEVEL_OF_ELITES;
  // Tested before the level, so a strong quest gets exactly one encounter even when it is high
  // enough to have its own eliteEncounters count.
  if (strong) {
    eliteEncountersRemaining = 1;
  } else if (high) {
    eliteEncountersRemaining = std::max(quest->eliteEncounters, 0);
  } else {
    return;
  }
  // Loaded only for a run that may hold elites, so that runs without them need no buff asset.
  InitStability();
  // The first section never counts.
  const std::vector<Data::QuestSection>& sections = *quest->sections;
  for (size_t i = 1; i < sections.size(); ++i) {
    const Data::QuestSection& s = sections[i];
    // A section counts once if either path could use it. This total sets the odds in Roll, so
    // these tests have to agree with the conditions the two paths check.
    if ((strong && CanSectionBeElite_Hamartia(s)) || (high && s.allowElite)) ++eliteValidSections;
  }
  for (int32_t n = 0; n < eliteEncountersRemaining; ++n) {
    // Drawn now and not when the section spawns, which lets the icon load early. MakeEncounter
    // takes from the front, so modifiers are used in the order drawn.
    std::unique_ptr<EliteModifierBase> modifier = SelectModifier(*quest);
    if (!modifier) {
      // Without a modifier there is no encounter to place.
      eliteEncountersRemaining = n;
      break;
    }
    modifier->PreloadIcon();
    preloadedModifiers.push_back(std::move(modifier));
  }
}

bool EliteEncounter::CanSectionBeElite_Hamartia(const Data::QuestSection& section) {
  if (section.allowElite) return true;
  // Without the allowElite flag, a section qualifies only if it has no fixed encounters and its
  // foes are generated or random.
  const bool noFixed = !section.fixedEncounters || section.fixedEncounters->empty();
  return noFixed && (section.procGen.has_value() || section.rndCount > 0);
}

bool EliteEncounter::Roll() {
  // The odds rise so that the encounters fit into the sections left. With 5 sections and 2
  // encounters the chance is 1 in 4; after misses it is 1 in 3, then 1 in 2, and with 2 sections
  // left for 2 encounters it is certain.
  const int32_t n = RunMath::Add(RunMath::Sub(eliteValidSections, eliteEncountersRemaining), 1);
  const bool elite = Level::RNG().Next(0, n) == 0;
  eliteValidSections = RunMath::Sub(eliteValidSections, 1);
  return elite;
}

EliteModifierBase* EliteEncounter::MakeEncounter() {
  eliteEncountersRemaining = RunMath::Sub(eliteEncountersRemaining, 1);
  // The level spawns section i while its index is i - 1.
  const int32_t section = RunMath::Add(level ? level->sectionIndex() : 0, 1);
  eliteSectionIndexes.push_back(section);
  eliteCharacters.emplace_back();
  std::unique_ptr<EliteModifierBase> modifier;
  if (!preloadedModifiers.empty()) {
    modifier = std::move(preloadedModifiers.front());
    preloadedModifiers.pop_front();
  }
  // Taken before the move. The object then belongs to modifiers, so the pointer holds until the
  // next reset clears that list.
  EliteModifierBase* made = modifier.get();
  // Pushed even when it is null, so that modifiers, eliteCharacters and eliteSectionIndexes keep
  // the same length and one index fits all three.
  modifiers.push_back(std::move(modifier));
  AbilityTrace::Elite(section, made ? made->id : std::u16string());
  return made;
}

void EliteEncounter::InitStability() {
  // Loaded once and kept across resets; ApplyStability calls this too, so it does not depend on
  // the reset having come this far.
  if (!stabilityBuffPrefab) stabilityBuffPrefab = Utils::LoadPrefab(STABILITY_PATH);
}

void EliteEncounter::ApplyStability(Character& character) {
  InitStability();
  DebuffStatMod* stability =
      ModifierTemplates::InstantiateDebuff(stabilityBuffPrefab, STABILITY_PATH, nullptr);
  // Without the buff the foe still keeps its multiplied hit points and armour, and the modifier is
  // still applied.
  if (!stability) return;
  stability->character = engine::Handle<Character>(&character);
  stability->statData = stability->replacementStat;
  stability->Init();
  character.AddStatModifier(stability);
}

void EliteEncounter::Boost(Character& c, EliteModifierBase* modifier) {
  c.SetHitpoints(Scaled(HP_MULTIPLIER, c.Hitpoints()));
  c.MaxHitpoints = Scaled(HP_MULTIPLIER, c.MaxHitpoints);
  // Works the base back from the boosted hit points, taking off the share that comes from levels:
  // 50 hit points become 200, and with 5 per level at level 6 the base is 170.
  c.DefaultHitpoints = RunMath::Sub(c.Hitpoints(), RunMath::Mul(c.hitpointsPerLevel, c.level));
  c.Armor = c.Armor * ARMOR_MULTIPLIER;
  c.MaxArmor = c.MaxArmor * ARMOR_MULTIPLIER;
  c.DefaultMaxArmor = c.MaxArmor;
  ApplyStability(c);
  // Last, so that the modifier sees the boosted values. The hydra relies on this: it halves the
  // hit points it finds here.
  if (modifier) modifier->Apply(c);
}

void EliteEncounter::TryElite_Green(const Data::QuestSection& section,
                                    std::vector<engine::Handle<Character>>& workCharacters) {
  const Data::Quest* quest = Quest();
  const int32_t R = eliteEncountersRemaining;
  const int32_t V = eliteValidSections;
  // Checked before Roll, so a section that is turned away uses no draw and does not lower the
  // count. With more encounters than sections left, the range of the draw would fall below 1.
  if (!quest || R < 1 || V < 1 || !section.allowElite || quest->level < FIRST_QUEST_LEVEL_OF_ELITES ||
      V - R < 0) {
    return;
  }
  if (Roll()) {
    // The group that MakeEncounter appends is left empty on this path: its foes are not entered in
    // eliteDictionary, so their deaths do not raise OnEliteEncounterCleared.
    EliteModifierBase* modifier = MakeEncounter();
    // Walked by index: a modifier may spawn into the level while it applies.
    for (size_t i = 0; i < workCharacters.size(); ++i) {
      Character* c = workCharacters[i].get();
      if (!c) continue;
      // Tagged before the boost because the hydra modifier writes the foe's tags into its copies.
      c->tags.push_back(u"elite");
      Boost(*c, modifier);
    }
  }
}

Character* EliteEncounter::SpawnHamartiaElite(const Data::Quest& quest, const Data::QuestSection& section,
                                              int32_t spawnOffsetX, int32_t minZ, int32_t maxZ) {
  const std::u16string questId = quest.id.value_or(u"");
  const std::vector<std::u16string>& ids = *quest.eliteIds;
  if (ids.empty()) {
    Utils::LogError(u"Quest " + questId + u" lists no eliteIds; an elite is skipped.");
    return nullptr;
  }
  // The id and the position are drawn before the encounter is looked up, so an id that turns out
  // to be unknown uses the same draws as a good one.
  const std::u16string& id = ids[static_cast<size_t>(Level::RNG().Next(0, static_cast<int32_t>(ids.size())))];
  const int32_t x = Draw(section.minX, section.maxX);
  const int32_t z = Draw(minZ, maxZ);
  const std::optional<Data::Encounter> encounter = quest.GetEncounter(id);
  if (!encounter) {
    Utils::LogError(u"Elite id " + id + u" is not among the encounters of quest " + questId +
                    u"; that elite is skipped.");
    return nullptr;
  }
  Character* c = level->SpawnEncounter(*encounter, RunMath::Add(x, spawnOffsetX), z);
  if (!c) {
    Utils::LogError(u"Elite id " + id + u" of quest " + questId +
                    u" spawned nothing; that elite is skipped.");
  }
  return c;
}

bool EliteEncounter::TryElite_Hamartia(const Data::QuestSection& section, int32_t spawnOffsetX, int32_t minZ,
                                       int32_t maxZ, std::vector<engine::Handle<Character>>& workCharacters) {
  const Data::Quest* quest = Quest();
  if (!quest || !level || !HamartiaStrong(*quest) || eliteEncountersRemaining < 1 || eliteValidSections < 1 ||
      !CanSectionBeElite_Hamartia(section) || quest->level < FIRST_QUEST_LEVEL_OF_HAMARTIA_ELITES) {
    return false;
  }
  // Same limit as in the Green path: Roll needs a range of at least 1.
  if (RunMath::Add(RunMath::Sub(eliteValidSections, eliteEncountersRemaining), 1) <= 0) return false;
  const bool elite = Roll();
  if (!elite) return false;
  EliteModifierBase* modifier = MakeEncounter();
  // Index of the group MakeEncounter has just appended; the foes below are filed under it.
  const int32_t group = static_cast<int32_t>(eliteCharacters.size()) - 1;
  const int32_t q = quest->level;
  for (int32_t n = 0; n < HAMARTIA_ELITES_PER_ENCOUNTER; ++n) {
    Character* c = quest->eliteIds ? SpawnHamartiaElite(*quest, section, spawnOffsetX, minZ, maxZ) : nullptr;
    // A failed spawn costs only that one elite; the group is simply smaller.
    if (!c) continue;
    const engine::Handle<Character> handle(c);
    eliteCharacters[static_cast<size_t>(group)].push_back(handle);
    eliteDictionary.emplace_back(handle, group);
    workCharacters.push_back(handle);
    c->tags.push_back(u"elite");
    // The upper bound is exclusive, hence the + 1. For quest level 10 this draws 13, 14 or 15, and
    // SetLevel is passed 8, 9 or 10.
    const int32_t lv = Draw(RunMath::Add(q, MIN_LEVEL_BONUS), RunMath::Add(q, MAX_LEVEL_BONUS + 1));
    // The level is set before Boost, which reads the level and the hit points it multiplies.
    c->SetLevel(RunMath::Sub(lv, 5));
    Boost(*c, modifier);
  }
  return true;
}

bool EliteEncounter::IsElite() const {
  if (!level) return false;
  // MakeEncounter stored the index plus one: a section spawned while the index is 2 is recorded as
  // 3, and counts as current once the index reaches 3.
  return std::find(eliteSectionIndexes.begin(), eliteSectionIndexes.end(), level->sectionIndex()) !=
         eliteSectionIndexes.end();
}

const EliteModifierBase* EliteEncounter::GetModifier() const {
  if (!level) return nullptr;
  const auto it = std::find(eliteSectionIndexes.begin(), eliteSectionIndexes.end(), level->sectionIndex());
  if (it == eliteSectionIndexes.end()) return nullptr;
  // The position in eliteSectionIndexes is also the position in modifiers. The entry there may be
  // null, so an elite section can still report no modifier.
  const auto i = static_cast<size_t>(it - eliteSectionIndexes.begin());
  return i < modifiers.size() ? modifiers[i].get() : nullptr;
}

std::u16string EliteEncounter::GetModifierId() const {
  const EliteModifierBase* modifier = GetModifier();
  return modifier ? modifier->id : std::u16string();
}

void EliteEncounter::HandleCharacterDied(Character* character, Character::DeathReason /*reason*/,
                                         const Damage* /*damage*/) {
  if (!character) return;
  const auto it = std::find_if(eliteDictionary.begin(), eliteDictionary.end(),
                               [character](const auto& entry) { return entry.first.get() == character; });
  if (it == eliteDictionary.end()) return;
  const int32_t index = it->second;
  // The index is copied out first because erasing ends the iterator. With the entry gone, a second
  // report of the same death finds nothing and cannot raise the event again.
  eliteDictionary.erase(it);
  if (index < 0 || static_cast<size_t>(index) >= eliteCharacters.size()) return;
  Group& group = eliteCharacters[static_cast<size_t>(index)];
  std::erase_if(group, [character](const engine::Handle<Character>& h) { return h.get() == character; });
  // Members destroyed without dying no longer count.
  std::erase_if(group, [](const engine::Handle<Character>& h) { return !h; });
  if (group.empty()) OnEliteEncounterCleared.Raise();
}

}  // namespace glyphrun
