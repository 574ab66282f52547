// The base of the event controllers: one per event id, holding its objective pool and reward
// track, carrying the event through its parts (0 locked, 1 unlocked, 2 running, 3 track full,
// 4 collected), turning claims into points, paying both tracks once the event has ended, and
// saving the event's progress.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "events/EventData.h"
#include "events/EventObjectives.h"
#include "events/EventRewards.h"

namespace glyphrun {

class BaseEventController2 {
 public:
  virtual ~BaseEventController2() = default;
  BaseEventController2(const BaseEventController2&) = delete;
  BaseEventController2& operator=(const BaseEventController2&) = delete;

  EventObjectives objectives;
  EventRewards rewards;
  std::shared_ptr<EventData> data;
  bool isReady = false;
  int32_t _part = 0;
  bool isActivated = false;
  int32_t lastPart = -99999;

  // ---- What each controller says of itself.
  [[nodiscard]] virtual std::u16string GetEventId() const = 0;
  [[nodiscard]] virtual int32_t GetMaxDailyObjectives() const = 0;
  virtual void InitObjectives() = 0;
  virtual void Activated() {}
  virtual void Deactivated() {}
  [[nodiscard]] virtual bool IsRestricted() const { return false; }
  [[nodiscard]] virtual std::u16string GetRestrictionText() const { return u"no restriction"; }
  [[nodiscard]] virtual bool HasEpilogue() const { return false; }
  [[nodiscard]] virtual bool IsEpilogueReady() const { return true; }
  virtual void ShowEpilogue() {}
  virtual void HandleEventStartedByUser() {}
  virtual void CollectRewardsAndEnd();
  [[nodiscard]] virtual std::u16string GetPartKey() const { return GetEventId() + u"_part"; }
  [[nodiscard]] virtual std::u16string GetRewardBonusKey() const { return GetEventId() + u"_bonus"; }
  [[nodiscard]] virtual std::u16string GetRewardLevelKey() const { return GetEventId() + u"_level"; }
  // Before the progress data has loaded: the preference mirror, the part last seen in any slot.
  [[nodiscard]] virtual int32_t part();
  virtual void SetPart(int32_t value);
  [[nodiscard]] virtual int32_t rewardBonus();
  virtual void SetRewardBonus(int32_t value);
  [[nodiscard]] virtual int32_t rewardLevel();
  virtual void SetRewardLevel(int32_t value);
  virtual void HandlePartEnded(int32_t /*partEnded*/) {}
  virtual void HandlePartStarted(int32_t /*partStarted*/) {}
  virtual void UpdateForPartChanged();
  virtual void ClearProgress();
  virtual void Parse(const std::optional<std::u16string>& sjson);
  virtual void ParseMore(std::u16string_view /*sjson*/) {}
  [[nodiscard]] virtual std::u16string Serialize();
  virtual void SerializeMore() {}

  // ---- The common road.
  EventObjectiveBase& AddObjective(std::unique_ptr<EventObjectiveBase> objective);
  void InitRewards();
  void InitQuestRequirement();
  void HandleQuestCompleted(std::u16string_view customQuestId);
  void StartEvent();
  void TryActivated();
  void TryDeactivated();
  void ClaimCompletedObjectives();

  [[nodiscard]] bool HasEventStarted();
  [[nodiscard]] bool HasEventEnded() const;
  [[nodiscard]] bool CanBeCollected();
  [[nodiscard]] bool HasCollectedRewards();
  [[nodiscard]] bool HasMaxRewards();
  [[nodiscard]] bool HasObjectivesToClaim() const;
  [[nodiscard]] bool IsVisibleInQuestScreen();

  // Every controller made so far, for the registry's records arriving late and for tests.
  [[nodiscard]] static const std::vector<BaseEventController2*>& AllMade() { return made_; }
  // The scene's end (and tests): forgets every controller; the next request makes a new one.
  static void DestroyAll();

  // The lazy accessor of each controller class.
  template <class T>
  class Singleton {
   public:
    [[nodiscard]] static T& singleton() {
      if (!instance) {
        instance.reset(new T());
        resets_.push_back([] { instance.reset(); });
        instance->Construct();
      }
      return *instance;
    }
    static inline std::unique_ptr<T> instance;
  };

 protected:
  BaseEventController2() = default;
  // The base steps of construction: they run the subclass's cap and table, so they come
  // after the subclass's field initial values are set and before its own set-up.
  void Construct();
  // What a subclass's constructor body assigns after the base steps.
  virtual void ConstructorBody() {}

 private:
  engine::Subscription questCompleted_{};
  static inline std::vector<BaseEventController2*> made_;
  static inline std::vector<std::function<void()>> resets_;
};

}  // namespace glyphrun
