// The lost-item events: the improvement toward each bonus's threshold and past the last, part
// changes, the quick hammer hits and the runestone mask (on a store that keeps its values), what
// the two reached events do on the registry's store, which keeps nothing, and each controller's
// card item, final reward chest and golden starting reward.
#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "actors/Weapon.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "events/EventController.h"
#include "events/EventHooks.h"
#include "events/legacy/BardicheExecuteEventController.h"
#include "events/legacy/BladeOfGodEventController.h"
#include "events/legacy/CompoundShieldEventController.h"
#include "events/legacy/FireTalismanEventController.h"
#include "events/legacy/HeavyHammerEventController.h"
#include "events/legacy/TheInitiateEventController.h"
#include "events/legacy/WildRideEventController.h"
#include "game/GameStateId.h"
#include "items/Inventory.h"
#include "items/ItemTestSupport.h"
#include "items/TreasureFactory.h"
#include "items/TreasureItem.h"
#include "items/cosmetics/Cosmetic.h"
#include "items/cosmetics/CosmeticController.h"
#include "support/Preferences.h"

namespace glyphrun {
namespace {

// A registry that says which events run, loaded or not.
class RunningEvents : public EventController {
 public:
  // Holds one id, so naming another event here stops the one named before.
  std::u16string running;
  [[nodiscard]] bool IsEventActiveAndStarted(std::u16string_view id) const override { return id == running; }
};

// The four numbers of one ShowCard call. The defaulted comparison covers them together, so a test
// that matches a card pins its stars as well as its progress.
struct Card {
  int from, to, target, stars;
  bool operator==(const Card&) const = default;
};

// A controller on a store that keeps its values, recording its cards and part handlers.
template <class T>
class Kept : public T {
 public:
  // Stands in for the event store, keyed by the full key the controller asks for, such as
  // wild_ride_part. Tests fill it before the first report and read it back afterwards.
  std::map<std::u16string, int32_t> store;
  // Left empty, it lets the controller's own thresholds apply; a test fills it to work with small,
  // known targets.
  std::vector<int32_t> thresholds;
  std::vector<Card> cards;
  std::vector<std::pair<int, int>> next;  // progress, target
  std::vector<std::string> parts;
  // What HasReceivedReward answers. It starts true, which keeps the hammer's starting gift out of
  // tests that only improve progress; a test of the gift sets it to false.
  bool received = true;

  // An empty list falls through to the controller, so for the initiate, whose own version throws,
  // this throws too unless a test sets thresholds.
  [[nodiscard]] std::vector<int32_t> GetProgressThresholds() const override {
    return thresholds.empty() ? T::GetProgressThresholds() : thresholds;
  }
  // Records the call before passing it on, so the list follows the order of the calls, and the
  // controller still does its own work. The fire talisman depends on that: it listens to state
  // changes once its part has started.
  void HandlePartStarted(int32_t p) override {
    parts.push_back("start " + std::to_string(p));
    T::HandlePartStarted(p);
  }
  void HandlePartEnded(int32_t p) override {
    parts.push_back("end " + std::to_string(p));
    T::HandlePartEnded(p);
  }

 protected:
  // Looks the key up with find, because operator[] would insert an entry and cannot be used in a
  // const method. A key never written gives the caller's default.
  [[nodiscard]] int32_t StoredProgress(const std::u16string& key, int32_t defaultValue) const override {
    const auto it = store.find(key);
    return it == store.end() ? defaultValue : it->second;
  }
  void StoreProgress(const std::u16string& key, int32_t value) override { store[key] = value; }
  // Drops the reward record, so HasReceivedReward keeps giving the value the test chose, even
  // after a reward has been handed out.
  void StoreReward(const std::u16string&) override {}
  // Reports the store as loaded from the start, so tests on this class need no Parse call on the
  // registry.
  [[nodiscard]] bool StoreLoaded() const override { return true; }
  [[nodiscard]] bool HasReceivedReward() const override { return received; }
  // Leaves the item out, since a Card is compared by value and holds numbers alone.
  void ShowCard(Item*, int32_t from, int32_t to, int32_t target, int32_t stars) override {
    cards.push_back({from, to, target, stars});
  }
  void ContinueCard(Item*, int32_t progressNow, int32_t target) override {
    next.emplace_back(progressNow, target);
  }
};

// Puts a registry in the world for each test, with no event named as running, and clears the
// static hooks and controllers afterwards.
class LostItemEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registry = engine::World::Get().CreateGameObject("Events")->AddComponent<RunningEvents>();
  }
  void TearDown() override {
    engine::World::Get().DestroyImmediate(&registry->gameObject());
    // The hooks are static and a test's lambdas capture its local vectors by reference. Left in
    // place, they would write to dead locals when a later test shows a card.
    EventHooks::showRewardItemCard = nullptr;
    EventHooks::continueRewardItemCard = nullptr;
    // These two controllers are reached through static functions, so their state would otherwise
    // carry over into the next test.
    CompoundShieldEventController::ResetForTests();
    TheInitiateEventController::DestroyForTests();
  }
  ScopedPreferences prefs;
  // Belongs to its game object, not to the fixture; it is valid until TearDown destroys that
  // object.
  RunningEvents* registry = nullptr;
};

