// The objectives that count foes defeated: elite groups cleared, bosses slain with a cosmetic
// line in the hero's script or unmade, foes of a tag, foes slain under a buff or a debuff, by
// a devouring summon, by one weapon's killing blow, by unmaking, the invading foe a section
// calls up, and foes of one id.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "events/EventObjectiveBase.h"
#include "events/objectives/ObjectiveRules.h"

namespace glyphrun {

// Declares a family of objectives that differ in the event they follow and the filter they apply.
// Each overrides Init, which fills the ScopedSubscription members, and End, which releases them.
// Filters are set in the constructor and stay fixed; what changes during play is the list of boss
// ids, the marked foes and the buff state. The handlers capture this, so an object has to stay at
// its address while it is subscribed.
class Character;
class StatModifier;

class EventObjectiveClearEliteEncounter : public EventObjectiveBase {
 public:
  explicit EventObjectiveClearEliteEncounter(int32_t objectiveGoal);
  void Init() override;
  void End() override { cleared_.Unsubscribe(); }

 private:
  engine::ScopedSubscription cleared_;
};

// Owns a parsed pattern built from the path text, and exposes it read-only through pattern().
class EventObjectiveDefeatBossWithCosmetic : public EventObjectiveBase {
 public:
  EventObjectiveDefeatBossWithCosmetic(int32_t objectiveGoal, std::u16string_view cosmeticPath);
  void Init() override;
  void End() override { boss_.Unsubscribe(); }
  [[nodiscard]] const ObjectiveRules::CosmeticPattern& pattern() const { return pattern_; }

 private:
  ObjectiveRules::CosmeticPattern pattern_;
  engine::ScopedSubscription boss_;
};

// The one class here that extends clearing, parsing and serializing, because its progress number
// alone cannot tell which bosses were already counted.
class EventObjectiveDefeatBossWithUnmake : public EventObjectiveBase {
 public:
  explicit EventObjectiveDefeatBossWithUnmake(int32_t objectiveGoal);
  void Init() override;
  void End() override { died_.Unsubscribe(); }
  void ClearProgress() override;
  void ParseMore(std::u16string_view sjson) override;
  void SerializeMore() const override;
  [[nodiscard]] const std::vector<std::u16string>& uniqueBossIDs() const { return uniqueBossIDs_; }

 private:
  // Holds no duplicates from counting, since the handler searches it before adding. It is saved
  // and loaded along with the progress.
  std::vector<std::u16string> uniqueBossIDs_;
  engine::ScopedSubscription died_;
};

// Shares the pattern type with the boss variant but follows all character deaths, and scales each
// by the number of matching lines.
class EventObjectiveDefeatFoesWithCosmetic : public EventObjectiveBase {
 public:
  EventObjectiveDefeatFoesWithCosmetic(int32_t objectiveGoal, std::u16string_view cosmeticPath);
  void Init() override;
  void End() override { died_.Unsubscribe(); }

 private:
  ObjectiveRules::CosmeticPattern pattern_;
  engine::ScopedSubscription died_;
};

// Selects by tag and not by id, so foes with different ids can serve the same goal.
class EventObjectiveDefeatFoeType : public EventObjectiveBase {
 public:
  EventObjectiveDefeatFoeType(int32_t objectiveGoal, std::u16string foeType, std::u16string_view typeName, int32_t bossPoints);
  void Init() override;
  void End() override { died_.Unsubscribe(); }

 private:
  std::u16string foeType_;
  // Added in place of 1 when the slain foe is a boss. At 1 bosses weigh the same as others; at 0
  // they add nothing.
  int32_t bossPoints_;
  engine::ScopedSubscription died_;
};

// Keeps two kinds of memory, whether the buff is active now and which foes were hit under it,
// because a kill may come after the buff has ended.
class EventObjectiveDefeatFoeUsingBuff : public EventObjectiveBase {
 public:
  EventObjectiveDefeatFoeUsingBuff(int32_t objectiveGoal, std::u16string buffId, std::u16string_view buffName,
                                   std::u16string foeId, std::u16string_view foeName, bool pointsByDifficulty);
  void Init() override;
  void End() override;
  [[nodiscard]] bool isBuffActive() const { return isBuffActive_; }

