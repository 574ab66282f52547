// Goal steps, rewards, pages and the "goals" section.
#include "persistence/progress/GoalController.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "foundation/core/EnumNames.h"
#include "foundation/core/Format.h"
#include "game/GameConfig.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "items/TreasureItem.h"
#include "render/grid/AsciiObject.h"

namespace glyphrun {

// Moves goals through their steps, gives the reward after the last one and keeps the state as
// text. In BaseGoals, goal_ runs from -1 (not begun) over 0..goalCount() - 1 (the running step)
// and goalCount() (all steps done) to goalCount() + 1 (reward handled). ImproveProgress drives
// that count and ProcessReward makes the last move, while the two events and setupProgressCard
// carry the news outward. GoalController gathers its object's goals once, in Start or at the first
// Parse or ClearProgress; its totals, page lookup and saving work on that list.
BaseGoals::~BaseGoals() = default;

void BaseGoals::ReadFields(const engine::TemplateFields& f) {
  // Reads pass the present value as the default, so a key the template leaves out keeps what the
  // field already holds.
  id = f.String("id", id);
  displayName = f.String("displayName", displayName);
  if (f.Has("contentType")) {
    contentType = TryEnumFromName<GoalPageData::ContentType>(f.String("contentType"))
                      .value_or(GoalPageData::ContentType::LostItem);
  }
  countAsNewBookPage = f.Bool("countAsNewBookPage", countAsNewBookPage);
  if (f.Has("progressThresholds")) {
    progressThresholds.clear();
    for (const std::u16string& entry : f.Array("progressThresholds")) {
      // An entry is bare text, so it is wrapped into a one-key record that Int can read: "25"
      // becomes {v:25} and gives 25. An entry that does not parse counts as 1.
      const auto one = engine::TemplateFields::Parse(u"{v:" + entry + u"}", f.source());
      progressThresholds.push_back(one ? one->Int("v", 1) : 1);
    }
  }
  iconPath = f.String("iconPath", iconPath);
  if (f.Has("iconElement")) iconElement = ItemData::ParseElement(f.String("iconElement"));
  rewardEnchantBonus = f.Int("rewardEnchantBonus", rewardEnchantBonus);
  if (f.Has("doodles")) {
    doodleNames_.clear();
    for (const std::u16string& name : f.Array("doodles")) doodleNames_.push_back(engine::Utf16ToUtf8(name));
  }
}

void BaseGoals::Awake() {
  doodles.clear();
  for (const std::string& name : doodleNames_) {
    engine::GameObject* child = gameObject().Find(name);
    AsciiObject* doodle = child ? child->GetComponent<AsciiObject>() : nullptr;
    if (doodle) {
      doodles.emplace_back(doodle);
    } else {
      // A name without a fitting child is skipped, so doodles can be shorter than doodleNames_ and
      // its indexes need not match the template's.
      Utils::LogError("Goal " + engine::Utf16ToUtf8(id) + ": no doodle \"" + name +
                      "\" among its object's children");
    }
  }
}

// Progress restarts with the step, so a saved progress has to be put back after this call, as
// Parse does.
void BaseGoals::SetGoal(int32_t value) {
  goal_ = value;
  progress_ = 0;
}

// Bands: below 2 Uncommon, 2-3 Rare, 4-6 Heroic, 7-10 Epic, 11-15 Legendary, 16 and up
// Transcendent. The order of the tests matters: a bonus of 5 fails the first three and passes b >
// 3, so it is Heroic.
ItemData::Rarity::Type BaseGoals::RarityForBonus(int32_t b) {
  using T = ItemData::Rarity::Type;
  if (b > 15) return T::Transcendent;
  if (b > 10) return T::Legendary;
  if (b > 6) return T::Epic;
  if (b > 3) return T::Heroic;
  if (b < 2) return T::Uncommon;
  return T::Rare;
}

// Made once and kept for showing; ProcessReward makes a separate item for the inventory. A failed
// make is not kept, so the next call tries again.
Item* BaseGoals::GetRewardItem() {
  if (rewardItem_) return rewardItem_;
  Item* item = ItemFactory::MakeItem(GetRewardItemId());
  if (!item) return nullptr;
  item->isShiny = true;
  if (auto* treasure = dynamic_cast<TreasureItem*>(item)) {
    Data::ItemInTreasure sword;
    sword.id = u"sword";
    sword.rarityType = RarityForBonus(rewardEnchantBonus);
    sword.rarityBonus = rewardEnchantBonus;
    sword.showTreasureColor = true;
    treasure->itemsInTreasure = std::vector<Data::ItemInTreasure>{sword};
  }
  rewardItem_ = item;
  return item;
}

void BaseGoals::ShowRewardDialog(Item* rewardItem) {
  OnRewardGiven.Raise(this);
  (void)rewardItem;
}

// Advances at most one step per call. With a threshold of 5 and progress 4, a gain of 3 totals 7:
// progress_ stops at 5, the step advances and the next one starts at 0.
void BaseGoals::ImproveProgress(int32_t pointsGained) {
  const int32_t step = goal_;
  // Outside the steps there is no threshold to index, so 1 is used: a goal at -1 needs a single
  // point to reach step 0.
  const bool beyond = step < 0 || step >= goalCount();
  const int32_t max = beyond ? 1 : progressThresholds[static_cast<size_t>(step)];
  const int32_t current = progress_;
  // Summed in 64 bits so that a large gain cannot overflow before the cap is applied.
  const int64_t total = static_cast<int64_t>(current) + pointsGained;
  progress_ = static_cast<int32_t>(std::min<int64_t>(max, total));
  // Must come before SetGoal, which zeroes progress_ and would lose the value the card is to show.
  const NextStepOnCard nextOnCard =
      setupProgressCard ? setupProgressCard(GetRewardItem(), current, progress_, max) : NextStepOnCard();
  if (total < max || step >= goalCount()) return;
  SetGoal(step + 1);
  if (step + 1 < goalCount()) {
    if (nextOnCard) nextOnCard(GetRewardItem(), 0, progressThresholds[static_cast<size_t>(step + 1)]);
    GoalController::ShowGreenNotificationOnBook();
    OnShowGoals.Raise(this);
  } else {
    GoalController::HideGreenNotificationOnBook();
    ProcessReward();
  }
}

void BaseGoals::ProcessReward() {
  if (goal_ != goalCount()) return;
  // Moved on before the item is made and the event raised, so a repeated or nested call no longer
  // matches goalCount() and gives nothing. The saved goalCount() + 1 keeps that true after
  // loading.
  SetGoal(goalCount() + 1);
  Item* item = ItemFactory::MakeItem(GetRewardItemId());
  if (!item) {
    Utils::LogError(u"The goal reward item is missing: " + GetRewardItemId());
    return;
  }
  if (auto* treasure = dynamic_cast<TreasureItem*>(item))
    treasure->itemsInTreasure = RewardContents(rewardEnchantBonus);
  if (Inventory* inventory = Inventory::singleton()) inventory->AddItem(item, 1, true);
  ShowRewardDialog(item);
}

std::vector<Data::ItemInTreasure> BaseGoals::RewardContents(int32_t b) {
  Data::ItemInTreasure enchantment;
  enchantment.id = u"enchantment";
  enchantment.rarityType = RarityForBonus(b);
  enchantment.rarityBonus = b;
  enchantment.showTreasureColor = true;
  Data::ItemInTreasure crystals;
  crystals.id = u"ki_crystal";
  crystals.countMin = crystals.countMax = b + 4;
  crystals.rarityType = ItemData::Rarity::Type::Common;
  return {enchantment, crystals};
}

void BaseGoals::FormatProgressThresholds(std::vector<std::u16string>& texts) const {
  for (size_t i = 0; i < texts.size() && i < progressThresholds.size(); ++i)
    texts[i] = Format(texts[i], progressThresholds[i]);
}

std::u16string BaseGoals::Serialize() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"goal", goal_);
  SlimJson::AddProperty(u"progress", progress_);
  SerializeMore();
  return SlimJson::EndSerialization();
}

