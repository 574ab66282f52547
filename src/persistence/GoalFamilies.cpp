// The lost-item goals' lifecycle and steps, and the maximum-level goals' save.
#include "persistence/GoalFamilies.h"

#include <algorithm>

#include "abilities/BladeOfGodActivatedAbility.h"
#include "abilities/BladeOfGodActivationState.h"
#include "abilities/CultMask.h"
#include "abilities/IAbilityActivationProvider.h"
#include "abilities/SkeletonArmActivationState.h"
#include "abilities/Summon.h"
#include "actors/Bullet.h"
#include "actors/Character.h"
#include "actors/Damage.h"
#include "actors/Hero.h"
#include "actors/HiddenMaxLevelRevert.h"
#include "actors/PureStatMod.h"
#include "actors/SanctityStatMod.h"
#include "actors/StatModController.h"
#include "events/screens/TitanicUniqueFoesRow.h"
#include "actors/StatModifier.h"
#include "actors/UnstableStatMod.h"
#include "actors/Weapon.h"
#include "content/quests/CustomQuestsController.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "events/EventController.h"
#include "events/legacy/FireTalismanEventController.h"
#include "events/legacy/TheInitiateEventController.h"
#include "foundation/SlimJson.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/records/CustomQuestInstance.h"
#include "game/GameStates.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "persistence/screens/GoalWidgets.h"
#include "ui/HyperlinkButton.h"
#include "ui/screens/AbilityActivationHUD.h"
#include "ui/screens/books/GoalBookScreen.h"
#include "ui/screens/RewardProgressCard.h"
#include "ui/screens/RewardProgressCardManager.h"

