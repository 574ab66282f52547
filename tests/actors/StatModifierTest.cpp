// Stat modifiers on a character: stacking and refreshing, lifetimes, the order hooks fold in,
// element damage, rounding, cleansing and the controller's tic.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActorFixture.h"
#include "actors/DebuffStatMod.h"
#include "actors/StatModController.h"
#include "actors/StatModifier.h"
#include "engine/GameObject.h"

namespace glyphrun {
namespace {

using testing_support::ActorFixture;
using StatType = ItemData::Stat::Type;

// Puts modifiers on dummy characters and reads back the controller's lists, the elapsed tics and
// the modified values. Make builds a modifier, AddStatModifier hands it to a character, and that
// character's StatModController lists it and ages it in UpdateTic. Tests that loop over stat or
// lifetime cases spawn a new target for each, since modifiers left from one case would otherwise
// fold into the next. The controller's events are static, so handlers are subscribed for the
// length of a test.
class StatModifierTest : public ActorFixture {
 protected:
  void SetUp() override {
    ActorFixture::SetUp();
    holder = Spawn("Actors/Dummy", 10);
  }

  // Builds a modifier without adding it to anyone. By default it is permanent, with a duration of
  // -1, and carries no stat: statData is filled only for a type other than None. Init is left to
  // the caller.
  template <class T = StatModifier>
  T* Make(const std::u16string& id, StatType type = StatType::None, float value = 0, int32_t duration = -1) {
    // Each modifier gets a game object of its own, so destroying one leaves the others alone.
    auto* m = engine::World::Get().CreateGameObject("Modifier")->AddComponent<T>();
    m->id = id;
    m->ticDuration = duration;
    if (type != StatType::None) {
      ItemData::Stat stat;
      stat.type = type;
      stat.baseValue = value;
      m->statData = stat;
    }
    return m;
  }
  StatModController& Controller() { return *holder->statModController; }

