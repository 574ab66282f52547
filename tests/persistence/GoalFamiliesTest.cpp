// The goal families' steps that need the rest of the game: the 4-second window after a
// scripted activation (the one clock's real time), summons, unique counting with its names
// line, the cult mask's feeble stacks and its event notice, the fire talisman's step for its
// event, the maximum-level goals' uses and the book's "Learn More" link; the stat mods' news
// reaches only the singleton goal.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "abilities/BladeOfGodActivatedAbility.h"
#include "abilities/BladeOfGodActivationState.h"
#include "abilities/IAbilityActivationProvider.h"
#include "abilities/Summon.h"
#include "actors/Character.h"
#include "actors/Damage.h"
#include "actors/Hero.h"
#include "actors/HiddenMaxLevelRevert.h"
#include "actors/PureStatMod.h"
#include "actors/SanctityStatMod.h"
#include "actors/StatModController.h"
#include "actors/StatModifier.h"
#include "actors/UnstableStatMod.h"
#include "engine/Clock.h"
#include "engine/World.h"
#include "events/EventController.h"
#include "engine/PreferenceStore.h"
#include "support/Preferences.h"
#include "events/legacy/FireTalismanEventController.h"
#include "events/legacy/TheInitiateEventController.h"
#include "game/GameStates.h"
#include "items/Item.h"
#include "persistence/GoalFamilies.h"
#include "persistence/screens/GoalWidgets.h"
#include "support/GameStatics.h"
#include "ui/HyperlinkButton.h"
#include "ui/screens/AbilityActivationHUD.h"
#include "ui/screens/books/GoalBookScreen.h"

namespace glyphrun {
namespace {

// Checks how the concrete goal classes answer news from abilities, summons, stat mods, damage and
// events, which the tests mostly send by raising the static events themselves. A goal counts such
// news only while it stands at the matching step, so each test sets the step first and then raises
// the event. Activations travel through the HUD's OnActivated with a small provider that carries
// just an id and a source item. The HUD is registered in GameStates, and the clock faked, before
// any goal is made.
class Provider : public engine::Component, public IAbilityActivationProvider {
 public:
  std::u16string providerId;
  Item* source = nullptr;
  [[nodiscard]] std::u16string GetId() const override { return providerId; }
  [[nodiscard]] Item* GetSourceItem() const override { return source; }
};

// Reports one event as started whatever the date, so the cult mask test can reach that event's
// controller without a real schedule.
class InitiateEvents : public EventController {
 public:
  [[nodiscard]] bool IsEventActiveAndStarted(std::u16string_view id) const override {
    return id == u"the_initiate";
  }
};

class GoalFamiliesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameStatics();
    // The fake clock moves only when a test sets it, which makes the time limits exact.
    clock = &engine::Clock::UseFake();
    hud = Make<AbilityActivationHUD>("HUD");
    states.abilityActivationHUD = engine::Handle<AbilityActivationHUD>(hud);
    GameStates::SetSingleton(&states);
    goals = engine::World::Get().CreateGameObject("Goals");
  }
  void TearDown() override {
    // The singleton points at a member of this fixture, so it has to be cleared before the fixture
    // is destroyed or it would dangle.
    GameStates::SetSingleton(nullptr);
    engine::Clock::Reset();
    ResetGameStatics();
  }
  template <class T>
  T* Make(const char* name) {
    return engine::World::Get().CreateGameObject(name)->AddComponent<T>();
  }
  template <class T>
  T* Goal(std::vector<int32_t> thresholds, int32_t step) {
    // Thresholds come before SetGoal, so that the step is set against the table it belongs to.
    T* g = goals->AddComponent<T>();
    g->progressThresholds = std::move(thresholds);
    g->SetGoal(step);
    return g;
  }
  // Each call makes a fresh provider, so goals can recognise an ability only by its id and source
  // item, not by the object. The second event argument stays null.
  void Activate(const char16_t* id, bool byScript, Item* source = nullptr) {
    auto* p = Make<Provider>("Provider");
    p->providerId = id;
    p->source = source;
    hud->OnActivated.Raise(p, nullptr, byScript);
  }
  // Id and display name are the same text, so two foes made with one id are different objects of
  // the same kind. Pass 0 hitpoints for a foe that counts as killed.
  Character* Foe(const char16_t* id, int32_t hitpoints = 10) {
    auto* c = Make<Character>("Foe");
    c->id = id;
    c->displayName = id;
    c->SetHitpoints(hitpoints);
    return c;
  }
  GameStates states;
  engine::FakeClock* clock = nullptr;
  AbilityActivationHUD* hud = nullptr;
  engine::GameObject* goals = nullptr;
};

