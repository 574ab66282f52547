// One quest (a playable location) at one difficulty level: costs, rewards, unlock rules,
// flag changes, its run settings and layout, story outro and timer.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/DateTime.h"
#include "foundation/records/Cost.h"
#include "foundation/records/Encounter.h"
#include "foundation/records/FlagChanges.h"
#include "foundation/records/QuestSection.h"
#include "foundation/records/Range.h"
#include "foundation/records/Resource.h"
#include "foundation/records/StoryBit.h"
#include "foundation/records/TimeProgress.h"
#include "foundation/records/Trigger.h"
#include "script/types/Value.h"

namespace glyphrun::Data {

// A read-only list of records shared between copies of its owner; equal when the lists are.
template <class R>
class SharedRecords {
 public:
  SharedRecords() = default;
  explicit SharedRecords(std::vector<R> records)
      : records_(std::make_shared<const std::vector<R>>(std::move(records))) {}
  explicit operator bool() const { return records_ != nullptr; }
  const std::vector<R>& operator*() const { return *records_; }
  const std::vector<R>* operator->() const { return records_.get(); }
  void reset() { records_.reset(); }
  friend bool operator==(const SharedRecords& a, const SharedRecords& b) {
    return a.records_ == b.records_ || (a.records_ && b.records_ && *a.records_ == *b.records_);
  }

 private:
  std::shared_ptr<const std::vector<R>> records_;
};

struct Quest {
  static constexpr int32_t NO_LIMIT = std::numeric_limits<int32_t>::max();

  // A link the catalogue sets between the levels of a quest; it is no part of the record's value.
  class Link {
   public:
    Link() = default;
    Link(const std::shared_ptr<Quest>& quest) : quest_(quest) {}  // NOLINT(google-explicit-constructor)
    [[nodiscard]] std::shared_ptr<Quest> lock() const { return quest_.lock(); }
    friend bool operator==(const Link&, const Link&) { return true; }

   private:
    std::weak_ptr<Quest> quest_;
  };

  std::optional<std::u16string> name;
  std::optional<std::u16string> id;
  std::optional<std::u16string> sequel;
  int32_t level = 0;
  engine::DateTime releaseDate;
  std::optional<std::u16string> lockedMessage;
  int32_t procGenLevel = 0;
  std::optional<std::u16string> iconId;
  int32_t seconds = 10;  // the reader's default is 0
  Resource resourceCollected = Resource::None;
  std::optional<std::vector<Cost>> costs;
  std::optional<std::vector<Cost>> rewards;
  // Granted besides the rewards at the record's first completion only; neither sequels nor
  // derived levels take them.
  std::optional<std::vector<Cost>> firstRewards;
  bool deathHeadstone = true;
  std::optional<std::vector<std::u16string>> requiredQuests;
  std::optional<std::vector<std::u16string>> requiredFlags;
  std::optional<std::vector<std::u16string>> requiredItems;
  std::optional<FlagChanges> onPlay;
  std::optional<FlagChanges> onLeave;
  std::optional<FlagChanges> onDeath;
  std::optional<FlagChanges> onComplete;
  std::optional<bool> safe;  // unset unless the text or code sets it; see IsSafe
  bool oneShot = false;
  bool workstation = false;
  bool isGate = false;
  bool isGateShop = false;
  bool restoreAIonInventoryBack = true;
  bool customCompletionLogic = false;
  bool hideHUD = false;
  bool hideTopHUD = false;
  bool twoWay = false;
  bool hideTwoWay = false;
  bool showNewIndicator = true;
  std::optional<std::u16string> customIndicator;
  bool markAsSeen = false;
  int32_t sort = 0;
  std::optional<std::u16string> background;
  std::optional<std::u16string> foreground;
  int32_t walkLimitTop = 0;
  int32_t walkLimitBot = 0;
  int32_t initialHeroX = 0;
  int32_t initialHeroZ = 0;
  int32_t cameraLimitX = NO_LIMIT;
  int32_t cameraLimitSection = NO_LIMIT;
  int32_t minWalkToSpawn = 3;   // the reader's default is 0
  int32_t maxWalkToSpawn = 20;  // the reader's default is 0
  // Shared by a record and the levels derived from it, which never change it.
  SharedRecords<Encounter> encounters;
  std::optional<std::vector<Encounter>> fixedEncounters;
  std::optional<std::vector<Range>> emptyAreas;
  std::optional<std::vector<Trigger>> triggers;
  std::optional<std::u16string> expectedTreasureId;
  std::optional<std::vector<std::u16string>> eliteIds;
  int32_t eliteEncounters = 0;
  std::optional<std::vector<QuestSection>> sections;
  std::optional<StoryBit> outro;
  std::optional<std::u16string> progressBar;
  std::optional<TimeProgress> timeProgress;

  // Not in the text.
  std::optional<std::u16string> overrideName;
  Link sequelRoot;
  Link sequelNext;
  bool isCustomQuest = false;

  [[nodiscard]] const std::optional<std::u16string>& Name() const {
    return overrideName ? overrideName : name;
  }
  [[nodiscard]] bool IsSafe() const { return safe.value_or(false); }
  // The record's script object: a native wrapper of the record that the script binding makes
  // on first use and keeps here for the record's life (src/script/bindings/objects).
  [[nodiscard]] Runeweave::Value rwObject() const;
  // The local clock is at or past the release date.
  [[nodiscard]] bool IsReleased() const;

  // Fills what this record leaves unset from another (sequels and derived levels).
  void CopyUnsetValuesFrom(const Quest& quest);
  // The encounter of that id: the quest's own, else its sequel root's; nothing (warned) when absent.
  [[nodiscard]] std::optional<Encounter> GetEncounter(std::u16string_view encounterId) const;

  [[nodiscard]] static Quest FromString(std::u16string_view sjson);
  // For logs and diagnostics: flag changes are not written, and unset texts are written empty.
  [[nodiscard]] std::u16string ToString() const;
  friend bool operator==(const Quest&, const Quest&) = default;

 private:
  // Built on first use and kept for the life of the record; no part of its value.
  // A copy starts without the cache: its encounters may change after the copy.
  struct EncounterCache {
    EncounterCache() = default;
    EncounterCache(const EncounterCache&) {}
    EncounterCache& operator=(const EncounterCache&) {
      byId.reset();
      return *this;
    }
    std::unique_ptr<std::unordered_map<std::u16string, Encounter>> byId;
    friend bool operator==(const EncounterCache&, const EncounterCache&) { return true; }
  };
  mutable EncounterCache encounterDict_;
  // The binding object; a copy starts without one (it wraps its own record).
  struct BindingSlot {
    BindingSlot() = default;
    BindingSlot(const BindingSlot&) {}
    BindingSlot& operator=(const BindingSlot&) { return *this; }
    std::shared_ptr<void> holder;
    friend bool operator==(const BindingSlot&, const BindingSlot&) { return true; }
  };
  mutable BindingSlot binding_;
};

}  // namespace glyphrun::Data