TEST_F(LostItemEventsTest, AThresholdReachedRaisesTheBonusAndThePastTheLastStaysFull) {
  Kept<BardicheExecuteEventController> c;
  // Two thresholds allow two rises: reaching 1 lifts the bonus to 2, reaching 5 lifts it to 3, and
  // after that there is no further target.
  c.thresholds = {1, 5};
  c.ImproveReward(1, true);
  EXPECT_EQ(c.rarityBonus(), 2);
  EXPECT_EQ(c.progress(), 0);
  // The card shows the bar filled, 0 to 1 of 1, although progress already reads 0 again for the
  // next target.
  EXPECT_EQ(c.cards.back(), (Card{0, 1, 1, 1}));
  EXPECT_EQ(c.next.back(), std::make_pair(0, 5)) << "the card goes on toward 5";

  c.ImproveReward(3, true);
  EXPECT_EQ(c.cards.back(), (Card{0, 3, 5, 3}));
  // The bar stands at 3, so 9 more would make 12; it stops at 5, yet the card's stars still carry
  // the full 9.
  c.ImproveReward(9, true);  // capped at the target, at the last bonus
  EXPECT_EQ(c.cards.back(), (Card{3, 5, 5, 9}));
  EXPECT_EQ(c.rarityBonus(), 3);
  EXPECT_EQ(c.progress(), 5) << "past the last bonus the progress stays at the target";
  EXPECT_EQ(c.next.back(), std::make_pair(5, 5));

  // Remembers how often a card was continued, so the check below can show that a full bar is not
  // continued again.
  const size_t continued = c.next.size();
  c.ImproveReward(2, true);
  EXPECT_EQ(c.cards.back(), (Card{5, 5, 5, 0})) << "a full card without stars";
  EXPECT_EQ(c.rarityBonus(), 3);
  EXPECT_EQ(c.next.size(), continued);
  EXPECT_EQ(engine::PreferenceStore::Instance().GetInt("bardiche_bonus", 0), 3)
      << "the preference copy follows";

  // The event's own report counts only while it runs.
  Kept<BardicheExecuteEventController> reported;
  // Nothing is named as running yet, so the report is ignored and no card appears.
  reported.ReportExecute();
  EXPECT_TRUE(reported.cards.empty());
  registry->running = u"bardiche";
  reported.ReportExecute();
  // With no thresholds set by the test, the controller's own list applies, and a single report is
  // enough for its first rise.
  EXPECT_EQ(reported.rarityBonus(), 2);
}

TEST_F(LostItemEventsTest, APartChangeRunsTheHandlersOnlyWhenThePartMoves) {
  Kept<BardicheExecuteEventController> c;
  // Part 0 counts as a change here: a controller whose part was never set does not treat itself as
  // already being in part 0.
  c.SetPart(0);
  EXPECT_EQ(c.parts, (std::vector<std::string>{"start 0"})) << "the first change has nothing to end";
  c.SetPart(0);
  EXPECT_EQ(c.parts.size(), 1u);
  // Going from 0 to 2 ends the old part before starting the new one, and the skipped part 1 gets
  // neither call.
  c.SetPart(2);
  EXPECT_EQ(c.parts, (std::vector<std::string>{"start 0", "end 0", "start 2"}));
  // The default of -1 is no part used here, so a missing preference could not pass for a stored
  // one.
  EXPECT_EQ(engine::PreferenceStore::Instance().GetInt("bardiche_part", -1), 2);
}