TEST_F(GoalFamiliesTest, AScriptedActivationCountsForFourSecondsOfRealTime) {
  struct Case {
    bool byScript;
    double secondsLater;
    int32_t smites;
  };
  // The limit is inclusive: 4 seconds after the activation still counts, 5 does not. The last case
  // shows that an activation by hand opens no window even after 1 second. Step 3 needs 20 points,
  // so 2 smites never move the goal on.
  for (const Case c : {Case{true, 0, 2}, Case{true, 4, 2}, Case{true, 5, 0}, Case{false, 1, 0}}) {
    auto* blade = Goal<BladeOfGodGoals>({1, 1, 2, 20, 1000}, 3);
    clock->SetRealtime(100);
    Activate(u"blade", c.byScript);
    Activate(u"mask", true);  // another item's ability opens nothing
    clock->SetRealtime(100 + c.secondsLater);
    blade->ReportSmiteGained(2);
    EXPECT_EQ(blade->progress(), c.smites) << c.byScript << " " << c.secondsLater;
    blade->SetGoal(4);
    clock->SetRealtime(200);
    // The activation and the smites share the same clock time here, so only the step at activation
    // can explain the 0.
    Activate(u"blade", true);
    blade->SetGoal(3);
    blade->ReportSmiteGained(2);
    EXPECT_EQ(blade->progress(), 0) << "an activation at another step opens no window";
    // Removed so that the next case starts with its own goal as the only listener.
    blade->gameObject().RemoveComponent(blade);
  }
}

// The blade's state tells its goals by events, and asks them their step for its cooldown.
TEST_F(GoalFamiliesTest, TheBladesNewsReachesItsGoalsWhichAnswerTheirStep) {
  auto* blade = Goal<BladeOfGodGoals>({1, 3, 2, 20, 1000}, 2);
  ASSERT_TRUE(BladeOfGodActivatedAbility::goalStep);
  // The ability reads the step through a static function instead of knowing the goal class; the
  // answer is live and follows SetGoal, as the 4 further down shows.
  EXPECT_EQ(BladeOfGodActivatedAbility::goalStep(), 2);
  Character* foe = Foe(u"bat", 0);
  // The kills are only gathered at this point. Both name the same bat, so the smite report that
  // follows turns them into one point, not two.
  BladeOfGodActivationState::OnFoeKilledByStrike.Raise(foe);
  BladeOfGodActivationState::OnFoeKilledByStrike.Raise(foe);
  EXPECT_EQ(blade->progress(), 0) << "counted when the strike's smites are reported";
  BladeOfGodActivationState::OnSmiteGained.Raise(1);
  EXPECT_EQ(blade->progress(), 1) << "one kind of foe";
  blade->SetGoal(4);
  Damage smite;
  smite.amount = 5;
  Character* survivor = Foe(u"yeti", 3);
  // The numbers belong together: 8 hitpoints less 5 damage leave the survivor's 3. Progress grows
  // by the damage, 5, rather than by one per smite.
  BladeOfGodActivationState::OnSmiteDamage.Raise(5, smite, 8, survivor);
  EXPECT_EQ(blade->progress(), 5);
  EXPECT_EQ(BladeOfGodActivatedAbility::goalStep(), 4);
  blade->gameObject().RemoveComponent(blade);
}

