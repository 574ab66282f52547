// The objectives that judge a whole location run: cleared carrying (or not) an item, with
// weapons only of (or not of) one element, with every hit on foes carrying (or not) a damage
// tag, without losing hitpoints to bullets, at low health, or at a star level. Most keep a run
// flag in memory: set by a qualifying start, cleared by what breaks the run, read at the end.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "events/EventObjectiveBase.h"
#include "items/ItemData.h"

namespace glyphrun {

// Declares one base that owns the event subscriptions and the run flag, and derived classes that
// supply the judging hooks. Init has to run before events reach a hook, and End stops them. Where
// an objective has an opposite form, the public constructor builds the positive one, and a
// protected constructor lets the derived class pass its own objective id and without = true.
// CheckConditions stands apart from the hooks and does not touch the flag.
class Character;
class Weapon;
struct Damage;
namespace Data {
struct Quest;
}

// The frame of the run objectives: Init subscribes exactly the events a member listens to.
class LocationRunObjective : public EventObjectiveBase {
 public:
  // Each value is a separate bit, so they combine with |: START | DAMAGE | COMPLETE is 1 + 8 + 16
  // = 25. A new value must be the next free power of two.
  enum Listens : uint32_t {
    START = 1,
    EQUIP = 2,
    UNEQUIP = 4,
    DAMAGE = 8,
    COMPLETE = 16,
    CUSTOM = 32,
  };
  // The mask must name the event behind each hook that a derived class overrides. An override
  // whose bit is missing compiles but is never called.
  LocationRunObjective(std::u16string objectiveId, int32_t objectiveGoal, uint32_t listens)
      : EventObjectiveBase(std::move(objectiveId), objectiveGoal), listens_(listens) {}
  void Init() override;
  void End() override;
  // False until a start qualifies, so a completion whose start was not seen earns nothing in the
  // objectives that read it.
  bool isRunValid = false;

 protected:
  // The hooks do nothing by default, so a derived class overrides just those it has asked for in
  // its mask.
  virtual void OnStart(const Data::Quest& /*quest*/) {}
  virtual void OnEquip(Character* /*actor*/, Weapon* /*weapon*/) {}
  virtual void OnUnequip(Character* /*actor*/, Weapon* /*weapon*/) {}
  virtual void OnDamage(Character* /*actor*/, const Damage& /*damage*/) {}
  virtual void OnComplete(const Data::Quest& /*quest*/) {}
  virtual void OnCustom(const std::u16string& /*reason*/) {}
  // The location filter: "any", the started record, or the outer record of a sub-location.
  [[nodiscard]] static bool LocationMatches(std::u16string_view locationId, const Data::Quest& started);
  // The completed record's star level, shown as stars.
  void AddLevelPoints(const Data::Quest& quest);

 private:
  // Set at construction and read by Init alone.
  uint32_t listens_;
  // One handle for each bit of Listens; those whose bit is not set are never assigned.
  engine::ScopedSubscription start_, equip_, unequip_, damage_, complete_, custom_;
};

// Carry (or never carry) an item through a run of one location; a scripted completion inside
// it counts 1 too.
class EventObjectiveItemClearSpecificLocation : public LocationRunObjective {
 public:
  EventObjectiveItemClearSpecificLocation(int32_t objectiveGoal, std::u16string itemId, std::u16string_view itemName,
                                          std::u16string locationID, std::u16string_view locationName);
  [[nodiscard]] bool CheckConditions() override;

