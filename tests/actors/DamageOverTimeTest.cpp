// Damage over time: the length that follows from the total, the pulse rhythm kept through a
// re-application, countered elements, ignitions that restart each other, burns whose pulses
// add up, and the shared lists that drop gone entries.
#include <gtest/gtest.h>

#include <vector>

#include "ModifierFixture.h"
#include "actors/ChemicalBurnStatMod.h"
#include "actors/DotStatModifier.h"
#include "actors/IgnitionStatMod.h"
#include "items/Item.h"

namespace glyphrun {
namespace {

using testing_support::ModifierFixture;
using StatType = ItemData::Stat::Type;

// Each test gets a 600-second run, an owner at column 5 and a fire weapon tied to that owner. The
// modifiers take the weapon as their source item, and the countered case derives its tag from the
// weapon's element.
class DamageOverTimeTest : public ModifierFixture {
 protected:
  void SetUp() override {
    ModifierFixture::SetUp();
    StartRun(MakeQuest("{id:t,seconds:600}"));
    owner = Spawn("Actors/Dummy", 5);
    weapon = engine::World::Get().CreateGameObject("Weapon")->AddComponent<Item>();
    weapon->element = ItemData::Element::Fire;
    weapon->Owner = engine::Handle<Character>(owner);
  }

  // The tics (counted from 1) on which the bearer lost hit points, over n controller tics.
  static std::vector<int> PulseTics(Character& bearer, int n, int* total = nullptr) {
    std::vector<int> tics;
    for (int t = 1; t <= n; ++t) {
      // Hit points are read before the tic, so the difference afterwards is what this one tic
      // took.
      const int before = bearer.Hitpoints();
      if (bearer.statModController) bearer.statModController->UpdateTic();
      if (bearer.Hitpoints() < before) tics.push_back(t);
      // Adds to the caller's value without clearing it, so the caller must start it at 0.
      if (total) *total += before - bearer.Hitpoints();
    }
    return tics;
  }

  // The stat value is the total damage, not the damage of one pulse. The modifier is returned
  // unattached, so a test can still alter its fields before Attach.
  DotStatModifier* MakeDot(int32_t total) {
    auto* dot = Make<DotStatModifier>(u"poison", StatType::Damage, static_cast<float>(total));
    dot->SetSourceItem(weapon);
    return dot;
  }