namespace glyphrun {

namespace {

// The unsubscribe action of a handler; harmless once the event is gone (the HUD's is not static).
template <class Event, class Handler>
std::function<void()> Listen(Event& event, const engine::Object* owner, Handler handler) {
  // Turns game events into progress on the goals of the goal book and keeps what each goal needs
  // across a save. For lost items, goal -1 waits for the quest, 0 waits for the item, and from 1
  // on SetGoal drops the previous step's handlers and has AttachStep put in those of the new step.
  // Other events are subscribed to in Awake for the object's whole life, so the Report methods
  // check goal() themselves. Both routes end in ImproveProgress. The maximum-level goals work
  // apart from this: they count activations per element and move on one goal for each entry
  // filled.
  auto token = std::make_shared<engine::ScopedSubscription>(event.SubscribeScoped(owner, std::move(handler)));
  return [token] { token->Unsubscribe(); };
}

// Null when there are no game states or no HUD yet; the callers then attach nothing.
AbilityActivationHUD* ActivationHud() {
  const GameStates* states = GameStates::Singleton();
  return states ? states->abilityActivationHUD.get() : nullptr;
}

// A component that is not an activation provider gives an empty id, which matches none of the ids
// compared here.
std::u16string ProviderId(engine::Component* provider) {
  const auto* p = dynamic_cast<IAbilityActivationProvider*>(provider);
  return p ? p->GetId() : std::u16string();
}

// The stack of the character's whose first status has that id, or none.
const StatModController::Stack* FirstStackWhoseFirstIs(const StatModController* mods,
                                                       std::u16string_view statusId) {
  // Looks at the front status of each stack and not at those behind it. Missing and empty stacks
  // are passed over.
  if (!mods) return nullptr;
  for (const auto& [key, stack] : mods->statModifierDict) {
    const StatModifier* first = stack && !stack->empty() ? stack->front().get() : nullptr;
    if (first && first->id == statusId) return stack.get();
  }
  return nullptr;
}

// Damage less overkill: what the hit took from the target's hit points.
int32_t LessOverkill(int32_t amount, const Character& target) {
  // Relies on hit points going below zero on a fatal hit. A hit of 50 that leaves the target at
  // -20 counts 50 - 20 = 30; one that leaves it at 5 counts the full 50.
  return amount + std::min(0, target.Hitpoints());
}

// Strips plain spaces and no other white space; a text made of spaces alone becomes empty.
std::u16string Trimmed(std::u16string text) {
  const auto first = text.find_first_not_of(u' ');
  if (first == std::u16string::npos) return {};
  const auto last = text.find_last_not_of(u' ');
  return text.substr(first, last - first + 1);
}

// Numbering starts at 1: the prefix "tid_info_mask_" with a count of 5 gives "tid_info_mask_1" to
// "tid_info_mask_5".
std::vector<std::u16string> Lines(std::u16string_view prefix, int count) {
  std::vector<std::u16string> ids;
  for (int i = 1; i <= count; ++i) ids.push_back(std::u16string(prefix) + ToText(i));
  return ids;
}

bool FirstOfAStackIs(const StatModController* mods, std::u16string_view statusId) {
  return FirstStackWhoseFirstIs(mods, statusId) != nullptr;
}

void WriteList(std::u16string_view key, const std::optional<std::vector<std::u16string>>& list) {
  // An absent list writes no key at all, whereas an empty list is still written.
  if (list) SlimJson::AddProperty(key, *list);
}

std::string PrefabField(const engine::TemplateFields& f, const std::string& fallback) {
  return engine::Utf16ToUtf8(f.String("uniqueFoesGoalPrefab", engine::Utf8ToUtf16(fallback)));
}

}  // namespace

// ---- Lost-item goals.

LostItemGoals::~LostItemGoals() = default;

void LostItemGoals::ReadFields(const engine::TemplateFields& f) {
  BaseGoals::ReadFields(f);
  goalItemId = f.String("goalItemId", goalItemId);
  goalQuestId = f.String("goalQuestId", goalQuestId);
  learnMoreUrl = f.String("learnMoreUrl", learnMoreUrl);
}

// The handler keeps a reference to realtime and writes to it later, so the float must outlive the
// subscription. The callers pass a member of the same goal object. An activation by hand leaves
// the time as it was.
void LostItemGoals::ListenScriptedActivation(std::u16string providerId, float& realtime) {
  AbilityActivationHUD* hud = ActivationHud();
  if (!hud) return;
  Keep(Listen(
      hud->OnActivated, this,
      [providerId = std::move(providerId), &realtime](
          engine::Component* provider, SuperAbilityActivationState*, bool byScript) {
        if (byScript && ProviderId(provider) == providerId) realtime = engine::Time::realtimeSinceStartup();
      }));
}

bool LostItemGoals::WithinScriptedWindow(float realtime) {
  // The limit is inclusive: a difference of exactly 4 still counts. Each new scripted activation
  // moves the start of the window.
  return engine::Time::realtimeSinceStartup() - realtime <= 4;
}

HyperlinkButton* LostItemGoals::MakeHyperlinkUIElement(const std::u16string& label, const std::u16string& url) {
  const GoalBookScreen* book = GoalBookScreen::singleton();
  // The button belongs to the book and is reused, so each call overwrites the text, place and
  // address set by the one before.
  HyperlinkButton* link = book ? book->hyperlinkButton.get() : nullptr;
  if (!link) return nullptr;
  const auto length = static_cast<int>(label.size());
  // Centres the label in a width of 22: a label of 10 characters gives width 12, position (22 -
  // 10) / 2 = 6 and label centre 12 / 2 = 6.
  link->Width = length + 2;
  link->PositionX = (22 - length) / 2;
  link->SetText(label, false);
  link->label.PositionX = (length + 2) / 2;
  const bool web = HyperlinkButton::IsWebAddress(url);
  if (!web && !url.empty()) Utils::LogError(u"A goal's link is not a web address: " + url);
  // An address that fails the web test is replaced by an empty one, so the button does not keep
  // the address of the goal shown before.
  link->url = web ? url : std::u16string();
  return link;
}

AsciiObject* LostItemGoals::LearnMoreLink() const {
  return MakeHyperlinkUIElement(Te::xt(u"Learn More"), learnMoreUrl);
}

UniqueFoesGoalUI* LostItemGoals::NamesLine(engine::Handle<UniqueFoesGoalUI>& line, const std::string& prefab,
                                           const std::optional<std::vector<std::u16string>>& names,
                                           int32_t step) {
  UniqueFoesGoalUI* shown = MakeNamesLine(line, prefab);
  // A step outside the thresholds gives a total of 0 instead of reading past the end of the list.
  const int32_t total = step >= 0 && step < goalCount() ? progressThresholds[static_cast<size_t>(step)] : 0;
  if (shown) shown->Setup(names ? &*names : nullptr, total);
  return shown;
}

UniqueFoesGoalUI* LostItemGoals::MakeNamesLine(engine::Handle<UniqueFoesGoalUI>& line,
                                               const std::string& prefab) {
  // The handle serves as a cache: once the line exists it is returned as it is, and the prefab
  // name is not looked at again.
  if (UniqueFoesGoalUI* made = line.get()) return made;
  UniqueFoesGoalUI* made = nullptr;
  if (!prefab.empty()) {
    engine::GameObject* object = engine::Templates::Instantiate(prefab, &transform());
    made = object ? object->GetComponent<UniqueFoesGoalUI>() : nullptr;
    if (!made) Utils::LogError("A goal's names line is not made from \"" + prefab + "\"");
  } else {
    // Without a prefab the line is a component of the goal's own object, and one already there is
    // used before another is added.
    made = gameObject().GetComponent<UniqueFoesGoalUI>();
    if (!made) made = gameObject().AddComponent<UniqueFoesGoalUI>();
  }
  line = engine::Handle<UniqueFoesGoalUI>(made);
  return made;
}

bool LostItemGoals::HeroIs(const Character* character) {
  const GameStates* states = GameStates::Singleton();
  return character && states && states->hero.get() == character;
}

std::vector<std::u16string> LostItemGoals::GetTexts() {
  std::u16string questTitle = goalQuestId;
  if (const CustomQuestsController* board = CustomQuestsController::singleton()) {
    // The id is translated when the board knows the quest; otherwise the raw id is shown as the
    // title.
    if (board->GetQuestDefinitionById(goalQuestId)) questTitle = Te::xt(goalQuestId);
  }
  std::u16string itemName;
  // The lost items may not be in the game yet: their stand-in name, without an error.
  if (const Item* prototype =
          ItemFactory::HasPrefab(goalItemId) ? ItemFactory::GetPrefabForId(goalItemId) : nullptr) {
    itemName = prototype->GetName();
  } else {
    itemName = Te::xt(u"tid_anvil_11");
    if (itemName.size() > 5) itemName = itemName.substr(2, itemName.size() - 4);
  }
  std::vector<std::u16string> texts{Format(Te::xt(u"tid_info_goal_quest_item"), questTitle, itemName)};
  for (const std::u16string& tid : ExtraLineIds()) texts.push_back(Trimmed(Te::xt(tid)));
  // Comes last, because the thresholds are put into the complete list, with the quest line at
  // index 0 and the extra lines after it.
  FormatProgressThresholds(texts);
  return texts;
}

// Calling the stored actions is what ends the subscriptions. Clearing the list alone would leave
// the handlers attached, since a token may be shared with copies of its action.
void LostItemGoals::DetachStep() {
  for (auto& unsubscribe : stepHandlers_) unsubscribe();
  stepHandlers_.clear();
}

void LostItemGoals::UnsubscribeLifecycle() {
  for (auto& unsubscribe : lifecycleHandlers_) unsubscribe();
  lifecycleHandlers_.clear();
}

// Handlers of the old goal go first, so an event cannot count for a step that has been left. A
// goal whose condition is already met passes straight on to the next through a nested call.
void LostItemGoals::SetGoal(int32_t newGoal) {
  DetachStep();
  UnsubscribeLifecycle();
  // goal() still gives the old goal here. Leaving the last one ends the watch for the quest's
  // completion, which has nothing left to announce.
  if (goal() == goalCount() - 1 && questCompleted_) {
    questCompleted_();
    questCompleted_ = nullptr;
  }
  BaseGoals::SetGoal(newGoal);
  if (newGoal == 0) {
    if (Inventory::HasItemById(goalItemId)) {
      SetGoal(1);
      // The nested call has already attached step 1; going on from here would attach its handlers
      // a second time and count each event twice.
      return;
    }
    if (Inventory* inventory = Inventory::singleton()) {
      lifecycleHandlers_.push_back(Listen(inventory->OnItemGained, this, [this](Item* item, int32_t) {
        if (item && item->id == goalItemId) SetGoal(1);
      }));
    }
  } else if (newGoal == -1) {
    CustomQuestsController* board = CustomQuestsController::singleton();
    // A quest that is running or was completed earlier will not necessarily raise OnQuestStarted
    // again, so its present state is checked before waiting for the event.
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
  // A finished goal can get here too; its number matches no branch in the AttachStep methods, so
  // nothing is attached.
  if (goal() >= 1) AttachStep(goal());
}

void LostItemGoals::ClearProgress() {
  // The goal need not stay at -1: if the quest is already completed and the item is owned, the
  // same call carries it through 0 to 1.
  SetGoal(-1);
}

// Renews the watch for the quest's completion. The previous watch is released first, so loading
// twice does not leave two handlers, and a finished goal gets none.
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

// Opens the goal book when the goal's own quest is completed and the item is in the inventory. The
// watch is dropped before that, so one load leads to one showing at most; without the item it
// stays in place.
void LostItemGoals::ReportEpicQuestCompleted(std::u16string_view questId) {
  if (questId != goalQuestId || !Inventory::HasItemById(goalItemId)) return;
  if (questCompleted_) {
    questCompleted_();
    questCompleted_ = nullptr;
  }
  GoalBookScreen::ScheduleShowGoals(this);
}

// Counts an id the first time it is met. The names are sorted for display, so their positions do
// not correspond to those of the ids. Pass null for names when the ids themselves are shown.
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
  // A repeated id adds nothing new but repairs progress that lags behind the list: with 4 ids
  // stored and progress at 2, it adds 2.
  const auto size = static_cast<int32_t>(ids->size());
  if (progress() < size) ImproveProgress(size - progress());
}

// ---- Aether talisman.

std::vector<std::u16string> AetherTalismanGoals::ExtraLineIds() const {
  return Lines(u"tid_info_transporeltive_", 4);
}

void AetherTalismanGoals::Awake() {
  BaseGoals::Awake();
  // The newest instance takes over. Handlers of an older one that still exists compare themselves
  // with singleton and stay silent, so an event is not counted twice.
  singleton = this;
  unmade_ = UnstableStatMod::OnBearerUnmade.SubscribeScoped([this](float armorToGain) {
    if (singleton == this) ReportEnemyKilledUnstable(armorToGain);
  });
}

void AetherTalismanGoals::OnDestroy() {
  LostItemGoals::OnDestroy();
  unmade_.Unsubscribe();
  // Clears the pointer if it still refers to this object; a newer instance may have replaced it
  // already.
  if (singleton == this) singleton = nullptr;
}

void AetherTalismanGoals::ReadFields(const engine::TemplateFields& f) {
  LostItemGoals::ReadFields(f);
  uniqueFoesGoalPrefab = PrefabField(f, uniqueFoesGoalPrefab);
}

AsciiObject* AetherTalismanGoals::GetSupportingUIElement(int32_t goalNumber) {
  if (goalNumber != 3) return nullptr;
  return NamesLine(uniqueFoesGoalUI, uniqueFoesGoalPrefab, uniqueFoeNames, 3);
}

void AetherTalismanGoals::AttachStep(int32_t step) {
  if (step == 1) {
    // Progress grows by the damage prevented, not by the number of hits: fire hits with 12 and 8
    // prevented add 20. The hero must be wearing the talisman at that moment.
    Keep(Listen(Character::OnCharacterDamagePrevented, this, [this](Character* c, Damage& d, int32_t amount) {
      const auto* hero = dynamic_cast<Hero*>(c);
      if (HeroIs(c) && hero && d.GetElement() == ItemData::Element::Fire &&
          hero->HasItemEquipped(u"aether_talisman"))
        ImproveProgress(amount);
    }));
  } else if (step == 2) {
    Keep(Listen(Summon::OnSummonSummoned, this, [this](Summon* summon) {
      if (summon && summon->id == u"voidweaver") ImproveProgress(1);
    }));
  } else if (step == 3) {
    Keep(Listen(Character::OnCharacterDied, this,
                [this](Character* c, Character::DeathReason reason, const Damage* d) {
                  const Character* owner = d ? d->Owner.get() : nullptr;
                  // Testing owner also covers a null damage, so d can be used in the rest of the
                  // condition.
                  if (c && reason == Character::DeathReason::Unmake && owner && owner->id == u"voidweaver" &&
                      d->tags.Contains(u"aether_talisman"))
                    CountUnique(uniqueFoeIDs, &uniqueFoeNames, c->id, c->displayName);
                }));
  }
}

// Adds up fractions and passes on whole points. Three gains of 0.4 make 1.2, so the third one
// raises progress from 0 to 1, and the remaining 0.2 counts towards the next point.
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
  // The lists matter during step 3 alone, so saves made in other steps leave them out.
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
    // Loading into an object that was already in use must not keep the foes of the earlier game.
    uniqueFoeIDs.reset();
    uniqueFoeNames.reset();
  }
  // The running sum restarts from the saved whole points. Without this, new gains would add
  // nothing until they had overtaken the loaded progress. A fraction is lost: 7.6 resumes as 7.
  armorGained = static_cast<float>(progress());
}