void BaseGoals::Parse(const std::optional<std::u16string>& text) {
  if (!text) {
    ClearProgress();
    return;
  }
  SetGoal(SlimJson::ParseInt(*text, u"goal", 0));
  progress_ = SlimJson::ParseInt(*text, u"progress", 0);
  // A goal at -1 or with its reward handled (goalCount() + 1) does not ask for its page.
  if (goal_ >= 0 && goal_ <= goalCount()) OnShowGoals.Raise(this);
  ParseMore(*text);
}

// ---- Controller.

void GoalController::Start() {
  GatherGoals();
  if (Inventory* inventory = Inventory::singleton()) {
    inventory->OnItemGained.Subscribe(this, [](Item* item, int32_t) {
      const GameConfig* config = GameConfig::singleton();
      if (item && item->isLost && !HasGoalBookAlready() && config && config->IsVLRPG())
        MakeGoalBookCraftAvailable();
    });
  }
}

void GoalController::GatherGoals() {
  if (gathered_) return;
  gathered_ = true;
  goalData.clear();
  // Page 0 starts empty, and a goal either opens a page or joins the last one. Goals A, B and C
  // with countAsNewBookPage true, false and true give: empty, A with B, C, empty.
  // FindPageIndexForGoal then answers 1, 1 and 2.
  goalPages.assign(1, GoalPageData{});
  totalGoals = 0;
  for (BaseGoals* g : gameObject().GetComponents<BaseGoals>()) {
    if (!g->enabled()) continue;
    goalData.push_back(g);
    totalGoals += g->goalCount();
    if (g->countAsNewBookPage) goalPages.emplace_back();
    goalPages.back().goals.push_back(g);
    // Goals sharing a page overwrite each other here, so the last one's type stands.
    goalPages.back().contentType = g->contentType;
  }
  goalPages.emplace_back();
}