TEST_F(LostItemEventsTest, HammerHitsCountWithinATenthOfASecondOfTheRememberedOne) {
  Kept<HeavyHammerEventController> hammer;
  struct Hit {
    double at;
    int progress;
  };
  // 0.09 counts though a counted hit came in between: a counted hit leaves the time alone.
  for (const Hit& h : {Hit{10.0, 0}, Hit{10.05, 1}, Hit{10.09, 2}, Hit{10.2, 2}}) {
    // The hit at 10.0 only sets the remembered time. Those at 10.05 and 10.09 fall within 0.1 of
    // it and count. The one at 10.2 is 0.2 away, so it does not count but becomes the remembered
    // time, which is why 10.25 counts next.
    hammer.HandleHammerHit(h.at);
    EXPECT_EQ(hammer.progress(), h.progress) << h.at;
  }
  // The third count reaches part 0's target: the part's bonus, and the next part from 0.
  hammer.HandleHammerHit(10.25);
  EXPECT_EQ(hammer.rarityBonus(), 3);
  EXPECT_EQ(hammer.part(), 1);
  EXPECT_EQ(hammer.progress(), 0);
  // There is no "end 0", because no part was ever set on this controller: its first change has
  // nothing to end.
  EXPECT_EQ(hammer.parts, (std::vector<std::string>{"start 1"}));
}

TEST_F(LostItemEventsTest, AStolenRunestoneCountsOncePerElement) {
  registry->running = u"wild_ride";
  Kept<WildRideEventController> ride;
  // Part 3 is where stolen runestones count. Writing it straight into the map puts the controller
  // there without running a part handler.
  ride.store[u"wild_ride_part"] = 3;
  ride.store[u"wild_ride_bonus"] = 5;
  using E = ItemData::Element;
  struct Steal {
    E element;
    int progress;
  };
  // The second Fire repeats an element already marked and leaves the count at 1, while Ice and
  // Stone add one each. Air changes nothing.
  for (const Steal& s :
       {Steal{E::Fire, 1}, Steal{E::Fire, 1}, Steal{E::Ice, 2}, Steal{E::Stone, 3}, Steal{E::Air, 3}}) {
    ride.ReportRunestoneStolen(s.element);
    EXPECT_EQ(ride.progress(), s.progress) << static_cast<int>(s.element);
  }
  // Three bits for the three counted elements, 8 + 16 + 1 = 25, matching the progress of 3. Air
  // has left no bit.
  EXPECT_EQ(ride.store[u"custom_progress_mask"], (1 << 3) | (1 << 4) | 1);
  ride.store[u"wild_ride_part"] = 2;
  ride.ReportRunestoneStolen(E::Vigor);
  EXPECT_EQ(ride.progress(), 3) << "another part";
}

