// The first generation of lost-item events: a controller per event counts one kind of play
// toward a threshold, and each threshold reached raises the rarity bonus of a shiny reward.
// Progress, bonus and part live in the event registry's progress store (which keeps nothing),
// with copies of bonus and part in the preference store.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "items/records/ItemInTreasure.h"

namespace glyphrun {

class Item;

class BaseEventController {
 public:
  BaseEventController() = default;
  virtual ~BaseEventController() = default;
  BaseEventController(const BaseEventController&) = delete;
  BaseEventController& operator=(const BaseEventController&) = delete;

  engine::Handle<Item> rewardItem;
  // The part whose handlers are active; none yet at construction.
  int32_t lastPart = -99999;

  [[nodiscard]] virtual std::u16string GetEventId() const = 0;
  [[nodiscard]] virtual std::vector<int32_t> GetProgressThresholds() const = 0;
  [[nodiscard]] virtual std::u16string GetRewardKey() const { return GetEventId(); }
  [[nodiscard]] virtual std::u16string GetProgressKey() const { return GetEventId() + u"_progress"; }
  [[nodiscard]] virtual std::u16string GetBonusKey() const { return GetEventId() + u"_bonus"; }
  [[nodiscard]] virtual std::u16string GetPartKey() const { return GetEventId() + u"_part"; }
  [[nodiscard]] virtual std::u16string GetRewardTreasureData() const { return u"treasure_3"; }
  [[nodiscard]] virtual std::u16string GetRewardItemId() const = 0;
  [[nodiscard]] virtual std::u16string GetRewardTitleTID() const = 0;
  [[nodiscard]] virtual Item* GetRewardItem();
  void ImproveReward() { ImproveReward(1, false); }
  virtual void ImproveReward(int32_t pointsGained, bool showStars);
  virtual void IncreaseRarityBonus() { SetRarityBonus(rarityBonus() + 1); }
  virtual void ProcessReward();
  virtual void ShowRewardDialog(Item* item);
  virtual void HandlePartEnded(int32_t /*endedPart*/) {}
  virtual void HandlePartStarted(int32_t /*startedPart*/) {}
  virtual void UpdateForPartChanged();

  [[nodiscard]] int32_t progress();
  void SetProgress(int32_t value);
  [[nodiscard]] int32_t rarityBonus();
  void SetRarityBonus(int32_t value);
  [[nodiscard]] int32_t part();
  void SetPart(int32_t value);

  // The reward as a treasure record: the reward item id at the bonus's rarity.
  [[nodiscard]] Data::ItemInTreasure MakeItemData();

 protected:
  // The store: the registry's (keeping nothing) unless a test puts another in its place.
  [[nodiscard]] virtual int32_t StoredProgress(const std::u16string& key, int32_t defaultValue) const;
  virtual void StoreProgress(const std::u16string& key, int32_t value);
  virtual void StoreReward(const std::u16string& key);
  [[nodiscard]] virtual bool StoreLoaded() const;
  [[nodiscard]] virtual bool HasReceivedReward() const;
  // The card of one improvement, and its step on to the next target.
  virtual void ShowCard(Item* item, int32_t from, int32_t to, int32_t target, int32_t stars);
  virtual void ContinueCard(Item* item, int32_t progressNow, int32_t target);
  // The bonus as the registry holds it; the preference copy follows when writePreference.
  [[nodiscard]] int32_t ReadBonus(bool writePreference);
  // The stored value or the preference copy before the registry has loaded.
  [[nodiscard]] int32_t ReadMirrored(const std::u16string& key, int32_t defaultValue, bool writePreference);
  // The shared improvement; the compound shield reads the bonus without writing the preference.
  void Improve(int32_t pointsGained, bool showStars, bool writeBonusPreference);
  // Whether the event is active and started in the registry.
  [[nodiscard]] bool IsRunning() const;
  // A bonus step of the parted events: from a listed bonus to its next one and its part; any
  // other bonus goes up by 1.
  struct BonusStep {
    int32_t from, to, part;
  };
  void StepBonus(std::initializer_list<BonusStep> steps);
  // Real time in seconds, for the windows after a scripted activation.
  [[nodiscard]] static double Realtime();
  // The card item of the parted events: the reward item id made by the item factory, shiny,
  // holding one "sword" record at the bonus's rarity; kept while the bonus is unchanged.
  [[nodiscard]] Item* CardItemHoldingSword();
  // A final reward: into the inventory, then its pop-up.
  void AddAndAnnounce(Item* reward);

 private:
  // The bonus the card item holding a sword was made for.
  int32_t cardItemBonus_ = 0;
};

// The lazily made singleton of each lost-item controller; tests can drop it.
template <class T>
class LazyEventSingleton {
 public:
  [[nodiscard]] static T& singleton() {
    if (!Instance()) Instance() = std::make_unique<T>();
    return *Instance();
  }
  [[nodiscard]] static T* instance() { return Instance().get(); }
  static void DestroyForTests() { Instance().reset(); }

 private:
  static std::unique_ptr<T>& Instance() {
    static std::unique_ptr<T> made;
    return made;
  }
};

}  // namespace glyphrun
