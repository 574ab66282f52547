// The lost-item goals' lifecycle and steps, and the maximum-level goals' save.
#include "persistence/GoalFamilies.h"

#include <algorithm>

#include "actors/Bullet.h"
#include "actors/Character.h"
#include "actors/Damage.h"
#include "actors/Hero.h"
#include "actors/StatModController.h"
#include "actors/StatModifier.h"
#include "actors/Weapon.h"
#include "content/CustomQuestsController.h"
#include "engine/TemplateFields.h"
#include "engine/Time.h"
#include "foundation/SlimJson.h"
#include "foundation/Te.h"
#include "foundation/core/Format.h"
#include "foundation/records/CustomQuestInstance.h"
#include "game/GameStates.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "ui/screens/GoalBookScreen.h"

namespace glyphrun {

namespace {

template <class Event, class Handler>
std::function<void()> Listen(Event& event, const engine::Object* owner, Handler handler) {
  engine::Subscription s = event.Subscribe(owner, std::move(handler));
  return [&event, s] { event.Unsubscribe(s); };
}

std::u16string Trimmed(std::u16string text) {
  const auto first = text.find_first_not_of(u' ');
  if (first == std::u16string::npos) return {};
  const auto last = text.find_last_not_of(u' ');
  return text.substr(first, last - first + 1);
}

std::vector<std::u16string> Lines(std::u16string_view prefix, int count) {
  std::vector<std::u16string> ids;
  for (int i = 1; i <= count; ++i) ids.push_back(std::u16string(prefix) + ToText(i));
  return ids;
}

// A status stack of the character's whose first status has that id.
bool FirstOfAStackIs(const StatModController* mods, std::u16string_view statusId) {
  if (!mods) return false;
  for (const auto& [key, stack] : mods->statModifierDict) {
    const StatModifier* first = stack && !stack->empty() ? stack->front().get() : nullptr;
    if (first && first->id == statusId) return true;
  }
  return false;
}

void WriteList(std::u16string_view key, const std::optional<std::vector<std::u16string>>& list) {
  if (list) SlimJson::AddProperty(key, *list);
}

}  // namespace

// ---- Lost-item goals.

LostItemGoals::~LostItemGoals() = default;

void LostItemGoals::ReadFields(const engine::TemplateFields& f) {
  BaseGoals::ReadFields(f);
  goalItemId = f.String("goalItemId", goalItemId);
  goalQuestId = f.String("goalQuestId", goalQuestId);
}

bool LostItemGoals::HeroIs(const Character* character) {
  const GameStates* states = GameStates::Singleton();
  return character && states && states->hero.get() == character;
}

std::vector<std::u16string> LostItemGoals::GetTexts() {
  std::u16string questTitle = goalQuestId;
  if (const CustomQuestsController* board = CustomQuestsController::singleton()) {
    if (board->GetQuestDefinitionById(goalQuestId)) questTitle = Te::xt(goalQuestId);
  }
  std::u16string itemName;
  if (const Item* prototype = ItemFactory::GetPrefabForId(goalItemId)) {
    itemName = prototype->GetName();
  } else {
    itemName = Te::xt(u"tid_anvil_11");
    if (itemName.size() > 5) itemName = itemName.substr(2, itemName.size() - 4);
  }
  std::vector<std::u16string> texts{Format(Te::xt(u"tid_info_goal_quest_item"), questTitle, itemName)};
  for (const std::u16string& tid : ExtraLineIds()) texts.push_back(Trimmed(Te::xt(tid)));
  FormatProgressThresholds(texts);
  return texts;
}

void LostItemGoals::DetachStep() {
  for (auto& unsubscribe : stepHandlers_) unsubscribe();
  stepHandlers_.clear();
}

void LostItemGoals::UnsubscribeLifecycle() {
  for (auto& unsubscribe : lifecycleHandlers_) unsubscribe();
  lifecycleHandlers_.clear();
}

void LostItemGoals::SetGoal(int32_t newGoal) {
  DetachStep();
  UnsubscribeLifecycle();
  if (goal() == goalCount() - 1 && questCompleted_) {
    questCompleted_();
    questCompleted_ = nullptr;
  }
  BaseGoals::SetGoal(newGoal);
  if (newGoal == 0) {
    if (Inventory::HasItemById(goalItemId)) {
      SetGoal(1);
      return;
    }
    if (Inventory* inventory = Inventory::singleton()) {
      lifecycleHandlers_.push_back(Listen(inventory->OnItemGained, this, [this](Item* item, int32_t) {
        if (item && item->id == goalItemId) SetGoal(1);
      }));
    }
  } else if (newGoal == -1) {
    CustomQuestsController* board = CustomQuestsController::singleton();
    if (board && (board->GetCompletedCount(goalQuestId) > 0 || board->IsActive(goalQuestId))) {
      SetGoal(0);
      return;
    }
    if (board) {
      lifecycleHandlers_.push_back(Listen(board->OnQuestStarted, this,
                                          [this](const std::shared_ptr<Data::CustomQuestInstance>& quest) {
                                            if (quest && quest->customQuestId.value_or(u"") == goalQuestId)
                                              SetGoal(0);
                                          }));
    }
  }
  if (goal() >= 1) AttachStep(goal());
}

void LostItemGoals::ClearProgress() {
  SetGoal(-1);
}

void LostItemGoals::ParseMore(std::u16string_view /*text*/) {
  if (questCompleted_) {
    questCompleted_();
    questCompleted_ = nullptr;
  }
  CustomQuestsController* board = CustomQuestsController::singleton();
  if (goal() < goalCount() && board) {
    questCompleted_ = Listen(board->OnQuestCompleted, this,
                             [this](const std::shared_ptr<Data::CustomQuestInstance>& quest) {
                               if (quest) ReportEpicQuestCompleted(quest->customQuestId.value_or(u""));
                             });
  }
}

void LostItemGoals::ReportEpicQuestCompleted(std::u16string_view questId) {
  if (questId != goalQuestId || !Inventory::HasItemById(goalItemId)) return;
  if (questCompleted_) {
    questCompleted_();
    questCompleted_ = nullptr;
  }
  GoalBookScreen::ScheduleShowGoals(this);
}

void LostItemGoals::CountUnique(std::optional<std::vector<std::u16string>>& ids,
                                std::optional<std::vector<std::u16string>>* names,
                                const std::u16string& entryId, const std::u16string& name) {
  if (!ids) ids.emplace();
  if (names && !*names) names->emplace();
  if (std::find(ids->begin(), ids->end(), entryId) == ids->end()) {
    ids->push_back(entryId);
    if (names) {
      (*names)->push_back(name);
      std::sort((*names)->begin(), (*names)->end());
    }
    ImproveProgress(1);
    return;
  }
  const auto size = static_cast<int32_t>(ids->size());
  if (progress() < size) ImproveProgress(size - progress());
}

// ---- Aether talisman.

std::vector<std::u16string> AetherTalismanGoals::ExtraLineIds() const {
  return Lines(u"tid_info_transporeltive_", 4);
}

void AetherTalismanGoals::OnDestroy() {
  LostItemGoals::OnDestroy();
  if (singleton == this) singleton = nullptr;
}

void AetherTalismanGoals::AttachStep(int32_t step) {
  if (step == 1) {
    Keep(Listen(Character::OnCharacterDamagePrevented, this, [this](Character* c, Damage& d, int32_t amount) {
      const auto* hero = dynamic_cast<Hero*>(c);
      if (HeroIs(c) && hero && d.GetElement() == ItemData::Element::Fire &&
          hero->HasItemEquipped(u"aether_talisman"))
        ImproveProgress(amount);
    }));
  } else if (step == 3) {
    Keep(Listen(Character::OnCharacterDied, this,
                [this](Character* c, Character::DeathReason reason, const Damage* d) {
                  const Character* owner = d ? d->Owner.get() : nullptr;
                  if (c && reason == Character::DeathReason::Unmake && owner && owner->id == u"voidweaver" &&
                      d->tags.Contains(u"aether_talisman"))
                    CountUnique(uniqueFoeIDs, &uniqueFoeNames, c->id, c->displayName);
                }));
  }
}

void AetherTalismanGoals::ReportEnemyKilledUnstable(float armorToGain) {
  if (goal() != 4) return;
  armorGained += armorToGain;
  const auto whole = static_cast<int32_t>(armorGained);
  if (progress() < whole) ImproveProgress(whole - progress());
}

void AetherTalismanGoals::ClearProgress() {
  LostItemGoals::ClearProgress();
  uniqueFoeIDs.reset();
  uniqueFoeNames.reset();
  armorGained = 0;
}

void AetherTalismanGoals::SerializeMore() const {
  if (goal() != 3) return;
  WriteList(u"uniqueFoeIDs", uniqueFoeIDs);
  WriteList(u"uniqueFoeNames", uniqueFoeNames);
}

void AetherTalismanGoals::ParseMore(std::u16string_view text) {
  LostItemGoals::ParseMore(text);
  if (SlimJson::HasKey(text, u"uniqueFoeIDs")) {
    uniqueFoeIDs = SlimJson::ParseArray(text, u"uniqueFoeIDs");
    uniqueFoeNames = SlimJson::ParseArray(text, u"uniqueFoeNames");
  } else {
    uniqueFoeIDs.reset();
    uniqueFoeNames.reset();
  }
  armorGained = static_cast<float>(progress());
}

// ---- Blade of god.

std::vector<std::u16string> BladeOfGodGoals::ExtraLineIds() const {
  return Lines(u"tid_info_titanic_", 4);
}

void BladeOfGodGoals::OnDestroy() {
  LostItemGoals::OnDestroy();
  if (singleton == this) singleton = nullptr;
}

void BladeOfGodGoals::AttachStep(int32_t step) {
  if (step == 1) {
    Keep(Listen(Character::OnCharacterDied, this,
                [this](Character* c, Character::DeathReason, const Damage* d) {
                  const Bullet* bullet = d ? d->bullet.get() : nullptr;
                  const Weapon* weapon = bullet ? bullet->weapon() : nullptr;
                  if (c && c->id.starts_with(u"spider_boss") && weapon && weapon->id == u"blade_of_god")
                    ImproveProgress(1);
                }));
  }
}

void BladeOfGodGoals::ReportEnemyKilledWithBladeSuperAttack(Character* c) {
  if (goal() != 2 || !c) return;
  if (!uniqueFoeIDs) uniqueFoeIDs.emplace();
  if (!uniqueFoeNames) uniqueFoeNames.emplace();
  if (std::find(uniqueFoeIDs->begin(), uniqueFoeIDs->end(), c->id) != uniqueFoeIDs->end()) return;
  uniqueFoeIDs->push_back(c->id);
  uniqueFoeNames->push_back(c->displayName);
  std::sort(uniqueFoeNames->begin(), uniqueFoeNames->end());
  part2EnemiesKilledCount += 1;
}

void BladeOfGodGoals::ReportSmiteGained(int32_t count) {
  if (goal() == 2) {
    const int32_t pending = part2EnemiesKilledCount;
    part2EnemiesKilledCount = 0;
    if (pending > 0) ImproveProgress(pending);
  } else if (goal() == 3 && count > 0 &&
             engine::Time::realtimeSinceStartup() - realtimeAbilityActivatedWithRuneweave <= 4) {
    ImproveProgress(count);
  }
}

void BladeOfGodGoals::ReportSmiteDamage(int32_t damageAmount, const Damage& /*dmg*/,
                                        int32_t foeHealthBeforeSmite, Character* c) {
  if (goal() != 4 || !c || foeHealthBeforeSmite <= 0) return;
  const int32_t points = damageAmount + std::min(0, c->Hitpoints());
  if (points > 0) ImproveProgress(points);
}

void BladeOfGodGoals::ClearProgress() {
  LostItemGoals::ClearProgress();
  uniqueFoeIDs.reset();
  uniqueFoeNames.reset();
  part2EnemiesKilledCount = 0;
}

void BladeOfGodGoals::SerializeMore() const {
  if (goal() != 2) return;
  WriteList(u"uniqueFoeIDs", uniqueFoeIDs);
  WriteList(u"uniqueFoeNames", uniqueFoeNames);
}

void BladeOfGodGoals::ParseMore(std::u16string_view text) {
  LostItemGoals::ParseMore(text);
  uniqueFoeIDs = SlimJson::ParseArray(text, u"uniqueFoeIDs");
  uniqueFoeNames = SlimJson::ParseArray(text, u"uniqueFoeNames");
}

// ---- Crusader shield.

std::vector<std::u16string> CrusaderShieldGoals::ExtraLineIds() const {
  return Lines(u"tid_info_crusader_", 6);
}

void CrusaderShieldGoals::OnDestroy() {
  LostItemGoals::OnDestroy();
  if (singleton == this) singleton = nullptr;
}

void CrusaderShieldGoals::AttachStep(int32_t step) {
  if (step == 1) {
    Keep(Listen(StatModController::OnDebuffAdded, this, [this](Character*, StatModifier* status) {
      if (status && status->id == u"sanctity") ImproveProgress(1);
    }));
  } else if (step == 4) {
    Keep(Listen(Character::OnCharacterWasHealed, this, [this](Character* c, const Damage& heal) {
      if (HeroIs(c) && heal.tags.Contains(u"crusader_shield")) ImproveProgress(heal.amount);
    }));
  } else if (step == 6) {
    Keep(Listen(StatModController::OnCleanse, this, [this](Character*, StatModifier* status) {
      if (status && status->id == u"pure") ImproveProgress(1);
    }));
  }
}

void CrusaderShieldGoals::ReportDebuffExpired(int32_t remainingDuration) {
  if (goal() == 2 && remainingDuration < 1) ImproveProgress(1);
}

void CrusaderShieldGoals::ReportDebuffDecay() {
  if (goal() != 3) return;
  if (++totalDurationDecay < 30) return;
  totalDurationDecay = 0;
  ImproveProgress(1);
}

void CrusaderShieldGoals::ReportPurePreventedDebuff(const StatModifier* /*debuff*/) {
  if (goal() == 5) ImproveProgress(1);
}

void CrusaderShieldGoals::ClearProgress() {
  LostItemGoals::ClearProgress();
  totalDurationDecay = 0;
}

// ---- Cult mask.

std::vector<std::u16string> CultMaskGoals::ExtraLineIds() const {
  return Lines(u"tid_info_mask_", 5);
}

void CultMaskGoals::OnDestroy() {
  LostItemGoals::OnDestroy();
  if (singleton == this) singleton = nullptr;
}

void CultMaskGoals::AttachStep(int32_t step) {
  if (step == 2) {
    Keep(Listen(StatModController::OnDebuffAdded, this, [this](Character* c, StatModifier* status) {
      const GameStates* states = GameStates::Singleton();
      const Hero* hero = states ? states->hero.get() : nullptr;
      if (!status || status->isPositiveBuff || !c || HeroIs(c) || !hero ||
          !hero->HasItemEquipped(u"cult_mask"))
        return;
      CountUnique(uniqueDebuffIDs, nullptr, status->id, status->id);
    }));
  }
}

void CultMaskGoals::ReportBuffExtended() {
  if (goal() == 5) ImproveProgress(1);
}

void CultMaskGoals::ClearProgress() {
  LostItemGoals::ClearProgress();
  uniqueDebuffIDs.reset();
}

void CultMaskGoals::SerializeMore() const {
  if (goal() == 2) WriteList(u"uniqueDebuffIDs", uniqueDebuffIDs);
}

void CultMaskGoals::ParseMore(std::u16string_view text) {
  LostItemGoals::ParseMore(text);
  uniqueDebuffIDs = SlimJson::ParseArray(text, u"uniqueDebuffIDs");
}

// ---- Fire talisman.

std::vector<std::u16string> FireTalismanGoals::ExtraLineIds() const {
  return Lines(u"tid_info_blow_", 5);
}

void FireTalismanGoals::AttachStep(int32_t step) {
  if (step == 1) {
    Keep(Listen(Character::OnCharacterDamagePrevented, this, [this](Character* c, Damage& d, int32_t amount) {
      const auto* hero = dynamic_cast<Hero*>(c);
      if (HeroIs(c) && hero && d.GetElement() == ItemData::Element::Ice &&
          hero->HasItemEquipped(u"fire_talisman"))
        ImproveProgress(amount);
    }));
  } else if (step == 3) {
    Keep(Listen(StatModController::OnDebuffAdded, this, [this](Character* c, StatModifier* status) {
      if (c && status && status->id == u"ignition")
        CountUnique(uniqueFoeIDs, &uniqueFoeNames, c->id, c->displayName);
    }));
  } else if (step == 4) {
    Keep(Listen(Character::OnCharacterTookDamage, this, [this](Character*, const Damage& d) {
      if (d.type == Damage::Type::Dot && d.tags.Contains(u"Ignition")) ImproveProgress(d.amount);
    }));
  } else if (step == 5) {
    Keep(Listen(Character::OnCharacterTookDamage, this, [this](Character* c, const Damage& d) {
      if (!c || d.type != Damage::Type::Super || !d.tags.Contains(u"Devour") || !d.tags.Contains(u"Fire"))
        return;
      if (d.startHitpoints <= 0) return;
      const int32_t points = d.amount + std::min(0, c->Hitpoints());
      if (points > 0) ImproveProgress(points);
    }));
  }
}

void FireTalismanGoals::ClearProgress() {
  LostItemGoals::ClearProgress();
  uniqueFoeIDs.reset();
  uniqueFoeNames.reset();
}

void FireTalismanGoals::SerializeMore() const {
  if (goal() != 3) return;
  WriteList(u"uniqueFoeIDs", uniqueFoeIDs);
  WriteList(u"uniqueFoeNames", uniqueFoeNames);
}

void FireTalismanGoals::ParseMore(std::u16string_view text) {
  LostItemGoals::ParseMore(text);
  uniqueFoeIDs = SlimJson::ParseArray(text, u"uniqueFoeIDs");
  uniqueFoeNames = SlimJson::ParseArray(text, u"uniqueFoeNames");
}

// ---- Skeleton arm.

std::vector<std::u16string> SkeletonArmGoals::ExtraLineIds() const {
  return Lines(u"tid_info_wild_ride_", 4);
}

void SkeletonArmGoals::OnDestroy() {
  LostItemGoals::OnDestroy();
  if (singleton == this) singleton = nullptr;
}

void SkeletonArmGoals::SetGoal(int32_t newGoal) {
  if (goal() == 3 && newGoal != 3) runestoneProgress = 0;
  LostItemGoals::SetGoal(newGoal);
}

void SkeletonArmGoals::AttachStep(int32_t step) {
  if (step == 2) {
    Keep(Listen(Character::OnCharacterEvaded, this, [this](Character* c, Bullet* bullet) {
      const Character* owner = bullet ? bullet->Owner.get() : nullptr;
      const StatModController* mods = c ? c->statModController.get() : nullptr;
      if (HeroIs(c) && owner && owner->HasTag(u"boss") && FirstOfAStackIs(mods, u"pick_pocket"))
        ImproveProgress(1);
    }));
  }
}

void SkeletonArmGoals::ReportPickPocketGained() {
  if (goal() == 1) ImproveProgress(1);
}

void SkeletonArmGoals::ReportItemStolen(const Item* item) {
  if (goal() != 3 || !item || item->id != u"runestone") return;
  int bit = 0;
  switch (item->element) {
    case ItemData::Element::Fire:
      bit = 3;
      break;
    case ItemData::Element::Vigor:
      bit = 1;
      break;
    case ItemData::Element::AEther:
      bit = 2;
      break;
    case ItemData::Element::Ice:
      bit = 4;
      break;
    default:
      bit = 0;
      break;
  }
  if (runestoneProgress & (1 << bit)) return;
  runestoneProgress |= 1 << bit;
  ImproveProgress(1);
}

void SkeletonArmGoals::ClearProgress() {
  LostItemGoals::ClearProgress();
  runestoneProgress = 0;
}

void SkeletonArmGoals::SerializeMore() const {
  if (runestoneProgress != 0) SlimJson::AddProperty(u"runestones", runestoneProgress);
}

void SkeletonArmGoals::ParseMore(std::u16string_view text) {
  // After a load this goal does not react to the epic quest's completion.
  runestoneProgress = SlimJson::ParseInt(text, u"runestones", 0);
}

// ---- Maximum-level goals.

void MaxBaseItemGoals::ReadFields(const engine::TemplateFields& f) {
  BaseGoals::ReadFields(f);
  itemId = f.String("itemId", itemId);
  if (f.Has("maxItemGoalsData")) {
    maxItemGoalsData.clear();
    for (const engine::TemplateFields& entry : f.Records("maxItemGoalsData")) {
      Data d;
      d.itemId = entry.String("itemId");
      d.itemIconPath = entry.String("itemIconPath");
      d.itemNameTid = entry.String("itemNameTid");
      d.element = ItemData::ParseElement(entry.String("element"));
      d.goal = entry.Int("goal", d.goal);
      maxItemGoalsData.push_back(d);
    }
  }
}

void MaxBaseItemGoals::OnFirstFrame() {
  ItemFactory::OnReroll.Subscribe(this,
                                  [this](Item* oldItem, Item* newItem) { HandleReroll(oldItem, newItem); });
}

void MaxBaseItemGoals::HandleReroll(Item* /*oldItem*/, Item* newItem) {
  if (!newItem) return;
  for (const Data& d : maxItemGoalsData) {
    if (d.itemId == newItem->id && d.progress == 0) GoalBookScreen::ScheduleShowGoals(this);
  }
}

void MaxBaseItemGoals::SetGoal(int32_t newGoal) {
  BaseGoals::SetGoal(newGoal);
  if (newGoal >= goalCount()) ProcessReward();
}

void MaxBaseItemGoals::ClearProgress() {
  BaseGoals::SetGoal(-1);
  for (Data& d : maxItemGoalsData) d.progress = 0;
}

void MaxBaseItemGoals::SerializeMore() const {
  std::vector<int32_t> progress;
  for (const Data& d : maxItemGoalsData) progress.push_back(d.progress);
  SlimJson::AddProperty(u"pgrss", progress);
}

void MaxBaseItemGoals::ParseMore(std::u16string_view text) {
  const std::vector<std::u16string> values =
      SlimJson::ParseArray(text, u"pgrss").value_or(std::vector<std::u16string>{});
  int32_t done = 0;
  for (size_t i = 0; i < maxItemGoalsData.size(); ++i) {
    Data& d = maxItemGoalsData[i];
    d.progress = i < values.size() ? SlimJson::ParseInt(u"{v:" + values[i] + u"}", u"v", 0) : 0;
    if (d.progress >= d.goal) ++done;
  }
  if (done < goalCount()) SetGoal(done);
}

}  // namespace glyphrun