// Purity, sanctity and the unstable debuff tell their goals by events; only the goal that is
// its family's singleton counts them.
TEST_F(GoalFamiliesTest, TheStatModsNewsCountsForTheSingletonGoalAtItsStep) {
  // Step 5 needs 4 points, so one prevented debuff shows up as progress and does not change the
  // step.
  auto* shield = Goal<CrusaderShieldGoals>({1, 1, 3, 3, 1, 4, 1}, 5);
  PureStatMod::OnDebuffPrevented.Raise(nullptr);
  EXPECT_EQ(shield->progress(), 1);
  shield->SetGoal(2);
  // The argument is what is left of the debuff. The first, with 2 left, adds nothing at this step;
  // the second, with 0 left, is the one that counts.
  SanctityStatMod::OnDebuffShortened.Raise(2);
  SanctityStatMod::OnDebuffShortened.Raise(0);
  EXPECT_EQ(shield->progress(), 1) << "only a debuff left without tics has expired";
  shield->SetGoal(3);
  // At step 3 the same event is counted as decay instead of expiry, so the 5 left does not matter,
  // and 30 raises make exactly one point.
  for (int i = 0; i < 30; ++i) SanctityStatMod::OnDebuffShortened.Raise(5);
  EXPECT_EQ(shield->progress(), 1) << "thirty shortenings are one point of decay";

  auto* aether = Goal<AetherTalismanGoals>({1, 150, 3, 3, 50}, 4);
  // The fractions add up: 1.5 + 1.5 gives 3, whereas cutting each report to a whole number would
  // give 2.
  UnstableStatMod::OnBearerUnmade.Raise(1.5f);
  UnstableStatMod::OnBearerUnmade.Raise(1.5f);
  EXPECT_EQ(aether->progress(), 3);

  // The goal made last becomes its family's singleton, although the older one still exists on the
  // same object.
  auto* newer = Goal<CrusaderShieldGoals>({1, 1, 3, 3, 1, 4, 1}, 5);
  // Puts the older goal at the same step with no progress, so that nothing but the singleton rule
  // can tell the two apart.
  shield->SetGoal(5);
  PureStatMod::OnDebuffPrevented.Raise(nullptr);
  EXPECT_EQ(newer->progress(), 1);
  EXPECT_EQ(shield->progress(), 0) << "an older goal is no longer the singleton";
  // Destroying the singleton does not hand the role back to the older goal.
  engine::World::Get().DestroyImmediate(newer);
  PureStatMod::OnDebuffPrevented.Raise(nullptr);
  EXPECT_EQ(shield->progress(), 0) << "no singleton, nobody counts";
}

TEST_F(GoalFamiliesTest, SummonsCountTheirOwnKindAtTheirStep) {
  // The two talismans have their summon step at the same index, 2, but only the aether goal stands
  // there at first. The fire goal is kept at step 1 to show that its own summon is then ignored.
  auto* aether = Goal<AetherTalismanGoals>({1, 150, 3, 3, 50}, 2);
  auto* fire = Goal<FireTalismanGoals>({1, 150, 3, 3, 300, 500}, 1);
  auto summon = [this](const char16_t* id) {
    auto* s = Make<Summon>("Summon");
    s->id = id;
    Summon::OnSummonSummoned.Raise(s);
  };
  summon(u"voidweaver");
  summon(u"cinderwisp");
  EXPECT_EQ(aether->progress(), 1);
  EXPECT_EQ(fire->progress(), 0) << "the fire talisman is not at its summon step";
  fire->SetGoal(2);
  // Now both goals listen, and each must take its own summon and ignore the other's. Both stay
  // below the 3 points that would end the step.
  summon(u"cinderwisp");
  summon(u"voidweaver");
  EXPECT_EQ(fire->progress(), 1);
  EXPECT_EQ(aether->progress(), 2);
}

TEST_F(GoalFamiliesTest, UniqueFoesCountOnceAndTheLineListsThemSorted) {
  auto* fire = Goal<FireTalismanGoals>({1, 150, 3, 3, 300, 500}, 3);
  auto* ignition = Make<StatModifier>("Ignition");
  ignition->id = u"ignition";
  // The two yetis are separate objects with the same id, so the second adds nothing; the bat makes
  // it 2 of 3.
  StatModController::OnDebuffAdded.Raise(Foe(u"yeti"), ignition);
  StatModController::OnDebuffAdded.Raise(Foe(u"yeti"), ignition);
  StatModController::OnDebuffAdded.Raise(Foe(u"bat"), ignition);
  EXPECT_EQ(fire->progress(), 2);
  auto* line = dynamic_cast<UniqueFoesGoalUI*>(fire->GetSupportingUIElement(3));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->currentState, GoalBookEntryUI::State::Special);
  // The yeti was counted first, yet the bat is listed first: the names are sorted, not kept in
  // order of arrival. The two lines also give the entry its height of 2.
  EXPECT_EQ(line->textBox.Lines(), (std::vector<std::u16string>{u"2/3", u"bat, yeti"}));
  EXPECT_EQ(line->Height, 2);
  EXPECT_EQ(fire->GetSupportingUIElement(3), line) << "made once";
  // A step without its own widget answers null, so callers have to check the result.
  EXPECT_EQ(fire->GetSupportingUIElement(2), nullptr);
}

