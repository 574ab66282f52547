// The goal book: goals that move through numbered steps (each completes when its progress
// reaches its threshold) and give a reward treasure once after the last; the controller
// gathers its object's goals into book pages and writes the "goals" section.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Singleton.h"
#include "foundation/core/EnumNames.h"
#include "items/ItemData.h"
#include "items/records/ItemInTreasure.h"

namespace glyphrun {

class AsciiObject;
class Item;

class GoalPageData {
 public:
  enum class ContentType : int32_t { LostItem = 0, Potions = 1, MaxLevelBaseItem = 2 };
  ContentType contentType = ContentType::LostItem;
  std::vector<class BaseGoals*> goals;
};

template <>
struct EnumNames<GoalPageData::ContentType> {
  using E = GoalPageData::ContentType;
  static constexpr std::pair<E, std::u16string_view> entries[] = {
      {E::LostItem, u"LostItem"}, {E::Potions, u"Potions"}, {E::MaxLevelBaseItem, u"MaxLevelBaseItem"}};
};

// One item of a max-level goal: an elemental variant to be used at its highest level.
struct MaxItemGoalData {
  std::u16string itemId;
  std::u16string itemIconPath;
  std::u16string itemNameTid;
  ItemData::Element element = ItemData::Element::Stone;
  int32_t progress = 0;
  int32_t goal = 10;
};

class BaseGoals : public engine::Component {
 public:
  // News for the goal book: the goal's page is to be shown (a new step, or a step read back).
  static inline engine::Event<const BaseGoals*> OnShowGoals;
  // News for the pop-ups: the goal gave its reward.
  static inline engine::Event<const BaseGoals*> OnRewardGiven;
  // How to show the next step on the card that showed a step's progress.
  using NextStepOnCard = std::function<void(Item* next, int32_t nextTarget, int32_t nextMax)>;
  // Ask: the goal book's reward card set up for a step's progress, answering how to show the
  // next step on it; nothing when no card shows. The cards' manager fills it when it is made.
  static inline std::function<NextStepOnCard(Item* reward, int32_t current, int32_t target, int32_t max)>
      setupProgressCard;

  std::u16string id;
  std::u16string displayName;
  GoalPageData::ContentType contentType = GoalPageData::ContentType::LostItem;
  bool countAsNewBookPage = true;
  std::vector<int32_t> progressThresholds;
  std::u16string iconPath;
  ItemData::Element iconElement = ItemData::Element::Stone;
  int32_t rewardEnchantBonus = 0;
  // The pictures the goal's book page may show in the room its steps leave: child objects of
  // the goal's object, named in the template, smallest first.
  std::vector<engine::Handle<AsciiObject>> doodles;

  ~BaseGoals() override;
  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override { OnFirstFrame(); }

  [[nodiscard]] int32_t goalCount() const { return static_cast<int32_t>(progressThresholds.size()); }
  [[nodiscard]] int32_t goal() const { return goal_; }
  [[nodiscard]] int32_t progress() const { return progress_; }
  [[nodiscard]] bool IsComplete() const { return goal_ >= goalCount(); }

  virtual void OnFirstFrame() {}
  [[nodiscard]] virtual std::vector<std::u16string> GetTexts() { return {}; }
  // An extra widget of a step; none here.
  [[nodiscard]] virtual AsciiObject* GetSupportingUIElement(int32_t /*goalNumber*/) { return nullptr; }
  // The items a max-level goal counts; none for other goals.
  [[nodiscard]] virtual const std::vector<MaxItemGoalData>* MaxItemGoals() const { return nullptr; }
  virtual void SetGoal(int32_t value);
  [[nodiscard]] virtual Item* GetRewardItem();
  [[nodiscard]] virtual std::u16string GetRewardItemId() const { return u"treasure_ki_no_jewel"; }
  virtual void ShowRewardDialog(Item* rewardItem);
  virtual void ClearProgress() { SetGoal(-1); }
  // Extra keys of a goal's record; nothing here.
  virtual void SerializeMore() const {}
  virtual void ParseMore(std::u16string_view /*text*/) {}
  [[nodiscard]] virtual std::u16string Serialize() const;
  virtual void Parse(const std::optional<std::u16string>& text);

  // Points beyond the step's threshold are lost; the last step gives the reward.
  void ImproveProgress(int32_t pointsGained = 1);
  // Only when every step is done: the reward, once.
  void ProcessReward();
  // Text i takes threshold i as its {0}.
  void FormatProgressThresholds(std::vector<std::u16string>& texts) const;
  [[nodiscard]] static ItemData::Rarity::Type RarityForBonus(int32_t bonus);
  // The reward treasure's contents: an enchantment of the bonus's rarity and bonus + 4 ki crystals.
  [[nodiscard]] static std::vector<Data::ItemInTreasure> RewardContents(int32_t bonus);

 protected:
  void SetProgressValue(int32_t value) { progress_ = value; }

 private:
  int32_t goal_ = -1;
  int32_t progress_ = 0;
  Item* rewardItem_ = nullptr;
  std::vector<std::string> doodleNames_;
};

class GoalController : public engine::Component, public engine::Singleton<GoalController> {
 public:
  int32_t totalGoals = 0;
  std::vector<BaseGoals*> goalData;
  std::vector<GoalPageData> goalPages;

  [[nodiscard]] static GoalController* singleton() { return instance(); }

  void Start() override;

  [[nodiscard]] int32_t GetTotalCompleted() const;
  [[nodiscard]] int32_t FindPageIndexForGoal(const BaseGoals* goal) const;
  void ProcessRewards();
  [[nodiscard]] static bool HasGoalBookAlready();
  static void MakeGoalBookCraftAvailable();
  static void TryToUnlockWorkstationTask();
  static void ShowGreenNotificationOnBook();
  static void HideGreenNotificationOnBook();

  [[nodiscard]] std::u16string Serialize() const;
  // A goal missing from the text is cleared.
  void Parse(const std::optional<std::u16string>& text);
  void ClearProgress();

  // The goals of the object, gathered into pages (the controller does it on its first frame).
  void GatherGoals();

 private:
  bool gathered_ = false;
};

}  // namespace glyphrun