 protected:
  // For derived classes: takes their objective id and form, and leaves description for them to
  // fill.
  EventObjectiveItemClearSpecificLocation(std::u16string objectiveId, int32_t objectiveGoal, std::u16string itemId,
                                          std::u16string locationID, bool without);
  void OnStart(const Data::Quest& quest) override;
  void OnEquip(Character* actor, Weapon* weapon) override;
  void OnUnequip(Character* actor, Weapon* weapon) override;
  void OnComplete(const Data::Quest& quest) override;
  void OnCustom(const std::u16string& reason) override;
  [[nodiscard]] bool HasItem() const;
  // Matched as a part of weapon ids, not as a whole id.
  std::u16string itemId_;
  // Compared exactly with the started record's id; "any" is not a wildcard in this class.
  std::u16string locationID_;
  // Decides both which weapon event is subscribed and which way the tests read, so it must not
  // change after construction.
  bool without_;
  // True awards the completed level, false a flat 1. Scripted completions add 1 either way.
  bool byDifficulty_ = true;
};

// The carrying form with item and location fixed; the caller chooses only the goal and how points
// are counted.
class EventObjectiveClearCavesWithTorch : public EventObjectiveItemClearSpecificLocation {
 public:
  EventObjectiveClearCavesWithTorch(int32_t objectiveGoal, bool pointsByDifficulty);
  // Replaces the base's inventory question, so the objective can be offered to a player who does
  // not own the torch.
  [[nodiscard]] bool CheckConditions() override { return isAvailableOnMobile; }
};

class EventObjectiveItemWithoutClearSpecificLocation : public EventObjectiveItemClearSpecificLocation {
 public:
  EventObjectiveItemWithoutClearSpecificLocation(int32_t objectiveGoal, std::u16string itemId, std::u16string_view itemName,
                                                 std::u16string locationID, std::u16string_view locationName);
  // Owning the item makes no sense as a condition for avoiding it, so the inherited inventory
  // question is replaced.
  [[nodiscard]] bool CheckConditions() override { return isAvailableOnMobile; }
};

// Carry (or never carry) an item through any run.
class EventObjectiveItemClearLocation : public LocationRunObjective {
 public:
  EventObjectiveItemClearLocation(int32_t objectiveGoal, std::u16string itemId, std::u16string_view itemName);
  [[nodiscard]] bool CheckConditions() override;

 protected:
  EventObjectiveItemClearLocation(std::u16string objectiveId, int32_t objectiveGoal, std::u16string itemId, bool without);
  void OnStart(const Data::Quest& quest) override;
  void OnEquip(Character* actor, Weapon* weapon) override;
  void OnUnequip(Character* actor, Weapon* weapon) override;
  void OnComplete(const Data::Quest& quest) override;
  std::u16string itemId_;
  // True asks for hands without the item at the start and listens for equips; false asks for the
  // item and listens for unequips.
  bool without_;
};

class EventObjectiveItemWithoutClearLocation : public EventObjectiveItemClearLocation {
 public:
  EventObjectiveItemWithoutClearLocation(int32_t objectiveGoal, std::u16string itemId, std::u16string_view itemName);
  // Drops the inventory question here too, since the item is to be avoided.
  [[nodiscard]] bool CheckConditions() override { return isAvailableOnMobile; }
};

// Judges both hands at the start and each weapon the hero equips later, for one location or for
// "any".
class EventObjectiveElementItemClearLocation : public LocationRunObjective {
 public:
  EventObjectiveElementItemClearLocation(int32_t objectiveGoal, ItemData::Element element, std::u16string_view elementName,
                                         std::u16string locationId, std::u16string_view locationName);

 protected:
  EventObjectiveElementItemClearLocation(std::u16string objectiveId, int32_t objectiveGoal, ItemData::Element element,
                                         std::u16string locationId, bool without);
  void OnStart(const Data::Quest& quest) override;
  void OnEquip(Character* actor, Weapon* weapon) override;
  void OnComplete(const Data::Quest& quest) override;
  // Used by the positive form only; the without form compares elements directly.
  [[nodiscard]] bool IsValidWeapon(const Weapon& weapon) const;
  // Despite its name it serves both forms: with without_ set it is true when neither hand has the
  // element and neither is empty.
  [[nodiscard]] bool OnlyElement() const;
  ItemData::Element element_;
  // May be "any", a location's id, or the id of the parent of the sub-location started.
  std::u16string locationId_;
  bool without_;
};

class EventObjectiveElementItemWithoutClearLocation : public EventObjectiveElementItemClearLocation {
 public:
  EventObjectiveElementItemWithoutClearLocation(int32_t objectiveGoal, ItemData::Element element,
                                                std::u16string_view elementName, std::u16string locationId,
                                                std::u16string_view locationName);
};

// Judges the hits that foes take between start and completion; a single wrong one spoils the run.
class EventObjectiveClearLocationTag : public LocationRunObjective {
 public:
  EventObjectiveClearLocationTag(int32_t objectiveGoal, std::u16string tag, std::u16string_view damageSource,
                                 std::u16string locationId, std::u16string_view locationName);

