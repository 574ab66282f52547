// The Hamartia event: the day's weak location, strong and weak bosses' levels and draws (bit for
// bit the same all day, never stacked by a second level set), the exclusions, the restriction,
// the first objective's title, and the old ids of a save kept active.
#include <gtest/gtest.h>

#include <algorithm>

#include "actors/MultiplyDamageFromMagic.h"
#include "engine/Clock.h"
#include "events/BaseEventController2.h"
#include "events/controllers/HamartiaEventController.h"
#include "events/objectives/ObjectiveFixture.h"
#include "items/Inventory.h"
#include "items/Item.h"

namespace glyphrun {
namespace {

using engine::DateTime;

// Runs the day-dependent boss rules against a faked clock. The local date picks one weak location,
// Run starts a quest there or elsewhere with a number of stars, and ProcessEnemy takes a boss with
// its level and returns the level to use. On the way it writes to the boss itself: immunities in
// strong locations, vulnerability tags and damage multipliers in the weak one. The inventory
// matters through two stones, one that raises levels early and one that opens the event.
class HamartiaTest : public testing_support::ObjectiveFixture {
 protected:
  // Order matters: controllers left from an earlier test are destroyed first, and the clock is
  // faked before singleton() creates a new one, so the controller does not start out on the
  // machine's real date.
  void SetUp() override {
    ObjectiveFixture::SetUp();
    BaseEventController2::DestroyAll();
    clock = &engine::Clock::UseFake();
    clock->SetLocalNow(DateTime::FromParts(2025, 6, 14, 10));  // weak: day 165 + 2 -> 7, rocky_plateau
    inventory = engine::World::Get().CreateGameObject("Inventory")->AddComponent<Inventory>();
    hamartia = &HamartiaEventController::singleton();
  }
  // Undoes SetUp in reverse: the controller goes while the clock and the world are still there,
  // then the fake clock is dropped so that it does not leak into other tests.
  void TearDown() override {
    BaseEventController2::DestroyAll();
    engine::Clock::Reset();
    ObjectiveFixture::TearDown();
  }
  // Id and level are set before the item enters the inventory, so whatever reacts to the addition
  // sees the finished item.
  void Give(std::u16string id, int32_t itemLevel = 1) {
    auto* item = engine::World::Get().CreateGameObject("Item")->AddComponent<Item>();
    item->id = std::move(id);
    item->level = itemLevel;
    inventory->AddItem(item, 1, false);
  }
  // The stars travel as the quest's level: Run("temple", 11) starts "{id:temple,level:11}".
  void Run(std::string_view location, int stars) {
    StartQuest("{id:" + std::string(location) + ",level:" + std::to_string(stars) + "}");
  }
  // Counts components on the game object, because a repeated ProcessEnemy call could add a second
  // set without changing anything on the Enemy itself.
  static int Multipliers(Enemy* foe) {
    return static_cast<int>(foe->gameObject().GetComponents<MultiplyDamageFromMagic>().size());
  }

