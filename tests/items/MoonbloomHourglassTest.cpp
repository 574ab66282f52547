// The moonbloom bud's countdown, powder price, stacking, record and use, and the hourglass's
// day forward with its mark in the preference store.
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/World.h"
#include "foundation/SlimJson.h"
#include "items/HourglassController.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "items/ItemTestSupport.h"
#include "items/MoonbloomBudItem.h"
#include "support/Preferences.h"

namespace glyphrun {
namespace {

using itemtest::Prototypes;

// Runs buds and hourglass against a fake clock that stands still, so times left can be compared
// exactly.
class MoonbloomHourglassTest : public testing::Test {
 protected:
  void SetUp() override {
    clock.SetLocalNow(engine::DateTime::FromParts(2026, 5, 1, 12, 0, 0));
    protos.Add(u"{type:MoonbloomBudItem,id:moonbloom_bud}");
    protos.AddPlain(u"moonbloom");
    protos.AddPlain(u"hourglass");
    inventory = engine::World::Get().CreateGameObject("Inventory")->AddComponent<Inventory>();
  }
  // The clock is global, so the fake one has to be taken out again before other tests run.
  void TearDown() override { engine::Clock::Reset(); }
  // Makes a bud that blooms the given span from now; a negative span gives one already due.
  MoonbloomBudItem* Bud(engine::TimeSpan left) {
    auto* bud = dynamic_cast<MoonbloomBudItem*>(ItemFactory::MakeItem(u"moonbloom_bud"));
    bud->SetTimeOfBloom(clock.LocalNow().Add(left));
    return bud;
  }

  // Declared first, so the fake clock is in place before the other members are built.
  engine::FakeClock& clock = engine::Clock::UseFake();
  ScopedPreferences preferences;
  Prototypes protos;
  Inventory* inventory = nullptr;
};

// The price is half the minutes left, rounded up: 4 minutes cost 2, 5 minutes cost 2.5 and so 3,
// and one second over 4 minutes already costs 3.
TEST_F(MoonbloomHourglassTest, PowderCostsRoundUpTheMinutesLeft) {
  struct Case {
    engine::TimeSpan left;
    int32_t cost;
  };
  const Case cases[] = {
      {engine::TimeSpan::FromMinutes(5), 3},
      {engine::TimeSpan::FromMinutes(4), 2},
      {engine::TimeSpan::FromParts(0, 0, 4, 1), 3},
      {engine::TimeSpan::FromMilliseconds(1500), 1},  // cut to whole seconds: one
  };
  for (const Case& c : cases) EXPECT_EQ(Bud(c.left)->CalculatePowderCost(), c.cost) << c.left.TotalSeconds();
  MoonbloomBudItem* due = Bud(engine::TimeSpan::FromSeconds(-30));
  // The time left goes below zero for an overdue bud and is not held at 0.
  EXPECT_EQ(due->GetTimeUntilBloom().TotalSeconds(), -30);
}

TEST_F(MoonbloomHourglassTest, BudsNeverStackAndKeepTheirTimeInTheRecord) {
  MoonbloomBudItem* a = Bud(engine::TimeSpan::FromHours(2));
  MoonbloomBudItem* b = Bud(engine::TimeSpan::FromHours(2));
  // Both buds bloom at the same moment, so only the suffix keeps them apart. The next line shows
  // that a bud keeps its suffix once it has one.
  EXPECT_NE(a->GetGroupId(), b->GetGroupId());
  EXPECT_EQ(a->GetGroupId(), a->GetGroupId());
  // Searching backwards from position 0 can only match at the start, so this is a test for the
  // prefix.
  EXPECT_EQ(a->GetGroupId().rfind(u"treasure_moonbloom_bud_", 0), 0u);
  const std::u16string record = a->ToString();
  auto* back = dynamic_cast<MoonbloomBudItem*>(ItemFactory::ItemFromString(record));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetTimeOfBloom(), a->GetTimeOfBloom());
  EXPECT_NE(back->GetGroupId(), a->GetGroupId());  // the suffix is not saved
  // A record without a bloom time must still give a bud, and one that is already due.
  auto* timeless = dynamic_cast<MoonbloomBudItem*>(ItemFactory::ItemFromString(u"{id:moonbloom_bud,da:\"{}\"}"));
  ASSERT_NE(timeless, nullptr);
  EXPECT_LE(timeless->GetTimeUntilBloom().Ticks(), 0);  // blooms now

  // The same pointer returned means the bud was stored itself and not merged into a stack.
  ASSERT_EQ(inventory->AddItem(a, 1, false), a);
  a->HandleUseItemPressed();
  EXPECT_FALSE(inventory->HasItemByGroupId(a->GetGroupId()));
  EXPECT_TRUE(Inventory::HasItemById(u"moonbloom"));
}

// Thirty hours less a day leaves six, and a bud already due stays due. The early bud, at five
// o'clock on the first possible day, cannot go back a day and is set to the present instead.
TEST_F(MoonbloomHourglassTest, TheHourglassMovesBudsADayAndMarksItsUse) {
  MoonbloomBudItem* late = Bud(engine::TimeSpan::FromHours(30));
  MoonbloomBudItem* due = Bud(engine::TimeSpan::FromHours(-1));
  MoonbloomBudItem* early = Bud({});
  early->SetTimeOfBloom(engine::DateTime::FromParts(1, 1, 1, 5, 0, 0));
  inventory->items.emplace_back(late);
  inventory->items.emplace_back(due);
  inventory->items.emplace_back(early);
  // Two hourglasses, so that using one leaves a stack of 1 and a later call can use up the last.
  Item* glasses = inventory->AddItem(ItemFactory::MakeItem(u"hourglass"), 2, false);
  EXPECT_TRUE(HourglassController::HasHourglassInInventory());
  EXPECT_FALSE(HourglassController::WasHourglassUsed());
  HourglassController::AwardHourglassBonuses();
  EXPECT_EQ(late->GetTimeUntilBloom().TotalHours(), 6);
  EXPECT_LT(due->GetTimeUntilBloom().Ticks(), 0);
  EXPECT_EQ(early->GetTimeOfBloom(), clock.LocalNow());  // a day back leaves the range of dates
  EXPECT_EQ(glasses->count, 1);
  EXPECT_TRUE(HourglassController::WasHourglassUsed());
  HourglassController::ClearHourglassUsed();
  EXPECT_FALSE(HourglassController::WasHourglassUsed());
  // Without an hourglass every step but the removal still runs.
  HourglassController::AwardHourglassBonuses();
  // The call before this one took the last hourglass. This one finds none, and the mark is still
  // set afterwards.
  HourglassController::AwardHourglassBonuses();
  EXPECT_FALSE(HourglassController::HasHourglassInInventory());
  EXPECT_TRUE(HourglassController::WasHourglassUsed());
}

}  // namespace
}  // namespace glyphrun
