// The goals of the goal book: six lost-item goals (its epic quest started, then the item found,
// then the item's own steps) and the maximum-level goals that count elemental variants. Each
// listens to gameplay events only while it is at the step that needs them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "persistence/progress/GoalController.h"

namespace glyphrun {

class AllRunesGoalUI;
class Character;
class HyperlinkButton;
class StatModifier;
class UniqueFoesGoalUI;
struct Damage;

class LostItemGoals : public BaseGoals {
 public:
  std::u16string goalItemId;
  std::u16string goalQuestId;
  // The address of the page about the step that shows a "Learn More" link (a setting).
  std::u16string learnMoreUrl;

  ~LostItemGoals() override;
  void ReadFields(const engine::TemplateFields& fields) override;
  void OnDestroy() override { DetachStep(); }

  [[nodiscard]] std::vector<std::u16string> GetTexts() override;
  void SetGoal(int32_t newGoal) override;
  void ClearProgress() override;
  void ParseMore(std::u16string_view text) override;
  void ReportEpicQuestCompleted(std::u16string_view questId);

 protected:
  // The subclass's step handlers: attached exactly while the goal is at that step.
  virtual void AttachStep(int32_t /*step*/) {}
  // The lines of the subclass, as text ids.
  [[nodiscard]] virtual std::vector<std::u16string> ExtraLineIds() const { return {}; }
  // Keeps the unsubscribe action of one handler of the current step.
  void Keep(std::function<void()> unsubscribe) { stepHandlers_.push_back(std::move(unsubscribe)); }
  void DetachStep();
  // Counts a new id once; an old one re-aligns progress with the list.
  void CountUnique(std::optional<std::vector<std::u16string>>& ids,
                   std::optional<std::vector<std::u16string>>* names, const std::u16string& entryId,
                   const std::u16string& name);
  [[nodiscard]] static bool HeroIs(const Character* character);
  // Keeps the real time of each activation of the ability through the player's script.
  void ListenScriptedActivation(std::u16string providerId, float& realtime);
  // At most 4 seconds of real time after that activation.
  [[nodiscard]] static bool WithinScriptedWindow(float realtime);
  [[nodiscard]] AsciiObject* LearnMoreLink() const;
  // The goal book's shared link button set up for the label and address; none without a book,
  // and no address unless it is a web one.
  static HyperlinkButton* MakeHyperlinkUIElement(const std::u16string& label, const std::u16string& url);
  // The names line of a step, under the count and the step's threshold.
  UniqueFoesGoalUI* NamesLine(engine::Handle<UniqueFoesGoalUI>& line, const std::string& prefab,
                              const std::optional<std::vector<std::u16string>>& names, int32_t step);
  // Made once from the template (or added to the goal's object without one).
  UniqueFoesGoalUI* MakeNamesLine(engine::Handle<UniqueFoesGoalUI>& line, const std::string& prefab);

 private:
  void UnsubscribeLifecycle();
  std::vector<std::function<void()>> stepHandlers_;
  std::vector<std::function<void()>> lifecycleHandlers_;
  std::function<void()> questCompleted_;
};

class AetherTalismanGoals final : public LostItemGoals {
 public:
  static inline AetherTalismanGoals* singleton = nullptr;
  std::string uniqueFoesGoalPrefab;
  engine::Handle<UniqueFoesGoalUI> uniqueFoesGoalUI;
  std::optional<std::vector<std::u16string>> uniqueFoeIDs;
  std::optional<std::vector<std::u16string>> uniqueFoeNames;
  float armorGained = 0;
  void Awake() override;
  void OnDestroy() override;
  void ReportEnemyKilledUnstable(float armorToGain);
  void ReadFields(const engine::TemplateFields& fields) override;
  [[nodiscard]] AsciiObject* GetSupportingUIElement(int32_t goalNumber) override;
  void ClearProgress() override;
  void SerializeMore() const override;
  void ParseMore(std::u16string_view text) override;

 protected:
  void AttachStep(int32_t step) override;
  [[nodiscard]] std::vector<std::u16string> ExtraLineIds() const override;

 private:
  // The stat mods' news, heard from Awake to OnDestroy while this is the singleton.
  engine::ScopedSubscription unmade_;
};

class BladeOfGodGoals final : public LostItemGoals {
 public:
  static inline BladeOfGodGoals* singleton = nullptr;
  std::string uniqueFoesGoalPrefab;
  engine::Handle<UniqueFoesGoalUI> uniqueFoesGoalUI;
  std::optional<std::vector<std::u16string>> uniqueFoeIDs;
  std::optional<std::vector<std::u16string>> uniqueFoeNames;
  int32_t part2EnemiesKilledCount = 0;
  float realtimeAbilityActivatedWithRuneweave = -1000;
  void Awake() override;
  void OnDestroy() override;
  void ReportEnemyKilledWithBladeSuperAttack(Character* c);
  void ReportSmiteGained(int32_t count);
  void ReportSmiteDamage(int32_t damageAmount, const Damage& dmg, int32_t foeHealthBeforeSmite, Character* c);
  void ReadFields(const engine::TemplateFields& fields) override;
  [[nodiscard]] AsciiObject* GetSupportingUIElement(int32_t goalNumber) override;
  void ClearProgress() override;
  void SerializeMore() const override;
  void ParseMore(std::u16string_view text) override;