  Character* holder = nullptr;
};

TEST_F(StatModifierTest, ANonStackingModifierAppliedTwiceRefreshesTheFirstAndEndsTheSecond) {
  int resets = 0;
  // The handler captures locals of this test by reference; the scoped subscription removes it from
  // the static event before they go out of scope.
  auto sub = StatModController::OnDebuffReset.SubscribeScoped([&](Character* c, StatModifier*) {
    EXPECT_EQ(c, holder);
    ++resets;
  });
  auto* first = Make<DebuffStatMod>(u"slow", StatType::None, 0, 100);
  first->Init();
  holder->AddStatModifier(first);
  // Two tics give the first copy an age of 2, so the refresh back to 0 can be seen.
  Controller().UpdateTic();
  Controller().UpdateTic();
  ASSERT_EQ(first->ElapsedTics, 2);

  auto* second = Make<DebuffStatMod>(u"slow", StatType::None, 0, 100);
  // Taken before the modifier is added, because AddStatModifier itself ends the second copy.
  engine::Handle<StatModifier> secondHandle(second);
  second->Init();
  holder->AddStatModifier(second);
  EXPECT_EQ(first->ElapsedTics, 0);
  EXPECT_EQ(resets, 1);
  EXPECT_TRUE(second->done);
  EXPECT_FALSE(secondHandle) << "the second copy is ended and destroyed";
  ASSERT_EQ(Controller().statModifiers.size(), 1u);
  EXPECT_EQ(Controller().statModifiers[0].get(), first);
  EXPECT_EQ(Controller().debuffs.size(), 1u);
}

TEST_F(StatModifierTest, StackingKeepsAtMostMaxStackCopiesAndRefreshesTheOneNearestItsEnd) {
  struct Case {
    int32_t maxStack;
    size_t listed;
  };
  // A limit of 3 turns the fourth copy away, while -1 and 0 both mean no limit, so all four are
  // listed.
  for (const Case c : {Case{3, 3u}, Case{-1, 4u}, Case{0, 4u}}) {
    Character* target = Spawn("Actors/Dummy", 20);
    std::vector<StatModifier*> copies;
    for (int i = 0; i < 4; ++i) {
      StatModifier* m = Make(u"burn", StatType::None, 0, 100);
      m->stacks = true;
      m->maxStack = c.maxStack;
      m->Init();
      target->AddStatModifier(m);
      copies.push_back(m);
      // The first copy is ticked most, so it is the one with the fewest tics left.
      for (int t = 0; t < 3 - i; ++t) target->statModController->UpdateTic();
    }
    EXPECT_EQ(target->statModController->statModifiers.size(), c.listed) << c.maxStack;
    if (c.maxStack == 3) {
      // After copies 0, 1 and 2 are added, 3, 2 and 1 tics follow. Copy 0 reaches 3 + 2 + 1 = 6,
      // copy 1 reaches 2 + 1 = 3 and copy 2 reaches 1. The fourth copy therefore resets copy 0,
      // which had 94 of its 100 tics left, and is itself ended.
      EXPECT_EQ(copies[0]->ElapsedTics, 0) << "refreshed";
      EXPECT_EQ(copies[1]->ElapsedTics, 3);
      EXPECT_TRUE(copies[3]->done);
    }
  }
}

TEST_F(StatModifierTest, LifetimesEndOnTheirLastTicAndThePermanentOnesNever) {
  struct Case {
    int32_t duration;
    int ticsToEnd;  // -1: never
  };
  // A duration of 0 still lasts until the first tic, the same as 1. Only a negative one is
  // permanent.
  for (const Case c : {Case{0, 1}, Case{1, 1}, Case{5, 5}, Case{-1, -1}}) {
    Character* target = Spawn("Actors/Dummy", 20);
    StatModifier* m = Make(u"timed", StatType::None, 0, c.duration);
    target->AddStatModifier(m);
    int tics = 0;
    // The cap of 50 tics lets the permanent case leave the loop; it is then reported as -1.
    while (!m->done && tics < 50) {
      target->statModController->UpdateTic();
      ++tics;
    }
    EXPECT_EQ(m->done ? tics : -1, c.ticsToEnd) << c.duration;
    if (c.duration < 0) {
      // A permanent modifier reports itself as fully complete although it is not done, so the
      // percentage cannot be used to tell whether it has ended.
      EXPECT_FLOAT_EQ(m->GetPercentComplete(), 1.0f);
    }
  }
}

TEST_F(StatModifierTest, AStunBeforeOrAfterABonusDecidesTheAttackSpeed) {
  struct Case {
    bool stunFirst;
    int32_t speed;
  };
  // Modifiers fold in the order they were added, and a stun replaces the value instead of adding
  // to it. Stun first gives -99999 + 3 = -99996; haste first gives 0 + 3, which the stun then
  // overwrites with -99999.
  for (const Case c : {Case{true, -99996}, Case{false, -99999}}) {
    Character* target = Spawn("Actors/Dummy", 20);
    StatModifier* stun = Make(u"stun", StatType::Stun, 1);
    StatModifier* haste = Make(u"haste", StatType::AttackSpeed, 3);
    target->AddStatModifier(c.stunFirst ? stun : haste);
    target->AddStatModifier(c.stunFirst ? haste : stun);
    EXPECT_EQ(target->statModController->ModAttackSpeed(0), c.speed);
  }
}

TEST_F(StatModifierTest, IntegerStatsRoundHalvesToEvenAndFloatStatsAddAsTheyAre) {
  struct Case {
    float value;
    int32_t added;
  };
  // 2.5 goes down to 2 and 3.5 up to 4, each to the even neighbour; rounding halves upwards would
  // make the first 3. Range 10 thus becomes 12, while the critical chance keeps its fraction and
  // becomes 12.5.
  for (const Case c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{-2.5f, -2}, Case{1.4f, 1}}) {
    Character* target = Spawn("Actors/Dummy", 20);
    target->AddStatModifier(Make(u"range", StatType::Range, c.value));
    target->AddStatModifier(Make(u"crit", StatType::CritChance, c.value));
    EXPECT_EQ(target->statModController->ModRange(10), 10 + c.added) << c.value;
    EXPECT_FLOAT_EQ(target->statModController->ModCriticalChance(10), 10 + c.value);
    EXPECT_EQ(target->statModController->ModMaxHealth(10), 10) << "another stat type passes through";
  }
}

TEST_F(StatModifierTest, ElementDamageCountsOnlyAgainstTheCounteredElement) {
  // The element is looked up through Counters, so the test follows the game's own table.
  const ItemData::Element countered = ItemData::Counters(ItemData::Element::Fire);
  struct Case {
    std::vector<std::u16string> targetTags;
    int32_t expected;
  };
  // Against the countered element 10 becomes 10 + 4 = 14. A target without tags, or one of the
  // modifier's own element, takes the plain 10.
  for (const Case& c : {Case{{std::u16string(ItemData::NameForElement(countered))}, 14}, Case{{}, 10},
                        Case{{u"Fire"}, 10}}) {
    StatModifier* m = Make(u"fire_bonus", StatType::ElementDamage, 4);
    m->element = ItemData::Element::Fire;
    Character* target = Spawn("Actors/Dummy", 30);
    target->tags = TagList(c.targetTags);
    Damage damage;
    damage.amount = 10;
    // The hook is called directly on a modifier that was never added, so no other modifier takes
    // part in the result.
    m->ModDamage(damage, target);
    EXPECT_EQ(damage.amount, c.expected);
  }
}

TEST_F(StatModifierTest, TheOldestDebuffIsTheFirstMetOnEqualTimes) {
  auto* a = Make<DebuffStatMod>(u"a");
  auto* b = Make<DebuffStatMod>(u"b");
  auto* buff = Make<DebuffStatMod>(u"c");
  // This flag, not the class, sorts the modifier: all three are DebuffStatMod, yet only this one
  // answers as a buff.
  buff->isPositiveBuff = true;
  for (StatModifier* m : {static_cast<StatModifier*>(a), static_cast<StatModifier*>(b), static_cast<StatModifier*>(buff)}) {
    // With equal times the earliest added wins, so a comes before b. Only a strictly smaller time,
    // as when b is set to 3 below, changes the answer.
    m->initializationTimestamp = 4;
    holder->AddStatModifier(m);
  }
  EXPECT_EQ(Controller().GetOldestDebuff(), a);
  EXPECT_EQ(Controller().GetOldestBuff(), buff);
  b->initializationTimestamp = 3;
  EXPECT_EQ(Controller().GetOldestDebuff(), b);
}

TEST_F(StatModifierTest, CleanseEndsOnlyTheCleansableAndRaisesOncePerEnded) {
  std::vector<StatModifier*> cleansed;
  auto sub = StatModController::OnCleanse.SubscribeScoped([&](Character*, StatModifier* m) { cleansed.push_back(m); });
  StatModifier* sticky = Make(u"sticky");
  sticky->cleansable = false;
  holder->AddStatModifier(sticky);
  // With nothing but an uncleansable modifier present, the event must not be raised at all.
  holder->Cleanse();
  EXPECT_TRUE(cleansed.empty());

  StatModifier* loose = Make(u"loose");
  holder->AddStatModifier(loose);
  holder->Cleanse();
  // The second cleanse meets both modifiers, and only the one that was ended is reported.
  EXPECT_EQ(cleansed, std::vector<StatModifier*>{loose});
  ASSERT_EQ(Controller().statModifiers.size(), 1u);
  EXPECT_EQ(Controller().statModifiers[0].get(), sticky);
}

TEST_F(StatModifierTest, AModifierEndingInTheControllersTicMakesTheNextWaitOneTic) {
  StatModifier* shortLived = Make(u"short", StatType::None, 0, 1);
  StatModifier* next = Make(u"next", StatType::None, 0, 100);
  holder->AddStatModifier(shortLived);
  holder->AddStatModifier(next);
  // The short modifier at index 0 ends and is removed, the next slides from index 1 to 0, and the
  // walk goes on at index 1, where nothing is left. Its 100 tics therefore take 101 of the
  // controller's.
  Controller().UpdateTic();
  EXPECT_TRUE(shortLived->done);
  EXPECT_EQ(next->ElapsedTics, 0) << "moved into the ended one's slot during the walk";
  Controller().UpdateTic();
  EXPECT_EQ(next->ElapsedTics, 1);
}

TEST_F(StatModifierTest, AModifierWithoutAnIdIsRefusedWithAWarningAndNotEnded) {
  StatModifier* nameless = Make(u"");
  holder->AddStatModifier(nameless);
  EXPECT_TRUE(Controller().statModifiers.empty());
  // Refusal keeps the modifier out of the list but does not end it, so it still exists with
  // whoever made it.
  EXPECT_FALSE(nameless->done);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("because it doesn't have a valid id."), std::string::npos);
}

TEST_F(StatModifierTest, AModifierDestroyedWithoutEndingLeavesTheLists) {
  StatModifier* m = Make<DebuffStatMod>(u"gone");
  holder->AddStatModifier(m);
  engine::World::Get().Destroy(&m->gameObject());
  // A frame passes before the lists are read, so that the requested destruction has been carried
  // out. The pointer must not be used from here on.
  engine::World::Get().Frame(1.0f / 30);
  EXPECT_TRUE(Controller().statModifiers.empty());
  EXPECT_TRUE(Controller().debuffs.empty());
  // The dictionary is kept beside the two lists, and an entry must leave all three together.
  EXPECT_TRUE(Controller().statModifierDict.empty());
}

}  // namespace
}  // namespace glyphrun
