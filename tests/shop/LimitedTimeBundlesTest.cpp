// The limited-time bundles: which bundle each shop runs and when the next starts, completion
// with discount ids, the event reset, sequences, the ant counter, the saved record and its
// clearing, and the factory's table and slot templates.
#include <gtest/gtest.h>

#include "actors/ActorRun.h"
#include "actors/Character.h"
#include "engine/Clock.h"
#include "engine/World.h"
#include "items/ItemTestSupport.h"
#include "shop/LimitedTimeBundlesController.h"
#include "shop/ShopController.h"
#include "shop/bundles/BundleOffers.h"
#include "shop/bundles/LimitedTimeBundleFactory.h"
#include "shop/ShopStatics.h"

namespace glyphrun {
namespace {

using engine::DateTime;
using Bundle = LimitedTimeBundlesController::Bundle;

// Fixture for the bundle controller without any screen. The controller is a singleton that works
// by the clock, so each test starts from reset statics at 10:00 on 15 March and moves the fake
// clock itself.
class LimitedTimeBundlesTest : public testing::Test {
 protected:
  void SetUp() override {
    shoptest::ResetShopStatics();
    At(DateTime::FromParts(2024, 3, 15, 10, 0));
  }
  void TearDown() override {
    // One test installs a gridSize function that holds a reference to its own local variable.
    // Clearing it here keeps it from being called after that variable is gone.
    ActorRun::Running() = {};
    shoptest::ResetShopStatics();
    engine::Clock::Reset();
  }
  static void At(const DateTime& t) { engine::Clock::UseFake().SetLocalNow(t); }
  // Gives a reference, so assigning to C() replaces the contents of the singleton itself, which is
  // how a restart is played.
  static LimitedTimeBundlesController& C() { return LimitedTimeBundlesController::singleton(); }
  // A shop of plain bundles (ids outside the table start whenever asked).
  static void Shop(std::u16string_view id, std::u16string_view entries) {
    // Builds a shop file with only an id and entries. The order of the entries matters: it is the
    // order in which bundles are offered and numbered.
    ShopController::LoadShopFile(u"{id:" + std::u16string(id) + u",entries:[" + std::u16string(entries) + u"]}");
  }
};

TEST_F(LimitedTimeBundlesTest, ABoughtSuperBundleIsFollowedOnlyAfterAnUnlockInAnyShop) {
  Shop(u"gate", u"{id:s1,limitedDays:2},{id:s2,limitedDays:2},{id:b1,limitedDays:1,isBeginner:True},"
                u"{id:b2,limitedDays:1,isBeginner:True}");
  Shop(u"other", u"{id:o1,limitedDays:2}");
  // Asking is what starts a bundle: the first request picks s1 and sets its clock running.
  const Bundle first = C().GetActiveSuperBundle(u"gate");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->id, u"s1");
  EXPECT_TRUE(first->hasStarted);
  EXPECT_EQ(C().GetActiveBeginnerBundle(u"gate")->id, u"b1");
  // Completing s1 also lowers canUnlockNextSuperBundle. Until something raises it again, the shop
  // has no super bundle although s2 is waiting.
  C().Complete(u"gate", u"s1");
  EXPECT_FALSE(C().GetActiveSuperBundle(u"gate"));
  EXPECT_EQ(C().GetPotentialActiveBundle(u"gate")->id, u"s2") << "the preload sees past the flag";
  ShopController::MarkAsRestocked(u"other");  // an unlock somewhere else
  // s2 starts here, still at 10:00 on 15 March, so its two days end at 10:00 on 17 March.
  EXPECT_EQ(C().GetActiveSuperBundle(u"gate")->id, u"s2");
  // A run-out beginner bundle is recorded and replaced in the same request.
  At(DateTime::FromParts(2024, 3, 16, 10, 0, 1));
  // b1 started at 10:00 the day before and lasts one day, so it is over by one second. Beginner
  // bundles do not wait for the unlock flag, and b2 follows at once.
  EXPECT_EQ(C().GetActiveBeginnerBundle(u"gate")->id, u"b2");
  EXPECT_TRUE(C().HasCompletedBundle(u"b1"));
  // A run-out super bundle is recorded and removed, with none after it in that request.
  At(DateTime::FromParts(2024, 3, 18, 10, 0));
  EXPECT_FALSE(C().GetActiveSuperBundle(u"gate"));
  EXPECT_TRUE(C().HasCompletedBundle(u"s2"));
  // Running out lowers the flag just as a purchase does, so the next super bundle again waits for
  // an unlock.
  EXPECT_FALSE(C().canUnlockNextSuperBundle);
  // A restart unlocks: the flag is not saved and is true when made.
  const auto saved = C().Serialize();
  // The record was taken while the flag was down. The new controller starts with it up, and Parse
  // leaves it so.
  C() = LimitedTimeBundlesController();
  EXPECT_TRUE(C().canUnlockNextSuperBundle);
  C().Parse(saved);
  EXPECT_TRUE(C().canUnlockNextSuperBundle);
}

TEST_F(LimitedTimeBundlesTest, CompletingADiscountIdCompletesItsBaseAndAShortOffIdStops) {
  Shop(u"mushroom_shop", u"{id:iap_ghost_slayer_20off,limitedDays:2},{id:x,limitedDays:2}");
  C().Complete(u"mushroom_shop", u"iap_ghost_slayer_20off");
  // The last six characters, _20off, are cut to find the base id. Both ids are recorded and each
  // counts as a purchase, so one call gives a count of 2.
  EXPECT_EQ(C().completedBundles, (std::vector<std::u16string>{u"iap_ghost_slayer_20off", u"iap_ghost_slayer"}));
  EXPECT_EQ(C().purchaseCount, 2);
  // With the base running, the base ends too and the flag falls.
  C().ClearProgress();
  // x is chosen although it stands second, because the discount bundle before it refuses to start
  // by itself.
  const Bundle x = C().GetActiveSuperBundle(u"mushroom_shop");
  ASSERT_TRUE(x);
  // Puts the base bundle in x's place as the running one, so that completing a discount id has
  // something to end.
  C().activeSuperBundles[u"mushroom_shop"] = LimitedTimeBundleFactory::GetEntryData(u"iap_ghost_slayer").entryData;
  C().Complete(u"mushroom_shop", u"iap_ghost_slayer_30off");
  // The 30off id is not in this shop at all. Its base is still found from the name, and the
  // running bundle is removed by that id.
  EXPECT_FALSE(C().activeSuperBundles.contains(u"mushroom_shop"));
  EXPECT_FALSE(C().canUnlockNextSuperBundle);
  EXPECT_EQ(C().purchaseCount, 2);
  // An id of six characters or fewer ending in "off" has no base: one record, no loop.
  C().Complete(u"a", u"_2off");
  // The id has five characters, fewer than the six that would be cut, so it is recorded as it
  // stands. The shop needs not exist for that.
  EXPECT_TRUE(C().HasCompletedBundle(u"_2off"));
  EXPECT_EQ(C().purchaseCount, 3);
  // The discount ids never start by themselves.
  EXPECT_FALSE(LimitedTimeBundleFactory::GetEntryData(u"iap_ghost_slayer_20off").entryData->CheckStartConditions());
}

TEST_F(LimitedTimeBundlesTest, TheEventResetReopensOnlyTheShopsEventBundlesAndSequencesCountTheirKind) {
  Shop(u"halloween_shop", u"{id:e1,isEventBundle:True},{id:s1,limitedDays:2},{id:e2,isEventBundle:True},"
                          u"{id:b1,limitedDays:2,isBeginner:True}");
  // e1 is listed twice on purpose. The reset takes out one record for each event bundle of the
  // shop, so the second e1 stays, and so do s1 and the unknown id.
  C().completedBundles = {u"e1", u"s1", u"e2", u"e1", u"other"};
  (void)C().GetActiveBeginnerBundle(u"halloween_shop");
  C().ResetEventBundles(u"halloween_shop");
  EXPECT_EQ(C().completedBundles, (std::vector<std::u16string>{u"s1", u"e1", u"other"}));
  // The running beginner bundle is dropped as well, though b1 is not an event bundle.
  EXPECT_FALSE(C().activeBeginnerBundles.contains(u"halloween_shop"));
  const auto& list = C().allShopBundles.at(u"halloween_shop");
  // e1, s1 and e2 share the beginner flag; b1 shares no flag with e2.
  EXPECT_EQ(C().GetSequenceNumber(*list[0]), 1);
  // e2 shares a flag with e1 (both), with s1 (neither is a beginner bundle) and with itself, so it
  // is third of three. b1 matches only s1 and itself, which gives two.
  EXPECT_EQ(C().GetSequenceNumber(*list[2]), 3);
  EXPECT_EQ(C().GetTotalSequenceCount(*list[2]), 3);
  EXPECT_EQ(C().GetTotalSequenceCount(*list[3]), 2) << "s1 and b1: both not event bundles";
  // A bundle of a shop that was not loaded still gets an answer: number 1 of a total of 0.
  ShopData::LimitedTimeBundle stranger;
  stranger.shopId = u"nowhere";
  EXPECT_EQ(C().GetSequenceNumber(stranger), 1);
  EXPECT_EQ(C().GetTotalSequenceCount(stranger), 0);
  EXPECT_FALSE(C().DoesShopContainBundle(u"nowhere", u"e1"));
  EXPECT_TRUE(C().DoesShopContainBundle(u"halloween_shop", u"e2"));
}

TEST_F(LimitedTimeBundlesTest, ClearingPutsEveryBundleBackToItsFileValues) {
  Shop(u"gate", u"{id:iap_ghost_slayer,limitedDays:2,copies:1,baseCost:900}");
  // The cast succeeds only if the loader made this id's own class, whose hasSeenGhostSlayer is
  // part of what has to be cleared.
  auto staff = std::dynamic_pointer_cast<GhostSlayerBundleEntryData>(C().GetSpecificBundle(u"gate", u"iap_ghost_slayer"));
  ASSERT_TRUE(staff);
  staff->StartClock();
  staff->amountPurchased = 1;
  staff->hasSeenGhostSlayer = true;
  C().ClearProgress();
  // Checked through the pointer taken before the clearing, so the object is reset in place. The
  // values from the file, price and shop id, have to survive that reset.
  EXPECT_FALSE(staff->hasStarted);
  EXPECT_EQ(staff->amountPurchased, 0);
  EXPECT_FALSE(staff->hasSeenGhostSlayer);
  EXPECT_EQ(staff->baseCost, 900);
  EXPECT_EQ(staff->shopId, u"gate");
}

TEST_F(LimitedTimeBundlesTest, TheRecordKeepsActiveBundlesAndDropsStrangers) {
  Shop(u"gate", u"{id:s1,limitedDays:2},{id:b1,limitedDays:2,isBeginner:True}");
  const Bundle s1 = C().GetActiveSuperBundle(u"gate");
  (void)C().GetActiveBeginnerBundle(u"gate");
  s1->amountPurchased = 1;
  // zz belongs to no shop. A completed id is kept by name alone, and it is the one purchase that
  // pcount holds.
  C().Complete(u"gate", u"zz");
  const std::optional<std::u16string> saved = C().Serialize();
  ASSERT_TRUE(saved);
  EXPECT_EQ(SlimJson::ParseInt(*saved, u"pcount", 0), 1);
  C().Parse(saved);
  // Parse finds the bundle in the loaded shop and fills it, so the pointer is the same as before
  // the save. Anyone holding s1 still sees the active bundle.
  EXPECT_EQ(C().activeSuperBundles.at(u"gate").get(), s1.get());
  EXPECT_EQ(s1->amountPurchased, 1);
  EXPECT_EQ(C().activeBeginnerBundles.at(u"gate")->id, u"b1");
  EXPECT_EQ(C().completedBundles, std::vector<std::u16string>{u"zz"});
  // A saved bundle not in its shop, or a text without the bundle keys, is dropped.
  C().Parse(u"{shopIds:[gate,gate2],gate:{abb:True,id:q,limitedDays:1},gate2:{abb:True,id:s1},completed:[]}");
  // gate is loaded but has no q, and gate2 was not loaded, so neither can become active.
  EXPECT_TRUE(C().activeSuperBundles.empty());
  C().Parse(std::nullopt);
  EXPECT_TRUE(C().completedBundles.empty());
}

TEST_F(LimitedTimeBundlesTest, AntsAreCountedFromTheLastLoad) {
  auto* ant = engine::World::Get().CreateGameObject("Ant")->AddComponent<Character>();
  ant->id = u"ant";
  auto* bee = engine::World::Get().CreateGameObject("Bee")->AddComponent<Character>();
  bee->id = u"bee";
  // The deaths are raised directly, without a fight. The id decides what counts: ant, bee, ant
  // gives 2.
  Character::OnCharacterDied.Raise(ant, Character::DeathReason::Unknown, nullptr);
  Character::OnCharacterDied.Raise(bee, Character::DeathReason::Unknown, nullptr);
  Character::OnCharacterDied.Raise(ant, Character::DeathReason::Unknown, nullptr);
  EXPECT_EQ(C().antsKilled, 2);
  // Loading sets the count to 0, even from a record that says nothing about ants.
  C().Parse(u"{completed:[]}");
  EXPECT_EQ(C().antsKilled, 0);
}

TEST_F(LimitedTimeBundlesTest, TheFactoryGivesEachIdItsClassAndSlotByScreenWidth) {
  struct Case {
    const char16_t* id;
    const char* slot80;
    const char* slot81;
    bool above;
  };
  // Only the ghost slayer and titanic slots have a small form, used up to 80 columns; from 81 the
  // full one is taken. A discount id shares the slots of its base, and the others keep one slot at
  // both widths.
  const Case cases[] = {
      {u"iap_ghost_slayer", "GhostSlayerBundleSlotSmall", "GhostSlayerBundleSlot", false},
      {u"iap_ghost_slayer_30off", "GhostSlayerBundleSlotSmall", "GhostSlayerBundleSlot", false},
      {u"iap_titanic_bundle", "TitanicBundleSlotSmall", "TitanicBundleSlot", false},
      {u"iap_ashen", "AshenBundleSlot", "AshenBundleSlot", false},
      {u"bundle_thecool", "HalloweenBundleSlot", "HalloweenBundleSlot", true},
  };
  int32_t width = 80;
  // Holds width by reference, so changing the variable changes the grid the factory sees. TearDown
  // drops the function.
  ActorRun::Running().gridSize = [&width] { return std::pair<int32_t, int32_t>{width, 27}; };
  for (const Case& c : cases) {
    width = 80;
    EXPECT_EQ(LimitedTimeBundleFactory::GetSlotPrefabName(c.id), std::optional<std::string>(c.slot80));
    width = 81;
    EXPECT_EQ(LimitedTimeBundleFactory::GetSlotPrefabName(c.id), std::optional<std::string>(c.slot81));
    EXPECT_EQ(LimitedTimeBundleFactory::IsSlotAbove(c.id), c.above);
  }
  const std::pair<const char16_t*, const std::type_info*> classes[] = {
      {u"iap_adaptive", &typeid(AdaptiveStingerBundleEntryData)},
      {u"iap_ghost_slayer_20off", &typeid(GhostSlayerBundleEntryDataDiscount)},
      {u"bundle_exotic_winter", &typeid(HalloweenExoticBundleEntryData)},
      {u"bundle_party_spring", &typeid(HalloweenPartyBundleEntryData)},
      {u"bundle_iron_defense", &typeid(SummerIronDefenseBundleEntryData)},
      {u"something_else", &typeid(ShopData::LimitedTimeBundle)}};
  // typeid of the pointed-to object gives its real class, so a bundle of the right base but the
  // wrong subclass fails. An id outside the table falls back to the plain bundle.
  for (const auto& [id, type] : classes) {
    EXPECT_EQ(typeid(*LimitedTimeBundleFactory::GetEntryData(id).entryData), *type) << engine::Utf16ToUtf8(id);
  }
  // An id outside the table has no templates: both requests log and never call back.
  itemtest::LogLines log;
  bool called = false;
  LimitedTimeBundleFactory::InstantiateSlot(u"something_else", nullptr, [&](engine::GameObject*, bool, bool) { called = true; });
  LimitedTimeBundleFactory::InstantiateConfirmationDialog(u"something_else", nullptr, [&](engine::GameObject*) { called = true; });
  EXPECT_FALSE(called);
  EXPECT_EQ(log.CountErrors("Failed to instantiate slot for Limited Time Bundle: something_else"), 1);
  EXPECT_EQ(log.CountErrors("Failed to instantiate confirmation dialog for Limited Time Bundle: something_else"), 1);
}

}  // namespace
}  // namespace glyphrun