 private:
  [[nodiscard]] bool FoeMatches(const Character& actor) const;
  // Takes out one actor's mark along with handles that no longer point to anything.
  void Forget(const Character* actor);
  std::u16string buffId_;
  std::u16string foeId_;
  // Handed to AddCount, which works out the amount; the class itself adds no fixed number.
  bool pointsByDifficulty_;
  bool isBuffActive_ = false;
  // Handles instead of raw pointers, because a marked foe can disappear without a death that would
  // remove it from here.
  std::vector<engine::Handle<Character>> foesCounted_;
  // The end subscriptions, one for each buff instance that was added, keyed by the modifier's
  // address. An entry leaves when its modifier ends or when End clears the list.
  std::vector<std::pair<StatModifier*, engine::ScopedSubscription>> buffEnded_;
  engine::ScopedSubscription starting_, added_, died_, damaged_;
};

// Needs no active flag, unlike the buff objective: the mark itself is the proof, and it outlasts
// the debuff until the foe dies or a quest starts.
class EventObjectiveDefeatFoeUsingDebuff : public EventObjectiveBase {
 public:
  EventObjectiveDefeatFoeUsingDebuff(int32_t objectiveGoal, std::u16string debuffId, std::u16string_view debuffName,
                                     std::u16string foeId, std::u16string_view foeName, bool pointsByDifficulty);
  void Init() override;
  void End() override;

 private:
  std::u16string debuffId_;
  std::u16string foeId_;
  bool pointsByDifficulty_;
  std::vector<engine::Handle<Character>> foesCounted_;
  engine::ScopedSubscription starting_, added_, died_;
};

// Credits deaths by the tag on the fatal damage, optionally narrowed to one summon as the owner of
// that damage.
class EventObjectiveDefeatFoeWithDevour : public EventObjectiveBase {
 public:
  EventObjectiveDefeatFoeWithDevour(int32_t objectiveGoal, std::u16string sourceItemId, std::optional<std::u16string> summonID,
                                    std::optional<std::u16string> summonName);
  void Init() override;
  void End() override { died_.Unsubscribe(); }
  [[nodiscard]] bool CheckConditions() override;

 private:
  std::u16string sourceItemId_;
  // Empty means that the owner of the damage is not looked at.
  std::optional<std::u16string> summonID_;
  engine::ScopedSubscription died_;
};

// Judges single hits by the hitpoints left after them, so it subscribes to damage and has no death
// handler.
class EventObjectiveDefeatFoeWithItem : public EventObjectiveBase {
 public:
  EventObjectiveDefeatFoeWithItem(int32_t objectiveGoal, std::u16string foeId, std::u16string_view foeName,
                                  std::u16string itemId, std::u16string_view itemName, bool pointsByDifficulty);
  void Init() override;
  void End() override { damaged_.Unsubscribe(); }

 private:
  std::u16string itemId_;
  std::u16string foeId_;
  bool pointsByDifficulty_;
  engine::ScopedSubscription damaged_;
};

// The id "any" accepts each unmade character that has an id; otherwise the id must be the same.
class EventObjectiveDefeatFoeWithUnmake : public EventObjectiveBase {
 public:
  EventObjectiveDefeatFoeWithUnmake(int32_t objectiveGoal, std::u16string foeID, std::u16string_view foeName);
  void Init() override;
  void End() override { died_.Unsubscribe(); }

 private:
  std::u16string foeID_;
  engine::ScopedSubscription died_;
};

// Besides counting, it changes the level: the section handler can bring the foe in, which is why
// it needs a template path and a level bound.
class EventObjectiveDefeatInvadingFoe : public EventObjectiveBase {
 public:
  EventObjectiveDefeatInvadingFoe(int32_t objectiveGoal, std::u16string foeId, std::u16string templatePath, int32_t minLevel,
                                  std::u16string_view foeName, bool pointsByDifficulty,
                                  int32_t minimumStarsRequirement);
  void Init() override;
  void End() override;
  [[nodiscard]] bool CheckConditions() override;
  [[nodiscard]] const std::u16string& templatePath() const { return templatePath_; }

 private:
  void HandleNextSection(const std::vector<engine::Handle<Character>>& spawned);
  // Filled once at construction and searched by CheckConditions for a location with enough stars.
  std::vector<std::u16string> LOCATION_IDs;
  std::u16string foeId_;
  std::u16string templatePath_;
  int32_t minLevel_;
  bool pointsByDifficulty_;
  // Compared with >=, so a location exactly at this value qualifies.
  int32_t minimumStarsRequirement_;
  engine::ScopedSubscription section_, died_;
};

// Stateless apart from its filter, so there is nothing to reset between quests.
class EventObjectiveDefeatSpecificFoe : public EventObjectiveBase {
 public:
  EventObjectiveDefeatSpecificFoe(int32_t objectiveGoal, std::u16string foeId, std::u16string_view foeName,
                                  bool pointsByDifficulty);
  void Init() override;
  void End() override { died_.Unsubscribe(); }

 private:
  std::u16string foeId_;
  bool pointsByDifficulty_;
  engine::ScopedSubscription died_;
};

}  // namespace glyphrun