  engine::FakeClock* clock = nullptr;
  Inventory* inventory = nullptr;
  // Borrowed, not owned: DestroyAll in TearDown ends the object, and SetUp fetches the next one.
  HamartiaEventController* hamartia = nullptr;
};

TEST_F(HamartiaTest, TheWeakLocationStepsThroughTheOrderDayByDayAndChangesAtMidnight) {
  struct Case {
    DateTime day;
    std::u16string weak;
  };
  // The dates cover both ends of a year and a leap day count. Day 165 and day 365 of 2025 both
  // give rocky_plateau, so the order starts over within the year.
  for (const Case& c : {Case{DateTime::FromParts(2025, 1, 1), u"undead_crypt"}, Case{DateTime::FromParts(2026, 1, 2), u"temple"},
                        Case{DateTime::FromParts(2025, 12, 31, 23, 59), u"rocky_plateau"},
                        Case{DateTime::FromParts(2024, 12, 31), u"fungus_forest"},  // day 366 of a leap year
                        Case{DateTime::FromParts(2025, 6, 14, 10), u"rocky_plateau"}}) {
    clock->SetLocalNow(c.day);
    EXPECT_EQ(HamartiaEventController::GetWeakQuest(), c.weak) << c.day.Year() << " " << c.day.DayOfYear();
  }
  // Temple is strong while rocky_plateau is the weak one, and stops being strong on the day it
  // becomes weak itself. A location in the order is one or the other, not both.
  clock->SetLocalNow(DateTime::FromParts(2025, 12, 31, 23, 59));
  EXPECT_TRUE(hamartia->IsStrongQuest(u"temple"));
  clock->SetLocalNow(DateTime::FromParts(2026, 1, 2, 0, 1));
  EXPECT_FALSE(hamartia->IsStrongQuest(u"temple"));
  EXPECT_TRUE(HamartiaEventController::IsWeakQuest(u"temple"));
  // Second-part locations and custom quests are neither.
  for (std::u16string_view other : {u"storm_street", u"my_custom_quest", u""}) {
    EXPECT_FALSE(hamartia->IsStrongQuest(other));
    EXPECT_FALSE(HamartiaEventController::IsWeakQuest(other));
  }
}

TEST_F(HamartiaTest, StrongBossesGainFiveLevelsAndImmunitiesByTheRunsStars) {
  // Each row gives the run, the boss's tags and the outcome for a boss that starts at level 7, so
  // 12 means the five levels were added and 7 means they were not.
  struct Case {
    int stars;
    bool moonStone;
    std::vector<std::u16string> tags;
    int level;
    size_t immunities;
  };
  const Case cases[] = {
      {5, false, {u"boss"}, 7, 0},           // untouched below 6 without the moon stone
      {5, true, {u"boss"}, 12, 0},           // +5, no immunity
      {6, false, {u"boss"}, 12, 1},
      {10, false, {u"boss"}, 12, 1},
      {11, false, {u"boss"}, 12, 2},
      {11, false, {u"boss", u"phase2"}, 7, 2},  // a later phase keeps its level
      {11, false, {u"boss", u"phase3"}, 7, 2},
  };
  for (const Case& c : cases) {
    // Removes the moon stone given in the second row, which would otherwise still be owned in the
    // rows after it.
    inventory->ClearProgress();
    if (c.moonStone) Give(u"moon_stone");
    Run("temple", c.stars);
    // A new actor for each row, since immunities are drawn once per actor and an old one would
    // keep its earlier draw.
    Enemy* boss = Foe(u"skeleton_boss", c.tags);
    EXPECT_EQ(hamartia->ProcessEnemy(*boss, 7), c.level) << c.stars;
    EXPECT_EQ(boss->immuneTo.size(), c.immunities) << c.stars;
  }
  // Temple at 11 stars would raise a listed boss to 12, so the unchanged 7 comes from the foe and
  // not from the location. The storm_street check below turns this round: a listed boss in a
  // location outside the order.
  Run("temple", 11);
  Enemy* stranger = Foe(u"cult_sorcerer");
  EXPECT_EQ(hamartia->ProcessEnemy(*stranger, 7), 7) << "not a table boss";
  Run("storm_street", 11);
  Enemy* elsewhere = Foe(u"skeleton_boss");
  EXPECT_EQ(hamartia->ProcessEnemy(*elsewhere, 7), 7);
  EXPECT_TRUE(elsewhere->immuneTo.empty());
}

TEST_F(HamartiaTest, DrawsAreTheSameAllDayAndASecondLevelSetAddsNothing) {
  Run("temple", 11);
  Enemy* first = Foe(u"nagaraja");
  (void)hamartia->ProcessEnemy(*first, 3);
  const std::vector<std::u16string> drawn = first->immuneTo;
  // Without this the comparisons that follow could pass on two empty lists.
  ASSERT_EQ(drawn.size(), 2u);
  (void)hamartia->ProcessEnemy(*first, 3);
  EXPECT_EQ(first->immuneTo, drawn) << "drawn once per actor";
  // Twelve hours later and on a different actor the draw must match, so it has to come from the
  // date and the boss, not from a running random sequence.
  clock->SetLocalNow(DateTime::FromParts(2025, 6, 14, 22));
  Enemy* later = Foe(u"nagaraja");
  (void)hamartia->ProcessEnemy(*later, 3);
  EXPECT_EQ(later->immuneTo, drawn) << "the same boss the same day";

  Run("rocky_plateau", 11);  // the day's weak location
  Enemy* weak = Foe(u"bronze_guardian");
  // The weak location leaves the level alone and works through tags and multipliers instead. At 11
  // stars it gives two of each.
  EXPECT_EQ(hamartia->ProcessEnemy(*weak, 3), 3);
  EXPECT_EQ(hamartia->ProcessEnemy(*weak, 3), 3);
  EXPECT_EQ(Multipliers(weak), 2) << "a second level set stacks no multiplier";
  std::vector<std::u16string> vulnerabilities;
  for (const auto& tag : weak->tags) {
    if (tag.ends_with(u"_vulnerability")) vulnerabilities.push_back(tag);
  }
  ASSERT_EQ(vulnerabilities.size(), 2u);
  EXPECT_NE(vulnerabilities[0], vulnerabilities[1]);
  // Ties the two halves together: each multiplier doubles damage for one tag, and that tag with
  // "_vulnerability" appended must be among the boss's tags.
  for (MultiplyDamageFromMagic* m : weak->gameObject().GetComponents<MultiplyDamageFromMagic>()) {
    EXPECT_EQ(m->multiplier, 2.0f);
    EXPECT_NE(std::find(vulnerabilities.begin(), vulnerabilities.end(), m->singleTag + u"_vulnerability"),
              vulnerabilities.end());
  }
}

// Draws change with the date, so a single day could miss a forbidden pair by luck. The loop runs
// from 1 January 2025 to 1 January 2026.
TEST_F(HamartiaTest, ExclusionsHoldOnEveryDayOfAYear) {
  for (int day = 0; day < 366; ++day) {
    clock->SetLocalNow(DateTime::FromParts(2025, 1, 1).AddDays(day));
    const std::u16string weak = HamartiaEventController::GetWeakQuest();
    // Any strong location would do. Temple serves until the day it is the weak one itself, when
    // icy_ridge takes its place.
    const std::u16string strong = weak == u"temple" ? u"icy_ridge" : u"temple";
    Run(engine::Utf16ToUtf8(strong), 11);
    Enemy* magic = Foe(u"yeti");
    // The immunity is there before ProcessEnemy runs, so the draw has to take account of what the
    // boss already has: magic rules out physical, and below, physical rules out magic.
    magic->immuneTo = {u"magic"};
    (void)hamartia->ProcessEnemy(*magic, 1);
    EXPECT_EQ(std::count(magic->immuneTo.begin(), magic->immuneTo.end(), u"physical"), 0) << day;
    Enemy* physical = Foe(u"tree_boss");
    physical->immuneTo = {u"physical"};
    (void)hamartia->ProcessEnemy(*physical, 1);
    EXPECT_EQ(std::count(physical->immuneTo.begin(), physical->immuneTo.end(), u"magic"), 0) << day;

    Run(engine::Utf16ToUtf8(weak), 11);
    Enemy* fire = Foe(u"dysangelos_elementalist", {u"boss", u"Fire"});
    (void)hamartia->ProcessEnemy(*fire, 1);
    EXPECT_FALSE(fire->tags.Contains(u"AEther_vulnerability")) << day;
    // Three actors a day would pile up to 1098 in the world by the end of the loop.
    engine::World::Get().DestroyImmediate(&magic->gameObject());
    engine::World::Get().DestroyImmediate(&physical->gameObject());
    engine::World::Get().DestroyImmediate(&fire->gameObject());
  }
}

TEST_F(HamartiaTest, TheEventOpensWithAStarStoneOfLevelThreeAndTheFirstTitleFollowsIt) {
  EXPECT_TRUE(hamartia->IsRestricted());
  EXPECT_NE(hamartia->GetRestrictionText().find(u"\n"), std::u16string::npos);
  const auto& first = *hamartia->objectives.allObjectives.at(0);
  // Level 3 opens the event and level 4 changes the title, so the two thresholds are one level
  // apart.
  for (const auto& [stoneLevel, restricted, title] :
       {std::tuple{2, true, u"tid_q_basic_clear_elite_title"}, std::tuple{3, false, u"tid_q_basic_clear_elite_title"},
        std::tuple{4, false, u"tid_q_basic_clear_elite_title2"}}) {
    // The stone of the previous step has to go, or two stones of different levels would be owned
    // at once.
    inventory->ClearProgress();
    Give(u"star_stone", stoneLevel);
    EXPECT_EQ(hamartia->IsRestricted(), restricted) << stoneLevel;
    // The title is brought up to date by Activated; the reference taken above then shows the new
    // value on the same objective.
    hamartia->Activated();
    EXPECT_EQ(first.titleTid, std::u16string(title)) << stoneLevel;
  }
}

TEST_F(HamartiaTest, TheTableAndTheOldIdsOfASave) {
  std::vector<std::u16string> ids;
  for (const auto& o : hamartia->objectives.allObjectives) ids.push_back(o->id);
  EXPECT_EQ(ids, (std::vector<std::u16string>{u"any_0", u"virovova_valley_1", u"ham_invading_foe", u"ham_special_a",
                                               u"ham_special_b", u"virovova_valley_5"}));
  EXPECT_EQ(hamartia->objectives.objectiveMigrations.size(), 40u);
  // The trailing number of an old id decides the new one, not its location: temple_1 and temple_3
  // part ways, while rocky_plateau_5 becomes virovova_valley_5. The order of the save is kept.
  hamartia->objectives.Parse(std::u16string(u"{ids:[temple_1,rocky_plateau_5,temple_3]}"));
  std::vector<std::u16string> active;
  for (const auto* o : hamartia->objectives.activeObjectives) active.push_back(o->id);
  EXPECT_EQ(active, (std::vector<std::u16string>{u"virovova_valley_1", u"virovova_valley_5", u"ham_special_a"}));
}

// Both objectives listen to the same event, and each adds the stars of runs in its own kind of
// location. Counting all three kills would give 8 + 6 + 9 = 23.
TEST_F(HamartiaTest, BossObjectivesCountTheRunsStarsInTheirLocations) {
  auto& weak = *hamartia->objectives.allObjectives.at(1);
  auto& strong = *hamartia->objectives.allObjectives.at(5);
  weak.Init();
  strong.Init();
  Run("rocky_plateau", 8);  // the day's weak location
  Enemy::OnBossDefeated.Raise(Foe(u"bronze_guardian"), Character::DeathReason::DamageTaken, nullptr);
  Run("temple", 6);
  // The second kill is an unmake, so this cause of death counts as well as plain damage.
  Enemy::OnBossDefeated.Raise(Foe(u"skeleton_boss"), Character::DeathReason::Unmake, nullptr);
  Run("storm_street", 9);
  Enemy::OnBossDefeated.Raise(Foe(u"skeleton_boss"), Character::DeathReason::DamageTaken, nullptr);
  EXPECT_EQ(weak.progress, 8);
  EXPECT_EQ(strong.progress, 6);
  // OnBossDefeated is static and outlives the test, so each Init is paired with an End.
  weak.End();
  strong.End();
}

}  // namespace
}  // namespace glyphrun
