// Section spawning and encounters: the section advance, one section's contents (random
// entries with caps, the point budget with its skewed level draw, fixed entries), the
// second wave, spreading, single encounters and the weighted pick of timed locations.
// Every draw comes from the run's generator in the order given, so a seeded run repeats.
#include <algorithm>
#include <cmath>
#include <vector>

#include "abilities/EliteEncounter.h"
#include "actors/ActorRun.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/records/Quest.h"
#include "game/level/GameCamera.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"
#include "game/quests/ProgressFlags.h"

namespace glyphrun {

// Fills the location with actors as the hero advances, always one section ahead. NextSection moves
// the index on and has SpawnQuestSectionContents place random, budgeted and fixed entries, which
// all go through SpawnEncounter. _workCharacters gathers the actors of one such call for
// spreading, for the elite logic and for OnNextSection, so it must be emptied between calls. A
// section's second wave is released by the hero's position, by the death of a named foe or by a
// kill count. Timed locations use the weighted pick in SpawnRandomEncounter instead.
void Level::NextSection() {
  const int32_t s = _sectionIndex;
  _sectionIndex = RunMath::Add(s, 1);
  // From the initial index of -2, the first call moves to -1 and fills section 0; the second moves
  // to 0 and fills section 1.
  const int32_t next = RunMath::Add(s, 2);
  if (questData && next >= 0 && next < SectionCount()) {
    // The offset is 69 * next - 24, so section 0 starts at -24, section 1 at 45 and section 2 at
    // 114.
    SpawnQuestSectionContents(&(*questData->sections)[static_cast<size_t>(next)],
                              RunMath::Sub(RunMath::Mul(X_PER_SECTION, next), X_SECTION_SPAWN_OFFSET));
  }
  if (const auto& eliteChanged = ActorRun::Running().eliteEncounterChanged) {
    const bool elite = eliteEncounter_->IsElite();
    eliteChanged(elite, elite ? eliteEncounter_->GetModifier() : nullptr);
  }
  // Listeners get the list by reference and it is cleared right after, so they must copy the
  // handles they want to keep.
  OnNextSection.Raise(this, _sectionIndex, _workCharacters);
  _workCharacters.clear();
  gameCamera_->SetupLerpToPos(static_cast<float>(RunMath::Mul(X_PER_SECTION, _sectionIndex)),
                              static_cast<float>(gameCamera_->PositionY),
                              static_cast<float>(gameCamera_->PositionZ), 0.11f);
}

void Level::SpawnQuestSectionContents(const Data::QuestSection* section, int32_t spawnOffsetX) {
  if (!section || !questData) return;
  const Data::QuestSection& S = *section;
  const int32_t O = spawnOffsetX;
  // A bound below 1 counts as unset and falls back to the quest's walk limit, each side on its
  // own.
  const int32_t minZ = S.minY < 1 ? questData->walkLimitTop : S.minY;
  const int32_t maxZ = S.maxY < 1 ? questData->walkLimitBot : S.maxY;

  // When this returns true it replaces the random entries and the point budget, but spreading and
  // the fixed entries still follow.
  if (!eliteEncounter_->TryElite_Hamartia(S, O, minZ, maxZ, _workCharacters)) {
    // Random entries, with optional caps per id.
    if (S.rndIds && !S.rndIds->empty()) {
      const std::vector<std::u16string>& ids = *S.rndIds;
      const bool capped = S.maxPerId && !S.maxPerId->empty();
      std::vector<std::pair<std::u16string, int32_t>> caps;
      std::vector<std::u16string> candidates;
      auto capOf = [&caps](const std::u16string& id) -> int32_t* {
        for (auto& [capId, cap] : caps) {
          if (capId == id) return &cap;
        }
        return nullptr;
      };
      if (capped) {
        // A copy, because the caps are counted down below and the quest record must stay intact
        // for later use. An id without a cap is unlimited; one capped at 0 never becomes a
        // candidate.
        caps = *S.maxPerId;
        for (const std::u16string& id : ids) {
          const int32_t* cap = capOf(id);
          if (!cap || *cap >= 1) candidates.push_back(id);
        }
      }
      std::vector<std::u16string> chosen;
      for (int32_t n = 0; n < S.rndCount; ++n) {
        if (!capped) {
          chosen.push_back(ids[static_cast<size_t>(DrawRange(0, static_cast<int32_t>(ids.size())))]);
          continue;
        }
        if (candidates.empty()) break;
        // Copied rather than referenced, since the erase below removes it from candidates. An id
        // listed twice has double the odds, and the erase drops both copies: with A, A, B and a
        // cap of 1 on A, only B is left once A is picked.
        const std::u16string id =
            candidates[static_cast<size_t>(DrawRange(0, static_cast<int32_t>(candidates.size())))];
        chosen.push_back(id);
        if (int32_t* cap = capOf(id)) {
          *cap = RunMath::Sub(*cap, 1);
          if (*cap < 1) std::erase(candidates, id);
        }
      }
      // All ids are picked before the first position is drawn. Merging the two loops would change
      // the order of draws and so the result of a given seed.
      for (const std::u16string& id : chosen) {
        const auto encounter = questData->GetEncounter(id);
        const int32_t x = RunMath::Add(DrawRange(S.minX, S.maxX), O);
        const int32_t z = DrawRange(minZ, maxZ);
        if (!encounter) {
          Utils::LogError(u"Could not find encounter with id " + id);
          continue;
        }
        Character* actor = SpawnEncounter(*encounter, x, z);
        const int32_t lv = RunMath::Sub(DrawRange(S.minLevel, S.maxLevel), 5);
        if (!actor) continue;
        _workCharacters.push_back(engine::Handle<Character>(actor));
        SetCharacterLevel(actor, lv);
      }
    }

    // The point budget.
    if (S.procGen) {
      const Data::ProcGen& pg = *S.procGen;
      std::vector<const Data::Encounter*> candidates;
      if (questData->encounters) {
        for (const Data::Encounter& e : *questData->encounters) {
          const bool excluded =
              pg.excludeIds && e.id &&
              std::find(pg.excludeIds->begin(), pg.excludeIds->end(), *e.id) != pg.excludeIds->end();
          if (e.points >= 1 && !excluded) candidates.push_back(&e);
        }
      }
      int32_t R = pg.points;
      // How far the budget may be overdrawn, about 15% of the starting points: 20 points give -3,
      // so a cost of 23 is still accepted. It stays fixed while R shrinks.
      const int32_t A = RunMath::Mul(-3, R) / 20;
      int32_t L = RndStartingLevel(pg.maxLevel);
      if (candidates.empty() && R >= 1) {
        Utils::LogError(u"A section's point budget has no encounter to spend it on.");
      } else {
        while (R >= 1) {
          bool accepted = false;
          // Each try draws another candidate and lowers the effective level by one, which makes it
          // cheaper. With 5 points and L at 7 the cost is 11 on the first try and 9 on the third.
          // If five tries fail, the rest of the budget is left unspent.
          for (int32_t k = 0; k < 5; ++k) {
            const Data::Encounter& e =
                *candidates[static_cast<size_t>(DrawRange(0, static_cast<int32_t>(candidates.size())))];
            const int32_t E = RunMath::Sub(L, k);
            const int32_t cost = RunMath::Sub(RunMath::Add(e.points, E), 1);
            // Widened so that a huge cost cannot wrap into acceptance.
            if (static_cast<int64_t>(R) - cost < A) continue;
            accepted = true;
            const int32_t x = RunMath::Add(DrawRange(S.minX, S.maxX), O);
            const int32_t z = DrawRange(minZ, maxZ);
            // The cost is charged below even if the spawn fails, so a prefab that cannot be
            // created does not keep the loop running.
            if (Character* actor = SpawnEncounter(e, x, z)) {
              _workCharacters.push_back(engine::Handle<Character>(actor));
              // Effective levels up to 5 leave the actor's own level alone; 8 becomes level 3.
              if (E >= 6) SetCharacterLevel(actor, E - 5);
            }
            // A cost below 1 (a cheap foe at a low effective level) would never use up the
            // budget and spawn without end: it spends at least one point.
            R = RunMath::Sub(R, std::max(cost, 1));
            L = RndStartingLevel(pg.maxLevel);
            break;
          }
          if (!accepted) break;
        }
      }
    }
  }

  // Done before the fixed entries are added, so those keep the places given in the record.
  if (!_workCharacters.empty()) {
    SpreadOutEnemies(_workCharacters, RunMath::Add(S.minX, O), RunMath::Add(S.maxX, O), minZ, maxZ);
  }

  // Fixed entries.
  if (S.fixedEncounters) {
    for (const Data::Encounter& F : *S.fixedEncounters) {
      if (!F.EvaluateConditions() || !EvaluateRandom(F.random)) continue;
      const Data::Encounter* E = &F;
      std::optional<Data::Encounter> looked;
      // An entry with an id but no prefab refers to one of the quest's encounters. The copy lives
      // in looked, declared outside this block because E points into it until the end of the
      // iteration.
      if (F.id && !F.id->empty() && (!F.prefab || F.prefab->empty())) {
        looked = questData->GetEncounter(*F.id);
        if (!looked) {
          Utils::LogError(u"Could not find encounter with id " + *F.id);
          continue;
        }
        E = &*looked;
      }
      if (!E->EvaluateConditions() || !EvaluateRandom(E->random)) continue;
      // F.x is relative to the section and gets the offset, while F.y is used as it is. An unset
      // coordinate passes NO_OVERRIDE, which keeps the place chosen by
      // PositionCharacterForEncounter.
      Character* actor =
          SpawnEncounter(*E, F.x != Data::Encounter::UNSET ? RunMath::Add(F.x, O) : NO_OVERRIDE,
                         F.y != Data::Encounter::UNSET ? F.y : NO_OVERRIDE);
      if (!actor) continue;
      // SpawnEncounter has already parsed the referenced record's arguments, so the entry's own
      // are applied on top of them.
      if (E != &F && F.args && !F.args->empty()) actor->ParseArguments(*F.args);
      if (F.level >= 6) SetCharacterLevel(actor, F.level - 5);
      if (!actor->instanceId || actor->instanceId->empty()) actor->instanceId = F.instanceId;
      _workCharacters.push_back(engine::Handle<Character>(actor));
    }
  }

  eliteEncounter_->TryElite_Green(S, _workCharacters);
}

int32_t Level::RndStartingLevel(int32_t maxLevel) {
  const float u = DrawValue();
  // The exponent skews the draw towards high levels: with a maximum of 10, a draw of 0.1 already
  // gives 6 and 0.5 gives 9. A draw of exactly 0 gives 0.
  return engine::Mathf::CeilToInt(std::pow(u, 0.3f) * static_cast<float>(maxLevel));
}

// Evens out the gaps along one axis in ten passes, each moving an actor by at most one cell
// towards its wider gap. With actors at 10, 11 and 20, the middle one has gaps of 1 and 9 and
// moves right. Positions change in place, so an actor sees its left neighbour's new position.
// Handles must be live.
void Level::SpreadAxis(CharacterList& list, bool alongX, int32_t lo, int32_t hi) {
  auto pos = [alongX](const engine::Handle<Character>& c) -> int32_t& {
    return alongX ? c->PositionX : c->PositionZ;
  };
  std::stable_sort(list.begin(), list.end(),
                   [&pos](const auto& a, const auto& b) { return pos(a) < pos(b); });
  const size_t n = list.size();
  for (int pass = 0; pass < 10; ++pass) {
    for (size_t i = 0; i < n; ++i) {
      int32_t& p = pos(list[i]);
      const bool first = i == 0;
      const bool last = i + 1 == n;
      // Gaps widened so that columns far apart cannot wrap.
      const int64_t L = first ? int64_t{p} - lo : int64_t{p} - pos(list[i - 1]);
      const int64_t R = last ? int64_t{hi} - p : int64_t{pos(list[i + 1])} - p;
      // The outermost actors wander towards the edges half of the time.
      if (first && L >= 1 && DrawValue() < 0.5f) {
        p = RunMath::Sub(p, 1);
        continue;
      }
      if (last && R >= 1 && DrawValue() < 0.5f) {
        p = RunMath::Add(p, 1);
        continue;
      }
      // The extra conditions here and below keep the first actor from being pushed past lo and the
      // last one past hi.
      if (L > R && !(first && L < 1)) {
        p = RunMath::Sub(p, 1);
      } else if (L >= R) {
        // Even gaps: it stays.
      } else if (!(R < 1 && last)) {
        p = RunMath::Add(p, 1);
      }
    }
  }
}

void Level::SpreadOutEnemies(CharacterList& list, int32_t minX, int32_t maxX, int32_t minZ, int32_t maxZ) {
  // SpreadAxis dereferences every handle, so dead ones must go first. It also sorts the list,
  // which ends up ordered by Z.
  std::erase_if(list, [](const engine::Handle<Character>& h) { return !h; });
  if (list.size() < 2) return;
  SpreadAxis(list, true, minX, maxX);
  SpreadAxis(list, false, minZ, maxZ);
}

void Level::SetCharacterLevel(Character* c, int32_t newLevel) {
  if (c) c->SetLevel(newLevel);
}

Character* Level::SpawnEncounter(const Data::Encounter& encounter, int32_t overrideX, int32_t overrideZ) {
  const std::u16string path = encounter.prefab.value_or(u"");
  if (path.empty()) return nullptr;
  Character* actor = nullptr;
  if (engine::GameObject* obj = Utils::InstantiatePrefab(engine::Utf16ToUtf8(path))) {
    actor = obj->GetComponent<Character>();
    if (actor) {
      if (encounter.args && !encounter.args->empty()) actor->ParseArguments(*encounter.args);
      PositionCharacterForEncounter(actor, encounter);
      // NO_OVERRIDE lies just below OVERRIDE_MIN, so ordinary negative positions, such as those at
      // the start of section 0, still count as overrides.
      if (overrideX >= OVERRIDE_MIN) actor->PositionX = overrideX;
      if (overrideZ >= OVERRIDE_MIN) actor->PositionZ = overrideZ;
      actor->instanceId = encounter.instanceId;
      // Registered last, when arguments, position and instance id are already set.
      AddCharacter(actor);
    } else {
      Utils::LogError(u"Instantiated encounter at path " + path + u" however it is not a Character.");
      engine::World::Get().Destroy(obj);
    }
  }
  if (!actor) Utils::LogError(u"Could not spawn the encounter at path " + path);
  return actor;
}

void Level::PositionCharacterForEncounter(Character* character, const Data::Encounter& encounter) {
  if (!character || !questData) return;
  character->PositionX =
      encounter.x != Data::Encounter::UNSET ? encounter.x : RunMath::Add(HeroX(), X_PER_SECTION);
  // Drawn even when the record fixes y, so the number of draws per spawn does not depend on the
  // record.
  const int32_t z = DrawRange(questData->walkLimitTop, questData->walkLimitBot);
  character->PositionZ = encounter.y != Data::Encounter::UNSET ? encounter.y : z;
}

void Level::SpawnFixedEncountersOfQuest() {
  if (!questData || !questData->fixedEncounters) return;
  for (const Data::Encounter& e : *questData->fixedEncounters) {
    if (!e.EvaluateConditions() || !EvaluateRandom(e.random)) continue;
    Character* actor = SpawnEncounter(e, NO_OVERRIDE, NO_OVERRIDE);
    if (actor && questData->level >= 6 && e.level >= 6) SetCharacterLevel(actor, questData->level - 5);
  }
}

// The result is negative before the first section or without any sections, so callers must check
// it before indexing.
int32_t Level::SubSectionIndex() const {
  // Walking on past the last section's threshold moves the index beyond the last section, but
  // the hero is still in it, with its named foe and its wave.
  return std::min(_sectionIndex, RunMath::Sub(SectionCount(), 1));
}

const Data::QuestSection* Level::CurrentSubSectionRecord() const {
  if (!questData || !HasSections(*questData)) return nullptr;
  const int32_t i = SubSectionIndex();
  if (i < 0 || i >= SectionCount()) return nullptr;
  const Data::QuestSection& section = (*questData->sections)[static_cast<size_t>(i)];
  if (!section.subSectionSpawn || !section.subSection) return nullptr;
  // Keeps a wave from being released twice, whichever trigger comes first.
  if (_spawnedSubSectionIndexes.contains(i)) return nullptr;
  return &section;
}

void Level::ReleaseSubSection(int32_t index) {
  const Data::QuestSection& section = (*questData->sections)[static_cast<size_t>(index)];
  // Marked before spawning, so nothing that happens during the spawn can release the same wave
  // again. The index must be valid and its subSection set.
  _spawnedSubSectionIndexes.insert(index);
  _workCharacters.clear();
  SpawnQuestSectionContents(&*section.subSection,
                            RunMath::Sub(RunMath::Mul(X_PER_SECTION, index), X_SECTION_SPAWN_OFFSET));
  // Keeps the wave's actors out of the list the next OnNextSection hands over.
  _workCharacters.clear();
}

void Level::TrySpawnSubSection() {
  const Data::QuestSection* section = CurrentSubSectionRecord();
  if (!section) return;
  const int32_t i = SubSectionIndex();
  // The erase both tests and clears the mark: a wave whose foe died early starts at once, wherever
  // the hero stands in the section.
  if (_pendingSubSectionIndexes.erase(i) != 0) {
    ReleaseSubSection(i);
    return;
  }
  const int32_t at = RunMath::Add(section->subSectionSpawn->x,
                                  RunMath::Sub(RunMath::Mul(X_PER_SECTION, i), X_SECTION_SPAWN_OFFSET));
  if (HeroX() >= at) ReleaseSubSection(i);
}

void Level::HandleCharacterDiedForSubSection(Character* character, Character::DeathReason reason) {
  // Sections spawn one ahead of the hero, so a section's named foe can come to the hero and
  // die before its section is the current one; its wave then waits for the hero instead of
  // being lost.
  if (character && character->instanceId && !character->instanceId->empty() && questData &&
      HasSections(*questData)) {
    for (int32_t i = std::max(RunMath::Add(_sectionIndex, 1), 0); i < SectionCount(); ++i) {
      const Data::QuestSection& ahead = (*questData->sections)[static_cast<size_t>(i)];
      if (ahead.subSectionSpawn && ahead.subSection &&
          ahead.subSectionSpawn->instanceId == character->instanceId &&
          !_spawnedSubSectionIndexes.contains(i)) {
        _pendingSubSectionIndexes.insert(i);
      }
    }
  }
  const Data::QuestSection* section = CurrentSubSectionRecord();
  if (!section || !character) return;
  const Data::SubSectionSpawn& spawn = *section->subSectionSpawn;
  if (character->instanceId && !character->instanceId->empty()) {
    if (spawn.instanceId && *spawn.instanceId == *character->instanceId) ReleaseSubSection(SubSectionIndex());
    // A named character never adds to the kill count, even if its name releases nothing.
    return;
  }
  if (spawn.foesDefeated < 1) return;
  if (dynamic_cast<Enemy*>(character) && reason != Character::DeathReason::DecorationCleanup) {
    foesDefeatedForSubSection = RunMath::Add(foesDefeatedForSubSection, 1);
  }
  if (foesDefeatedForSubSection >= spawn.foesDefeated) {
    // Reset before the release, so the next section's count starts from zero.
    foesDefeatedForSubSection = 0;
    ReleaseSubSection(SubSectionIndex());
  }
}

void Level::SpawnRandomEncounter() {
  if (!questData || !questData->encounters || questData->encounters->empty()) return;
  // totalEncounterIncidence must equal the sum of the incidences. With 5, 3 and 2, a draw of 6
  // passes the first entry, leaves 1 and picks the second. A larger total can run off the end and
  // reach the error below.
  int32_t r = DrawRange(0, totalEncounterIncidence);
  for (const Data::Encounter& e : *questData->encounters) {
    if (e.incidence > r) {
      (void)SpawnEncounter(e, NO_OVERRIDE, NO_OVERRIDE);
      return;
    }
    r = RunMath::Sub(r, e.incidence);
  }
  Utils::LogError(u"Could not randomly select encounter. Revise logic.");
}

bool Level::IsInEmptyArea(int32_t x) const {
  if (!questData || !questData->emptyAreas) return false;
  for (const Data::Range& range : *questData->emptyAreas) {
    // Both ends of the range belong to the area.
    if (range.begin <= x && x <= range.end &&
        ProgressFlags::EvaluateRequiredAndBlockedBy(range.requiresFlag.value_or(u""), u"")) {
      return true;
    }
  }
  return false;
}

bool Level::EvaluateRandom(float randomChance) {
  // A certain entry uses no draw, so lowering a chance from 1 shifts every later draw of a seeded
  // run.
  if (randomChance >= 1) return true;
  return DrawValue() <= randomChance;
}

void Level::TestRNGLevelCurve() {
  Utils::Log(u"### TESTING RNG STARTING LEVEL CURVE ###");
  int32_t counts[11] = {};
  for (int i = 0; i < 5000; ++i) {
    // These 5000 draws advance the run's generator, so calling this during a seeded run changes
    // what follows.
    const int32_t lv = RndStartingLevel(10);
    if (lv >= 0 && lv <= 10) ++counts[lv];
  }
  for (int32_t lv = 1; lv <= 10; ++lv) {
    const double share = counts[lv] * 100.0 / 5000.0;
    Utils::Log(u"[" + ToText(lv) + u"] = " + ToText(counts[lv]) + u", " + ToText(share, u"F2") + u"%");
  }
}

}  // namespace glyphrun
