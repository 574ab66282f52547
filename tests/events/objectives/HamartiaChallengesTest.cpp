// The Hamartia daily challenges: the day's goal with the progress's share kept (single
// precision, halves to even, never on the first setting), the moments the day is taken, and the
// edge cases of the challenges that count runs, kills while invisible, ignition and elements.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "HamartiaDay.h"
#include "ObjectiveFixture.h"
#include "engine/Clock.h"
#include "events/controllers/HamartiaEventController.h"
#include "events/objectives/HamartiaChallenges.h"
#include "game/quests/QuestController.h"

namespace glyphrun {
namespace {

using testing_support::ObjectiveFixture;
using E = ItemData::Element;
using R = Character::DeathReason;

// The fake clock selects the day's location, and the two daily objectives, a and b, are then fed
// raised events and judged by goal and progress. Moving the clock changes nothing in an objective
// by itself: it takes the new location at Init, at UpdateHamartiaDay, or when a state change makes
// it look. Points for a run need StartQuest first and Complete afterwards, which raises the quest
// controller's event with the finished record. Both objectives belong to the fixture, so TearDown
// can end them whatever state a test left them in.
class HamartiaChallengesTest : public ObjectiveFixture {
 protected:
  void SetUp() override {
    ObjectiveFixture::SetUp();
    clock = &engine::Clock::UseFake();
    quests = engine::World::Get().CreateGameObject("Quests")->AddComponent<QuestController>();
    EventHooks::markQuestBoardDirty = [this] { ++boardDirty; };
    Day(u"bronze_mine");
  }
  void TearDown() override {
    // The objectives are ended first, while the world and the objects they listen to still exist.
    a.End();
    b.End();
    // The hook captured this fixture, so leaving it set would let a later call write into a
    // destroyed object.
    EventHooks::markQuestBoardDirty = nullptr;
    engine::Clock::Reset();
    ObjectiveFixture::TearDown();
  }
  void Day(std::u16string_view weak) { SetHamartiaDay(*clock, weak); }
  // The record's level is what a valid run is worth: completing one with level:6 adds 6 in the
  // tests below.
  void Complete(std::string_view record) {
    quests->OnQuestCompleted.Raise(Data::Quest::FromString(engine::Utf8ToUtf16(record)), false);
  }
  // The actor carries the modifier as the head of a new group.
  static void Carry(Character* actor, StatModifier* modifier) {
    actor->InitStatModController();
    // Bound by reference so that a new Stack lands in the dictionary itself. A second modifier
    // with the same id joins the existing Stack and adds no further entry to debuffs.
    auto& slot = actor->statModController->statModifierDict[modifier->id];
    if (!slot) {
      slot = std::make_unique<StatModController::Stack>();
      actor->statModController->debuffs.emplace_back(*slot);
    }
    slot->emplace_back(modifier);
  }
  static void DropAll(Character* actor) {
    // The entries go before the dictionary, because the dictionary owns the stacks they were made
    // from.
    actor->statModController->debuffs.clear();
    actor->statModController->statModifierDict.clear();
  }
  // The bullet is what marks the hit as a shot, and the weapon may be null. Hitpoints are left at
  // their defaults for the caller to set.
  Damage BulletHit(Weapon* weapon, int amount) {
    Damage d;
    d.bullet = engine::Handle<Bullet>(Shot(weapon));
    d.amount = amount;
    return d;
  }