 protected:
  EventObjectiveClearLocationTag(std::u16string objectiveId, int32_t objectiveGoal, std::u16string tag,
                                 std::u16string locationId, bool without);
  void OnStart(const Data::Quest& quest) override;
  void OnDamage(Character* actor, const Damage& damage) override;
  void OnComplete(const Data::Quest& quest) override;
  // Looked up among the tags of each damage record that a foe takes.
  std::u16string tag_;
  std::u16string locationId_;
  bool without_;
};

// Differs from its base in objective id, text and the reversed test; the hooks are inherited.
class EventObjectiveClearLocationWithoutTag : public EventObjectiveClearLocationTag {
 public:
  EventObjectiveClearLocationWithoutTag(int32_t objectiveGoal, std::u16string tag, std::u16string_view damageSource,
                                        std::u16string locationId, std::u16string_view locationName);
};

// Lets a run go on through sub-locations, but only the start of the location itself can make a
// lost run valid again.
class EventObjectivePerfectRun : public LocationRunObjective {
 public:
  EventObjectivePerfectRun(int32_t objectiveGoal, std::u16string locationId, std::u16string_view locationName);
  [[nodiscard]] bool CheckConditions() override;

 protected:
  // Lets the difficulty form use its own objective id while the base still builds the description.
  EventObjectivePerfectRun(std::u16string objectiveId, int32_t objectiveGoal, std::u16string locationId,
                           std::u16string_view locationName);
  void OnStart(const Data::Quest& quest) override;
  void OnDamage(Character* actor, const Damage& damage) override;
  void OnComplete(const Data::Quest& quest) override;
  std::u16string locationId_;
};

// Keeps the base's rules for starts and hits, and changes only the offer check and what a
// completion is worth.
class EventObjectivePerfectRunDifficulty : public EventObjectivePerfectRun {
 public:
  EventObjectivePerfectRunDifficulty(int32_t objectiveGoal, std::u16string locationId, std::u16string_view locationName,
                                     int32_t minimumStarsRequirement);
  [[nodiscard]] bool CheckConditions() override;

 protected:
  void OnComplete(const Data::Quest& quest) override;

 private:
  // The lowest level that still counts, itself included.
  int32_t minimumStarsRequirement_;
};

// Needs no start and no flag, because health and location are both read at the completion.
class EventObjectiveLowHealthFinish : public LocationRunObjective {
 public:
  EventObjectiveLowHealthFinish(int32_t objectiveGoal, int32_t lowhealth, std::u16string locationId,
                                std::u16string_view locationName);

 protected:
  void OnComplete(const Data::Quest& quest) override;

 private:
  std::u16string locationId_;
  // Highest number of hitpoints that still counts, as an absolute value and not a percentage.
  int32_t lowhealth_;
};

class EventObjectiveGetLocationStarCompleted : public LocationRunObjective {
 public:
  explicit EventObjectiveGetLocationStarCompleted(int32_t stars);
  [[nodiscard]] bool CheckConditions() override;

 protected:
  void OnComplete(const Data::Quest& quest) override;

 private:
  // Filled once at construction and used both for the offer check and for completions, so the two
  // agree on which locations count.
  std::vector<std::u16string> LOCATION_IDs;
  // Serves as the level a completion must reach and as the mark below which a location still
  // leaves something to do.
  int32_t stars_;
};

}  // namespace glyphrun