TEST_F(LostItemEventsTest, OnTheRegistrysStoreTheShieldNeverRisesAndTheInitiatesPartReadsZero) {
  // One entry per card: from, to, goal and whether it is the game's own card. These controllers
  // are used without Kept, so the cards are caught at the static hooks.
  std::vector<std::tuple<int, int, int, bool>> shown;
  EventHooks::showRewardItemCard = [&](std::u16string_view id, Item*, int32_t from, int32_t to, int32_t goal,
                                       int32_t, bool ownCard) {
    EXPECT_EQ(id, u"compound_shield");
    shown.emplace_back(from, to, goal, ownCard);
  };
  std::vector<std::pair<int, int>> continued;
  EventHooks::continueRewardItemCard = [&](Item*, int32_t p, int32_t goal) {
    continued.emplace_back(p, goal);
  };
  auto& store = engine::PreferenceStore::Instance();

  CompoundShieldEventController::ReportQuarterstaffStunned();
  EXPECT_TRUE(shown.empty()) << "the event does not run";
  registry->running = u"compound_shield";
  // A missing section still counts as loaded, which moves the controllers on to the registry's
  // store.
  registry->Parse(std::nullopt);  // the slot's section has loaded
  for (int hit = 0; hit < 3; ++hit) CompoundShieldEventController::ReportQuarterstaffStunned();
  // Stops the test if a card is missing, since back() on an empty vector is undefined.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown.back(), std::make_tuple(0, 1, 1, true)) << "the game's own card, from 0 every time";
  EXPECT_EQ(continued.back(), std::make_pair(0, 1));
  // The card reached its goal of 1, but the store kept nothing, so the bonus reads 1 after the
  // third hit as well and the next hit starts from 0 again.
  EXPECT_EQ(CompoundShieldEventController::Progress().rarityBonus(), 1);
  EXPECT_EQ(store.GetInt("CompoundShield_bonus", 0), 1);

  // The initiate: before the load its part is the preference copy; after it, 0 over it.
  registry->ClearProgress();
  TheInitiateEventController& initiate = TheInitiateEventController::singleton();
  // With the progress cleared, the store is no longer loaded, so the 3 is read back from the
  // preference copy.
  initiate.SetPart(3);
  EXPECT_EQ(initiate.part(), 3);
  registry->Parse(std::nullopt);
  initiate.SetPart(4);
  EXPECT_EQ(initiate.part(), 0);
  // The 3 saved before the load is overwritten: the part is read back from the store as 0, and
  // that 0 is what reaches the preferences, not the 4 passed in.
  EXPECT_EQ(store.GetInt("the_initiate_part", -1), 0);
  initiate.MarkRewardCompleted();
  EXPECT_EQ(store.GetInt("the_initiate_bonus", 0), 1);
  EXPECT_EQ(initiate.rarityBonus(), 1);
  // The cast to void discards the [[nodiscard]] result, as only the exception matters.
  EXPECT_THROW((void)initiate.GetProgressThresholds(), std::logic_error);
}

// The item and treasure factories with the chests, hammer, talisman and golden skin the rewards
// name, an inventory, and the pop-ups the rewards ask for.
class LostItemRewardsTest : public LostItemEventsTest {
 protected:
  void SetUp() override {
    LostItemEventsTest::SetUp();
    for (const char16_t* chest :
         {u"treasure_2", u"treasure_3", u"treasure_4", u"treasure_gold", u"treasure_delta_no_rainbow"})
      protos.Add(u"{type:TreasureItem,id:" + std::u16string(chest) + u"}");
    protos.Add(u"{type:Weapon,id:heavy_hammer,displayName:Heavy Hammer,handType:DoubleHanded}");
    // The element matters: a golden skin is looked up by item id and element together, and the
    // talisman's is filed under Fire.
    protos.Add(u"{type:Weapon,id:fire_talisman,displayName:Fire Talisman,element:Fire}");
    protos.Add(u"{type:GoldenCosmetic,id:golden}");
    inventory = Make<Inventory>("Inventory");
    Make<TreasureFactory>("Treasures");
    cosmetics = Make<CosmeticController>("Cosmetics");
    cosmetics->AddCollection(u"{id:golden,commons:[],rares:[],sets:[]}", "golden");
    // Keeps a handle rather than a raw pointer, so an item destroyed later reads as null instead
    // of dangling.
    EventHooks::scheduleEventReward = [this](std::u16string_view title, Item* item) {
      rewards.emplace_back(title, engine::Handle<Item>(item));
    };
    EventHooks::scheduleItemFound = [this](Item* item, int32_t) { found.emplace_back(item); };
  }
  void TearDown() override {
    // These lambdas capture the fixture, so they are removed before the fixture goes away.
    EventHooks::scheduleEventReward = nullptr;
    EventHooks::scheduleItemFound = nullptr;
    // The talisman test's hook captures a local step counter by reference and must not outlast
    // that test.
    FireTalismanEventController::goalBookStep = nullptr;
    // The initiate's reward seeds the factory's shared random source; without the reset, later
    // tests would draw from that sequence.
    TreasureFactory::ResetRandom();
    LostItemEventsTest::TearDown();
  }
  template <class T>
  T* Make(const char* name) {
    return engine::World::Get().CreateGameObject(name)->AddComponent<T>();
  }
  // The golden skin of an item kind, owned already.
  void OwnGoldenSkin(const char16_t* itemId, ItemData::Element element) {
    // A failed ASSERT in a helper returns from the helper alone, so the calling test carries on
    // after the failure is recorded.
    ASSERT_NE(cosmetics->MakeCosmeticAndAddToInventory(CosmeticController::ItemEntry(itemId, element),
                                                       *cosmetics->GetCollection(u"golden")),
              nullptr);
  }
  // Skips dead handles and returns the first weapon with the id, or null if there is none, so
  // callers check the result before using it.
  [[nodiscard]] Weapon* Held(const char16_t* id) const {
    for (const engine::Handle<Weapon>& w : inventory->GetAllWeapons()) {
      if (w && w->id == id) return w.get();
    }
    return nullptr;
  }
  [[nodiscard]] std::vector<std::u16string> FoundIds() const {
    std::vector<std::u16string> ids;
    // A destroyed item appears as "(gone)", which turns a lost reward into a readable mismatch
    // rather than a null access.
    for (const engine::Handle<Item>& item : found) ids.push_back(item ? item->id : u"(gone)");
    return ids;
  }