 protected:
  void AttachStep(int32_t step) override;
  [[nodiscard]] std::vector<std::u16string> ExtraLineIds() const override;

 private:
  // The blade's news, heard from Awake to OnDestroy while this is the singleton.
  engine::ScopedSubscription smiteGained_;
  engine::ScopedSubscription strikeKilled_;
  engine::ScopedSubscription smiteDamage_;
};

class CrusaderShieldGoals final : public LostItemGoals {
 public:
  static inline CrusaderShieldGoals* singleton = nullptr;
  int32_t totalDurationDecay = 0;
  void Awake() override;
  void OnDestroy() override;
  void ReportDebuffExpired(int32_t remainingDuration);
  void ReportDebuffDecay();
  void ReportPurePreventedDebuff(const StatModifier* debuff);
  void ClearProgress() override;

 protected:
  void AttachStep(int32_t step) override;
  [[nodiscard]] std::vector<std::u16string> ExtraLineIds() const override;

 private:
  // The stat mods' news, heard from Awake to OnDestroy while this is the singleton.
  engine::ScopedSubscription prevented_;
  engine::ScopedSubscription shortened_;
};

class CultMaskGoals final : public LostItemGoals {
 public:
  static inline CultMaskGoals* singleton = nullptr;
  engine::Handle<UniqueFoesGoalUI> uniqueDebuffsGoalUI;
  std::optional<std::vector<std::u16string>> uniqueDebuffIDs;
  float realtimeAbilityActivatedWithRuneweave = -1000;
  // Also hears the mask's stretched buffs.
  void Awake() override;
  void OnDestroy() override;
  void ReportBuffExtended();
  // Tells "the_initiate" event the new step first.
  void SetGoal(int32_t newGoal) override;
  [[nodiscard]] AsciiObject* GetSupportingUIElement(int32_t goalNumber) override;
  void ClearProgress() override;
  void SerializeMore() const override;
  void ParseMore(std::u16string_view text) override;

 protected:
  void AttachStep(int32_t step) override;
  [[nodiscard]] std::vector<std::u16string> ExtraLineIds() const override;
};

class FireTalismanGoals final : public LostItemGoals {
 public:
  static inline FireTalismanGoals* singleton = nullptr;
  std::string uniqueFoesGoalPrefab;
  engine::Handle<UniqueFoesGoalUI> uniqueFoesGoalUI;
  std::optional<std::vector<std::u16string>> uniqueFoeIDs;
  std::optional<std::vector<std::u16string>> uniqueFoeNames;
  // Answers the "blowing_steam" event's question for the book's step while it lives.
  void Awake() override;
  void OnDestroy() override;
  void ReadFields(const engine::TemplateFields& fields) override;
  [[nodiscard]] AsciiObject* GetSupportingUIElement(int32_t goalNumber) override;
  void ClearProgress() override;
  void SerializeMore() const override;
  void ParseMore(std::u16string_view text) override;

 protected:
  void AttachStep(int32_t step) override;
  [[nodiscard]] std::vector<std::u16string> ExtraLineIds() const override;
};

class SkeletonArmGoals final : public LostItemGoals {
 public:
  static inline SkeletonArmGoals* singleton = nullptr;
  engine::Handle<AllRunesGoalUI> allRunesGoalUI;
  int32_t runestoneProgress = 0;
  float realtimeAbilityActivatedWithRuneweave = -1000;
  // Also hears the arm's stacks and steals.
  void Awake() override;
  void OnDestroy() override;
  void ReportPickPocketGained();
  void ReportItemStolen(const Item* item);
  void SetGoal(int32_t newGoal) override;
  [[nodiscard]] AsciiObject* GetSupportingUIElement(int32_t goalNumber) override;
  void ClearProgress() override;
  void SerializeMore() const override;
  void ParseMore(std::u16string_view text) override;

 protected:
  void AttachStep(int32_t step) override;
  [[nodiscard]] std::vector<std::u16string> ExtraLineIds() const override;
};

// Counts elemental variants of a base item used at their highest level.
class MaxBaseItemGoals : public BaseGoals {
 public:
  using Data = MaxItemGoalData;
  std::u16string itemId;
  std::vector<Data> maxItemGoalsData;

  [[nodiscard]] const std::vector<MaxItemGoalData>* MaxItemGoals() const override {
    return &maxItemGoalsData;
  }

  void ReadFields(const engine::TemplateFields& fields) override;
  void OnFirstFrame() override;
  void OnDestroy() override;
  // Listens to ability activations while a variant is still to be done.
  void UpdateEventHandler();
  // An activation of a hidden maximum-level variant of the base item counts one use.
  void ReportAbilityActivated(engine::Component* provider, bool byScript);
  void SetGoal(int32_t newGoal) override;
  void ClearProgress() override;
  void SerializeMore() const override;
  void ParseMore(std::u16string_view text) override;
  // An item reroll into one of the variants not yet used opens the book at this goal.
  void HandleReroll(Item* oldItem, Item* newItem);

 private:
  bool hasRegisteredOnActivate_ = false;
  std::function<void()> activated_;
  std::function<void()> reroll_;
};

class StaffGoals final : public MaxBaseItemGoals {};
class WandGoals final : public MaxBaseItemGoals {};

}  // namespace glyphrun
