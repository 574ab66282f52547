// The objectives outside a fight: basic board quests and the weekly quest completed, the skull
// game won, the season's shop found and visited, Scotty or Zorid visited, and friends who
// redeemed the player's referral code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "events/EventObjectiveBase.h"

namespace glyphrun {

class EventObjectiveCompleteDaily : public EventObjectiveBase {
 public:
  explicit EventObjectiveCompleteDaily(int32_t objectiveGoal);
  void Init() override;
  void End() override { completed_.Unsubscribe(); }
  // Always true; while it is not active the board is first offered a basic quest.
  [[nodiscard]] bool CheckConditions() override;

 private:
  engine::ScopedSubscription completed_;
};

class EventObjectiveSkullGame : public EventObjectiveBase {
 public:
  explicit EventObjectiveSkullGame(int32_t objectiveGoal);
  void Init() override;
  void End() override { won_.Unsubscribe(); }

 private:
  engine::ScopedSubscription won_;
};

// Finding a season's shop: while it is undiscovered, picking a first-part location plays the
// shop's location instead; the shop screen showing the shop completes the objective.
class EventObjectiveVisitSeasonalShop : public EventObjectiveBase {
 public:
  EventObjectiveVisitSeasonalShop(std::u16string objectiveId, std::u16string_view descriptionTid,
                                  std::u16string shopQuestId, std::u16string shopQuestReplaced,
                                  std::u16string shopQuestReplacer);
  void Init() override;
  void End() override;
  [[nodiscard]] bool CheckConditions() override;
  virtual void OnShopFound() = 0;
  virtual void OnShopVisited();

 protected:
  std::u16string _shopQuestId;
  std::u16string _shopQuestReplaced;
  std::u16string _shopQuestReplacer;

 private:
  engine::ScopedSubscription state_, selected_;
};

class EventObjectiveVisitHalloweenShop : public EventObjectiveVisitSeasonalShop {
 public:
  EventObjectiveVisitHalloweenShop();
  void OnShopFound() override;
};

class EventObjectiveVisitSpringShop : public EventObjectiveVisitSeasonalShop {
 public:
  EventObjectiveVisitSpringShop();
  void OnShopFound() override;
};

class EventObjectiveVisitSummerShop : public EventObjectiveVisitSeasonalShop {
 public:
  EventObjectiveVisitSummerShop();
  void OnShopFound() override;
};

class EventObjectiveVisitWinterShop : public EventObjectiveVisitSeasonalShop {
 public:
  EventObjectiveVisitWinterShop();
  void OnShopFound() override;
};

// A character visited: a start of its location begins a count-down of hero tics.
class EventObjectiveVisitScotty : public EventObjectiveBase {
 public:
  EventObjectiveVisitScotty();
  void Init() override;
  void End() override;
  [[nodiscard]] int32_t framesRemaining() const { return framesRemaining_; }

 protected:
  EventObjectiveVisitScotty(std::u16string objectiveId, std::u16string locationId, int32_t frames);

 private:
  std::u16string locationId_;
  int32_t frames_;
  int32_t framesRemaining_ = 0;
  engine::ScopedSubscription starting_, tic_;
};

class EventObjectiveVisitZorid : public EventObjectiveVisitScotty {
 public:
  EventObjectiveVisitZorid();
};

class EventObjectiveCompleteWeekly : public EventObjectiveBase {
 public:
  EventObjectiveCompleteWeekly();
  void Init() override;
  void End() override { completed_.Unsubscribe(); }
  [[nodiscard]] bool CheckConditions() override;

 private:
  engine::ScopedSubscription completed_;
};

class EventObjectiveReferral : public EventObjectiveBase {
 public:
  explicit EventObjectiveReferral(int32_t objectiveGoal);
  void Init() override;
  void End() override { changed_.Unsubscribe(); }
  [[nodiscard]] bool CheckConditions() override;
  void ClearProgress() override;
  void ParseMore(std::u16string_view sjson) override;
  void SerializeMore() const override;
  [[nodiscard]] int32_t lastRedemptionCount() const { return lastRedemptionCount_; }

 private:
  int32_t lastRedemptionCount_ = -1;
  engine::ScopedSubscription changed_;
};

}  // namespace glyphrun