  engine::FakeClock* clock = nullptr;
  QuestController* quests = nullptr;
  // Counts calls of the hook. Both objectives answer the same state change, so opening the board
  // once adds 2.
  int boardDirty = 0;
  HamartiaObjectiveSpecialA a;
  HamartiaObjectiveSpecialB b;
};

TEST_F(HamartiaChallengesTest, AChangedGoalKeepsTheProgressShareInSinglePrecisionHalvesToEven) {
  struct Case {
    int progress, goal, newGoal, expected;
  };
  // The new progress is progress / goal * newGoal. 1 of 400 becomes 0.125 of 50 and rounds to 0.
  // The two halves go to the even neighbour: 1 of 4 gives 2.5 and so 2, 7 of 20 gives 3.5 and so
  // 4. A goal of 0 has no share to keep, so the 3 stays.
  for (const Case& c :
       {Case{30, 150, 200, 40}, Case{135, 450, 150, 45}, Case{1, 400, 50, 0}, Case{1, 4, 10, 2},
        Case{7, 20, 10, 4}, Case{1000, 2000, 2000, 1000}, Case{3, 0, 50, 3}}) {
    a.progress = c.progress;
    a.goal = c.goal;
    a.ReplaceGoalKeepPercentComplete(c.newGoal);
    EXPECT_EQ(a.progress, c.expected) << c.progress << "/" << c.goal << " -> " << c.newGoal;
    EXPECT_EQ(a.goal, c.newGoal);
  }
}

TEST_F(HamartiaChallengesTest, TheDayIsTakenAtStartInPlayAndOnTheBoardAndOnlyLaterDaysRescale) {
  // A restored progress on a mine day: the first setting keeps it as it is.
  b.Parse(u"{p:1000}");
  a.Parse(u"{p:30}");
  a.Init();
  b.Init();
  // The mine's goal is 2000 and the restored 1000 is left alone. Rescaling has to wait for a
  // second setting, because before the first there is no goal that the saved progress was measured
  // against.
  EXPECT_EQ(b.goal, 2000);
  EXPECT_EQ(b.progress, 1000);
  EXPECT_EQ(a.goal, 250);
  EXPECT_EQ(a.progress, 30);
  EXPECT_EQ(a.currentWeakQuestId, u"bronze_mine");
  EXPECT_TRUE(a.hasChangedDescription);

  // Midnight passes mid-run: nothing changes until play starts again.
  Day(u"rocky_plateau");
  EXPECT_EQ(b.goal, 2000);
  // The new state is the first argument and the one being left is the second. This is therefore a
  // pause during play, which must not take the new day; the next raise enters play from the quest
  // board and does.
  ObjectiveNews::OnStateChanged.Raise(GameStateId::PlayPaused, GameStateId::Playing);
  EXPECT_EQ(b.goal, 2000);
  ObjectiveNews::OnStateChanged.Raise(GameStateId::Playing, GameStateId::CustomQuests);
  EXPECT_EQ(b.goal, 150);
  // Half of 2000 stays half of the new goal: 1000 / 2000 * 150.
  EXPECT_EQ(b.progress, 75);
  EXPECT_EQ(a.goal, 450);
  EXPECT_EQ(a.progress, 54);  // 30 / 250 * 450
  EXPECT_EQ(boardDirty, 0);

  // The board is redrawn each time it opens, a new day or not.
  ObjectiveNews::OnStateChanged.Raise(GameStateId::CustomQuests, GameStateId::MainMenu);
  // Each of the two objectives asks for a redraw once, although the location has not changed since
  // play began.
  EXPECT_EQ(boardDirty, 2);
  Day(u"temple");
  ObjectiveNews::OnStateChanged.Raise(GameStateId::CustomQuests, GameStateId::MainMenu);
  EXPECT_EQ(a.goal, 50);
  // 54 / 450 * 50. The share survives a second change of goal as well.
  EXPECT_EQ(a.progress, 6);
  EXPECT_EQ(a.debuffId_IcyTemple, u"debuff_feeble");
  EXPECT_EQ(b.goal, 250);

  // Another slot's record, restored on a later day: its goal is set, its progress kept.
  b.Parse(u"{p:100}");
  Day(u"fungus_forest");
  ObjectiveNews::OnStateChanged.Raise(GameStateId::Playing, GameStateId::MainMenu);
  EXPECT_EQ(b.goal, 600);
  // Parse makes the next setting a first one again. Had the old goal of 250 still counted, the 100
  // would have been rescaled to 240.
  EXPECT_EQ(b.progress, 100);
}

TEST_F(HamartiaChallengesTest, EveryLocationSetsItsGoals) {
  struct Case {
    std::u16string_view weak;
    int goalA, goalB;
  };
  for (const Case& c :
       {Case{u"virovova_valley", 150, 450}, Case{u"caustic_caves", 200, 450},
        Case{u"fungus_forest", 400, 600}, Case{u"undead_crypt", 200, 200}, Case{u"bronze_mine", 250, 2000},
        Case{u"icy_ridge", 250, 150}, Case{u"temple", 50, 250}, Case{u"rocky_plateau", 450, 150}}) {
    Day(c.weak);
    // New objects for each row, so none inherits a goal. Without Init they subscribe to nothing
    // and need no End.
    HamartiaObjectiveSpecialA dayA;
    HamartiaObjectiveSpecialB dayB;
    // The return value tells whether the location changed: true on the first look, false when the
    // clock has not moved.
    EXPECT_TRUE(dayA.UpdateHamartiaDay());
    EXPECT_FALSE(dayA.UpdateHamartiaDay()) << "the same day again";
    dayB.UpdateHamartiaDay();
    EXPECT_EQ(dayA.goal, c.goalA) << engine::Utf16ToUtf8(c.weak);
    EXPECT_EQ(dayB.goal, c.goalB) << engine::Utf16ToUtf8(c.weak);
  }
  HamartiaObjectiveSpecialB rocky;
  rocky.UpdateHamartiaDay();
  // The clock still stands on rocky_plateau, the last row of the table. This range is the spread
  // allowed between the element totals.
  EXPECT_EQ(rocky.damageRange_Rocky, 500);
}

TEST_F(HamartiaChallengesTest, EachHandlerCountsOnlyOnItsOwnDay) {
  // One event of each kind, raised on its challenge's day and on a day of another location.
  struct Case {
    std::u16string_view weak;
    std::function<void()> raise;
    int addsA, addsB;
  };
  Enemy* foe = Foe(u"rat");
  const auto heroHit = [&](int start, int end, float armor, Character* from) {
    Damage d;
    // The amount is fixed at 5, which gives the two mine rows their meaning: armour of 5 covers
    // the whole hit and counts, armour of 4 does not.
    d.amount = 5;
    d.startHitpoints = start;
    d.endHitpoints = end;
    d.startArmor = armor;
    d.Owner = engine::Handle<Character>(from);
    Took(hero, d);
  };
  Enemy* feeble = Foe(u"weakling");
  Carry(feeble, Modifier(u"debuff_feeble"));
  // Most counting rows have a near miss beside them: an attacker without the feeble debuff, an
  // unmade foe with an empty id, a chill on the hero instead of a foe. The last two numbers are
  // what a and b should gain on the row's own day.
  const std::vector<Case> cases = {
      {u"caustic_caves", [&] { heroHit(20, 15, 0, feeble); }, 1, 0},
      {u"caustic_caves", [&] { heroHit(20, 15, 0, foe); }, 0, 0},
      {u"fungus_forest",
       [&] {
         Damage heal;
         heal.startHitpoints = 10;
         heal.endHitpoints = 17;
         heal.amount = 30;  // beyond the maximum: only what it restored counts
         Character::OnCharacterWasHealed.Raise(hero, heal);
       },
       7, 0},
      {u"undead_crypt", [&] { Die(Foe(u"bat"), R::Unmake); }, 1, 0},
      {u"undead_crypt", [&] { Die(Foe(u""), R::Unmake); }, 0, 0},
      {u"bronze_mine", [&] { heroHit(20, 20, 5, foe); }, 1, 0},
      {u"bronze_mine", [&] { heroHit(20, 20, 4, foe); }, 0, 0},  // armour below the amount
      {u"icy_ridge", [&] { StatModController::OnDebuffAdded.Raise(foe, Modifier(u"debuff_chill_2")); }, 1, 0},
      {u"icy_ridge", [&] { StatModController::OnDebuffReset.Raise(hero, Modifier(u"debuff_chill")); }, 0, 0},
      {u"temple", [&] { StatModController::OnDebuffReset.Raise(foe, Modifier(u"debuff_feeble")); }, 1, 0},
      {u"fungus_forest",
       [&] { StatModController::OnDebuffAdded.Raise(foe, Modifier(u"debuff_poison", E::Poison)); }, 0, 1},
      {u"fungus_forest",
       [&] {
         StatModifier* buff = Modifier(u"buff_poison", E::Poison);
         // The element is the right one, so this flag alone keeps the row at zero.
         buff->isPositiveBuff = true;
         StatModController::OnDebuffAdded.Raise(foe, buff);
       },
       0, 0},
      {u"icy_ridge",
       [&] {
         // Two ice modifiers are carried while the hero takes one hit and deals one. The row
         // expects 2 in all, where counting each modifier on both hits would give 4.
         Carry(hero, Modifier(u"buff_ice_a", E::Ice));
         Carry(hero, Modifier(u"buff_ice_b", E::Ice));
         heroHit(0, 0, 0, nullptr);
         Damage d;
         d.Owner = engine::Handle<Character>(hero);
         Took(foe, d);
         // The hero is shared by all rows and by both passes, so modifiers left on it would leak
         // into the next one.
         DropAll(hero);
       },
       0, 2},
      {u"temple",
       [&] {
         Carry(hero, Modifier(u"buff_damage"));
         Damage d;
         d.Owner = engine::Handle<Character>(hero);
         Took(foe, d);
         DropAll(hero);
       },
       0, 1},
  };
  for (const Case& c : cases) {
    for (const bool ownDay : {true, false}) {
      // The foreign day is temple, except for the temple rows themselves, which use rocky_plateau
      // so that the two passes really differ.
      Day(ownDay ? c.weak : (c.weak == u"temple" ? u"rocky_plateau" : u"temple"));
      // End before Init keeps each objective subscribed once, however many passes have run;
      // otherwise one event would be counted several times.
      a.End();
      b.End();
      a.Init();
      b.Init();
      // Read after Init, because taking the new day can rescale the progress and that change must
      // not be mistaken for points.
      const int beforeA = a.progress, beforeB = b.progress;
      c.raise();
      EXPECT_EQ(a.progress - beforeA, ownDay ? c.addsA : 0)
          << engine::Utf16ToUtf8(c.weak) << " own day " << ownDay;
      EXPECT_EQ(b.progress - beforeB, ownDay ? c.addsB : 0)
          << engine::Utf16ToUtf8(c.weak) << " own day " << ownDay;
    }
  }
}

TEST_F(HamartiaChallengesTest, AnIgnitionHitCountsWithoutItsOverkill) {
  b.Init();
  struct Case {
    int amount, start, end;
    std::u16string tag;
    int adds;
  };
  // 70 damage on 40 hitpoints counts as 40, since the last 30 went past zero. 30 on 40 counts in
  // full, a foe already at 0 gives nothing, and without the Ignition tag the same 30 is ignored.
  for (const Case& c : {Case{70, 40, -30, u"Ignition", 40}, Case{30, 40, 10, u"Ignition", 30},
                        Case{30, 0, -30, u"Ignition", 0}, Case{30, 40, 10, u"Fire", 0}}) {
    Damage d;
    d.amount = c.amount;
    d.startHitpoints = c.start;
    d.endHitpoints = c.end;
    d.tags.push_back(c.tag);
    const int before = b.progress;
    Took(Foe(u"rat"), d);
    EXPECT_EQ(b.progress - before, c.adds) << c.amount << " on " << c.start;
  }
}

TEST_F(HamartiaChallengesTest, AKillCountsOnceWhenTheHeroIsInvisibleThenOrWasWhenTheFoeWasMet) {
  Day(u"undead_crypt");
  b.Init();
  StatModifier* invisibility = Modifier(u"invisibility");
  Enemy* met = Foe(u"rat");
  Enemy* targeted = Foe(u"bat");
  Enemy* plain = Foe(u"rat");
  Enemy* both = Foe(u"rat");
  // The hero's target is noted at the moment invisibility begins, without being hit. That is why
  // the bat counts later.
  heroAI->targetEnemy = engine::Handle<Enemy>(targeted);
  // Carry only edits what the hero holds, so the event that announces the modifier has to be
  // raised separately.
  Carry(hero, invisibility);
  StatModController::OnDebuffAdded.Raise(hero, invisibility);
  Took(met, Damage{});
  Took(both, Damage{});
  EXPECT_EQ(b.foesCounted_Halls.size(), 3u) << "the target and the two foes hit";
  Die(both, R::DamageTaken);
  EXPECT_EQ(b.progress, 1) << "invisible and met: still one";
  DropAll(hero);
  Die(plain, R::DamageTaken);
  EXPECT_EQ(b.progress, 1) << "never met while invisible";
  Die(met, R::DamageTaken);
  // The bat dies after the invisibility has ended and by Unmake, and still counts, because it was
  // noted earlier. With the rat before it, progress goes from 1 to 3.
  Die(targeted, R::Unmake);
  EXPECT_EQ(b.progress, 3);
  Die(met, R::DamageTaken);
  EXPECT_EQ(b.progress, 3) << "it left the list with its death";
  // No event is raised this time, so the next kill can count only by what the hero carries at that
  // moment. The death by LifetimeEnded stays out, leaving 4.
  Carry(hero, Modifier(u"invisibility"));
  Die(Foe(u"rat"), R::DamageTaken);
  Die(Foe(u"rat"), R::LifetimeEnded);
  EXPECT_EQ(b.progress, 4) << "killed while invisible, never hit";

  // A met foe that leaves the level is forgotten, never taken for a later actor.
  Took(Foe(u"ghost"), Damage{});
  // The hero is still invisible when the ghost is hit, which makes the ghost the newest entry in
  // the list. It is destroyed without a death event.
  engine::World::Get().DestroyImmediate(&b.foesCounted_Halls.back().get()->gameObject());
  // With the invisibility gone, the next rat could count only by being confused with the lost
  // entry.
  DropAll(hero);
  Die(Foe(u"rat"), R::DamageTaken);
  EXPECT_EQ(b.progress, 4);
}

TEST_F(HamartiaChallengesTest, BalancedElementsAddTheStarsWithinFiveHundredAndStartAgainAfterACompletedRun) {
  Day(u"rocky_plateau");
  std::vector<std::u16string> cards;
  EventHooks::showProgressCard = [&](std::u16string_view key, int32_t, int32_t, int32_t range,
                                     std::u16string_view, int32_t, bool) {
    if (key == u"ham_special_b") return;  // the objective's own card
    cards.emplace_back(key);
    EXPECT_EQ(range, 500);
  };
  b.Init();
  // The element is given to the weapon behind the bullet, not to the damage, and each hit lands on
  // a new foe.
  const auto deal = [&](E element, int amount) {
    Took(Foe(u"rat"), BulletHit(MakeWeapon(u"w", element), amount));
  };
  deal(E::Fire, 1000);
  deal(E::Ice, 800);
  deal(E::Poison, 900);
  deal(E::Vigor, 700);
  deal(E::AEther, 600);
  deal(E::Stone, 5000);  // ignored
  // One card for each counted element, in the order of the hits, and none for Stone.
  EXPECT_EQ(cards, (std::vector<std::u16string>{u"fire", u"ice", u"poison", u"vigor", u"aether"}));
  Complete("{id:rocky_plateau,level:6}");
  // The totals run from 600 to 1000, a spread of 400, so the run's level 6 is added. Stone's 5000
  // would have made the spread 4400.
  EXPECT_EQ(b.progress, 6);
  EXPECT_EQ(b.damage_Rocky.Spread(), 0);
  // One element never used: the spread is the greatest total.
  deal(E::Fire, 501);
  deal(E::Ice, 501);
  deal(E::Poison, 501);
  deal(E::Vigor, 501);
  // AEther stays at 0, so the spread is 501 - 0, one more than allowed, and the run adds nothing.
  Complete("{id:rocky_plateau,level:6}");
  EXPECT_EQ(b.progress, 6);
}

TEST_F(HamartiaChallengesTest, RunChallengesJudgeTheStartTheHandsAndWhatHappensInTheRun) {
  Day(u"virovova_valley");
  a.Init();
  b.Init();
  // A: only a run started as the valley itself, spoiled by a bullet that takes hitpoints.
  StartQuest("{id:temple,level:2}");
  EXPECT_FALSE(a.isRunValid_Virovova);
  EXPECT_TRUE(b.isRunValid_Virovova) << "no sword in hand: any location";
  Complete("{id:temple,level:2}");
  EXPECT_EQ(a.progress, 0);
  EXPECT_EQ(b.progress, 2);
  StartQuest("{id:virovova_valley,level:3}");
  Damage armourOnly = BulletHit(nullptr, 3);
  // Equal hitpoints before and after mean that the bullet took none, so the run stays valid. The
  // melee hit that follows does take 5 but carries no bullet, so it spoils nothing either.
  armourOnly.startHitpoints = armourOnly.endHitpoints = 20;
  Took(hero, armourOnly);
  Damage melee;
  melee.startHitpoints = 20;
  melee.endHitpoints = 15;
  Took(hero, melee);
  Complete("{id:virovova_valley,level:3}");
  EXPECT_EQ(a.progress, 3);
  StartQuest("{id:virovova_valley,level:3}");
  Damage shot = armourOnly;
  // A single hitpoint lost to a bullet is enough to spoil the run.
  shot.endHitpoints = 19;
  Took(hero, shot);
  EXPECT_FALSE(a.isRunValid_Virovova);

  // B: a sword in hand at the start, or equipped later, spoils the run.
  Character::OnCharacterEquippedWeapon.Raise(hero, MakeWeapon(u"rusty_sword"));
  EXPECT_FALSE(b.isRunValid_Virovova);
  // The sword is in hand before the quest starts, so this run is already invalid at its start,
  // with no equip event needed.
  hero->SetLeftHand(MakeWeapon(u"clean_sword"));
  StartQuest("{id:temple,level:2}");
  EXPECT_FALSE(b.isRunValid_Virovova);

  // Rocky plateau (A) and caustic caves (B): one wrong hit on a foe spoils the run.
  Day(u"rocky_plateau");
  // The clock has moved but no state change was raised, so the objective is told directly to look
  // at the day.
  a.UpdateHamartiaDay();
  StartQuest("{id:caustic_caves,level:1}");
  EXPECT_TRUE(a.isRunValid_Rocky);
  Damage physical;
  physical.tags.push_back(u"physical");
  Took(hero, physical);
  EXPECT_TRUE(a.isRunValid_Rocky) << "the hero is no foe";
  Took(Foe(u"rat"), physical);
  EXPECT_FALSE(a.isRunValid_Rocky);

  Day(u"caustic_caves");
  b.UpdateHamartiaDay();
  StartQuest("{id:temple,level:4}");
  Damage ranged;
  ranged.tags.push_back(u"ranged");
  Took(Foe(u"rat"), ranged);
  // Earlier runs and the change of day have already affected b's progress, so the difference is
  // checked and not the total.
  const int before = b.progress;
  Complete("{id:temple,level:4}");
  EXPECT_EQ(b.progress - before, 4);
  StartQuest("{id:temple,level:4}");
  // The melee hit has no ranged tag, which spoils the run, while the tagged hit in the run before
  // left it valid.
  Took(Foe(u"rat"), melee);
  EXPECT_FALSE(b.isRunValid_Caves);
}

}  // namespace
}  // namespace glyphrun