  itemtest::Prototypes protos;
  Inventory* inventory = nullptr;
  CosmeticController* cosmetics = nullptr;
  std::vector<std::pair<std::u16string, engine::Handle<Item>>> rewards;
  std::vector<engine::Handle<Item>> found;
};

// A record without an id is never a match.
bool IsShinyItemId(const std::optional<std::u16string>& id) {
  const std::vector<std::u16string> ids = TreasureFactory::MakeListOfPossibleShinyItemIds();
  return id && std::find(ids.begin(), ids.end(), *id) != ids.end();
}

TEST_F(LostItemRewardsTest, EachFinalRewardIsItsChestWithItsSignatureAndContents) {
  using E = ItemData::Element;
  // A null id: one of the shiny items the treasure factory offers for the bonus.
  struct Record {
    const char16_t* id;
    int level, count, bonus;
    // Stone unless a row says otherwise, which is why the crystal and mask rows leave the element
    // out.
    E element = E::Stone;
  };
  struct Case {
    const char* name;
    // Builds the controller when its row is reached, not when the table is set up.
    std::function<BaseEventController*()> make;
    int bonus;
    const char16_t* chest;
    const char16_t* signature;
    bool shiny;
    const char16_t* title;
    std::vector<Record> records;
  };
  std::vector<std::unique_ptr<BaseEventController>> made;
  // Hands ownership to the vector and returns the raw pointer, so the controllers live until the
  // end of the test, beyond the loop pass that uses them.
  auto with = [&made]<class T>(T* c) {
    made.emplace_back(c);
    return c;
  };
  // The bonus is set directly, without passing any thresholds. It usually reappears on the main
  // record, but not for the initiate: its bonus is 5 and its shiny item still has 1. A record
  // bonus of 0 or -1 means no rarity.
  const Case cases[] = {
      {"bardiche",
       [&] { return with(new Kept<BardicheExecuteEventController>); },
       4,
       u"treasure_3",
       u"",
       true,
       u"tid_info_execute_title",
       {{u"bardiche", 1, 1, 4}}},
      {"blade",
       [&] { return with(new Kept<BladeOfGodEventController>); },
       6,
       u"treasure_4",
       u"TT21",
       true,
       u"tid_info_titanic_title",
       {{nullptr, 1, 1, 6, E::Poison}, {u"ki_crystal", 1, 5, -1}}},
      {"wild ride",
       [&] { return with(new Kept<WildRideEventController>); },
       8,
       u"treasure_4",
       u"WR21",
       true,
       u"tid_info_wild_ride_title",
       {{nullptr, 1, 1, 8, E::Poison}, {u"ki_crystal", 1, 5, -1}}},
      {"hammer",
       [&] { return with(new Kept<HeavyHammerEventController>); },
       10,
       u"treasure_3",
       u"HAMMERTIME",
       true,
       u"tid_info_hammer_title",
       {{nullptr, 32, 1, 10, E::Poison}, {u"ki_crystal", 1, 10, -1}}},
      {"fire talisman",
       [&] { return with(new Kept<FireTalismanEventController>); },
       8,
       u"treasure_3",
       u"",
       false,
       u"tid_info_blow_title",
       {{u"runestone", 1, 500, 0, E::Fire}, {u"runestone", 1, 1, 8, E::Fire}, {u"moonbloom_bud", 1, 1, -1}}},
      {"initiate",
       [&] { return with(new Kept<TheInitiateEventController>); },
       5,
       u"treasure_2",
       u"IN22",
       true,
       u"tid_info_initiate_title",
       {{nullptr, 1024, 1, 1, E::Poison}, {u"cult_mask", 6, 1, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The hook appends, so rewards from the previous row would break the count of one below.
    rewards.clear();
    BaseEventController* controller = c.make();
    controller->SetRarityBonus(c.bonus);
    controller->ProcessReward();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].first, c.title);
    auto* chest = dynamic_cast<TreasureItem*>(rewards[0].second.get());
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->id, c.chest);
    EXPECT_EQ(chest->signature, c.signature);
    EXPECT_EQ(chest->isShiny, c.shiny);
    EXPECT_NE(std::find(inventory->GetTreasures().begin(), inventory->GetTreasures().end(),
                        engine::Handle<TreasureItem>(chest)),
              inventory->GetTreasures().end())
        << "the chest is in the inventory";
    ASSERT_TRUE(chest->itemsInTreasure);
    const std::vector<Data::ItemInTreasure>& got = *chest->itemsInTreasure;
    // Must hold before the loop, which uses the same index on both lists.
    ASSERT_EQ(got.size(), c.records.size());
    for (size_t i = 0; i < got.size(); ++i) {
      const Record& want = c.records[i];
      SCOPED_TRACE(i);
      if (want.id) {
        EXPECT_EQ(got[i].id, want.id);
      } else {
        EXPECT_TRUE(IsShinyItemId(got[i].id)) << engine::Utf16ToUtf8(got[i].id.value_or(u""));
      }
      EXPECT_EQ(got[i].level, want.level);
      EXPECT_EQ(got[i].countMin, want.count);
      EXPECT_EQ(got[i].countMax, want.count);
      EXPECT_EQ(got[i].rarityBonus, want.bonus);
      // From a bonus of 1 up, the type follows the bonus and the treasure colour shows. Below that
      // the record is Common without colour: the 500 runestones have bonus 0, the single one has
      // bonus 8 and shows its colour.
      EXPECT_EQ(got[i].rarityType, want.bonus >= 1 ? ItemData::Rarity::GetTypeForBonus(want.bonus)
                                                   : ItemData::Rarity::Type::Common);
      EXPECT_EQ(got[i].showTreasureColor, want.bonus >= 1);
      EXPECT_EQ(got[i].element, want.element);
    }
  }
}