  Character* owner = nullptr;
  Item* weapon = nullptr;
};

// Five pulses 30 tics apart end on tic 150, and the length is one tic more, 5 * 30 + 1 = 151, so
// the last pulse still falls inside it. A countered element doubles each pulse, 10 dealt instead
// of 5, but changes neither the length nor damageRemaining.
TEST_F(DamageOverTimeTest, ATotalOfFiveLastsOneHundredFiftyOneTicsWithAPulseEveryThirty) {
  struct Case {
    bool countered;
    int total;
  };
  for (const Case c : {Case{false, 5}, Case{true, 10}}) {
    // A new bearer for each case, because a second application on the same one would refresh the
    // running modifier instead of starting its own.
    Character* bearer = Spawn("Actors/Dummy", 10);
    if (c.countered)
      bearer->tags.push_back(std::u16string(ItemData::NameForElement(ItemData::Counters(weapon->element))));
    DotStatModifier* dot = Attach(*bearer, MakeDot(5));
    EXPECT_EQ(dot->ticDuration, 151);
    EXPECT_EQ(dot->damageRemaining, 5);
    int dealt = 0;
    EXPECT_EQ(PulseTics(*bearer, 160, &dealt), (std::vector<int>{30, 60, 90, 120, 150}));
    EXPECT_EQ(dealt, c.total);
    EXPECT_TRUE(dot->done);
  }
}

// The length starts again from 0 while the 30-tic rhythm runs on. After 100 tics the next pulse is
// due at 120, which is tic 20 of the second count. Pulses then follow at 50, 80, 110 and 140, and
// the next one, at 170, lies beyond the new length of 151.
TEST_F(DamageOverTimeTest, AppliedAgainAtItsHundredthTicItRestartsItsLengthButKeepsItsRhythm) {
  Character* bearer = Spawn("Actors/Dummy", 10);
  DotStatModifier* dot = Attach(*bearer, MakeDot(5));
  EXPECT_EQ(PulseTics(*bearer, 100), (std::vector<int>{30, 60, 90}));
  DotStatModifier* again = Attach(*bearer, MakeDot(5));
  // The first modifier stays the live one, so the checks below read dot and not again.
  EXPECT_TRUE(again->done) << "the copy refreshes the first and ends";
  EXPECT_EQ(dot->ElapsedTics, 0);
  EXPECT_EQ(dot->ticDuration, 151);
  const std::vector<int> later = PulseTics(*bearer, 160);
  ASSERT_FALSE(later.empty());
  EXPECT_EQ(later.front(), 20) << "the 120th tic of the first application";
  EXPECT_EQ(later.back(), 140);
}

TEST_F(DamageOverTimeTest, ABadPeriodDamageEndsTheModifierWithAnError) {
  Character* bearer = Spawn("Actors/Dummy", 10);
  DotStatModifier* dot = MakeDot(5);
  // Set before Attach, since no tic runs in this test: attaching alone must end the modifier, keep
  // it off the bearer's list and report the field by name.
  dot->damagePerPeriod = 0;
  Attach(*bearer, dot);
  EXPECT_TRUE(dot->done);
  EXPECT_EQ(Listed(*bearer), 0u);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("damagePerPeriod"), std::string::npos) << errors.back();
}

// The restart reaches across bearers: the third ignition lands on an actor of its own, yet the two
// on a and b go back to 0.
TEST_F(DamageOverTimeTest, EveryNewIgnitionRestartsAllRunningOnes) {
  Character* a = Spawn("Actors/Dummy", 10);
  Character* b = Spawn("Actors/Dummy", 12);
  auto ignite = [this](Character& c) {
    auto* ignition = Make<IgnitionStatMod>(u"ignition", StatType::None, 0, 90);
    ignition->SetSourceItem(weapon);
    return Attach(c, ignition);
  };
  IgnitionStatMod* first = ignite(*a);
  IgnitionStatMod* second = ignite(*b);
  // 40 of the 90 tics, so both ignitions are still running when the third one starts.
  for (int t = 0; t < 40; ++t) {
    a->statModController->UpdateTic();
    b->statModController->UpdateTic();
  }
  EXPECT_EQ(first->ElapsedTics, 40);
  Character* c = Spawn("Actors/Dummy", 14);
  ignite(*c);
  EXPECT_EQ(first->ElapsedTics, 0);
  EXPECT_EQ(second->ElapsedTics, 0);
  EXPECT_EQ(IgnitionStatMod::allIgnitions.size(), 3u);
  // One leaves by ending, the other by losing its game object. The next ignition then finds only
  // the one on c still running, and with itself the list holds 2.
  first->End();
  engine::World::Get().Destroy(&second->gameObject());
  ignite(*a);
  EXPECT_EQ(IgnitionStatMod::allIgnitions.size(), 2u) << "ended and destroyed ones leave the list";
}

// For a burn the stat value is a number of pulses: 3 pulses of 30 tics make a length of 90, and
// the one pulse seen takes 2 hit points.
TEST_F(DamageOverTimeTest, ABurnGivenThreeMorePulsesAfterItsFirstHasFiveLeft) {
  Character* bearer = Spawn("Actors/Dummy", 10);
  auto burn = [this, bearer](float pulses) {
    auto* b = Make<ChemicalBurnStatMod>(u"burn", StatType::Damage, pulses);
    b->SetSourceItem(weapon);
    return Attach(*bearer, b);
  };
  ChemicalBurnStatMod* first = burn(3);
  EXPECT_EQ(first->remainingBurnTics, 3);
  EXPECT_EQ(first->ticDuration, 90);
  int dealt = 0;
  EXPECT_EQ(PulseTics(*bearer, 35, &dealt), (std::vector<int>{30}));
  EXPECT_EQ(dealt, 2);
  ChemicalBurnStatMod* second = burn(3);
  EXPECT_TRUE(second->done);
  // One of the first 3 pulses is spent by tic 35, so 2 + 3 = 5 remain. That tic is 5 past the last
  // pulse, which leaves 5 * 30 - 5 = 145 tics; the 200 tics run below cover them all.
  EXPECT_EQ(first->remainingBurnTics, 5);
  EXPECT_EQ(first->GetRemainingTics(), 5 * 30 - 5);
  EXPECT_TRUE(ChemicalBurnStatMod::pendingApplications.size() <= 1u) << "the second's pulses were taken";
  EXPECT_EQ(PulseTics(*bearer, 200).size(), 5u);
  EXPECT_TRUE(first->done);

  // A burn that computes no pulse ends at its first tic and adds nothing to a running one.
  ChemicalBurnStatMod* empty = burn(0);
  // Zero pulses do not stop the burn from being attached; it ends in the controller's next tic.
  EXPECT_FALSE(empty->done);
  bearer->statModController->UpdateTic();
  EXPECT_TRUE(empty->done);
}

}  // namespace
}  // namespace glyphrun