// ---- Blade of god.

std::vector<std::u16string> BladeOfGodGoals::ExtraLineIds() const {
  return Lines(u"tid_info_titanic_", 4);
}

void BladeOfGodGoals::Awake() {
  BaseGoals::Awake();
  singleton = this;
  // These hooks capture nothing and read singleton when called, so they can outlive the object:
  // without an instance the step is -1 and the names are absent.
  BladeOfGodActivatedAbility::goalStep = [] { return singleton ? singleton->goal() : -1; };
  TitanicUniqueFoesRow::uniqueFoeNames = [] {
    return singleton ? singleton->uniqueFoeNames : std::optional<std::vector<std::u16string>>();
  };
  smiteGained_ = BladeOfGodActivationState::OnSmiteGained.SubscribeScoped([this](int32_t count) {
    if (singleton == this) ReportSmiteGained(count);
  });
  strikeKilled_ = BladeOfGodActivationState::OnFoeKilledByStrike.SubscribeScoped([this](Character* c) {
    if (singleton == this) ReportEnemyKilledWithBladeSuperAttack(c);
  });
  smiteDamage_ = BladeOfGodActivationState::OnSmiteDamage.SubscribeScoped(
      [this](int32_t amount, const Damage& d, int32_t healthBefore, Character* c) {
        if (singleton == this) ReportSmiteDamage(amount, d, healthBefore, c);
      });
}