TEST_F(LostItemRewardsTest, TheInitiatesChestIsDrawnFromTheStoredSeedAndKeepsAPlainShinesLevel) {
  Kept<TheInitiateEventController> initiate;
  // Has to be in the store before ProcessReward, which seeds the factory from it.
  initiate.store[u"seed"] = 4321;
  // Every shiny item owned: the factory offers an enchantment and a plain shine instead.
  for (const std::u16string& id : TreasureFactory::MakeListOfPossibleShinyItemIds()) {
    // MakeItem needs a prototype for the id, and SetUp adds none for the shiny items.
    protos.AddPlain(id);
    Item* item = ItemFactory::MakeItem(id);
    ASSERT_NE(item, nullptr);
    item->isShiny = true;
    inventory->AddItem(item, 1, false);
  }
  // Guards the setup: if one shiny item were not owned, the factory could still offer it, and the
  // fallback records would not appear.
  ASSERT_EQ(inventory->GetShinyItems().size(), TreasureFactory::MakeListOfPossibleShinyItemIds().size());
  initiate.ProcessReward();
  ASSERT_EQ(rewards.size(), 1u);
  const auto* chest = dynamic_cast<const TreasureItem*>(rewards[0].second.get());
  ASSERT_TRUE(chest && chest->itemsInTreasure);
  std::vector<std::pair<std::u16string, int>> levels;
  for (const Data::ItemInTreasure& r : *chest->itemsInTreasure)
    levels.emplace_back(r.id.value_or(u""), r.level);
  // A real shiny item in this chest gets level 1024, as the table in the test above shows; the
  // plain shine that replaces it stays at 1.
  EXPECT_EQ(levels, (std::vector<std::pair<std::u16string, int>>{
                        {u"enchantment", 1}, {u"shiny", 1}, {u"cult_mask", 6}}));
  engine::SubtractiveRandom seeded(4321);
  // Equal draws mean the factory's source stands at the very start of the sequence for 4321.
  // Drawing from it any earlier in this test would shift it and break the comparison.
  EXPECT_EQ(TreasureFactory::LootRandom().Next(0, 999999), seeded.Next(0, 999999))
      << "the factory was seeded from the stored seed";
}