TEST_F(GoalFamiliesTest, CultMaskCountsFeebleStacksAndTellsItsEvent) {
  Make<InitiateEvents>("Events");
  // Dropped at the start and again at the end, because the event controller is a singleton whose
  // part would otherwise pass from one test to another.
  TheInitiateEventController::DestroyForTests();
  ScopedPreferences scopedPrefs;
  auto& prefs = engine::PreferenceStore::Instance();
  auto* mask = Goal<CultMaskGoals>({1, 5, 2, 400, 60, 20}, 1);
  // The event's slot section is not loaded here, so its part reads the preference copy.
  EXPECT_EQ(TheInitiateEventController::singleton().part(), 1);
  // This one is by hand and counts, so step 1 needs no scripted activation; the blade's is
  // scripted and still does not count for the mask.
  Activate(u"mask", false);
  Activate(u"blade", true);
  EXPECT_EQ(mask->progress(), 1) << "step 1 takes any activation of the mask";

  mask->SetGoal(4);
  auto* hero = Make<Hero>("Hero");
  states.hero = engine::Handle<Hero>(hero);
  Character* foe = Foe(u"cultist");
  auto* mods = foe->gameObject().AddComponent<StatModController>();
  // The character reaches its stat mods through this handle, which has to be set by hand because
  // the controller was added directly.
  foe->statModController = engine::Handle<StatModController>(mods);
  // Indexing a missing id creates an empty entry, so the stack itself has to be allocated before
  // anything is pushed.
  auto& stack = mods->statModifierDict[u"debuff_feeble"];
  stack = std::make_unique<StatModController::Stack>();
  for (int i = 0; i < 3; ++i) {
    auto* feeble = Make<StatModifier>("Feeble");
    feeble->id = u"debuff_feeble";
    stack->push_back(engine::Handle<StatModifier>(feeble));
  }
  Damage hit;
  // The attacker owns the hit, and it is the attacker's feeble stack that is measured. The amount
  // of 5 plays no part: 3 stacks times 2 give 6.
  hit.Owner = engine::Handle<Character>(foe);
  hit.amount = 5;
  Character::OnCharacterTookDamage.Raise(foe, hit);
  EXPECT_EQ(mask->progress(), 0) << "only the hero's damage counts";
  Character::OnCharacterTookDamage.Raise(hero, hit);
  EXPECT_EQ(mask->progress(), 6) << "twice the size of the feeble stack";

  // Six thresholds make 7 the rewarded state, one past the goal count, and the event's part
  // follows it to 7.
  mask->SetGoal(7);
  EXPECT_EQ(TheInitiateEventController::singleton().part(), 7);
  EXPECT_EQ(prefs.GetInt("the_initiate_bonus", 0), 1) << "the completed book marks the reward";
  TheInitiateEventController::DestroyForTests();
}

TEST_F(GoalFamiliesTest, TheFireTalismansBookAnswersItsEventsStepWhileItLives) {
  auto* book = Goal<FireTalismanGoals>({1, 1, 1}, 2);
  ASSERT_TRUE(FireTalismanEventController::goalBookStep);
  EXPECT_EQ(FireTalismanEventController::goalBookStep(), 2);
  // With three thresholds the answer stops at 3, however far past the end the goal stands.
  book->SetGoal(5);
  EXPECT_EQ(FireTalismanEventController::goalBookStep(), 3) << "a complete book answers its goal count";
  engine::World::Get().DestroyImmediate(goals);
  // The fixture's pointer is left dangling by the destruction above, so it gets a new object.
  goals = engine::World::Get().CreateGameObject("Goals");
  EXPECT_FALSE(FireTalismanEventController::goalBookStep) << "no book, no answer";
}

