// The item record and its data record (short and older forms), stacking identity, names,
// costs and the lost-item goal.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "foundation/SlimJson.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "items/ItemTestSupport.h"
#include "items/StackSuffixes.h"

namespace glyphrun {
namespace {

using itemtest::LogLines;
using itemtest::Prototypes;
using RType = ItemData::Rarity::Type;

// Every test starts with three prototypes: a socketed sword whose name holds an element
// placeholder, a lost relic, and a cape that has a second id.
class ItemTest : public testing::Test {
 protected:
  void SetUp() override {
    protos.Add(u"{type:Item,id:sword,displayName:\"<element> Sword\",isSocketed:True}");
    protos.Add(u"{type:Item,id:relic,isLost:True}");
    protos.Add(u"{type:Item,id:cape,secondaryId:cloak}");
  }
  static Item* Make(std::u16string_view id) {
    Item* item = ItemFactory::MakeItem(id);
    EXPECT_NE(item, nullptr);
    return item;
  }
  // Builds an enchantment with its quality and both ability choices set directly, so that tests
  // can vary one part at a time.
  static ItemData::Rarity Enchantment(int32_t bonus, int32_t quality, int32_t index = 0, int32_t index2 = 0) {
    ItemData::Rarity r(bonus);
    r.quality = quality;
    r.selectedAbilityIndex = index;
    r.selectedAbilityIndex2 = index2;
    return r;
  }

