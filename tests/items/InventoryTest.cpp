// Stacking, filing and removing items, resource ids and crates, deferred destruction, the
// seen list, rewards, gear points, the order, and the save section with its mended faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "engine/World.h"
#include "foundation/SaveLoading.h"
#include "foundation/Features.h"
#include "foundation/SlimJson.h"
#include "game/GameStates.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/ItemFactory.h"
#include "items/ItemTestSupport.h"
#include "items/TreasureItem.h"
#include "items/records/ItemInTreasure.h"

namespace glyphrun {
namespace {

using itemtest::LogLines;
using itemtest::Prototypes;

// Runs an Inventory against a few prototypes registered for each test, beside a Hero whose hands
// the save tests fill. SetUp registers the prototypes, makes both components and then publishes
// the game states that lead to the hero; TearDown undoes what is shared between tests. Items are
// made by id through Make, handed to the inventory, and looked up again through its lists, counts
// or saved text. The raw levels used are powers of two, with raw 1 as display level 1, so raw 4 is
// display level 3 and raw 32 is 6. Removal is deferred, so tests that watch destruction step the
// world with Frame.
class InventoryTest : public testing::Test {
 protected:
  void SetUp() override {
    // The resources are a singleton that outlives the fixture, so amounts left by another test
    // would add to those counted here.
    InventoryResources::singleton().ClearProgress();
    // Later tests lean on these flags: both weapons can be broken apart, the axe is kept off the
    // anvil, and the relic is a lost item, which stacks by a rule of its own.
    protos.Add(u"{type:Weapon,id:sword,isSocketed:True,canBreakApart:True}");
    protos.Add(u"{type:Weapon,id:axe,canCraftOnAnvil:False,canBreakApart:True}");
    protos.Add(u"{type:Item,id:relic,isLost:True}");
    protos.Add(u"{type:Item,id:candy}");
    protos.Add(u"{type:Item,id:candy_box}");
    protos.Add(u"{type:Item,id:ki}");
    protos.Add(u"{type:Item,id:ouroboros_stone}");
    protos.Add(u"{type:TreasureItem,id:chest}");
    inventory = engine::World::Get().CreateGameObject("Inventory")->AddComponent<Inventory>();
    hero = engine::World::Get().CreateGameObject("Hero")->AddComponent<Hero>();
    states.hero = engine::Handle<Hero>(hero);
    GameStates::SetSingleton(&states);
  }
  void TearDown() override {
    // The singleton points at a member of this fixture, so it must be let go before the fixture is
    // destroyed.
    GameStates::SetSingleton(nullptr);
    InventoryResources::singleton().ClearProgress();
    // Tests set these two statics and leave them set. Without the reset a loading flag or an old
    // save version would leak into the next test.
    SaveLoading::isLoading = false;
    Features::PREV_VERSION = Version{};
  }
  static Item* Make(std::u16string_view id) { return ItemFactory::MakeItem(id); }
  static void Frame() { engine::World::Get().Frame(1.0f / 60); }