TEST_F(GoalFamiliesTest, AMaxLevelVariantCompletesAtItsGoalAndThenCountsNothing) {
  auto* staff = goals->AddComponent<StaffGoals>();
  staff->itemId = u"staff";
  staff->progressThresholds = {1, 2, 3};
  // Both variants name the same item and differ only in element; each starts at 0 and completes at
  // 10.
  staff->maxItemGoalsData = {{u"staff", {}, {}, ItemData::Element::Fire, 0, 10},
                             {u"staff", {}, {}, ItemData::Element::Ice, 0, 10}};
  staff->ClearProgress();
  auto* fireStaff = Make<Item>("FireStaff");
  fireStaff->element = ItemData::Element::Fire;
  auto* plain = Make<Item>("Plain");
  plain->element = ItemData::Element::Fire;
  // This component, naming the base item, is what marks the item as a hidden maximum-level one.
  // The plain item has the same element but lacks it, and so counts nothing.
  fireStaff->gameObject().AddComponent<HiddenMaxLevelRevert>()->rerollBackToItemId = u"staff";
  Activate(u"staff", false, plain);
  EXPECT_EQ(staff->maxItemGoalsData[0].progress, 0) << "no hidden maximum-level item";
  // Nine scripted activations and the one by hand below make 10: both kinds count equally here.
  for (int i = 0; i < 9; ++i) Activate(u"staff", true, fireStaff);
  EXPECT_EQ(staff->goal(), -1);
  Activate(u"staff", false, fireStaff);
  EXPECT_EQ(staff->maxItemGoalsData[0].progress, 10);
  EXPECT_EQ(staff->goal(), 1) << "from not started straight to step 1";
  // An eleventh activation finds the Fire variant complete and must push neither its count past 10
  // nor the goal past 1. The Ice variant stays at 0 throughout, as the source item is Fire.
  Activate(u"staff", false, fireStaff);
  EXPECT_EQ(staff->maxItemGoalsData[0].progress, 10);
  EXPECT_EQ(staff->maxItemGoalsData[1].progress, 0);

  // Saved counts are matched to the variants by position. Two complete variants put the goal at
  // step 2, so the step is worked out from the counts.
  staff->ParseMore(u"{pgrss:[10,10]}");
  EXPECT_EQ(staff->goal(), 2);
  // The shorter list overwrites everything: the first variant drops from 10 to 4 and the second,
  // which has no entry, to 0.
  staff->ParseMore(u"{pgrss:[4]}");
  EXPECT_EQ(staff->maxItemGoalsData[0].progress, 4);
  EXPECT_EQ(staff->maxItemGoalsData[1].progress, 0) << "entries beyond the array get 0";
}

TEST_F(GoalFamiliesTest, LearnMoreSetsUpTheBooksLinkForWebAddressesOnly) {
  auto* arm = Goal<SkeletonArmGoals>({1, 10, 5, 5, 10}, 4);
  arm->learnMoreUrl = u"https://example.org/wild-ride";
  EXPECT_EQ(arm->GetSupportingUIElement(4), nullptr) << "no book, no link";
  auto* book = Make<GoalBookScreen>("Book");
  auto* link = book->gameObject().AddComponent<HyperlinkButton>();
  // The goal borrows the book's own button instead of making one, so the returned pointer has to
  // be this very link.
  book->hyperlinkButton = engine::Handle<HyperlinkButton>(link);
  ASSERT_EQ(arm->GetSupportingUIElement(4), link);
  EXPECT_EQ(link->Width, 12);
  EXPECT_EQ(link->PositionX, 6);
  EXPECT_EQ(link->label.PositionX, 6);
  EXPECT_EQ(link->url, u"https://example.org/wild-ride");
  arm->learnMoreUrl = u"file:///etc/passwd";
  (void)arm->GetSupportingUIElement(4);
  // A refused address clears the link; keeping the earlier one would leave the button pointing at
  // the old page.
  EXPECT_EQ(link->url, u"");

  arm->SetGoal(3);
  // Set after SetGoal, because a change of step can clear the mask.
  arm->runestoneProgress = 0b1001;
  auto* runes = dynamic_cast<AllRunesGoalUI*>(arm->GetSupportingUIElement(3));
  ASSERT_NE(runes, nullptr);
  EXPECT_EQ(runes->mask, 0b1001);
  EXPECT_EQ(runes->PositionX, 8);
}

}  // namespace
}  // namespace glyphrun