int32_t GoalController::GetTotalCompleted() const {
  int32_t total = 0;
  // The clamp hides the states around the steps: with three steps, -1 counts as 0 and 4 (reward
  // handled) as 3.
  for (const BaseGoals* g : goalData) total += std::clamp(g->goal(), 0, g->goalCount());
  return total;
}

int32_t GoalController::FindPageIndexForGoal(const BaseGoals* goal) const {
  for (size_t i = 0; i < goalPages.size(); ++i) {
    const auto& goals = goalPages[i].goals;
    if (std::find(goals.begin(), goals.end(), goal) != goals.end()) return static_cast<int32_t>(i);
  }
  return -1;
}

void GoalController::ProcessRewards() {
  for (BaseGoals* g : goalData) g->ProcessReward();
}

bool GoalController::HasGoalBookAlready() {
  const Inventory* inventory = Inventory::singleton();
  return inventory && inventory->GetFirstItemWithId(u"goal_book") != nullptr;
}

void GoalController::MakeGoalBookCraftAvailable() {
  if (QuestController* quests = QuestController::singleton()) quests->MakeAvailable(u"craft_goal_book");
}

void GoalController::TryToUnlockWorkstationTask() {
  const Inventory* inventory = Inventory::singleton();
  if (!inventory || HasGoalBookAlready()) return;
  for (const auto& item : inventory->GetAllItems()) {
    if (item && item->isLost) {
      MakeGoalBookCraftAvailable();
      return;
    }
  }
}

void GoalController::ShowGreenNotificationOnBook() {
  const Inventory* inventory = Inventory::singleton();
  if (Item* book = inventory ? inventory->GetFirstItemWithId(u"goal_book") : nullptr)
    book->SetHasInteracted(false);
}

void GoalController::HideGreenNotificationOnBook() {
  const Inventory* inventory = Inventory::singleton();
  if (Item* book = inventory ? inventory->GetFirstItemWithId(u"goal_book") : nullptr)
    book->SetHasInteracted(true);
}

std::u16string GoalController::Serialize() const {
  std::vector<std::pair<std::u16string, std::u16string>> records;
  // Goal records are finished before the section's own serialization begins, then added under
  // their ids, which therefore must differ between goals.
  for (const BaseGoals* g : goalData) records.emplace_back(g->id, g->Serialize());
  SlimJson::BeginSerialization();
  for (const auto& [key, record] : records) SlimJson::AddProperty(key, std::u16string_view(record));
  return SlimJson::EndSerialization();
}

void GoalController::Parse(const std::optional<std::u16string>& text) {
  // Text may be read before the first frame; without this goalData would still be empty and no
  // goal would be restored.
  GatherGoals();
  if (!text) {
    ClearProgress();
    return;
  }
  for (BaseGoals* g : goalData) {
    std::optional<std::u16string> record = SlimJson::Parse(*text, g->id);
    if (record) {
      g->Parse(record);
    } else {
      g->ClearProgress();
    }
  }
}

void GoalController::ClearProgress() {
  GatherGoals();
  for (BaseGoals* g : goalData) g->ClearProgress();
}

}  // namespace glyphrun