TEST_F(LostItemRewardsTest, TheCardItemsHoldOneSwordAtTheBonusAndAreKeptWhileItHolds) {
  std::vector<std::unique_ptr<BaseEventController>> controllers;
  controllers.push_back(std::make_unique<Kept<BladeOfGodEventController>>());
  controllers.push_back(std::make_unique<Kept<WildRideEventController>>());
  controllers.push_back(std::make_unique<Kept<HeavyHammerEventController>>());
  controllers.push_back(std::make_unique<Kept<FireTalismanEventController>>());
  for (const auto& c : controllers) {
    SCOPED_TRACE(engine::Utf16ToUtf8(c->GetEventId()));
    c->SetRarityBonus(4);
    Item* card = c->GetRewardItem();
    const auto* chest = dynamic_cast<const TreasureItem*>(card);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->id, c->GetRewardItemId());
    EXPECT_TRUE(chest->isShiny);
    ASSERT_TRUE(chest->itemsInTreasure);
    ASSERT_EQ(chest->itemsInTreasure->size(), 1u);
    const Data::ItemInTreasure& sword = chest->itemsInTreasure->front();
    EXPECT_EQ(sword.id, u"sword");
    EXPECT_EQ(sword.rarityBonus, 4);
    EXPECT_EQ(sword.rarityType, ItemData::Rarity::GetTypeForBonus(4));
    EXPECT_TRUE(sword.showTreasureColor);
    // Compares addresses: asking again returns the same item, and a new one is made after the
    // bonus changes to 5.
    EXPECT_EQ(c->GetRewardItem(), card) << "kept while the bonus holds";
    c->SetRarityBonus(5);
    Item* next = c->GetRewardItem();
    ASSERT_NE(next, card);
    EXPECT_EQ(dynamic_cast<const TreasureItem*>(next)->itemsInTreasure->front().rarityBonus, 5);
  }
}

TEST_F(LostItemRewardsTest, TheHammersFirstBonusGildsAndSignsTheBestHammerUnlessTheRewardWasReceived) {
  Item* owned = ItemFactory::MakeItem(u"heavy_hammer");
  ASSERT_NE(owned, nullptr);
  inventory->AddItem(owned, 1, false);

  Kept<HeavyHammerEventController> received;
  // Three at once reach part 0's target of 3, so the bonus rises just as it does for the second
  // controller, and the received flag is what holds the gift back.
  received.ImproveReward(3, false);
  EXPECT_EQ(received.rarityBonus(), 3);
  EXPECT_TRUE(owned->signature.empty()) << "a received reward is not given again";
  EXPECT_TRUE(found.empty());

  Kept<HeavyHammerEventController> hammer;
  hammer.received = false;
  // Two of the three needed: no rise, so no gift. The single step that follows makes 3 and
  // triggers both.
  hammer.ImproveReward(2, false);
  EXPECT_TRUE(owned->signature.empty()) << "not before the first bonus rises";
  hammer.ImproveReward(1, false);
  EXPECT_EQ(hammer.part(), 1);
  Weapon* held = Held(u"heavy_hammer");
  ASSERT_EQ(held, owned) << "the owned hammer, taken out and put back";
  EXPECT_EQ(held->signature, u"HAMMERTIME");
  EXPECT_EQ(held->cosmeticId, u"golden");
  // Looks the hammer up by the group id it has now, after the signature and skin were applied, so
  // the inventory must have it filed under its current id.
  EXPECT_EQ(inventory->GetItem(held->GetGroupId()), held);
  // Only the skin is announced; the hammer was already owned and does not appear as a find.
  ASSERT_EQ(FoundIds(), (std::vector<std::u16string>{u"golden"}));
  const auto* skin = dynamic_cast<const Cosmetic*>(found[0].get());
  ASSERT_TRUE(skin && skin->targetItem);
  EXPECT_EQ(skin->targetItem->itemId, u"heavy_hammer");
  EXPECT_EQ(skin->targetItem->element, ItemData::Element::Stone);
  EXPECT_EQ(skin->targetItem->appliedGroupId, held->GetGroupId());
  // The link runs both ways: the skin names the hammer's group id, and the hammer holds the skin.
  EXPECT_EQ(held->cosmetic.get(), skin);
}