  Prototypes protos;
  Inventory* inventory = nullptr;
  Hero* hero = nullptr;
  GameStates states;
};

TEST_F(InventoryTest, EqualItemsStack) {
  Item* first = inventory->AddItem(Make(u"sword"), 1, false);
  Item* second = Make(u"sword");
  // A different seed doesn't keep two swords apart. The first object stays as the stack, its count
  // becomes 1 + 4 = 5 and it takes over seed 9. The newcomer is dead as soon as AddItem returns,
  // so a caller must go on with the returned pointer and not with the one it passed in.
  second->rngSeed = 9;
  EXPECT_EQ(inventory->AddItem(second, 4, false), first);
  EXPECT_EQ(first->count, 5);
  EXPECT_EQ(first->rngSeed, 9);
  EXPECT_FALSE(second->alive());
  // Both counts are of stacks, not units: five swords make one.
  EXPECT_EQ(inventory->GetItemCount(), 1);
  EXPECT_EQ(inventory->GetWeaponCount(), 1);

  Item* loaded = Make(u"axe");
  loaded->count = 5;
  EXPECT_EQ(inventory->AddItem(loaded, 1, false)->count, 5);  // a count argument of 1 keeps the item's own
  EXPECT_EQ(inventory->AddItem(Make(u"candy"), 3, false)->count, 3);

  Item* relic = inventory->AddItem(Make(u"relic"), 1, false);
  Item* find = Make(u"relic");
  find->signature = u"Ann";
  // A lost item counts its finds and not its units. The argument of 10 has no effect here: count
  // stays 1, lostCount is 2 after two finds, and the signature of the later find moves to the
  // stack that is kept.
  EXPECT_EQ(inventory->AddItem(find, 10, false), relic);
  EXPECT_EQ(relic->lostCount, 2);
  EXPECT_EQ(relic->count, 1);
  EXPECT_EQ(relic->signature, u"Ann");
  EXPECT_EQ(inventory->AddItem(nullptr, 1, false), nullptr);
}

TEST_F(InventoryTest, ResourceIdsAndCratesAreNotKept) {
  auto* events = itemtest::ScriptedEvents::Make();
  int added = 0;
  inventory->OnItemAdded.Subscribe([&added](Item*, int32_t) { ++added; });
  InventoryResources& resources = InventoryResources::singleton();
  struct Case {
    bool doubleKi, loading;
    int64_t expected;
  };
  // Each case starts from cleared resources. Ten ki give 10 normally and 40 while the event is
  // active, but 10 again when loading, because an amount read from a save must not be multiplied a
  // second time.
  for (const Case& c : {Case{false, false, 10}, Case{true, false, 40}, Case{true, true, 10}}) {
    resources.ClearProgress();
    events->active = c.doubleKi ? std::vector<std::u16string>{u"2xKi"} : std::vector<std::u16string>{};
    SaveLoading::isLoading = c.loading;
    Item* ki = Make(u"ki");
    EXPECT_EQ(inventory->AddItem(ki, 10, false), ki);
    EXPECT_EQ(resources.GetResourceOfType(Data::Resource::Xi), c.expected);
  }
  EXPECT_EQ(inventory->GetItemCount(), 0);
  // Ki becomes a resource without being filed, so there is no stack and the handler isn't called.
  // This is read before the boxes below are added, so it speaks for ki alone.
  EXPECT_EQ(added, 0);

  Item* box = Make(u"candy_box");
  EXPECT_EQ(inventory->AddItem(box, 1, false), box);
  // Adding a box files 400 candies in its place, and the second box tops up the same stack to 800.
  // The box is returned and still alive, although it is in no stack.
  EXPECT_EQ(inventory->GetFirstItemWithId(u"candy")->count, 400);
  inventory->AddItem(Make(u"candy_box"), 1, false);
  EXPECT_EQ(inventory->GetFirstItemWithId(u"candy")->count, 800);
  EXPECT_EQ(inventory->GetItemCount(), 1);
  EXPECT_TRUE(box->alive());
}

TEST_F(InventoryTest, TheSeenListMarksItemsThatCameBack) {
  Item* sword = inventory->AddItem(Make(u"sword"), 1, false);
  EXPECT_EQ(inventory->groupIdsWeHaveSeen, std::vector<std::u16string>{u"sword_lv1"});
  // The first sword puts its group id on the seen list but isn't marked itself. The list outlives
  // the removal, so the same sword is marked when it comes back. No frame runs in between, which
  // keeps the pointer valid.
  EXPECT_FALSE(sword->hasInteracted());
  inventory->RemoveItem(sword);
  EXPECT_EQ(inventory->GetItemCount(), 0);
  EXPECT_TRUE(inventory->AddItem(sword, 1, false)->hasInteracted());

  Item* high = Make(u"sword");
  // Neither the sword of raw level 64 nor the enchanted axe adds its group id to the seen list,
  // which stays at one entry. The best bonus of 4 comes from the axe.
  high->level = 64;
  inventory->AddItem(high, 1, false);
  Item* enchanted = Make(u"axe");
  enchanted->SetRarity(ItemData::Rarity(4));
  inventory->AddItem(enchanted, 1, false);
  EXPECT_EQ(inventory->groupIdsWeHaveSeen.size(), 1u);
  EXPECT_EQ(inventory->GetBestRarityBonus(), 4);
  EXPECT_EQ(inventory->GetEnchantableItems().size(), 1u);
}

TEST_F(InventoryTest, RemovedStacksAreDestroyedOnTheNextFrameUnlessLockedOrBack) {
  Item* candy = inventory->AddItem(Make(u"candy"), 5, false);
  // The handle tells whether the item still exists, which the raw pointer can't do once it is
  // destroyed. Taking 2 of 5 leaves the stack filed with 3; taking the last 3 unfiles it at once,
  // yet the object lives until the next frame.
  const engine::Handle<Item> candyHandle(candy);
  inventory->RemoveItem(candy, 2);
  EXPECT_EQ(candy->count, 3);
  inventory->RemoveItem(candy, 3);
  EXPECT_EQ(inventory->GetItemCount(), 0);
  EXPECT_TRUE(candyHandle);
  Frame();
  EXPECT_FALSE(candyHandle);

  Item* sword = inventory->AddItem(Make(u"sword"), 2, false);
  const engine::Handle<Item> swordHandle(sword);
  // With the lock set, a frame passes without destroying the removed stack. It has to be back in
  // the inventory before the lock is lifted, since the next unlocked frame destroys whatever is
  // still scheduled.
  inventory->lockItemDestruction = 1;
  inventory->RemoveItem(sword, 2);
  Frame();
  EXPECT_TRUE(swordHandle);
  inventory->AddItem(sword, 1, false);  // back before the lock lifts: it survives
  inventory->lockItemDestruction = 0;
  Frame();
  EXPECT_TRUE(swordHandle);
  EXPECT_TRUE(inventory->scheduledItemsToDestroy.empty());
}

TEST_F(InventoryTest, RemovalTakesTheStackOutOfEveryList) {
  LogLines log;
  Item* axe = inventory->AddItem(Make(u"axe"), 1, false);
  EXPECT_EQ(inventory->GetBreakableItems().size(), 1u);
  EXPECT_TRUE(inventory->GetCraftableItems().empty());
  // Changed after it was filed: it still leaves the list it was filed in.
  axe->canBreakApart = false;
  inventory->RemoveItem(axe);
  EXPECT_TRUE(inventory->GetBreakableItems().empty());
  EXPECT_TRUE(inventory->GetAllWeapons().empty());
  // No frame has run since the first removal, so the axe still exists and can be named in the
  // error. Removing an item that isn't held, or null, logs an error and changes nothing else that
  // is checked here.
  inventory->RemoveItem(axe);
  EXPECT_EQ(log.CountErrors("Tried to remove item axe_lv1 but we don't have that in the inventory."), 1);
  inventory->RemoveItem(nullptr);
  EXPECT_EQ(log.CountErrors("Cannot remove NULL item"), 1);

  Item* transcendent = Make(u"sword");
  // A bonus of 18 lies in the Transcendent band, which runs from 16 to 21, so the sword is filed
  // in that list.
  transcendent->SetRarity(ItemData::Rarity(18));
  inventory->AddItem(transcendent, 1, false);
  inventory->AddItem(Make(u"chest"), 1, false);
  EXPECT_EQ(inventory->GetTranscendentItems().size(), 1u);
  EXPECT_EQ(inventory->GetTreasures().size(), 1u);
  // Unlike RemoveItem, clearing destroys the items without waiting for a frame: the sword is dead
  // on the next check.
  inventory->ClearLists();
  EXPECT_TRUE(inventory->GetTranscendentItems().empty());
  EXPECT_TRUE(inventory->GetTreasures().empty());
  EXPECT_FALSE(transcendent->alive());
}

TEST_F(InventoryTest, RequiredAndBlockingItems) {
  inventory->AddItem(Make(u"sword"), 1, false);
  struct Case {
    const char16_t* required;
    const char16_t* blocking;
    bool expected;
  };
  // An empty id sets no condition, and the inventory holds just a sword. A required axe therefore
  // fails, a blocking sword fails, and a required sword with a blocking axe passes. The function
  // is static and isn't told which inventory to ask, so the fixture's must already exist.
  for (const Case& c : {Case{u"", u"", true}, Case{u"axe", u"", false}, Case{u"sword", u"", true},
                        Case{u"", u"sword", false}, Case{u"sword", u"axe", true}}) {
    EXPECT_EQ(Inventory::EvaluateRequiredAndBlockedBy(c.required, c.blocking), c.expected);
  }
}

TEST_F(InventoryTest, GearPointsSkipItemsFarBelowTheBest) {
  for (int32_t raw : {128, 8, 32}) {  // whole display levels 8, 4, 6
    Item* sword = Make(u"sword");
    sword->level = raw;
    inventory->AddItem(sword, 1, false);
  }
  // The best level is 8. Level 6, two below it, counts, while level 4, four below it, is left out,
  // giving 14.
  EXPECT_EQ(inventory->GetTotalGearPoints(), 8 + 6);
  Item* sword = Make(u"sword");
  // Raw 256 is display level 9. Level 6 is now three below the best and still counts, so the sum
  // is 8 + 6 + 9 = 23 and level 4 stays out.
  sword->level = 256;
  inventory->AddItem(sword, 1, false);
  EXPECT_EQ(inventory->GetTotalGearPoints(), 8 + 6 + 9);
}

TEST_F(InventoryTest, SortingOrdersByStarsThenIdThenElement) {
  auto make = [](std::u16string_view id, int32_t level, ItemData::Element element) {
    Item* item = ItemFactory::MakeItem(id);
    item->level = level;
    item->element = element;
    return item;
  };
  using E = ItemData::Element;
  std::vector<Item*> list{make(u"sword", 1, E::Ice), make(u"sword", 1, E::Poison), make(u"axe", 1, E::Stone),
                          make(u"sword", 16, E::Stone)};
  Inventory::Sort(list);
  // The raw level 16 sword leads although its element is Stone, so level outranks element. Among
  // the level 1 swords Poison comes before Ice.
  EXPECT_EQ(list[0]->level, 16);
  EXPECT_EQ(list[1]->element, E::Poison);
  EXPECT_EQ(list[2]->element, E::Ice);
  EXPECT_EQ(list[3]->id, u"axe");  // a Stone item comes after the elemental ones

  // Mixed sort values make the rules disagree between pairs; sorting still ends with every item.
  std::vector<Item*> mixed;
  for (int i = 0; i < 200; ++i) {
    Item* item = make(i % 2 ? u"sword" : u"axe", 1 << (i % 7), static_cast<E>(i % 7));
    // The multiplier spreads the sort values over 0 to 60 out of step with id, level and element;
    // item 2, for example, gets 74 % 61 = 13.
    item->sortValue = (i * 37) % 61;
    mixed.push_back(item);
  }
  std::vector<Item*> sorted = mixed;
  Inventory::Sort(sorted);
  // No particular order is expected of the mixed list. Sorting both copies by address shows that
  // no item was lost or doubled; std::less gives pointers a total order, which a plain < between
  // unrelated objects doesn't promise.
  std::sort(mixed.begin(), mixed.end(), std::less<>());
  std::vector<Item*> check = sorted;
  std::sort(check.begin(), check.end(), std::less<>());
  EXPECT_EQ(check, mixed);
}

TEST_F(InventoryTest, RewardsReuseAnOwnedStackUnlessSigned) {
  Item* owned = inventory->AddItem(Make(u"sword"), 1, false);
  // An unsigned reward equal to an owned stack returns that stack itself, so a caller mustn't
  // assume it got a new object. Asking for a signature always gives a separate item here.
  EXPECT_EQ(inventory->MakeReward(u"sword", 1, false), owned);
  Item* signedOne = inventory->MakeReward(u"sword", 1, true);
  EXPECT_NE(signedOne, owned);
  Item* third = inventory->MakeReward(u"sword", 3, false);
  // The level passed with an id is a display level: 3 becomes raw 1 << 2 = 4.
  EXPECT_EQ(third->level, 4);
  Data::ItemInTreasure entry;
  entry.id = u"sword";
  entry.level = 40;
  entry.rarityType = ItemData::Rarity::Type::Epic;
  entry.rarityBonus = 9;
  entry.element = ItemData::Element::Fire;
  // The call writes to the entry: level 40 comes back as 11, so a caller that needs the old value
  // has to copy it first. The item made has raw level 2 to the 11th, 2048. Quality 214 is the
  // threshold of bonus 9.
  Item* reward = inventory->MakeReward(entry, false);
  EXPECT_EQ(entry.level, 11);
  EXPECT_EQ(reward->element, ItemData::Element::Fire);
  EXPECT_EQ(reward->level, 2048);
  EXPECT_EQ(reward->rarity()->levelBonus(), 9);
  EXPECT_EQ(reward->rarity()->quality, 214);
}

TEST_F(InventoryTest, SavingAndReadingBackKeepsEverything) {
  InventoryResources::singleton().AddResourceOfType(Data::Resource::Stone, 12);
  Item* sword = inventory->AddItem(Make(u"sword"), 2, false);
  Item* axe = Make(u"axe");
  axe->SetRarity(ItemData::Rarity(5));
  axe->nameTag = u"Chopper";
  // The enchantment's indices, part of the group id, are chosen as the abilities load.
  axe->LoadAbilities();
  inventory->AddItem(axe, 1, false);
  // A lost item below display level 6 is raised on reading; this one is already there.
  Item* relic = Make(u"relic");
  relic->level = 32;
  inventory->AddItem(relic, 1, false);
  // The hands are saved by group id, so the axe must have its enchantment and indices before the
  // text is written, or the id wouldn't lead back to it.
  hero->EquipRight(dynamic_cast<Weapon*>(axe));
  hero->EquipLeft(dynamic_cast<Weapon*>(sword));
  const std::u16string unknown = u"{id:spoon,co:4,da:{rng:0}}";
  const std::u16string broken = u"{id:sword,da:{el:Lava,rng:0}}";
  const std::u16string save = u"{Stone:12,itms:[" + unknown + u",{id:axe,da:{rng:0}}," + broken + u"]}";

  const std::u16string text = inventory->Serialize();
  // Parsing replaces the contents: there are again 3 stacks and 12 stone, not twice that. The
  // stacks are looked up afresh afterwards and the earlier pointers aren't used.
  inventory->Parse(text);
  EXPECT_EQ(inventory->Serialize(), text);
  EXPECT_EQ(inventory->GetItemCount(), 3);
  EXPECT_EQ(inventory->GetFirstItemWithId(u"sword")->count, 2);
  ASSERT_NE(hero->RightHand(), nullptr);
  EXPECT_EQ(hero->RightHand()->nameTag, u"Chopper");
  ASSERT_NE(hero->LeftHand(), nullptr);
  EXPECT_EQ(hero->LeftHand()->id, u"sword");
  EXPECT_EQ(InventoryResources::singleton().GetResourceOfType(Data::Resource::Stone), 12);
  // The enchanted axe isn't on the seen list, while the relic is listed under its bare id.
  EXPECT_EQ(inventory->groupIdsWeHaveSeen, (std::vector<std::u16string>{u"sword_lv1", u"relic"}));

  // An unknown prototype and a record with an unknown member name are both kept and the
  // rest still loads.
  LogLines log;
  inventory->Parse(save);
  EXPECT_EQ(inventory->GetItemCount(), 1);
  // Failed records are kept as their exact text, in the order read. The second one fails because
  // Lava names no element.
  EXPECT_EQ(inventory->itemDataWhichFailedToLoad, (std::vector<std::u16string>{unknown, broken}));
  EXPECT_EQ(log.CountErrors("Item spoon failed to load."), 1);
  EXPECT_EQ(log.CountErrors("Item sword failed to load."), 1);
  EXPECT_EQ(hero->RightHand(), nullptr);
  const SlimJson::CompactScope compact;
  // The kept records are written back after the items that loaded, so the axe moves ahead of the
  // spoon and nothing is lost by saving again. The seen list wasn't in the save; loading the axe
  // filled it.
  EXPECT_EQ(inventory->Serialize(),
            u"{Stone:12,itms:[{id:axe,da:{rng:0}}," + unknown + u"," + broken + u"],itmsSeen:[axe_lv1]}");
}

TEST_F(InventoryTest, ReadingKeepsTheHigherOuroborosAndOlderSaves) {
  inventory->Parse(
      u"{itms:[{id:ouroboros_stone,da:{lv:4,rng:0}},{id:ouroboros_stone,da:{lv:16,rng:0}},{id:candy,co:3,da:{"
      u"rng:0}}]}");
  // Three records give two stacks: of the two stones only the one with raw level 16 remains, not a
  // stack of both.
  EXPECT_EQ(inventory->GetItemCount(), 2);
  EXPECT_EQ(inventory->GetFirstItemWithId(u"ouroboros_stone")->level, 16);
  EXPECT_EQ(inventory->GetFirstItemWithId(u"candy")->count, 3);

  inventory->Parse(
      u"{items:[{item_id:sword,count:2,data:{has_interacted:True,level:2}},{item_id:gone,count:1}],"
      u"right_hand_item_group_id:sword_lv2,items_we_have_seen:[x]}");
  // The long member names of older saves are read as well. Raw level 2 is display level 2, so the
  // hand's sword_lv2 finds the stack just loaded.
  EXPECT_EQ(inventory->GetFirstItemWithId(u"sword")->count, 2);
  EXPECT_EQ(hero->RightHand(), inventory->GetFirstItemWithId(u"sword"));
  EXPECT_EQ(inventory->itemDataWhichFailedToLoad, std::vector<std::u16string>{u"{item_id:gone,count:1}"});
  EXPECT_EQ(inventory->groupIdsWeHaveSeen, std::vector<std::u16string>{u"x"});
}

TEST_F(InventoryTest, HandsOfSavesBefore180FindTheirEnchantedStack) {
  const std::u16string save =
      u"{itms:[{id:sword,da:{ra:{lv:3,ql:9,sSS:1},rng:0}}],rightH:sword_lv1_Rare3:1-1}";
  // The saved hand id ends before the quality, while the stack's own id ends in q9. For version
  // 1.7.9 the shorter id still finds the stack; from 1.8.0 on the same text matches nothing and
  // the hand stays empty.
  Features::PREV_VERSION = Version{1, 7, 9};
  inventory->Parse(save);
  ASSERT_NE(hero->RightHand(), nullptr);
  // Without enchantable abilities the first index is the seed and the second none.
  EXPECT_EQ(hero->RightHand()->GetGroupId(), u"sword_lv1_Rare3:1-1q9");
  Features::PREV_VERSION = Version{1, 8, 0};
  inventory->Parse(save);
  EXPECT_EQ(hero->RightHand(), nullptr);
}

}  // namespace
}  // namespace glyphrun