  Prototypes protos;
  // Held as a member so that it covers the whole test body, where records are compared as exact
  // text.
  SlimJson::CompactScope compact;
};

// Each text is already in the form the writer produces, with the same field order and no defaults,
// so any field lost, added or moved shows up as a difference.
TEST_F(ItemTest, RecordsReadAndWrittenAgainGiveTheSameText) {
  for (const char16_t* text : {
           u"{id:sword,da:{rng:0}}", u"{id:sword,co:3,da:{rng:0}}",
           u"{id:sword,da:{hI:True,lv:8,el:Fire,abs:[a,b],rng:7}}",
           u"{id:sword,da:{abs:[],ra:{lv:3,ql:7,sSS:12},sra:{lv:2,ql:4,sSS:5},rng:1}}",
           u"{id:sword,da:{rng:0,gems:{bA:R4,sB:q2Ann},sh:True}}",
           u"{id:sword,da:{rng:0,tag:Mine,sig:Bo,c:\"\",hidAb:True}}", u"{id:sword,da:{rng:0,c:skin_3}}",
           u"{id:relic,co:2,da:{lv:32,rng:0,lC:5,lBU:2}}",  // a lost item at display level 6
       }) {
    Item* item = ItemFactory::ItemFromString(text);
    ASSERT_NE(item, nullptr) << engine::Utf16ToUtf8(text);
    EXPECT_EQ(item->ToString(), text);
  }
}

// Only what differs from a new item is written, apart from the seed, which appears even at 0. A
// count of 1 is left out, and a count of 3 becomes co:3.
TEST_F(ItemTest, DefaultsAreNotWritten) {
  Item* sword = Make(u"sword");
  EXPECT_EQ(sword->SerializeData(true), u"{rng:0}");
  EXPECT_EQ(sword->ToString(), u"{id:sword,da:{rng:0}}");
  sword->count = 3;
  EXPECT_EQ(sword->ToString(), u"{id:sword,co:3,da:{rng:0}}");
  sword->nameTag = u"Mine";
  // With false the name tag is left out, though it is set on the item.
  EXPECT_EQ(sword->SerializeData(false), u"{rng:0}");
  // A lost item always carries its counts.
  EXPECT_EQ(Make(u"relic")->SerializeData(true), u"{rng:0,lC:1,lBU:0}");
}

// The value under sh is not looked at: even false makes the item shiny, and leaving the key out is
// the only way to say no.
TEST_F(ItemTest, ShinyByPresenceAlone) {
  for (const char16_t* text :
       {u"{id:sword,da:{sh:false}}", u"{id:sword,da:{sh:True}}", u"{id:sword,da:{sh:x}}"}) {
    Item* item = ItemFactory::ItemFromString(text);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isShiny);
  }
  EXPECT_FALSE(ItemFactory::ItemFromString(u"{id:sword,da:{rng:0}}")->isShiny);
}

TEST_F(ItemTest, UnreadableRecordsGiveNoItem) {
  LogLines log;
  EXPECT_EQ(ItemFactory::ItemFromString(u"{id:spoon,da:{rng:0}}"), nullptr);
  EXPECT_EQ(log.CountErrors("Could not find item prefab with id spoon"), 1);
  // One bad field, an unknown element here or a level that is not a number below, rejects the
  // whole record rather than falling back to a default.
  EXPECT_EQ(ItemFactory::ItemFromString(u"{id:sword,da:{el:Lava}}"), nullptr);
  EXPECT_EQ(ItemFactory::ItemFromString(u"{id:sword,da:{lv:many}}"), nullptr);
  // The two bad fields account for both errors. The unknown id above has its own message and is
  // not counted here.
  EXPECT_EQ(log.CountErrors("Item record could not be read"), 2);
}

// Reads a record with the long key names into an item that already has data. Fields the record
// names are replaced, and the second enchantment, gems and cosmetic it does not mention must
// survive.
TEST_F(ItemTest, OlderDataRecordsKeepWhatTheyDoNotHold) {
  Item* sword = Make(u"sword");
  sword->SetSecondRarity(Enchantment(2, 4));
  sword->gems = ItemData::Gems::FromString(u"{bA:R1}");
  sword->cosmeticId = u"skin";
  sword->ParseData(
      u"{has_interacted:True,level:4,element:Ice,abilityIds:[x],rarity:{levelBonus:3,quality:7},rngSeed:5,"
      u"isShiny:False,nameTag:Bob}");
  EXPECT_TRUE(sword->hasInteracted());
  EXPECT_EQ(sword->level, 4);
  EXPECT_EQ(sword->element, ItemData::Element::Ice);
  EXPECT_EQ(sword->extraAbilityIds, (std::vector<std::u16string>{u"x"}));
  ASSERT_TRUE(sword->rarity());
  EXPECT_EQ(sword->rarity()->levelBonus(), 3);
  EXPECT_EQ(sword->rngSeed, 5);
  // True despite the False in the record, since the older key also counts by presence alone.
  EXPECT_TRUE(sword->isShiny);
  EXPECT_EQ(sword->nameTag, u"Bob");
  ASSERT_TRUE(sword->secondRarity());
  EXPECT_EQ(sword->secondRarity()->levelBonus(), 2);
  EXPECT_TRUE(sword->gems);
  EXPECT_EQ(sword->cosmeticId, u"skin");
}

TEST_F(ItemTest, GroupIdsSeparateWhatSavesKeepApart) {
  Item* sword = Make(u"sword");
  sword->level = 8;
  sword->element = ItemData::Element::Fire;
  sword->extraAbilityIds = std::vector<std::u16string>{u"burn"};
  sword->SetRarity(Enchantment(3, 7, 1, -1));
  // The parts in order: id, raw level 8, element with abilities, then bonus 3, ability choices 1
  // and -1, and quality 7. Items with equal ids stack, so leaving a part out would merge items
  // that differ in it.
  EXPECT_EQ(sword->GetGroupId(), u"sword_lv8_Fire,burn_Rare3:1-1q7");

  // Gives the group id of a new sword after a single change, so a difference between two results
  // comes from that change alone.
  auto variant = [](auto change) {
    Item* item = ItemFactory::MakeItem(u"sword");
    change(*item);
    return item->GetGroupId();
  };
  const std::u16string plain = variant([](Item&) {});
  EXPECT_EQ(plain, u"sword_lv1");
  EXPECT_NE(variant([](Item& i) { i.nameTag = u"A"; }), variant([](Item& i) { i.nameTag = u"B"; }));
  EXPECT_EQ(variant([](Item& i) { i.isShiny = true; }), u"sword_lv1S");
  // Swapping the two ability choices must change the id, so their order counts and not just their
  // values.
  EXPECT_NE(variant([](Item& i) { i.SetRarity(Enchantment(3, 7, 0, 1)); }),
            variant([](Item& i) { i.SetRarity(Enchantment(3, 7, 1, 0)); }));
  // The signature comes before the gems, and the gems add their values without the socket names.
  EXPECT_EQ(variant([](Item& i) {
              i.gems = ItemData::Gems::FromString(u"{bB:E2,sD:t1}");
              i.signature = u"Zed";
            }),
            u"sword_lv1_Zed_E2t1");

  Item* relic = Make(u"relic");
  relic->level = 64;
  relic->element = ItemData::Element::Air;
  relic->SetRarity(Enchantment(5, 31));
  // For a lost item the id alone is the group, whatever its level, element or enchantment.
  EXPECT_EQ(relic->GetGroupId(), u"relic");
}

// A chest's suffix orders the item list among equal chests: a seeded run must draw the same.
TEST_F(ItemTest, StackSuffixesRepeatUnderASeedAndDifferWithinARun) {
  SeedStackSuffixes(7);
  const std::u16string first = Item::MakeRandomSuffix(), second = Item::MakeRandomSuffix();
  SeedStackSuffixes(7);
  EXPECT_EQ(Item::MakeRandomSuffix(), first);
  // Checking a second draw shows that the seed repeats the sequence and not merely its first
  // value.
  EXPECT_EQ(Item::MakeRandomSuffix(), second);
  EXPECT_NE(first, second);
  // Eight characters, a dot and three more make twelve, all of them lower-case letters or digits
  // apart from the dot.
  ASSERT_EQ(first.size(), 12u);
  EXPECT_EQ(first[8], u'.');
  for (char16_t c : first) EXPECT_TRUE(c == u'.' || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'));
}

// The element fills the placeholder in the display name, and the bonuses follow as +5/2.
TEST_F(ItemTest, NamesShowTagsElementsAndBonuses) {
  Item* sword = Make(u"sword");
  EXPECT_EQ(sword->GetName(), u"tid_replacement_stone Sword");
  sword->element = ItemData::Element::Air;
  EXPECT_EQ(sword->GetName(), u"Air Sword");
  sword->SetRarity(Enchantment(5, 31));
  sword->SetSecondRarity(Enchantment(2, 4));
  EXPECT_EQ(sword->GetName(), u"Air Sword +5/2");
  // A second bonus of 0 is not shown as /0; the slash goes with it.
  sword->EditSecondRarity()->SetLevelBonus(0);
  EXPECT_EQ(sword->GetName(), u"Air Sword +5");
  sword->nameTag = u"Edge";
  // A name tag replaces the whole name, element included, but the bonus is still added.
  EXPECT_EQ(sword->GetName(), u"Edge +5");
}

// Events are changed between calls on the same sword, so the costs must be worked out afresh each
// time and not stored.
TEST_F(ItemTest, RerollAndSplitCostsFollowEvents) {
  auto* events = itemtest::ScriptedEvents::Make();
  Item* sword = Make(u"sword");
  sword->SetRarity(Enchantment(3, 7));
  sword->SetSecondRarity(Enchantment(2, 4));
  EXPECT_EQ(sword->ComputeRerollCost(), 1500);
  EXPECT_EQ(sword->ComputeSplitApartCost(), 0);  // one star short
  // Raw level 2 is display level 2, the first with a star, and splitting now has a price. At raw
  // level 1 the cost was 0.
  sword->level = 2;
  EXPECT_EQ(sword->ComputeSplitApartCost(), 1000);
  events->active = {u"hamartia"};
  // A tenth of the 1500 charged without the event.
  EXPECT_EQ(sword->ComputeRerollCost(), 150);
  events->active = {u"free_rerolls"};
  EXPECT_EQ(sword->ComputeRerollCost(), 0);
  EXPECT_EQ(sword->ComputeSplitApartCost(), 0);
  EXPECT_EQ(Make(u"sword")->ComputeRerollCost(), 0);
  events->active.clear();
  EXPECT_EQ(Make(u"sword")->ComputeRerollCost(), 1000);
}

// Raw 16 is display level 5, where the goal stays 1 even at a count of 99. From raw 32, display
// level 6, it moves with the count: 0 gives 1, and 1 gives 2. At raw 1024 it stops at 32, though
// the count is already 40.
TEST_F(ItemTest, LostCountGoalsAndGearPoints) {
  struct Case {
    int32_t rawLevel, lostCount, goal;
  };
  for (const Case& c : {Case{16, 99, 1}, Case{1, 0, 1}, Case{32, 0, 1}, Case{32, 1, 2}, Case{1024, 40, 32},
                        Case{1024, 7, 8}}) {
    Item* relic = Make(u"relic");
    relic->level = c.rawLevel;
    relic->lostCount = c.lostCount;
    EXPECT_EQ(relic->GetNextLostCountGoal(), c.goal) << c.rawLevel << " " << c.lostCount;
  }
  Item* sword = Make(u"sword");
  sword->level = 8;
  sword->SetRarity(Enchantment(3, 7));
  sword->SetSecondRarity(Enchantment(2, 4));
  EXPECT_EQ(sword->ComputeGearPoints(), 4 + 6 + 14);
  EXPECT_EQ(Make(u"relic")->ComputeGearPoints(), 21);
}

// An item answers to its own id and to its secondary one, and only a lost item starts with a count
// of 1.
TEST_F(ItemTest, CreationSetsTheAnsweringIds) {
  Item* cape = Make(u"cape");
  EXPECT_TRUE(cape->multiIds.Equals(u"cloak"));
  EXPECT_TRUE(cape->multiIds.Equals(u"cape"));
  EXPECT_EQ(Make(u"relic")->lostCount, 1);
  EXPECT_EQ(cape->lostCount, 0);
}

}  // namespace
}  // namespace glyphrun