TEST_F(LostItemRewardsTest, WithoutAHammerANewOneIsMadeAndAnOwnedSkinGivesAGoldChest) {
  OwnGoldenSkin(u"heavy_hammer", ItemData::Element::Stone);
  Kept<HeavyHammerEventController> hammer;
  hammer.received = false;
  // Called directly, so no progress or part change is involved.
  hammer.GiveStartingReward();
  const Weapon* made = Held(u"heavy_hammer");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->signature, u"HAMMERTIME");
  EXPECT_EQ(made->cosmeticId, u"golden");
  EXPECT_EQ(ItemFactory::GetLevelDisplayIntegerForItem(*made), ItemFactory::MAX_DISPLAY_LEVEL)
      << "level 32 is held to the highest display level";
  EXPECT_LT(made->level, std::numeric_limits<int32_t>::max());
  // The skin is already owned, so a gold chest is announced in place of a second one, while the
  // new hammer still wears gold.
  EXPECT_EQ(FoundIds(), (std::vector<std::u16string>{u"treasure_gold"}));
}

TEST_F(LostItemRewardsTest, TheTalismansFirstStepGildsItAndAnOwnedSkinGivesGoldOnlyWhileNotReceived) {
  struct Case {
    const char* name;
    bool ownTalisman, ownSkin, received;
    std::vector<std::u16string> found;
  };
  // The first row is marked received and still gets its talisman and skin, so for the talisman
  // that flag decides only about the gold chest.
  const Case cases[] = {
      {"nothing owned: a new talisman and its skin", false, false, true, {u"golden"}},
      {"the signed talisman and its skin owned", true, true, false, {u"treasure_gold"}},
      {"the same once received: nothing more", true, true, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    found.clear();
    // Removes what the previous row left in the inventory; the pointer is then replaced so that
    // Held and OwnGoldenSkin work on the new one.
    engine::World::Get().DestroyImmediate(&inventory->gameObject());
    inventory = Make<Inventory>("Inventory");
    Item* signedBefore = nullptr;
    if (c.ownTalisman) {
      signedBefore = ItemFactory::MakeItem(u"fire_talisman");
      ASSERT_NE(signedBefore, nullptr);
      // The signature is what makes the talisman count as already given; without it the item would
      // not match the row's "signed" case.
      signedBefore->signature = u"BlowItUp";
      inventory->AddItem(signedBefore, 1, false);
    }
    if (c.ownSkin) OwnGoldenSkin(u"fire_talisman", ItemData::Element::Fire);

    Kept<FireTalismanEventController> talisman;
    talisman.received = c.received;
    int32_t step = 1;
    // Reads the local variable at each call and replaces the hook of the previous row. The step
    // stays 1 for both state changes below.
    FireTalismanEventController::goalBookStep = [&step] { return std::optional<int32_t>(step); };
    talisman.SetPart(0);  // its part has started: it listens to the state changes
    // This change of state makes the controller read the goal book: step 1 moves it to part 1 and
    // a bonus of 3.
    talisman.HandleStateChanged(static_cast<int32_t>(GameStateId::MainMenu),
                                static_cast<int32_t>(GameStateId::SequentialPopupRewards));
    EXPECT_EQ(talisman.part(), 1);
    EXPECT_EQ(talisman.rarityBonus(), 3);
    const Weapon* held = Held(u"fire_talisman");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->signature, u"BlowItUp");
    if (signedBefore) {
      EXPECT_EQ(held, signedBefore);
      // Although a golden skin is owned in these rows, it is not put on the talisman.
      EXPECT_FALSE(held->cosmeticId) << "a signed talisman is left alone";
    } else {
      EXPECT_EQ(held->cosmeticId, u"golden");
    }
    EXPECT_EQ(FoundIds(), c.found);

    talisman.HandleStateChanged(static_cast<int32_t>(GameStateId::MainMenu),
                                static_cast<int32_t>(GameStateId::SequentialPopupRewards));
    EXPECT_EQ(FoundIds(), c.found) << "the same step gives nothing again";
  }
}

}  // namespace
}  // namespace glyphrun
