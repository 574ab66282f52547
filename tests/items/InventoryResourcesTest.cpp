// Resource counters: the cap, ki doubling, spending past zero, crystal powder as an item,
// saving only what was touched, and reading resource names.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/World.h"
#include "foundation/SaveLoading.h"
#include "foundation/SlimJson.h"
#include "game/quests/OfflineFarmController.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/ItemTestSupport.h"

namespace glyphrun {
namespace {

using R = Data::Resource;

class InventoryResourcesTest : public testing::Test {
 protected:
  // The counters live in a singleton shared by all tests, so they are cleared before the test as
  // well as after it. Subscribing comes after the clearing, so raised holds only what the test
  // itself causes.
  void SetUp() override {
    resources.ClearProgress();
    subscription =
        resources.OnResourceAdded.Subscribe([this](R r, int32_t amount) { raised.emplace_back(r, amount); });
  }
  // The handler captures this fixture and the singleton outlives it, so it must be unsubscribed
  // here. The loading flag is global too and would otherwise leak into the next test.
  void TearDown() override {
    resources.OnResourceAdded.Unsubscribe(subscription);
    resources.ClearProgress();
    SaveLoading::isLoading = false;
  }
  InventoryResources& resources = InventoryResources::singleton();
  std::vector<std::pair<R, int32_t>> raised;
  engine::Subscription subscription;
};

TEST_F(InventoryResourcesTest, EarningStopsAtTheCapAndSpendingAtZero) {
  resources.SetResourceOfType(R::Stone, 999999998);
  // Only 1 of the 5 fits under the cap of 999999999.
  resources.AddResourceOfType(R::Stone, 5);
  EXPECT_EQ(resources.GetResourceOfType(R::Stone), 999999999);
  resources.AddResourceOfType(R::Stone, 5);
  EXPECT_EQ(resources.GetResourceOfType(R::Stone), 999999999);
  // The event reports the amount asked for, 5 both times, even though the second call adds
  // nothing.
  EXPECT_EQ(raised, (std::vector<std::pair<R, int32_t>>{{R::Stone, 5}, {R::Stone, 5}}));
  // The value is too large for 32 bits, so the setter must take a wider type and cap it before
  // anything narrows it.
  resources.SetResourceOfType(R::Stone, 5000000000LL);
  EXPECT_EQ(resources.GetResourceOfType(R::Stone), 999999999);

  resources.AddResourceOfType(R::Wood, 30);
  // Spending 50 from 30 stops at 0 instead of leaving a debt of 20.
  resources.RemoveResourceOfType(R::Wood, 50);
  EXPECT_EQ(resources.GetResourceOfType(R::Wood), 0);

  itemtest::LogLines log;
  // A negative amount is logged and ignored by all three calls, one error each.
  resources.AddResourceOfType(R::Tar, -1);
  resources.RemoveResourceOfType(R::Tar, -1);
  resources.SetResourceOfType(R::Tar, -1);
  EXPECT_EQ(log.errors.size(), 3u);
  EXPECT_EQ(resources.GetResourceOfType(R::Tar), 0);
}

TEST_F(InventoryResourcesTest, KiDoublesDuringItsEventButNotWhileLoading) {
  auto* events = itemtest::ScriptedEvents::Make();
  auto* farm = engine::World::Get().CreateGameObject("Farm")->AddComponent<OfflineFarmController>();
  events->active = {u"2xKi"};
  resources.AddResourceOfType(R::Xi, 10);
  // The event turns 10 into 20, and listeners are told 20. The offline farm counts the 10 from
  // before the doubling.
  EXPECT_EQ(resources.GetResourceOfType(R::Xi), 20);
  EXPECT_EQ(raised.back(), std::make_pair(R::Xi, 20));
  EXPECT_EQ(farm->totalKiGained, 10);
  SaveLoading::isLoading = true;
  // The event is still active, but amounts added while loading are taken as they are: 20 + 10 =
  // 30.
  resources.AddResourceOfType(R::Xi, 10);
  EXPECT_EQ(resources.GetResourceOfType(R::Xi), 30);
}

TEST_F(InventoryResourcesTest, CrystalPowderIsAnInventoryItem) {
  itemtest::Prototypes protos;
  protos.AddPlain(u"crystal_powder");
  auto* inventory = engine::World::Get().CreateGameObject("Inventory")->AddComponent<Inventory>();
  // The powder is kept as a stack in the inventory and the counter reads that stack, so the two
  // cannot drift apart.
  resources.AddResourceOfType(R::CrystalPowder, 3);
  ASSERT_NE(inventory->GetFirstItemWithId(u"crystal_powder"), nullptr);
  EXPECT_EQ(inventory->GetFirstItemWithId(u"crystal_powder")->count, 3);
  EXPECT_EQ(resources.GetResourceOfType(R::CrystalPowder), 3);
  resources.AddResourceOfType(R::CrystalPowder, 2);
  EXPECT_EQ(resources.GetResourceOfType(R::CrystalPowder), 5);
  resources.RemoveResourceOfType(R::CrystalPowder, 5);
  // Spending the last powder removes the item itself, so no stack with a count of 0 remains.
  EXPECT_EQ(inventory->GetFirstItemWithId(u"crystal_powder"), nullptr);
  EXPECT_EQ(resources.GetResourceOfType(R::CrystalPowder), 0);
}

TEST_F(InventoryResourcesTest, SavesWhatWasTouchedAndReadsOnlyPositiveCounters) {
  resources.AddResourceOfType(R::Stone, 4);
  resources.AddResourceOfType(R::Xi, 9);
  (void)resources.GetResourceOfType(R::CrystalPowder);  // no inventory: a plain counter, never saved
  const SlimJson::CompactScope compact;
  SlimJson::BeginSerialization();
  resources.Serialize();
  // The two counters appear in the order they were first touched, and the powder that was only
  // read is absent.
  EXPECT_EQ(SlimJson::EndSerialization(), u"{Stone:4,Xi:9}");

  // Zero, negative amounts, crystal powder and None are all dropped, which leaves Wood as the only
  // counter.
  resources.Parse(u"{Stone:0,Coin:-4,Wood:12,CrystalPowder:5,None:3}");
  EXPECT_EQ(resources.resources(), (std::vector<std::pair<R, int64_t>>{{R::Wood, 12}}));
  resources.Parse(u"{Stone:12}");
  EXPECT_EQ(resources.GetResourceOfType(R::Stone), 12);
  // Parse starts afresh, so the 9 from before is gone because neither text names Xi.
  EXPECT_EQ(resources.GetResourceOfType(R::Xi), 0);
}

TEST_F(InventoryResourcesTest, ResourceNamesIgnoreCase) {
  EXPECT_EQ(InventoryResources::ParseResource(u"xi"), R::Xi);
  EXPECT_EQ(InventoryResources::ParseResource(u"PalmLeaves"), R::PalmLeaves);
  try {
    (void)InventoryResources::ParseResource(u"gold");
    // Reached only if the unknown name did not throw.
    FAIL();
  } catch (const std::invalid_argument& e) {
    // The message quotes the name as it was given, which helps to find the bad entry in the data.
    EXPECT_STREQ(e.what(), "\"gold\" is not a valid resource.");
  }
}

}  // namespace
}  // namespace glyphrun