void BladeOfGodGoals::OnDestroy() {
  LostItemGoals::OnDestroy();
  smiteGained_.Unsubscribe();
  strikeKilled_.Unsubscribe();
  smiteDamage_.Unsubscribe();
  if (singleton == this) singleton = nullptr;
}

void BladeOfGodGoals::ReadFields(const engine::TemplateFields& f) {
  LostItemGoals::ReadFields(f);
  uniqueFoesGoalPrefab = PrefabField(f, uniqueFoesGoalPrefab);
}

AsciiObject* BladeOfGodGoals::GetSupportingUIElement(int32_t goalNumber) {
  if (goalNumber == 3) return LearnMoreLink();
  if (goalNumber != 2) return nullptr;
  return NamesLine(uniqueFoesGoalUI, uniqueFoesGoalPrefab, uniqueFoeNames, 2);
}

void BladeOfGodGoals::AttachStep(int32_t step) {
  // Step 3 needs just the time of the activation from here; the points come through
  // ReportSmiteGained, which tests the window.
  if (step == 3) ListenScriptedActivation(u"blade", realtimeAbilityActivatedWithRuneweave);
  if (step == 1) {
    Keep(Listen(Character::OnCharacterDied, this,
                [this](Character* c, Character::DeathReason, const Damage* d) {
                  const Bullet* bullet = d ? d->bullet.get() : nullptr;
                  const Weapon* weapon = bullet ? bullet->weapon() : nullptr;
                  // The prefix takes in each variant of the boss, while the weapon must be the
                  // blade itself. A kill without a bullet, or with a bullet that has no weapon,
                  // does not count.
                  if (c && c->id.starts_with(u"spider_boss") && weapon && weapon->id == u"blade_of_god")
                    ImproveProgress(1);
                }));
  }
}

