// The base of the four seasonal events: while one runs, foes drop its currency (generously
// until the day's count passes a soft limit, rarely after), the location banner advertises the
// multiplier, and a found seasonal shop comes back with every drop. It also keeps the per-loop
// currency that offline farming reads. It stays a component so that a scene may hold one.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "actors/Character.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Event.h"
#include "events/BaseEventController2.h"

namespace glyphrun {

struct BannerData;
struct Damage;
class Weapon;

class BaseSeasonalEventController : public engine::Component, public BaseEventController2 {
 public:
  using DeathReason = Character::DeathReason;

  BaseSeasonalEventController();

  // Percent chances of a drop at or below the soft limit, and above it.
  float chanceToDropCurrencyHigh = 0;
  float chanceToDropCurrencyLow = 0;
  int32_t currencyCount = 0;
  int32_t currencySoftLimit = 2600;
  // The day currencyCount belongs to (a date at midnight).
  engine::DateTime currencyDate;
  // The first drop after start-up shows the item-found pop-up to a player without the item.
  bool showPickupDialog = false;
  // The season's shop was found through its objective's redirect.
  bool shopFound = false;
  int32_t dropXOffset = 7;
  std::u16string itemId;
  std::u16string shopQuestId;
  std::u16string dropPrefabPath;
  // Written after the multiplier on the banner.
  std::u16string currencyAscii;

  static constexpr float DEFAULT_SEASONAL_RESOURCES_PER_LOOP = 3.0f;
  // Quest id to the per-loop amounts, one per band of five difficulty levels (1-5, 6-10,
  // 11-15, 16 and above).
  static inline std::map<std::u16string, std::vector<float>, std::less<>> seasonalResourcesPerLoop = {
      {u"temple", {2.83f, 7.45f, 7.91f, 1.64f}},         {u"icy_ridge", {0.91f, 3.36f, 2.91f, 2.0f}},
      {u"bronze_mine", {0.64f, 5.09f, 4.69f, 2.45f}},    {u"undead_crypt", {1.36f, 4.55f, 6.91f, 1.36f}},
      {u"fungus_forest", {2.91f, 6.18f, 3.36f, 2.73f}},  {u"caustic_caves", {0.82f, 3.09f, 2.91f, 2.45f}},
      {u"virovova_valley", {2.27f, 1.18f, 2.73f, 2.45f}}, {u"rocky_plateau", {0.0f, 0.0f, 0.0f, 2.27f}},
  };

  // A seasonal event without an id of its own runs nothing.
  [[nodiscard]] std::u16string GetEventId() const override { return {}; }
  [[nodiscard]] int32_t GetMaxDailyObjectives() const override { return 15; }
  void InitObjectives() override {}
  void Activated() override;
  void Deactivated() override;
  void HandleEventStartedByUser() override;
  void ParseMore(std::u16string_view sjson) override;
  void SerializeMore() override;

  virtual void HandleBannerPreSetup(BannerData& bannerData);
  [[nodiscard]] virtual bool CheckDropCondition(Character* deadChar, DeathReason reason, const Damage* dmg,
                                                float chanceToDrop);
  [[nodiscard]] virtual bool AdditionalDropCondition(Character* /*deadChar*/, DeathReason /*reason*/,
                                                     const Damage* /*dmg*/) {
    return true;
  }

  [[nodiscard]] const std::u16string& GetSeasonalItemId() const { return itemId; }
  [[nodiscard]] int32_t GetCurrencyCount() const { return currencyCount; }
  [[nodiscard]] int32_t GetCurrencyBonusLimit() const { return currencySoftLimit; }
  [[nodiscard]] float GetHighToLowDropRatio() const {
    return chanceToDropCurrencyHigh / chanceToDropCurrencyLow;
  }
  void AddCurrencyCount(int32_t amount) {
    currencyCount =
        static_cast<int32_t>(static_cast<uint32_t>(currencyCount) + static_cast<uint32_t>(amount));
  }
  // A new day starts the count again.
  void ResetCurrencyCountIfNeeded();
  void HandleCharacterDied(Character* deadChar, DeathReason reason, const Damage* dmg);

 protected:
  // A hero's hand weapon passes the test.
  [[nodiscard]] static bool EitherHand(bool (*test)(const Weapon&));

 private:
  engine::ScopedSubscription died_;
  engine::ScopedSubscription banner_;
};

}  // namespace glyphrun