// Records a new foe but gives no progress yet. The kill waits in part2EnemiesKilledCount until the
// next smite gain, and a foe already listed is ignored.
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
    // Step 2 pays out the waiting kills, not the count passed in: three new foes add 3 at the next
    // gain, whatever its size. The counter is emptied first, so the same kills are not paid twice.
    const int32_t pending = part2EnemiesKilledCount;
    part2EnemiesKilledCount = 0;
    if (pending > 0) ImproveProgress(pending);
  } else if (goal() == 3 && count > 0 && WithinScriptedWindow(realtimeAbilityActivatedWithRuneweave)) {
    ImproveProgress(count);
  }
}

void BladeOfGodGoals::ReportSmiteDamage(int32_t damageAmount, const Damage& /*dmg*/,
                                        int32_t foeHealthBeforeSmite, Character* c) {
  // A foe already at zero hit points before the smite gives no points, so hitting a fallen one
  // does not help.
  if (goal() != 4 || !c || foeHealthBeforeSmite <= 0) return;
  const int32_t points = LessOverkill(damageAmount, *c);
  // ImproveProgress is left alone when the hit took nothing after the overkill is deducted.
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

void CrusaderShieldGoals::Awake() {
  BaseGoals::Awake();
  singleton = this;
  prevented_ = PureStatMod::OnDebuffPrevented.SubscribeScoped([this](const StatModifier* debuff) {
    if (singleton == this) ReportPurePreventedDebuff(debuff);
  });
  shortened_ = SanctityStatMod::OnDebuffShortened.SubscribeScoped([this](int32_t remainingTics) {
    if (singleton != this) return;
    // One event serves two steps: step 2 looks at what is left of the debuff, step 3 counts the
    // shortening itself. Each method checks the goal on its own.
    ReportDebuffExpired(remainingTics);
    ReportDebuffDecay();
  });
}

void CrusaderShieldGoals::OnDestroy() {
  LostItemGoals::OnDestroy();
  prevented_.Unsubscribe();
  shortened_.Unsubscribe();
  if (singleton == this) singleton = nullptr;
}

// Steps 2, 3 and 5 have no branch here because their events are subscribed to in Awake.
void CrusaderShieldGoals::AttachStep(int32_t step) {
  if (step == 1) {
    Keep(Listen(StatModController::OnDebuffAdded, this, [this](Character*, StatModifier* status) {
      if (status && status->id == u"sanctity") ImproveProgress(1);
    }));
  } else if (step == 4) {
    Keep(Listen(Character::OnCharacterWasHealed, this, [this](Character* c, const Damage& heal) {
      // The healing must reach the hero and carry the shield's tag; progress grows by the amount
      // healed.
      if (HeroIs(c) && heal.tags.Contains(u"crusader_shield")) ImproveProgress(heal.amount);
    }));
  } else if (step == 6) {
    Keep(Listen(StatModController::OnCleanse, this, [this](Character*, StatModifier* status) {
      if (status && status->id == u"pure") ImproveProgress(1);
    }));
  }
}

void CrusaderShieldGoals::ReportDebuffExpired(int32_t remainingDuration) {
  // Fewer than one tic left means that the shortening ended the debuff; a debuff with 1 tic left
  // does not count.
  if (goal() == 2 && remainingDuration < 1) ImproveProgress(1);
}

void CrusaderShieldGoals::ReportDebuffDecay() {
  if (goal() != 3) return;
  // Thirty shortenings make one point: the first 29 return here, the 30th resets the counter and
  // adds 1, so 60 give 2.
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

void CultMaskGoals::Awake() {
  BaseGoals::Awake();
  singleton = this;
  // Subscribed for the whole life of the object; ReportBuffExtended does the check for step 5.
  CultMask::OnBuffExtended.Subscribe(this, [this] { ReportBuffExtended(); });
}

void CultMaskGoals::OnDestroy() {
  LostItemGoals::OnDestroy();
  if (singleton == this) singleton = nullptr;
}

void CultMaskGoals::SetGoal(int32_t newGoal) {
  const EventController* events = EventController::instance();
  if (events && events->IsEventActiveAndStarted(u"the_initiate")) {
    TheInitiateEventController& initiate = TheInitiateEventController::singleton();
    // The event hears of the new part before the base call, because that call can move on to a
    // further goal through this method. The inner report then comes last and the event ends on the
    // final part; in the opposite order the earlier part would overwrite it.
    initiate.SetPart(newGoal);
    if (newGoal > goalCount()) initiate.MarkRewardCompleted();
  }
  LostItemGoals::SetGoal(newGoal);
}

AsciiObject* CultMaskGoals::GetSupportingUIElement(int32_t goalNumber) {
  if (goalNumber == 3) return LearnMoreLink();
  if (goalNumber != 2) return nullptr;
  // No prefab is given, so the line becomes a component of this object. The ids double as the
  // names, since no separate list of names is kept.
  return NamesLine(uniqueDebuffsGoalUI, {}, uniqueDebuffIDs, 2);
}

void CultMaskGoals::AttachStep(int32_t step) {
  if (step == 1) {
    if (AbilityActivationHUD* hud = ActivationHud()) {
      Keep(Listen(
          hud->OnActivated, this,
          [this](engine::Component* provider, SuperAbilityActivationState*, bool) {
            // Activations by hand and by script both count in step 1; step 3 accepts scripted ones
            // alone.
            if (ProviderId(provider) == u"mask") ImproveProgress(1);
          }));
    }
  } else if (step == 3) {
    ListenScriptedActivation(u"mask", realtimeAbilityActivatedWithRuneweave);
    Keep(Listen(Character::OnCharacterTookDamage, this, [this](Character* c, const Damage& d) {
      // Counts tagged damage to targets other than the hero while the window of the last scripted
      // activation is open.
      if (!c || HeroIs(c) || !d.tags.Contains(u"nagaraja") ||
          !WithinScriptedWindow(realtimeAbilityActivatedWithRuneweave))
        return;
      const int32_t points = LessOverkill(d.amount, *c);
      if (points > 0) ImproveProgress(points);
    }));
  } else if (step == 4) {
    Keep(Listen(Character::OnCharacterTookDamage, this, [this](Character* c, const Damage& d) {
      const Character* owner = d.Owner.get();
      if (!HeroIs(c) || !owner) return;
      // The attacker's feebleness is what counts: when an enemy with a stack of 3 damages the
      // hero, progress grows by 2 * 3 = 6, regardless of the damage done.
      if (const auto* stack = FirstStackWhoseFirstIs(owner->statModController.get(), u"debuff_feeble"))
        ImproveProgress(2 * static_cast<int32_t>(stack->size()));
    }));
  }
  if (step == 2) {
    Keep(Listen(StatModController::OnDebuffAdded, this, [this](Character* c, StatModifier* status) {
      const GameStates* states = GameStates::Singleton();
      const Hero* hero = states ? states->hero.get() : nullptr;
      // Counts debuffs on others while the hero wears the mask. Positive statuses and statuses on
      // the hero are left out.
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
  // Kept for step 2 alone; in later steps the list has served its purpose and stays out of the
  // save.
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

void FireTalismanGoals::Awake() {
  BaseGoals::Awake();
  singleton = this;
  // The step the event follows: the goal count once the book is complete, else its goal.
  FireTalismanEventController::goalBookStep = []() -> std::optional<int32_t> {
    // No value tells the event that there is no goal object, which differs from goal -1, where the
    // goal exists but has not begun.
    if (!singleton) return std::nullopt;
    return singleton->IsComplete() ? singleton->goalCount() : singleton->goal();
  };
}

void FireTalismanGoals::OnDestroy() {
  LostItemGoals::OnDestroy();
  // If a newer instance has taken over, the hook must stay, because it reads singleton and so
  // already serves that instance.
  if (singleton != this) return;
  singleton = nullptr;
  FireTalismanEventController::goalBookStep = nullptr;
}

void FireTalismanGoals::ReadFields(const engine::TemplateFields& f) {
  LostItemGoals::ReadFields(f);
  uniqueFoesGoalPrefab = PrefabField(f, uniqueFoesGoalPrefab);
}

AsciiObject* FireTalismanGoals::GetSupportingUIElement(int32_t goalNumber) {
  if (goalNumber != 3) return nullptr;
  return NamesLine(uniqueFoesGoalUI, uniqueFoesGoalPrefab, uniqueFoeNames, 3);
}

void FireTalismanGoals::AttachStep(int32_t step) {
  if (step == 2) {
    Keep(Listen(Summon::OnSummonSummoned, this, [this](Summon* summon) {
      if (summon && summon->id == u"cinderwisp") ImproveProgress(1);
    }));
  }
  if (step == 1) {
    Keep(Listen(Character::OnCharacterDamagePrevented, this, [this](Character* c, Damage& d, int32_t amount) {
      const auto* hero = dynamic_cast<Hero*>(c);
      if (HeroIs(c) && hero && d.GetElement() == ItemData::Element::Ice &&
          hero->HasItemEquipped(u"fire_talisman"))
        ImproveProgress(amount);
    }));
  } else if (step == 3) {
    Keep(Listen(StatModController::OnDebuffAdded, this, [this](Character* c, StatModifier* status) {
      // Distinct characters are counted by id: setting the same kind of foe alight again adds
      // nothing beyond the catching up done in CountUnique.
      if (c && status && status->id == u"ignition")
        CountUnique(uniqueFoeIDs, &uniqueFoeNames, c->id, c->displayName);
    }));
  } else if (step == 4) {
    Keep(Listen(Character::OnCharacterTookDamage, this, [this](Character*, const Damage& d) {
      // The full amount of the burn counts here; overkill is not deducted as it is in step 5.
      if (d.type == Damage::Type::Dot && d.tags.Contains(u"Ignition")) ImproveProgress(d.amount);
    }));
  } else if (step == 5) {
    Keep(Listen(Character::OnCharacterTookDamage, this, [this](Character* c, const Damage& d) {
      // All three conditions are needed: a super attack that carries both the Devour and the Fire
      // tag.
      if (!c || d.type != Damage::Type::Super || !d.tags.Contains(u"Devour") || !d.tags.Contains(u"Fire"))
        return;
      // Skips targets that were already down before the hit. For the rest, a hit of 80 that leaves
      // the foe at -30 adds 50.
      if (d.startHitpoints <= 0) return;
      const int32_t points = LessOverkill(d.amount, *c);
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

void SkeletonArmGoals::Awake() {
  BaseGoals::Awake();
  singleton = this;
  SkeletonArmActivationState::OnPickPocketGained.Subscribe(this, [this] { ReportPickPocketGained(); });
  SkeletonArmActivationState::OnItemStolen.Subscribe(this, [this](const Item* item) { ReportItemStolen(item); });
}

void SkeletonArmGoals::OnDestroy() {
  LostItemGoals::OnDestroy();
  if (singleton == this) singleton = nullptr;
}

void SkeletonArmGoals::SetGoal(int32_t newGoal) {
  // SerializeMore writes the rune mask whenever it is not zero, whatever the goal, so it has to be
  // emptied on leaving step 3. Setting goal 3 again while in it keeps the runes found.
  if (goal() == 3 && newGoal != 3) runestoneProgress = 0;
  LostItemGoals::SetGoal(newGoal);
}

AsciiObject* SkeletonArmGoals::GetSupportingUIElement(int32_t goalNumber) {
  if (goalNumber == 4) return LearnMoreLink();
  if (goalNumber != 3) return nullptr;
  if (!allRunesGoalUI) {
    AllRunesGoalUI* runes = gameObject().GetComponent<AllRunesGoalUI>();
    if (!runes) {
      runes = gameObject().AddComponent<AllRunesGoalUI>();
      // The position is set when the row is added here; a row already on the object keeps its own.
      runes->PositionX = 8;
    }
    allRunesGoalUI = engine::Handle<AllRunesGoalUI>(runes);
  }
  AllRunesGoalUI* runes = allRunesGoalUI.get();
  // Refreshed on each call, since the row is cached while the mask keeps changing.
  if (runes) runes->mask = runestoneProgress;
  return runes;
}

void SkeletonArmGoals::AttachStep(int32_t step) {
  if (step == 4) {
    ListenScriptedActivation(u"skeleton_arm", realtimeAbilityActivatedWithRuneweave);
    Keep(
        Listen(Character::OnCharacterDied, this, [this](Character*, Character::DeathReason, const Damage* d) {
          const Bullet* bullet = d ? d->bullet.get() : nullptr;
          // The killing bullet needs both tags and an open window; a pick-pocket bullet from an
          // ordinary attack is not enough.
          if (bullet && bullet->HasTag(u"pick_pocket") && bullet->HasTag(u"activated_ability") &&
              WithinScriptedWindow(realtimeAbilityActivatedWithRuneweave))
            ImproveProgress(1);
        }));
  }
  if (step == 2) {
    Keep(Listen(Character::OnCharacterEvaded, this, [this](Character* c, Bullet* bullet) {
      const Character* owner = bullet ? bullet->Owner.get() : nullptr;
      const StatModController* mods = c ? c->statModController.get() : nullptr;
      // The hero must evade a bullet whose owner is tagged as a boss while one of the hero's own
      // stacks has "pick_pocket" at its front.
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
  // Each element has its own bit in runestoneProgress, and elements without a case share bit 0.
  // Fire gives 1 << 3 = 8 and Ice 1 << 4 = 16, so both together make 24. The numbers are stored in
  // saves and read by the rune row, so changing them would alter what older progress means.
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
  // A second runestone of the same element finds its bit set and adds nothing.
  if (runestoneProgress & (1 << bit)) return;
  // The bit is set before ImproveProgress, which may end the step and have SetGoal clear the mask;
  // set afterwards, it would remain as a leftover.
  runestoneProgress |= 1 << bit;
  ImproveProgress(1);
}

void SkeletonArmGoals::ClearProgress() {
  LostItemGoals::ClearProgress();
  runestoneProgress = 0;
}

void SkeletonArmGoals::SerializeMore() const {
  // Zero is left out of the save, and ParseMore reads a missing key as 0.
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
    // A list in the template replaces the present entries as a whole instead of adding to them.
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
  // The guard keeps a repeated first frame from adding a second handler, which would report each
  // reroll twice.
  if (!reroll_)
    reroll_ = Listen(ItemFactory::OnReroll, this,
                     [this](Item* oldItem, Item* newItem) { HandleReroll(oldItem, newItem); });
}

void MaxBaseItemGoals::OnDestroy() {
  if (reroll_) reroll_();
  reroll_ = nullptr;
  if (activated_) activated_();
  activated_ = nullptr;
  hasRegisteredOnActivate_ = false;
}

// Listens to activations while goals remain and stops once all are reached. The flag prevents a
// second subscription. Without a HUD it is left false, so a later call tries again.
void MaxBaseItemGoals::UpdateEventHandler() {
  if (goal() < goalCount()) {
    if (hasRegisteredOnActivate_) return;
    AbilityActivationHUD* hud = ActivationHud();
    if (!hud) return;
    activated_ =
        Listen(hud->OnActivated, this,
               [this](engine::Component* provider, SuperAbilityActivationState*,
                      bool byScript) { ReportAbilityActivated(provider, byScript); });
    hasRegisteredOnActivate_ = true;
    return;
  }
  if (activated_) activated_();
  activated_ = nullptr;
  hasRegisteredOnActivate_ = false;
}

void MaxBaseItemGoals::ReportAbilityActivated(engine::Component* provider, bool /*byScript*/) {
  const auto* p = dynamic_cast<IAbilityActivationProvider*>(provider);
  Item* source = p ? p->GetSourceItem() : nullptr;
  const HiddenMaxLevelRevert* revert =
      source ? source->gameObject().GetComponent<HiddenMaxLevelRevert>() : nullptr;
  // The item used must be a maximum-level form that rerolls back to this goal's base item; other
  // items have no such component or name another id.
  if (!revert || revert->rerollBackToItemId != itemId) return;
  const auto entry = std::find_if(maxItemGoalsData.begin(), maxItemGoalsData.end(), [source](const Data& d) {
    // Takes the unfinished entry for the item's element. Once that entry is full, further
    // activations with the element do nothing.
    return d.element == source->element && d.progress < d.goal;
  });
  if (entry == maxItemGoalsData.end()) return;
  std::u16string name = Te::xt(source->displayName);
  const std::u16string element = Te::xt(ItemData::ReplacementTidForElement(source->element));
  // Fills in each placeholder, whose length is the 9 used below. The search goes on behind the
  // inserted text, so a translation that itself contained the placeholder could not cause an
  // endless loop.
  for (size_t at = name.find(u"<element>"); at != std::u16string::npos;
       at = name.find(u"<element>", at + element.size()))
    name.replace(at, 9, element);
  const std::u16string title = Te::xt(u"tid_relic_56") + u"\n" + name;
  RewardProgressCardManager* cards = RewardProgressCardManager::singleton();
  RewardProgressCard* card =
      cards ? cards->SetupQuest(title, nullptr, entry->progress, entry->progress + 1, entry->goal, title, 0) : nullptr;
  // Raised after the card is made, because the card is given the step from the old value to the
  // next, such as 2 to 3.
  entry->progress += 1;
  if (entry->progress < entry->goal) return;
  if (card) card->LevelUpAnim();
  // The goal number stands for how many entries are full. Starting from -1, the first full entry
  // must therefore give 1 and not 0.
  SetGoal(goal() < 0 ? 1 : goal() + 1);
}

void MaxBaseItemGoals::HandleReroll(Item* /*oldItem*/, Item* newItem) {
  if (!newItem) return;
  for (const Data& d : maxItemGoalsData) {
    // Shows the book when a reroll yields an item whose entry has no progress yet; after the first
    // counted activation, rerolls no longer open it.
    if (d.itemId == newItem->id && d.progress == 0) GoalBookScreen::ScheduleShowGoals(this);
  }
}

void MaxBaseItemGoals::SetGoal(int32_t newGoal) {
  BaseGoals::SetGoal(newGoal);
  // Must follow the base call, because the decision to listen depends on the new goal().
  UpdateEventHandler();
  if (newGoal >= goalCount()) ProcessReward();
}

void MaxBaseItemGoals::ClearProgress() {
  // The entries are emptied before the goal is set back, so nothing that runs during SetGoal sees
  // the old counts.
  for (Data& d : maxItemGoalsData) d.progress = 0;
  SetGoal(-1);
}

// Saves the counts by position, without item ids. Reordering maxItemGoalsData would hand saved
// counts to the wrong entries; adding at the end is harmless, as ParseMore gives missing ones 0.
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
    // Wraps the bare value in a small object so that ParseInt can read it: "7" becomes "{v:7}" and
    // yields 7.
    d.progress = i < values.size() ? SlimJson::ParseInt(u"{v:" + values[i] + u"}", u"v", 0) : 0;
    if (d.progress >= d.goal) ++done;
  }
  // The goal is rebuilt from the counts: with 5, 2 and 0 against goals of 5 each, one entry is
  // full and the goal becomes 1. When all are done SetGoal is skipped, as it would process the
  // reward again on each load.
  if (done < goalCount()) SetGoal(done);
  // Needed for the case where SetGoal was skipped; after SetGoal has run, the flag makes the
  // second call harmless.
  UpdateEventHandler();
}

}  // namespace glyphrun
